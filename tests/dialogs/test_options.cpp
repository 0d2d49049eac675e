#include "alarms/soundfiledialog.h"
#include "app/mainwindow.h"
#include "app/optionswiring.h"
#include "base/autostart.h"
#include "base/clock.h"
#include "base/programfolder.h"
#include "base/programoptions.h"
#include "base/settings.h"
#include "calendar/monthcalendar.h"
#include "dialogs/colordialog.h"
#include "dialogs/optionsdialog.h"
#include "recordingmessages.h"
#include "recordingshell.h"
#include "recordingsoundplayer.h"
#include "store/taskfilter.h"
#include "testfiles.h"
#include "testmain.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>

namespace {
const QString Section = QStringLiteral("Options");
// Stands for the program folder's alarm.wav in the table.
const char *const DefaultAlarm = "<alarm.wav>";

// Gives a boolean the same text as it has in the settings, so that table entries, members and
// stored values can all be compared as plain strings.
QString flag(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

// Every value of the section: its name, its default, another value, and the
// option member it lands in, as the text it is saved as.
const struct OptionValue
{
    // The key inside the section. It is also the failure message of the table loops, so a failing
    // run names the value at fault.
    const char *name;
    // What a read from an empty section must give. It can be the DefaultAlarm marker, so compare
    // it through expectedText and not directly.
    const char *defaultText;
    // Has to differ from the default, otherwise a value that was never read would still pass.
    // Numbers with limits must also lie inside them: 22 fits the row height range of 8 to 50 and
    // 15 fits the alarm range of 0 to 120, so neither is changed on reading.
    const char *otherText;
    // A plain function pointer, so the lambdas in the table must not capture anything.
    QString (*member)(const ProgramOptions &);
} Values[] = {
    {"Shadows", "1", "0", [](const ProgramOptions &o) { return flag(o.titleShadows); }},
    {"StrikeOut", "1", "0", [](const ProgramOptions &o) { return flag(o.strikeOutDone); }},
    {"FlyBy", "1", "0", [](const ProgramOptions &o) { return flag(o.flyByHints); }},
    {"HintColorBG", "65535", "255",
     [](const ProgramOptions &o) { return QString::number(o.hintColorBG); }},
    {"HintColorFG", "0", "16777215",
     [](const ProgramOptions &o) { return QString::number(o.hintColorFG); }},
    {"DoneColor", "1", "0", [](const ProgramOptions &o) { return flag(o.colorDoneDays); }},
    {"NotDoneColor", "1", "0", [](const ProgramOptions &o) { return flag(o.colorNotDoneDays); }},
    {"HolidayColor", "1", "0", [](const ProgramOptions &o) { return flag(o.colorHolidays); }},
    {"MonthColor", "0", "1", [](const ProgramOptions &o) { return flag(o.colorCurrentMonth); }},
    {"DoneColorBG", "16776960", "128",
     [](const ProgramOptions &o) { return QString::number(o.doneColorBG); }},
    {"DoneColorFG", "0", "32768",
     [](const ProgramOptions &o) { return QString::number(o.doneColorFG); }},
    {"NotDoneColorBG", "255", "8421504",
     [](const ProgramOptions &o) { return QString::number(o.notDoneColorBG); }},
    {"NotDoneColorFG", "16777215", "0",
     [](const ProgramOptions &o) { return QString::number(o.notDoneColorFG); }},
    {"HolidayColorBG", "65535", "12632256",
     [](const ProgramOptions &o) { return QString::number(o.holidayColorBG); }},
    {"HolidayColorFG", "0", "8388608",
     [](const ProgramOptions &o) { return QString::number(o.holidayColorFG); }},
    {"MonthColorBG", "65280", "16711935",
     [](const ProgramOptions &o) { return QString::number(o.monthColorBG); }},
    {"Sunday", "1", "0", [](const ProgramOptions &o) { return flag(o.weekStartsSunday); }},
    {"RowHeight", "16", "22", [](const ProgramOptions &o) { return QString::number(o.rowHeight); }},
    {"GridFontName", "Ms Sans Serif", "Courier",
     [](const ProgramOptions &o) { return o.gridFont.name; }},
    {"GridFontSize", "8", "11",
     [](const ProgramOptions &o) { return QString::number(o.gridFont.size); }},
    {"GridFontBold", "0", "1", [](const ProgramOptions &o) { return flag(o.gridFont.bold); }},
    {"GridFontItalic", "0", "1", [](const ProgramOptions &o) { return flag(o.gridFont.italic); }},
    {"GridFontUnder", "0", "1", [](const ProgramOptions &o) { return flag(o.gridFont.underline); }},
    {"GridFontStrike", "0", "1",
     [](const ProgramOptions &o) { return flag(o.gridFont.strikeOut); }},
    {"CalFontName", "Ms Sans Serif", "Arial",
     [](const ProgramOptions &o) { return o.calFont.name; }},
    {"CalFontSize", "8", "9",
     [](const ProgramOptions &o) { return QString::number(o.calFont.size); }},
    {"CalFontBold", "0", "1", [](const ProgramOptions &o) { return flag(o.calFont.bold); }},
    {"CalFontItalic", "0", "1", [](const ProgramOptions &o) { return flag(o.calFont.italic); }},
    {"CalFontUnder", "0", "1", [](const ProgramOptions &o) { return flag(o.calFont.underline); }},
    {"CalFontStrike", "0", "1", [](const ProgramOptions &o) { return flag(o.calFont.strikeOut); }},
    {"TitleFontName", "Times New Roman", "Georgia",
     [](const ProgramOptions &o) { return o.titleFont.name; }},
    {"TitleFontSize", "20", "24",
     [](const ProgramOptions &o) { return QString::number(o.titleFont.size); }},
    {"TitleFontBold", "0", "1", [](const ProgramOptions &o) { return flag(o.titleFont.bold); }},
    {"TitleFontItalic", "0", "1", [](const ProgramOptions &o) { return flag(o.titleFont.italic); }},
    {"TitleFontUnder", "0", "1",
     [](const ProgramOptions &o) { return flag(o.titleFont.underline); }},
    {"TitleFontStrike", "0", "1",
     [](const ProgramOptions &o) { return flag(o.titleFont.strikeOut); }},
    {"PlayAlarm", "1", "0", [](const ProgramOptions &o) { return flag(o.alarmsEnabled); }},
    {"DoubleClick", "1", "0",
     [](const ProgramOptions &o) { return flag(o.alarmNeedsDoubleClick); }},
    {"AlarmMin", "0", "15",
     [](const ProgramOptions &o) { return QString::number(o.alarmMinutesAhead); }},
    {"SysSound", "0", "1", [](const ProgramOptions &o) { return flag(o.alarmSystemSound); }},
    {"PlayAlarmSound", "1", "0",
     [](const ProgramOptions &o) { return flag(o.alarmPlaysSoundFile); }},
    {"AlarmPath", DefaultAlarm, "/sounds/bell.mp3",
     [](const ProgramOptions &o) { return o.alarmSoundPath; }},
    {"RepeatAlarm", "1", "0", [](const ProgramOptions &o) { return flag(o.repeatAlarm); }},
    {"HourChime", "1", "0", [](const ProgramOptions &o) { return flag(o.hourChime); }},
    {"HalfChime", "1", "0", [](const ProgramOptions &o) { return flag(o.halfHourChime); }},
    {"Category", "", "Work", [](const ProgramOptions &o) { return o.defaultCategory; }},
    {"Confirm", "1", "0", [](const ProgramOptions &o) { return flag(o.confirmDeletes); }},
    {"DragConfirm", "1", "0", [](const ProgramOptions &o) { return flag(o.confirmDrops); }},
    {"AutoStart", "0", "1", [](const ProgramOptions &o) { return flag(o.startInTray); }},
    {"qPopup", "1", "0", [](const ProgramOptions &o) { return flag(o.popupSummary); }},
    {"ExitF4", "1", "0", [](const ProgramOptions &o) { return flag(o.closeExits); }},
    {"qIcons", "1", "0", [](const ProgramOptions &o) { return flag(o.dayOfMonthIcon); }},
};

QString expectedText(const char *text)
{
    return qstrcmp(text, DefaultAlarm) == 0 ? DataFile(QStringLiteral("alarm.wav"))
                                            : QString::fromUtf8(text);
}

QString stored(const char *name)
{
    return IniSettings().readString(Section, QLatin1String(name), QStringLiteral("<missing>"));
}

// Finds a control at any depth below parent by object name and type. A missing name or a wrong
// type ends the whole run with a message, so callers can use the result without a null check.
// Renaming a control in a dialog therefore breaks the tests here at run time, not at compile time.
template <class T> T *child(QObject *parent, const char *name)
{
    T *found = parent->findChild<T *>(QLatin1String(name));
    if (!found)
        qFatal("no child %s", name);
    return found;
}

// Runs answer on the next modal dialog to open, from the event loop.
void answerNextModal(std::function<void(QWidget *)> answer)
{
    // The zero timer fires only once an event loop runs, which is the one the modal dialog starts.
    // Queue it before the click that opens the dialog, since that click does not return until the
    // dialog closes; the answer must therefore close it. The answer runs while the caller is still
    // blocked, so it may capture the caller's locals by reference.
    QTimer::singleShot(0, [answer] { answer(QApplication::activeModalWidget()); });
}
} // namespace

class TestOptions : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void colourSampleShowsTheTextTheCalendarsDraw();
    void firstRunReadsAndSavesTheDefaults();
    void everyValueIsReadIntoItsOptionAndSavedBack();
    void spinValuesStayWithinTheirLimits_data();
    void spinValuesStayWithinTheirLimits();
    void valuesOfOtherOwnersAreLeftAlone();
    void startupEntryFollowsTheCheckBox();
    void okSavesAndCancelKeepsTheChangesUnsaved();
    void showingReflectsTheLiveOptions();
    void liveEffectsAreSignalled_data();
    void liveEffectsAreSignalled();
    void testButton_data();
    void testButton();
    void alarmControlsEnable();
    void categoryListIsSortedAndTheTextStays();
    void colorPanelsChooseColors_data();
    void colorPanelsChooseColors();
    void soundFileDialog_data();
    void soundFileDialog();
    void browseTakesTheChosenFile();
    void helpOpensTheOptionsTopic();
    void optionsItemShowsTheDialogThenRereadsTheSettings_data();
    void optionsItemShowsTheDialogThenRereadsTheSettings();
    void fontsAndRowHeightReachTheMainWindow();

private:
    // Gives a full path in the current test's folder without creating the file. Valid only after
    // init has made the folder.
    QString path(const QString &name) const { return m_folder->filePath(name); }

    // Replaced by each init, which also deletes the previous test's folder and the files in it.
    std::unique_ptr<QTemporaryDir> m_folder;
    // The day here is repeated in the tests that write the Days value, so change them together.
    FixedClock m_clock{QDateTime(QDate(2026, 12, 21), QTime(9, 0))};
    // Shared by all tests and handed to the dialogs by reference. Its counts add up until init
    // clears them.
    RecordingSoundPlayer m_player;
};

void TestOptions::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    SetProgramFolder(m_folder->path());
    Clock::install(&m_clock);
    IniSettings().eraseSection(Section);
    Autostart().writeAutostart(false);
    m_player.played.clear();
    m_player.stops = 0;
    m_player.beeps = 0;
}

void TestOptions::cleanup()
{
    // Takes the clock out again so that no pointer to m_clock stays installed once this object is
    // gone.
    Clock::install(nullptr);
}

void TestOptions::firstRunReadsAndSavesTheDefaults()
{
    ProgramOptions options;
    options.readSettings();
    for (const OptionValue &value : Values)
        QVERIFY2(value.member(options) == expectedText(value.defaultText), value.name);
    // No save has ever happened: the program is offered a start with the system.
    QVERIFY(options.startWithSession);

    options.saveSettings();
    QCOMPARE(stored("FirstTime"), QStringLiteral("first"));
    for (const OptionValue &value : Values)
        QVERIFY2(stored(value.name) == expectedText(value.defaultText), value.name);
    QVERIFY(Autostart().checkAutostart());
}

void TestOptions::everyValueIsReadIntoItsOptionAndSavedBack()
{
    IniSettings ini;
    for (const OptionValue &value : Values)
        ini.writeString(Section, QLatin1String(value.name), QString::fromUtf8(value.otherText));
    ProgramOptions options;
    options.readSettings();
    for (const OptionValue &value : Values)
        QVERIFY2(value.member(options) == QString::fromUtf8(value.otherText), value.name);

    ini.eraseSection(Section);
    options.saveSettings();
    for (const OptionValue &value : Values)
        QVERIFY2(stored(value.name) == QString::fromUtf8(value.otherText), value.name);
}

void TestOptions::spinValuesStayWithinTheirLimits_data()
{
    // The first two columns are the stored texts, the last two the numbers expected after reading.
    // Out of range values move to the nearest limit: 500 becomes 120 and 99 becomes 50, while -3
    // becomes 0 and 3 becomes 8. Text that is no number, or is empty, gives the default instead, 0
    // and 16.
    QTest::addColumn<QString>("alarmMin");
    QTest::addColumn<QString>("rowHeight");
    QTest::addColumn<int>("edMin");
    QTest::addColumn<int>("edRowHeight");
    QTest::newRow("above") << "500"
                           << "99" << 120 << 50;
    QTest::newRow("below") << "-3"
                           << "3" << 0 << 8;
    QTest::newRow("limits") << "120"
                            << "8" << 120 << 8;
    QTest::newRow("not numbers: defaults") << "soon"
                                           << "" << 0 << 16;
}

void TestOptions::spinValuesStayWithinTheirLimits()
{
    QFETCH(QString, alarmMin);
    QFETCH(QString, rowHeight);
    QFETCH(int, edMin);
    QFETCH(int, edRowHeight);
    IniSettings ini;
    ini.writeString(Section, QStringLiteral("AlarmMin"), alarmMin);
    ini.writeString(Section, QStringLiteral("RowHeight"), rowHeight);
    ProgramOptions options;
    options.readSettings();
    QCOMPARE(options.alarmMinutesAhead, edMin);
    QCOMPARE(options.rowHeight, edRowHeight);
}

void TestOptions::valuesOfOtherOwnersAreLeftAlone()
{
    IniSettings ini;
    ini.writeString(Section, QStringLiteral("SnoozeIndex"), QStringLiteral("3"));
    ini.writeString(Section, QStringLiteral("Days"), QStringLiteral("46000"));
    ProgramOptions options;
    options.readSettings();
    options.saveSettings();

    QStringList expected = {QStringLiteral("FirstTime"), QStringLiteral("SnoozeIndex"),
                            QStringLiteral("Days")};
    for (const OptionValue &value : Values)
        expected << QLatin1String(value.name);
    QSettings settings{QLatin1String(IniSettings::Organization),
                       QLatin1String(IniSettings::Application)};
    settings.beginGroup(Section);
    QStringList keys = settings.childKeys();
    keys.sort();
    expected.sort();
    QCOMPARE(keys, expected);
    QCOMPARE(stored("SnoozeIndex"), QStringLiteral("3"));
    QCOMPARE(stored("Days"), QStringLiteral("46000"));
}

void TestOptions::startupEntryFollowsTheCheckBox()
{
    IniSettings().writeString(Section, QStringLiteral("FirstTime"), QStringLiteral("first"));
    ProgramOptions options;
    options.readSettings();
    QVERIFY(!options.startWithSession);

    options.startWithSession = true;
    options.saveSettings();
    QVERIFY(Autostart().checkAutostart());
    ProgramOptions again;
    again.readSettings();
    QVERIFY(again.startWithSession);

    again.startWithSession = false;
    again.saveSettings();
    QVERIFY(!Autostart().checkAutostart());
}

void TestOptions::okSavesAndCancelKeepsTheChangesUnsaved()
{
    ProgramOptions options;
    options.readSettings();
    OptionsDialog dialog(options, m_player);
    QSignalSpy saved(&dialog, &OptionsDialog::settingsSaved);
    auto *cbConfirm = child<QCheckBox>(&dialog, "cbConfirm");

    dialog.open();
    QVERIFY(cbConfirm->isChecked());
    cbConfirm->click();
    QVERIFY(!options.confirmDeletes);
    child<QPushButton>(&dialog, "btCancel")->click();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(!dialog.isVisible());
    QVERIFY(!IniSettings().valueExists(Section, QStringLiteral("FirstTime")));
    QVERIFY(!IniSettings().valueExists(Section, QStringLiteral("Confirm")));
    // The change stays in force for the run.
    QVERIFY(!options.confirmDeletes);
    QCOMPARE(saved.count(), 0);

    dialog.open();
    QVERIFY(!cbConfirm->isChecked());
    child<QPushButton>(&dialog, "btOK")->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(!dialog.isVisible());
    QCOMPARE(saved.count(), 1);
    QCOMPARE(stored("FirstTime"), QStringLiteral("first"));
    QCOMPARE(stored("Confirm"), QStringLiteral("0"));
    QCOMPARE(stored("Shadows"), QStringLiteral("1"));
}

void TestOptions::showingReflectsTheLiveOptions()
{
    ProgramOptions options;
    options.readSettings();
    OptionsDialog dialog(options, m_player);
    // The calendar pop-up items change the option while the dialog is closed.
    options.popupSummary = false;
    options.weekStartsSunday = false;
    options.alarmMinutesAhead = 12;
    options.defaultCategory = QStringLiteral("Garden");
    dialog.open();
    QVERIFY(!child<QCheckBox>(&dialog, "cbPopup")->isChecked());
    QVERIFY(child<QRadioButton>(&dialog, "rbMon")->isChecked());
    QCOMPARE(child<QSpinBox>(&dialog, "edMin")->value(), 12);
    QCOMPARE(child<QComboBox>(&dialog, "cbCategory")->currentText(), QStringLiteral("Garden"));

    child<QRadioButton>(&dialog, "rbSun")->click();
    child<QRadioButton>(&dialog, "rbMinimize")->click();
    child<QSpinBox>(&dialog, "edRowHeight")->setValue(30);
    child<QComboBox>(&dialog, "cbCategory")->setEditText(QStringLiteral("Home"));
    QVERIFY(options.weekStartsSunday);
    QVERIFY(options.closeMinimizes());
    QCOMPARE(options.rowHeight, 30);
    QCOMPARE(options.defaultCategory, QStringLiteral("Home"));
    dialog.reject();
}

void TestOptions::liveEffectsAreSignalled_data()
{
    // One control per row and the exact text its signals leave behind. "shadows:0" follows from a
    // box that starts checked and is clicked off. "month:1" means the signal carries true for the
    // check box, whereas choosing a colour on the month panel sends false. The last row proves
    // that an ordinary option stays silent.
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("signalled");
    QTest::newRow("shadows") << "cbShadow"
                             << "shadows:0";
    QTest::newRow("strike-out") << "cbStrikeout"
                                << "strikeOut";
    QTest::newRow("done colouring") << "cbColorDone"
                                    << "calendar";
    QTest::newRow("not-done colouring") << "cbColorNotDone"
                                        << "calendar";
    QTest::newRow("holiday colouring") << "cbHoliday"
                                       << "calendar";
    QTest::newRow("current month") << "cbCurrentMonth"
                                   << "month:1";
    QTest::newRow("row height") << "edRowHeight"
                                << "gridFonts";
    QTest::newRow("hour chime test") << "btHourChime"
                                     << "chime:1,0";
    QTest::newRow("half-hour chime test") << "btHalfChime"
                                          << "chime:0,1";
    QTest::newRow("no effect") << "cbConfirm"
                               << "";
}

void TestOptions::liveEffectsAreSignalled()
{
    QFETCH(QString, control);
    QFETCH(QString, signalled);
    ProgramOptions options;
    OptionsDialog dialog(options, m_player);
    // The connections are made before the dialog opens, so a signal sent merely by showing it
    // would land in this list as well and fail the row.
    QStringList seen;
    connect(&dialog, &OptionsDialog::shadowsChanged, this,
            [&seen](bool shadows) { seen << QStringLiteral("shadows:%1").arg(int(shadows)); });
    connect(&dialog, &OptionsDialog::strikeOutChanged, this, [&seen] { seen << "strikeOut"; });
    connect(&dialog, &OptionsDialog::calendarColorsChanged, this, [&seen] { seen << "calendar"; });
    connect(&dialog, &OptionsDialog::currentMonthColorChanged, this,
            [&seen](bool force) { seen << QStringLiteral("month:%1").arg(int(force)); });
    connect(&dialog, &OptionsDialog::gridFontsChanged, this, [&seen] { seen << "gridFonts"; });
    connect(&dialog, &OptionsDialog::chimeTestRequested, this, [&seen](Chimes::Chime chime) {
        // Writes one digit for the hour chime and one for the half hour: "chime:1,0" is the hour
        // and "chime:0,1" the half hour.
        seen << QStringLiteral("chime:%1,%2")
                    .arg(int(chime == Chimes::Chime::Hour))
                    .arg(int(chime == Chimes::Chime::HalfHour));
    });
    dialog.open();
    // Looked up as a plain QWidget because the rows mix check boxes, push buttons and a spin box;
    // the casts below then pick the way to operate it.
    QObject *widget = child<QWidget>(&dialog, qPrintable(control));
    if (auto *spin = qobject_cast<QSpinBox *>(widget))
        spin->setValue(spin->value() + 1);
    else
        qobject_cast<QAbstractButton *>(widget)->click();
    // Compares the whole list, so a signal sent twice or an extra one fails just like a missing
    // one.
    QCOMPARE(seen.join(' '), signalled);
    dialog.reject();
}

void TestOptions::testButton_data()
{
    QTest::addColumn<bool>("repeat");
    QTest::addColumn<bool>("systemSound");
    QTest::addColumn<QString>("captionAfterFirst");
    QTest::addColumn<int>("playedAfterSecond");
    QTest::addColumn<int>("stopsAfterSecond");
    QTest::addColumn<int>("beepsAfterSecond");
    // The button is clicked twice in each row. With repeat on, the first click starts a loop and
    // turns the caption to Stop, and the second stops it: one play, one stop. With repeat off, the
    // caption stays Test and each click plays: two plays, no stop. The system sound beeps on each
    // click and ignores repeat.
    QTest::newRow("repeat: play, then stop") << true << false << "&Stop" << 1 << 1 << 0;
    QTest::newRow("once: play twice") << false << false << "&Test" << 2 << 0 << 0;
    QTest::newRow("system sound: two beeps") << true << true << "&Test" << 0 << 0 << 2;
}

void TestOptions::testButton()
{
    QFETCH(bool, repeat);
    QFETCH(bool, systemSound);
    QFETCH(QString, captionAfterFirst);
    QFETCH(int, playedAfterSecond);
    QFETCH(int, stopsAfterSecond);
    QFETCH(int, beepsAfterSecond);
    const QString bell = path("bell.wav");
    writeFile(bell, "RIFF");
    ProgramOptions options;
    options.alarmSoundPath = bell;
    options.repeatAlarm = repeat;
    options.alarmSystemSound = systemSound;
    options.alarmPlaysSoundFile = !systemSound;
    OptionsDialog dialog(options, m_player);
    dialog.open();
    auto *btTest = child<QPushButton>(&dialog, "btTest");

    btTest->click();
    QCOMPARE(btTest->text(), captionAfterFirst);
    if (!systemSound) {
        QCOMPARE(m_player.sources(), QStringList{bell});
        QCOMPARE(m_player.played.first().loop, repeat);
    }
    btTest->click();
    QCOMPARE(btTest->text(), QStringLiteral("&Test"));
    QCOMPARE(m_player.played.size(), playedAfterSecond);
    QCOMPARE(m_player.stops, stopsAfterSecond);
    QCOMPARE(m_player.beeps, beepsAfterSecond);
    dialog.reject();
}

void TestOptions::alarmControlsEnable()
{
    ProgramOptions options;
    options.alarmSystemSound = true;
    options.alarmPlaysSoundFile = false;
    OptionsDialog dialog(options, m_player);
    dialog.open();
    auto *edMin = child<QSpinBox>(&dialog, "edMin");
    auto *edPath = child<QLineEdit>(&dialog, "edPath");
    // At showing the alarm switch enables everything, whichever sound is chosen.
    QVERIFY(edMin->isEnabled());
    QVERIFY(edPath->isEnabled());

    child<QRadioButton>(&dialog, "rbPlayAlarmSound")->click();
    QVERIFY(edPath->isEnabled());
    QVERIFY(!options.alarmSystemSound);
    child<QRadioButton>(&dialog, "rbSystemSound")->click();
    QVERIFY(!edPath->isEnabled());
    QVERIFY(edMin->isEnabled());
    QVERIFY(options.alarmSystemSound);
    QVERIFY(!options.alarmPlaysSoundFile);

    child<QCheckBox>(&dialog, "cbAlarm")->click();
    QVERIFY(!options.alarmsEnabled);
    QVERIFY(!edMin->isEnabled());
    QVERIFY(!edPath->isEnabled());
    QVERIFY(!child<QPushButton>(&dialog, "btTest")->isEnabled());
    child<QCheckBox>(&dialog, "cbAlarm")->click();
    QVERIFY(edMin->isEnabled());
    QVERIFY(edPath->isEnabled());
    dialog.reject();
}

void TestOptions::categoryListIsSortedAndTheTextStays()
{
    writeFile(DataFile(QStringLiteral("category.xxx")), "Work\r\nerrands\r\nHome\r\n");
    ProgramOptions options;
    options.defaultCategory = QStringLiteral("Home");
    OptionsDialog dialog(options, m_player);
    dialog.open();
    auto *combo = child<QComboBox>(&dialog, "cbCategory");
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    QCOMPARE(items, (QStringList{"errands", "Home", "Work"}));
    QCOMPARE(combo->currentText(), QStringLiteral("Home"));
    QCOMPARE(options.defaultCategory, QStringLiteral("Home"));
    dialog.reject();

    QFile::remove(DataFile(QStringLiteral("category.xxx")));
    options.defaultCategory = QStringLiteral("Typed");
    dialog.open();
    QCOMPARE(combo->count(), 0);
    QCOMPARE(combo->currentText(), QStringLiteral("Typed"));
    dialog.reject();
}

void TestOptions::colorPanelsChooseColors_data()
{
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<int>("background");
    QTest::addColumn<int>("foreground"); // -1: the panel has none
    QTest::addColumn<bool>("monthMode");
    QTest::addColumn<bool>("noSample");
    QTest::addColumn<QString>("after"); // the signals that follow
    // The answer picks red 128 and green 128, which the options store with red in the lowest byte:
    // 128 for the background and 128 * 256 = 32768 for the foreground. Cancel rows therefore
    // expect the defaults instead, such as 16776960. The calendar or month signal follows even on
    // Cancel, while "day" comes only on OK, before "calendar", and only for the done and not done
    // colours.
    QTest::newRow("done, OK") << "pnlDone"
                              << "Set color for DONE tasks" << true << 128 << 32768 << false
                              << false << "day calendar";
    QTest::newRow("done, Cancel") << "pnlDone"
                                  << "Set color for DONE tasks" << false << 16776960 << 0 << false
                                  << false << "calendar";
    QTest::newRow("not done, OK") << "pnlNotDone"
                                  << "Set color for NOT DONE tasks" << true << 128 << 32768 << false
                                  << false << "day calendar";
    QTest::newRow("holiday, OK") << "pnlHoliday"
                                 << "Set color for Holidays" << true << 128 << 32768 << false
                                 << false << "calendar";
    QTest::newRow("month, OK") << "pnlMonth"
                               << "Set color for Current Month" << true << 128 << -1 << true
                               << false << "month";
    QTest::newRow("month, Cancel")
        << "pnlMonth"
        << "Set color for Current Month" << false << 65280 << -1 << true << false << "month";
    QTest::newRow("hint, OK") << "pnlHint"
                              << "Set color for Hints" << true << 128 << 32768 << false << true
                              << "hint";
}

void TestOptions::colorPanelsChooseColors()
{
    QFETCH(QString, panel);
    QFETCH(QString, caption);
    QFETCH(bool, accept);
    QFETCH(int, background);
    QFETCH(int, foreground);
    QFETCH(bool, monthMode);
    QFETCH(bool, noSample);
    QFETCH(QString, after);
    ProgramOptions options;
    OptionsDialog dialog(options, m_player);
    QStringList signalled;
    connect(&dialog, &OptionsDialog::dayColorsChanged, this, [&signalled] { signalled << "day"; });
    connect(&dialog, &OptionsDialog::calendarColorsChanged, this,
            [&signalled] { signalled << "calendar"; });
    connect(&dialog, &OptionsDialog::currentMonthColorChanged, this, [&signalled](bool force) {
        // Choosing a colour must not force the month colouring on. A failed check leaves only this
        // lambda, so "month" would also be missing from the list compared at the end.
        QVERIFY(!force);
        signalled << "month";
    });
    connect(&dialog, &OptionsDialog::hintColorsChanged, this,
            [&signalled] { signalled << "hint"; });
    dialog.open();

    // Checks inside the queued answer cannot end the test function. This flag proves that the
    // colour dialog really opened and the answer ran.
    bool answered = false;
    answerNextModal([&](QWidget *modal) {
        auto *colors = qobject_cast<ColorDialog *>(modal);
        QVERIFY(colors);
        answered = true;
        QCOMPARE(colors->windowTitle(), caption);
        // The sample has a special form for the month outline and is hidden for the hint colours.
        // The month has no foreground, so its combo box must be hidden as well.
        QCOMPARE(colors->sample() == ColorDialog::Sample::MonthOutline, monthMode);
        QCOMPARE(colors->sample() == ColorDialog::Sample::Hidden, noSample);
        QCOMPARE(colors->foregroundCombo()->isHidden(), monthMode);
        // The colours are changed in the Cancel rows too, so those rows show that a real change is
        // dropped and not merely that nothing was chosen.
        SetComboColor(colors->backgroundCombo(), QColor(128, 0, 0));
        SetComboColor(colors->foregroundCombo(), QColor(0, 128, 0));
        QCOMPARE(colors->background(), QColor(128, 0, 0));
        if (accept)
            colors->accept();
        else
            colors->reject();
    });
    child<QPushButton>(&dialog, qPrintable(panel))->click();
    QVERIFY(answered);

    // Maps each panel to the live members it edits. The null foreground of the month skips the
    // comparison, for which its rows carry -1.
    const struct
    {
        const char *panel;
        int *background;
        int *foreground;
    } members[] = {
        {"pnlDone", &options.doneColorBG, &options.doneColorFG},
        {"pnlNotDone", &options.notDoneColorBG, &options.notDoneColorFG},
        {"pnlHoliday", &options.holidayColorBG, &options.holidayColorFG},
        {"pnlMonth", &options.monthColorBG, nullptr},
        {"pnlHint", &options.hintColorBG, &options.hintColorFG},
    };
    for (const auto &member : members) {
        if (panel != QLatin1String(member.panel))
            continue;
        QCOMPARE(*member.background, background);
        if (member.foreground)
            QCOMPARE(*member.foreground, foreground);
    }
    // The order of the signals counts as well: "day calendar" and "calendar day" are different
    // results.
    QCOMPARE(signalled.join(' '), after);
    dialog.reject();
}

void TestOptions::soundFileDialog_data()
{
    QTest::addColumn<QString>("entry"); // "exists" and "missing" stand for files
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("played");
    QTest::newRow("blank") << "" << true << 0;
    QTest::newRow("existing file") << "exists" << true << 1;
    QTest::newRow("missing file") << "missing" << false << 0;
}

void TestOptions::soundFileDialog()
{
    QFETCH(QString, entry);
    QFETCH(bool, accepted);
    QFETCH(int, played);
    // Never passed to the dialog, so it must be in place before accept can report a missing file.
    RecordingMessages messages;
    const QString existing = path("song.mp3");
    writeFile(existing, "ID3");
    // The real paths are not known when the rows are made, as the folder is created by init. The
    // words in the row are replaced here.
    const QString name = entry == QLatin1String("exists")    ? existing
                         : entry == QLatin1String("missing") ? path("gone.mp3")
                                                             : QString();
    ProgramOptions options;
    SoundFileDialog dialog(m_player, options);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Get sound file"));
    QCOMPARE(dialog.entry()->maxLength(), 120);
    dialog.open();
    dialog.setFileName(name);

    // Only an existing file reaches the player; a blank or missing entry plays nothing. The sound
    // is played once, without a loop.
    child<QPushButton>(&dialog, "btTest")->click();
    QCOMPARE(m_player.played.size(), played);
    if (played)
        QVERIFY(!m_player.played.first().loop);

    dialog.accept();
    // A refused entry keeps the dialog open, so visible is the opposite of accepted.
    QCOMPARE(dialog.isVisible(), !accepted);
    if (accepted) {
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(messages.shown.isEmpty());
    } else {
        QCOMPARE(messages.texts(),
                 QStringList{QStringLiteral("The sound file - \"%1\" does not exist.  Correct the "
                                            "entry.")
                                 .arg(name)});
        // After a refusal the user needs a way out: clearing gives a blank entry, which is
        // accepted as no sound.
        child<QPushButton>(&dialog, "btClear")->click();
        QCOMPARE(dialog.fileName(), QString());
        dialog.accept();
        QVERIFY(!dialog.isVisible());
    }
}

void TestOptions::browseTakesTheChosenFile()
{
    const QString chosen = path("rooster.mp3");
    writeFile(chosen, "ID3");
    ProgramOptions options;
    options.alarmSoundPath = path("alarm.wav");
    OptionsDialog dialog(options, m_player);
    dialog.open();
    answerNextModal([&](QWidget *modal) {
        auto *files = qobject_cast<SoundFileDialog *>(modal);
        QVERIFY(files);
        QCOMPARE(files->fileName(), path("alarm.wav"));
        QCOMPARE(child<QLabel>(files, "pnlExplain")->text(),
                 QStringLiteral("The alarm can play a WAV file or sound file such as an MP3 or "
                                "WMA song."));
        files->setFileName(chosen);
        files->accept();
    });
    child<QPushButton>(&dialog, "btAlarmBrowse")->click();
    QCOMPARE(child<QLineEdit>(&dialog, "edPath")->text(), chosen);
    QCOMPARE(options.alarmSoundPath, chosen);
    dialog.reject();
}

void TestOptions::helpOpensTheOptionsTopic()
{
    RecordingShell shell;
    writeFile(ShippedFile(QStringLiteral("kestrane.htm")), "<html></html>");
    ProgramOptions options;
    OptionsDialog dialog(options, m_player);
    dialog.open();
    child<QPushButton>(&dialog, "btHelp")->click();
    QCOMPARE(shell.opened.size(), 1);
    QCOMPARE(shell.opened.first().toLocalFile(), ShippedFile(QStringLiteral("kestrane.htm")));
    QCOMPARE(shell.opened.first().fragment(), QStringLiteral("context400"));
    dialog.reject();
}

void TestOptions::optionsItemShowsTheDialogThenRereadsTheSettings_data()
{
    QTest::addColumn<bool>("ok");
    QTest::newRow("OK") << true;
    QTest::newRow("Cancel") << false;
}

void TestOptions::optionsItemShowsTheDialogThenRereadsTheSettings()
{
    QFETCH(bool, ok);
    RecordingMessages messages;
    // Checked today: no version reminder at the first showing.
    IniSettings().writeInteger(Section, QStringLiteral("Days"),
                               int(QDate(2026, 12, 21).toJulianDay() - 2415019));
    writeFile(DataFile("grid.grd"), "6,1\r\n");
    writeFile(DataFile("gridNon.grd"), "3,2\r\n");
    ProgramOptions options;
    options.readSettings();
    TaskFilter filter;
    MainWindow main(options, filter, &m_player);
    OptionsWiring &wiring = *main.optionsWiring();
    QVERIFY(main.action(QStringLiteral("Options1"))->isEnabled());
    QVERIFY(main.confirmDeletes());
    // Changed behind the main window's back: only a new reading shows it.
    IniSettings().writeBool(Section, QStringLiteral("Confirm"), false);

    bool answered = false;
    answerNextModal([&](QWidget *modal) {
        auto *dialog = qobject_cast<OptionsDialog *>(modal);
        QVERIFY(dialog);
        answered = true;
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Program Options"));
        child<QComboBox>(dialog, "cbCategory")->setEditText(QStringLiteral("Errands"));
        child<QPushButton>(dialog, ok ? "btOK" : "btCancel")->click();
    });
    main.action(QStringLiteral("Options1"))->trigger();
    QVERIFY(answered);
    QCOMPARE(options.defaultCategory, QStringLiteral("Errands"));
    QCOMPARE(main.defaultCategory(), ok ? QStringLiteral("Errands") : QString());
    // OK saved the dialog's own (checked) box; Cancel kept the value written above.
    QCOMPARE(main.confirmDeletes(), ok);
}

void TestOptions::fontsAndRowHeightReachTheMainWindow()
{
    RecordingMessages messages;
    IniSettings().writeInteger(Section, QStringLiteral("Days"),
                               int(QDate(2026, 12, 21).toJulianDay() - 2415019));
    IniSettings().writeString(Section, QStringLiteral("CalFontName"), QStringLiteral("Courier"));
    IniSettings().writeString(Section, QStringLiteral("CalFontSize"), QStringLiteral("11"));
    IniSettings().writeString(Section, QStringLiteral("GridFontBold"), QStringLiteral("1"));
    IniSettings().writeString(Section, QStringLiteral("RowHeight"), QStringLiteral("20"));
    writeFile(DataFile("grid.grd"), "6,1\r\n");
    writeFile(DataFile("gridNon.grd"), "3,2\r\n");
    ProgramOptions options;
    options.readSettings();
    TaskFilter filter;
    MainWindow main(options, filter, &m_player);
    OptionsWiring &wiring = *main.optionsWiring();

    for (MonthCalendar *calendar :
         {main.calendar(1), main.calendar(2), main.calendar(3), main.calendar(4)}) {
        QVERIFY(calendar);
        QCOMPARE(calendar->font().family(), QStringLiteral("Courier"));
        QCOMPARE(calendar->font().pointSize(), 11);
    }
    for (QTableView *view : {main.gridDayView(), main.gridNondayView()}) {
        QVERIFY(view->font().bold());
        QCOMPARE(view->verticalHeader()->defaultSectionSize(), 20);
    }

    // The row height follows the spin edit at once.
    OptionsDialog *dialog = wiring.frmOptions();
    dialog->open();
    child<QSpinBox>(dialog, "edRowHeight")->setValue(30);
    QCOMPARE(main.gridDayView()->verticalHeader()->defaultSectionSize(), 30);
    QCOMPARE(main.gridNondayView()->verticalHeader()->defaultSectionSize(), 30);
    dialog->reject();
}

// White on red reads 4.0:1: the sample draws the days in black, as the
// calendars will, while the chosen white stays the dialog's answer.
void TestOptions::colourSampleShowsTheTextTheCalendarsDraw()
{
    ColorDialog dialog;
    dialog.setColors(Qt::white, Qt::red);
    dialog.show();
    auto *sample = dialog.findChild<MonthCalendar *>(QStringLiteral("calSample"));
    QVERIFY(sample);
    const QImage image = sample->grab().toImage();
    const QRect cell = sample->cellRect(
        sample->cellOfDate(QDate(sample->date().year(), sample->date().month(), 10)));
    QSet<QRgb> colours;
    for (int y = cell.top(); y <= cell.bottom(); ++y) {
        for (int x = cell.left(); x <= cell.right(); ++x)
            colours << image.pixel(x, y);
    }
    QVERIFY(colours.contains(qRgb(0, 0, 0)));
    QCOMPARE(dialog.foreground(), QColor(Qt::white));
}

// The class with Q_OBJECT is declared in a source file and not in a header, so its generated
// meta-object code has to be included at the end, after the class is complete.
KESTRANE_TEST_MAIN(TestOptions)
#include "test_options.moc"
