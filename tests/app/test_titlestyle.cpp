#include "alarms/dailytimerdialog.h"
#include "app/filterwiring.h"
#include "app/listwindowswiring.h"
#include "app/mainwindow.h"
#include "app/optionswiring.h"
#include "app/printwiring.h"
#include "base/clock.h"
#include "base/programfolder.h"
#include "base/programoptions.h"
#include "base/settings.h"
#include "dialogs/completedwindow.h"
#include "dialogs/filterstate.h"
#include "dialogs/filterwindow.h"
#include "dialogs/optionsdialog.h"
#include "recordingmessages.h"
#include "recordingsoundplayer.h"
#include "secure/passwordwindow.h"
#include "store/gridtextfile.h"
#include "store/taskstore.h"
#include "testfiles.h"
#include "testmain.h"

#include <QApplication>
#include <QCheckBox>
#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

namespace {
const QString Section = QStringLiteral("Options");
// A Monday with no entry in the holiday file, and the Saturday that init() lists there as month
// 12, day 26.
const QDate Workday(2026, 12, 21);
const QDate Holiday(2026, 12, 26);

const char *const Blue = "#0000ff";
const char *const Navy = "#000080";
// Red darkened to read at 4.5:1 on the light window (#efefef): pure red reads 3.5:1.
const char *const Red = "#dc0000";

// What a title shows: its font, its shadow's offset and blur, and its text colour.
QString look(const QLabel *label)
{
    // The cast gives null when the label has no effect or one of another kind; the text then says
    // "no shadow" and the comparison fails with a readable message.
    const auto *shadow = qobject_cast<QGraphicsDropShadowEffect *>(label->graphicsEffect());
    const QString shadowText = shadow ? QStringLiteral("shadow %1,%2 blur %3")
                                            .arg(shadow->offset().x())
                                            .arg(shadow->offset().y())
                                            .arg(shadow->blurRadius())
                                      : QStringLiteral("no shadow");
    // QFont::family() is the family asked for, not the one the system substitutes, so Times New
    // Roman need not be installed.
    return QStringLiteral("%1, %2, %3")
        .arg(label->font().family(), shadowText,
             label->palette().color(QPalette::WindowText).name());
}

QString expectedLook(bool shadows, const char *colour)
{
    // Turning the option off leaves a shallower shadow, not none: expectedLook(false, Navy) gives
    // "Times New Roman, shadow 1,1 blur 0, #000080". The depth fills both places marked %1.
    const int depth = shadows ? 2 : 1;
    return QStringLiteral("Times New Roman, shadow %1,%1 blur 0, %2")
        .arg(depth)
        .arg(QLatin1String(colour));
}
} // namespace

class TestTitleStyle : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void titlesTakeTheShadowStyle_data();
    void titlesTakeTheShadowStyle();
    void togglingTheOptionRestylesAtOnce_data();
    void togglingTheOptionRestylesAtOnce();
    void filterColourLiesBehindTheDayTitle();
    void dialogTitlesTakeTheShadowStyle_data();
    void dialogTitlesTakeTheShadowStyle();

private:
    // The main window with the filter window beside it, as the program starts
    // them, shown for the first time on a given day.
    void start(bool shadows, const QDate &day);
    // What the four titles that follow the option show, the day title first.
    QStringList titleLooks() const;
    // Entries stand in the same order as in titleLooks(), since the two lists are compared
    // position by position.
    static QStringList expectedLooks(bool shadows, bool holiday);
    void titles_data();

    std::unique_ptr<QTemporaryDir> m_folder;
    FixedClock m_clock{QDateTime(Workday, QTime(9, 0))};
    RecordingSoundPlayer m_player;
    RecordingMessages m_messages;
    ProgramOptions m_options;
    // Declared before m_main, which is built on a reference to it, so that the filter outlives the
    // window.
    std::unique_ptr<FilterState> m_filter;
    std::unique_ptr<MainWindow> m_main;
    // Set by start(), so titleLooks() can be called only after it.
    FilterWiring *m_filterWiring = nullptr;
};

void TestTitleStyle::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    SetProgramFolder(m_folder->path());
    Clock::install(&m_clock);
    IniSettings().eraseSection(Section);
    writeFile(DataFile("grid.grd"), "6,1\r\n");
    writeFile(DataFile("gridNon.grd"), "3,2\r\n");
    TextGrid holidays(4, 2);
    holidays.setRowCells(0, {"Holiday name", "Month", "Month name", "Day of month"});
    holidays.setRowCells(1, {"Boxing Day", "12", "December", "26"});
    QVERIFY(SaveGridText(holidays, DataFile("holiday.grd")));
}

void TestTitleStyle::cleanup()
{
    // The window goes before the filter state it refers to, and the fixed clock stays installed
    // until both are gone.
    m_main.reset();
    m_filter.reset();
    Clock::install(nullptr);
}

void TestTitleStyle::start(bool shadows, const QDate &day)
{
    m_clock.set(QDateTime(day, QTime(9, 0)));
    IniSettings ini;
    ini.writeBool(Section, QStringLiteral("Shadows"), shadows);
    // Checked today: no version reminder at the first showing.
    ini.writeInteger(Section, QStringLiteral("Days"), DayNumber(day));
    m_options = ProgramOptions();
    m_options.readSettings();
    m_filter = std::make_unique<FilterState>();
    m_main = std::make_unique<MainWindow>(m_options, *m_filter, &m_player);
    m_filterWiring = new FilterWiring(*m_main, *m_filter);
    m_main->show();
}

QStringList TestTitleStyle::titleLooks() const
{
    const QList<const QLabel *> labels = {m_main->findChild<QLabel *>(QStringLiteral("lblDate")),
                                          m_main->findChild<QLabel *>(QStringLiteral("EsLabel1")),
                                          m_filterWiring->frmFilter()->titleLabel(),
                                          m_main->listWindows()->frmPasswords()->lblTitle};
    QStringList looks;
    // Spaces around the title text are dropped, so only its wording counts.
    for (const QLabel *label : labels)
        looks << label->text().trimmed() + QStringLiteral(": ") + look(label);
    return looks;
}

QStringList TestTitleStyle::expectedLooks(bool shadows, bool holiday)
{
    // Shadows on means blue at depth 2, off means navy at depth 1. On a holiday the day title
    // changes its colour to red but keeps the depth of the option.
    const QString plain = expectedLook(shadows, shadows ? Blue : Navy);
    // The day title stays red on a holiday, whatever the shadows.
    const QString day =
        holiday ? QStringLiteral("Boxing Day Sat 12/26/2026  Today: ") + expectedLook(shadows, Red)
                : QStringLiteral("Monday 12/21/2026  Today: ") + plain;
    return {day, QStringLiteral("To-do Tasks: ") + plain, QStringLiteral("Task Filters: ") + plain,
            QStringLiteral("Password List: ") + plain};
}

void TestTitleStyle::titles_data()
{
    // Four rows cover both values of each flag in combination.
    QTest::addColumn<bool>("shadows");
    QTest::addColumn<bool>("holiday");
    QTest::newRow("shadows on") << true << false;
    QTest::newRow("shadows off") << false << false;
    QTest::newRow("shadows on, holiday") << true << true;
    QTest::newRow("shadows off, holiday") << false << true;
}

// Qt Test finds the rows through a function named after the test plus _data, so each test passes
// on to the shared table.
void TestTitleStyle::titlesTakeTheShadowStyle_data()
{
    titles_data();
}

void TestTitleStyle::titlesTakeTheShadowStyle()
{
    QFETCH(bool, shadows);
    QFETCH(bool, holiday);
    start(shadows, holiday ? Holiday : Workday);
    // Checks the window's own flag apart from the labels, which shows whether a failure lies in
    // reading the option or in styling.
    QCOMPARE(m_main->titleShadows(), shadows);
    QCOMPARE(titleLooks(), expectedLooks(shadows, holiday));

    // Settings read again (after the options dialog) leave the style as it is.
    m_main->readSettings(false);
    QCOMPARE(titleLooks(), expectedLooks(shadows, holiday));
}

void TestTitleStyle::togglingTheOptionRestylesAtOnce_data()
{
    titles_data();
}

// Clicks away from the row's starting state and back again, so each row covers both directions.
// The looks are read while the dialog is still open, because the change must not wait for it to be
// accepted.
void TestTitleStyle::togglingTheOptionRestylesAtOnce()
{
    QFETCH(bool, shadows);
    QFETCH(bool, holiday);
    start(shadows, holiday ? Holiday : Workday);
    OptionsDialog *dialog = m_main->optionsWiring()->frmOptions();
    dialog->open();
    auto *cbShadow = dialog->findChild<QCheckBox *>(QStringLiteral("cbShadow"));
    QVERIFY(cbShadow);
    // The box must open in the stored state, as click() only flips whatever is there.
    QCOMPARE(cbShadow->isChecked(), shadows);

    cbShadow->click();
    QCOMPARE(titleLooks(), expectedLooks(!shadows, holiday));
    // The strike-out box refills the day and its title: the new style stays.
    auto *cbStrikeout = dialog->findChild<QCheckBox *>(QStringLiteral("cbStrikeout"));
    QVERIFY(cbStrikeout);
    cbStrikeout->click();
    QCOMPARE(titleLooks(), expectedLooks(!shadows, holiday));
    // So does a new hint colour.
    emit dialog->hintColorsChanged();
    QCOMPARE(titleLooks(), expectedLooks(!shadows, holiday));

    cbShadow->click();
    QCOMPARE(titleLooks(), expectedLooks(shadows, holiday));
    dialog->reject();
}

void TestTitleStyle::filterColourLiesBehindTheDayTitle()
{
    start(true, Workday);
    m_filter->setShowDone(false);
    // The image is updated directly after the filter changes, before any colour is read.
    m_filterWiring->updateFilterImage();
    // A title that filled its own background would cast its whole box as the shadow.
    const auto *lblDate = m_main->findChild<QLabel *>(QStringLiteral("lblDate"));
    QVERIFY(!lblDate->autoFillBackground());
    const auto *panel2 = m_main->findChild<QWidget *>(QStringLiteral("Panel2"));
    QVERIFY(panel2);
    // The label leaves its background unpainted, so the colour seen behind the title is that of
    // its direct parent; the checks therefore need this parent link as well as the two fill flags.
    QVERIFY(lblDate->parentWidget() == panel2);
    QVERIFY(panel2->autoFillBackground());
    QCOMPARE(panel2->palette().color(QPalette::Window), QColor(248, 252, 201));
}

void TestTitleStyle::dialogTitlesTakeTheShadowStyle_data()
{
    titles_data();
}

// The titles of the dialogs opened from the main window: the completed-task
// log, the daily alarms and the sound-file dialog from both its callers. None
// takes the day title's holiday red.
void TestTitleStyle::dialogTitlesTakeTheShadowStyle()
{
    // A modal dialog holds up the call that opens it. Each step therefore queues a zero timer
    // first, which fires inside the dialog's own event loop, notes the title and closes the dialog
    // so that the call can return.
    QFETCH(bool, shadows);
    QFETCH(bool, holiday);
    start(shadows, holiday ? Holiday : Workday);
    QStringList looks;
    const auto note = [&looks](const QLabel *title) {
        looks << title->text() + QStringLiteral(": ") + look(title);
    };
    // Notes the title of the dialog on top if it is the one expected, and closes it.
    const auto noteTitleOnTop = [&note](const QString &dialogName) {
        // Closes whatever modal dialog is on top, even one with another name. An unexpected dialog
        // then leaves a gap in the list instead of blocking the test.
        QWidget *dialog = QApplication::activeModalWidget();
        if (!dialog)
            return;
        if (dialog->objectName() == dialogName)
            note(dialog->findChild<QLabel *>(QStringLiteral("lblTitle")));
        dialog->close();
    };

    CompletedWindow &log = m_main->printWiring()->frmComplete();
    QTimer::singleShot(0, &log, [&] {
        note(log.lblCompTitle());
        log.close();
    });
    m_main->action(QStringLiteral("CompletedTasks1"))->trigger();

    QTimer::singleShot(0, m_main.get(), [&] {
        // The alarms dialog is looked up as the active modal widget once it is open.
        auto *daily = qobject_cast<DailyTimerDialog *>(QApplication::activeModalWidget());
        if (!daily)
            return;
        note(daily->findChild<QLabel *>(QStringLiteral("lblTitle")));
        // Queued before the click, because the sound-file dialog opens on top and runs a nested
        // loop. When that closes, control comes back here and reject() ends the alarms dialog.
        QTimer::singleShot(0, daily, [&] { noteTitleOnTop(QStringLiteral("frmGetMp3")); });
        daily->findChild<QPushButton *>(QStringLiteral("BitBtn1"))->click();
        daily->reject();
    });
    m_main->action(QStringLiteral("Dailytimer1"))->trigger();

    OptionsDialog *options = m_main->optionsWiring()->frmOptions();
    // open() returns at once, unlike exec(), so the test can go on to browse for a sound with the
    // options dialog still up.
    options->open();
    QTimer::singleShot(0, options, [&] { noteTitleOnTop(QStringLiteral("frmGetMp3")); });
    options->browseAlarmSound();
    options->reject();

    const QString plain = expectedLook(shadows, shadows ? Blue : Navy);
    // Order follows the steps above: log, alarms, sound file from the alarms, sound file from the
    // options. A dialog that never came up would make the list too short.
    QCOMPARE(looks, QStringList({QStringLiteral("Completed Tasks: ") + plain,
                                 QStringLiteral("Kestrane Daily Alarms: ") + plain,
                                 QStringLiteral("Sound file - wav or mp3: ") + plain,
                                 QStringLiteral("Sound file - wav or mp3: ") + plain}));
}

KESTRANE_TEST_MAIN(TestTitleStyle)
#include "test_titlestyle.moc"
