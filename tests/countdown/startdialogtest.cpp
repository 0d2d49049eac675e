#include "startdialog.h"
#include "accessiblecontrols.h"
#include "countdownsettings.h"
#include "testmain.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTimer>

class FrmGetValTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void firstRunShowsTheDefaults();
    void storedValuesAreShown();
    void atLeastThreeSeconds_data();
    void atLeastThreeSeconds();
    void cancelSavesNothing();
    void everyFieldIsNamedByItsLabel();

private:
    static QVariant stored(const QString &name);
    static void setStored(const QString &name, const QString &value);
};

// A missing key gives an invalid QVariant, which cancelSavesNothing() uses to tell a value never
// written from one written as empty text.
QVariant FrmGetValTest::stored(const QString &name)
{
    QSettings settings(CountdownSettings::Organization, CountdownSettings::Application);
    return settings.value(QString(CountdownSettings::Section) + "/" + name);
}

void FrmGetValTest::setStored(const QString &name, const QString &value)
{
    QSettings settings(CountdownSettings::Organization, CountdownSettings::Application);
    settings.setValue(QString(CountdownSettings::Section) + "/" + name, value);
}

void FrmGetValTest::init()
{
    QSettings(CountdownSettings::Organization, CountdownSettings::Application).clear();
}

void FrmGetValTest::firstRunShowsTheDefaults()
{
    StartDialog dialog;
    QCOMPARE(dialog.windowTitle(), QString("Enter the countdown time"));
    QCOMPARE(dialog.findChild<QSpinBox *>("numHH")->value(), 0);
    QCOMPARE(dialog.findChild<QSpinBox *>("numMM")->value(), 5);
    QCOMPARE(dialog.findChild<QSpinBox *>("numSS")->value(), 0);
    QCOMPARE(dialog.findChild<QLineEdit *>("Edit1")->text(), QString("fanfare.wav"));
    // Building the dialog is enough to mark the first run as done; nothing was clicked.
    QCOMPARE(stored("Virgin").toString(), QString("Nope"));
}

void FrmGetValTest::storedValuesAreShown()
{
    // With Virgin at "Nope" this is not a first run. The unreadable HH shows as 0 and does not
    // disturb the other values.
    setStored("Virgin", "Nope");
    setStored("HH", "x");
    setStored("MM", "12");
    setStored("SS", "30");
    setStored("Media", "/music/bell.mp3");
    setStored("Message", "Tea is ready");
    StartDialog dialog;
    const StartSettings values = dialog.values();
    QCOMPARE(values.hours, 0);
    QCOMPARE(values.minutes, 12);
    QCOMPARE(values.seconds, 30);
    QCOMPARE(values.media, QString("/music/bell.mp3"));
    QCOMPARE(values.message, QString("Tea is ready"));
}

void FrmGetValTest::atLeastThreeSeconds_data()
{
    QTest::addColumn<int>("hours");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("2 s refused") << 0 << 0 << 2 << false;
    QTest::newRow("3 s accepted") << 0 << 0 << 3 << true;
    // The limit applies to the whole time, so a seconds box at 0 passes when minutes or hours make
    // up for it.
    QTest::newRow("1 min accepted") << 0 << 1 << 0 << true;
    QTest::newRow("1 h accepted") << 1 << 0 << 0 << true;
}

void FrmGetValTest::atLeastThreeSeconds()
{
    QFETCH(int, hours);
    QFETCH(int, minutes);
    QFETCH(int, seconds);
    QFETCH(bool, accepted);

    StartDialog dialog;
    dialog.findChild<QSpinBox *>("numHH")->setValue(hours);
    dialog.findChild<QSpinBox *>("numMM")->setValue(minutes);
    dialog.findChild<QSpinBox *>("numSS")->setValue(seconds);
    dialog.show();

    QString refusal;
    // Has to be queued before the click: the refusal box runs its own event loop inside click(),
    // and this timer fires there to read the text and close the box. When the count is accepted,
    // no box opens and refusal stays empty.
    QTimer::singleShot(0, this, [&refusal] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            refusal = box->text();
            box->accept();
        }
    });
    dialog.findChild<QPushButton *>("btOK")->click();

    QCOMPARE(dialog.result() == QDialog::Accepted, accepted);
    QCOMPARE(dialog.isVisible(), !accepted);
    QCOMPARE(refusal,
             accepted ? QString() : QString("Use a countdown value of at least 3 seconds."));
    // Saved even when refused.
    QCOMPARE(stored("HH").toString(), QString::number(hours));
    QCOMPARE(stored("MM").toString(), QString::number(minutes));
    QCOMPARE(stored("SS").toString(), QString::number(seconds));
    QCOMPARE(stored("FirstTime").toString(), QString("first"));
}

void FrmGetValTest::cancelSavesNothing()
{
    setStored("Virgin", "Nope");
    StartDialog dialog;
    dialog.findChild<QSpinBox *>("numSS")->setValue(40);
    dialog.show();
    dialog.findChild<QPushButton *>("btCancel")->click();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(!stored("SS").isValid());
    QVERIFY(!stored("FirstTime").isValid());
}

void FrmGetValTest::everyFieldIsNamedByItsLabel()
{
    StartDialog dialog;
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    const QStringList nameless = namelessControls(&dialog);
    QVERIFY2(nameless.isEmpty(), qPrintable(nameless.join("; ")));
    auto *minutes = dialog.findChild<QSpinBox *>("numMM");
    QCOMPARE(QAccessible::queryAccessibleInterface(minutes)->text(QAccessible::Name),
             QString("Min"));
    // The label's letter reaches its field.
    QTest::keyClick(&dialog, Qt::Key_H, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), dialog.findChild<QSpinBox *>("numHH"));
}

KESTRANE_TEST_MAIN(FrmGetValTest)
#include "startdialogtest.moc"
