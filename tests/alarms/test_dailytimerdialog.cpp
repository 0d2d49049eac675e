#include "alarms/dailytimerdialog.h"
#include "alarms/soundfiledialog.h"
#include "base/programoptions.h"
#include "base/settings.h"
#include "recordingmessages.h"
#include "recordingsoundplayer.h"
#include "testmain.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimeEdit>
#include <QTimer>

namespace {
// Builds an enabled alarm for Monday and Wednesday, so a row has both ticked and unticked weekdays
// to compare.
DailyAlarm alarmAt(int hour, int minute, const QString &text, const QString &sound = {})
{
    DailyAlarm alarm;
    alarm.Enabled = true;
    alarm.Hour = hour;
    alarm.Minute = minute;
    alarm.Text = text;
    alarm.Sound = sound;
    alarm.Mon = alarm.Wed = true;
    return alarm;
}
} // namespace

class TestDailyTimerDialog : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void showsTheAlarmsInTheirRows();
    void checkSettingsRefusesBadEnabledRows_data();
    void checkSettingsRefusesBadEnabledRows();
    void okCopiesBackAndSaves();
    void cancelLeavesEverything();
    void typedHalfOfTheDayIsTaken();
    void systemSoundHidesSoundButtonsButKeepsTheFiles();
    void soundButtonTakesTheChosenFile();

private:
    // Finds a widget by object name and type. A wrong name ends the run with that name in the
    // output, so callers can use the result without a null check.
    template <typename T> T *child(DailyTimerDialog &dialog, const QString &name)
    {
        T *found = dialog.findChild<T *>(name);
        if (!found)
            qFatal("no child %s", qPrintable(name));
        return found;
    }

    DailyAlarms m_alarms;
    ProgramOptions m_options;
    RecordingSoundPlayer m_player;
};

void TestDailyTimerDialog::init()
{
    IniSettings().eraseSection(QStringLiteral("DailyOptions"));
    m_alarms = DailyAlarms();
    m_alarms.setAlarm(3, alarmAt(6, 45, "Wake up", "/sounds/rooster.mp3"));
    m_options = ProgramOptions();
}

void TestDailyTimerDialog::showsTheAlarmsInTheirRows()
{
    DailyTimerDialog dialog(m_alarms, m_options, m_player, true);
    QVERIFY(child<QCheckBox>(dialog, "cb3OK")->isChecked());
    QCOMPARE(child<QCheckBox>(dialog, "cb3OK")->text(), QStringLiteral("3"));
    QCOMPARE(child<QTimeEdit>(dialog, "dtTime3")->time(), QTime(6, 45));
    QCOMPARE(child<QLineEdit>(dialog, "Edit3")->text(), QStringLiteral("Wake up"));
    QVERIFY(child<QCheckBox>(dialog, "cb3Mon")->isChecked());
    QVERIFY(!child<QCheckBox>(dialog, "cb3Sun")->isChecked());
    // The button has no text field for the path, so the tooltip is where the row's sound file can
    // be read. Row 4 has no sound and thus no tooltip.
    QCOMPARE(child<QPushButton>(dialog, "BitBtn3")->toolTip(),
             QStringLiteral("/sounds/rooster.mp3"));
    QVERIFY(child<QPushButton>(dialog, "BitBtn4")->toolTip().isEmpty());
    QVERIFY(!child<QCheckBox>(dialog, "cb10OK")->isChecked());
}

void TestDailyTimerDialog::checkSettingsRefusesBadEnabledRows_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    QTest::newRow("blank description")
        << true << "  " << QTime(9, 0)
        << "An alarm cannot be enabled and blank.  Fill in the description."
        << "Edit7";
    // Midnight counts as a time not set, so an enabled alarm at 0:00 is refused. The next row
    // shows the limit: 0:01 is accepted.
    QTest::newRow("midnight") << true << "Night" << QTime(0, 0) << "The alarm time must be set"
                              << "dtTime7";
    QTest::newRow("one minute past midnight") << true << "Night" << QTime(0, 1) << ""
                                              << "";
    // Blank text and midnight would both be refused in an enabled row, so this passes just because
    // the row is off.
    QTest::newRow("row not enabled is not checked") << false << "" << QTime(0, 0) << ""
                                                    << "";
}

void TestDailyTimerDialog::checkSettingsRefusesBadEnabledRows()
{
    QFETCH(bool, enabled);
    QFETCH(QString, text);
    QFETCH(QTime, time);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    // Stands in for the user while checkSettings reports a problem, and keeps the texts for the
    // comparison below.
    RecordingMessages messages;
    DailyTimerDialog dialog(m_alarms, m_options, m_player, true);
    child<QCheckBox>(dialog, "cb7OK")->setChecked(enabled);
    child<QLineEdit>(dialog, "Edit7")->setText(text);
    child<QTimeEdit>(dialog, "dtTime7")->setTime(time);
    QCOMPARE(dialog.checkSettings(), message.isEmpty());
    // An empty expected message means that the check passes and shows nothing at all.
    QCOMPARE(messages.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    // The dialog is not shown here. focusWidget still works, as Qt remembers the child that last
    // had setFocus called on it.
    if (!focus.isEmpty())
        QCOMPARE(dialog.focusWidget()->objectName(), focus);
}

void TestDailyTimerDialog::okCopiesBackAndSaves()
{
    RecordingMessages messages;
    DailyTimerDialog dialog(m_alarms, m_options, m_player, true);
    child<QCheckBox>(dialog, "cb1OK")->setChecked(true);
    child<QTimeEdit>(dialog, "dtTime1")->setTime(QTime(21, 15));
    child<QLineEdit>(dialog, "Edit1")->setText("Lock the door");
    child<QCheckBox>(dialog, "cb1Sat")->setChecked(true);
    child<QCheckBox>(dialog, "cb3OK")->setChecked(false);
    dialog.open();
    child<QPushButton>(dialog, "btOK")->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(messages.shown.isEmpty());

    const DailyAlarm &first = m_alarms.alarm(1);
    QVERIFY(first.Enabled);
    QCOMPARE(QTime(first.Hour, first.Minute), QTime(21, 15));
    QCOMPARE(first.Text, QStringLiteral("Lock the door"));
    QVERIFY(first.Sat && !first.Sun);
    QVERIFY(!m_alarms.alarm(3).Enabled);
    QCOMPARE(m_alarms.alarm(3).Sound, QStringLiteral("/sounds/rooster.mp3"));

    DailyAlarms saved;
    saved.readDailyAlarmSettings();
    QCOMPARE(saved.alarm(1).Text, QStringLiteral("Lock the door"));
    QCOMPARE(saved.alarm(3).Sound, QStringLiteral("/sounds/rooster.mp3"));
}

void TestDailyTimerDialog::cancelLeavesEverything()
{
    DailyTimerDialog dialog(m_alarms, m_options, m_player, true);
    child<QLineEdit>(dialog, "Edit3")->setText("Changed");
    dialog.open();
    child<QPushButton>(dialog, "btCancel")->click();
    QCOMPARE(m_alarms.alarm(3).Text, QStringLiteral("Wake up"));
    QVERIFY(!IniSettings().valueExists("DailyOptions", "Time3"));
}

void TestDailyTimerDialog::typedHalfOfTheDayIsTaken()
{
    DailyTimerDialog dialog(m_alarms, m_options, m_player, true);
    auto *time = child<QTimeEdit>(dialog, "dtTime1");
    time->setTime(QTime(21, 15));
    dialog.open();
    time->setSelectedSection(QDateTimeEdit::HourSection);
    QTest::keyClicks(time, QStringLiteral("10:15A"));
    QCOMPARE(time->text(), QStringLiteral("10:15 AM"));
    QCOMPARE(time->time(), QTime(10, 15));
}

void TestDailyTimerDialog::systemSoundHidesSoundButtonsButKeepsTheFiles()
{
    m_options.alarmSystemSound = true;
    DailyTimerDialog dialog(m_alarms, m_options, m_player, true);
    dialog.show();
    QVERIFY(!child<QPushButton>(dialog, "BitBtn3")->isVisible());
    dialog.transferFormToSettings();
    QCOMPARE(m_alarms.alarm(3).Sound, QStringLiteral("/sounds/rooster.mp3"));
}

void TestDailyTimerDialog::soundButtonTakesTheChosenFile()
{
    QTemporaryDir folder;
    const QString bell = folder.filePath("bell.wav");
    // Creates an empty but existing file, so the chosen path names something real on disk.
    QFile file(bell);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    DailyTimerDialog dialog(m_alarms, m_options, m_player, true);
    // Answers the sound-file dialog with an entry.
    auto answerWith = [](const QString &entry, QString *offered) {
        // Must be queued before the click. The sound-file dialog then runs its own event loop
        // inside the click, and the timer fires there, records the name offered, enters the answer
        // and closes the dialog.
        QTimer::singleShot(0, [entry, offered] {
            auto *getMp3 = qobject_cast<SoundFileDialog *>(QApplication::activeModalWidget());
            QVERIFY(getMp3);
            *offered = getMp3->fileName();
            getMp3->setFileName(entry);
            getMp3->accept();
        });
    };
    QString offered;
    // offered can be passed by pointer because the lambda runs before the click returns, while the
    // variable still exists.
    answerWith(bell, &offered);
    child<QPushButton>(dialog, "BitBtn3")->click();
    QCOMPARE(offered, QStringLiteral("/sounds/rooster.mp3"));
    QCOMPARE(dialog.soundFile(3), bell);
    QCOMPARE(child<QPushButton>(dialog, "BitBtn3")->toolTip(), bell);

    // A blank entry removes the sound. The name offered this time must be the one chosen in the
    // first round, not the one in m_alarms.
    answerWith(" ", &offered);
    child<QPushButton>(dialog, "BitBtn3")->click();
    QCOMPARE(offered, bell);
    QVERIFY(dialog.soundFile(3).isEmpty());
    QVERIFY(child<QPushButton>(dialog, "BitBtn3")->icon().isNull());
}

KESTRANE_TEST_MAIN(TestDailyTimerDialog)
#include "test_dailytimerdialog.moc"
