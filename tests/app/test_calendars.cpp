#include "app/mainwindow.h"
#include "base/clock.h"
#include "base/programfolder.h"
#include "base/programoptions.h"
#include "base/settings.h"
#include "calendar/monthcalendar.h"
#include "controls/abbreviationtextedit.h"
#include "dialogs/taskeditor.h"
#include "modaldialogs.h"
#include "recordingmessages.h"
#include "store/taskfilter.h"
#include "testmain.h"

#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QStatusBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolBar>

namespace {
// A Tuesday; the calendars show February to May 2026 after the first showing.
const QDate Day0(2026, 3, 10);

// A store row: day offset from Day0, time, category, note, done.
struct Row
{
    int offset;
    const char *time;
    const char *category;
    const char *note;
    const char *done;
};

// Row r gets the key of its day with 100 + r as the second number, so the keys in one file differ
// even for tasks of the same day. A failed save marks the case as failed, yet the caller runs on,
// as QVERIFY returns only from the function it stands in.
void writeStore(const QString &path, std::initializer_list<Row> rows)
{
    TextGrid grid(6, int(rows.size()) + 1);
    grid.setRowCells(0, {"Key", "Time", "Category", "What", "Done", "Alarm"});
    int r = 1;
    for (const Row &row : rows) {
        grid.setRowCells(r, {StoreKey(DayNumber(Day0) + row.offset, 100 + r), row.time,
                             row.category, row.note, row.done, "No"});
        ++r;
    }
    QVERIFY(SaveGridText(grid, path));
}

class HideCategory : public TaskFilter
{
public:
    explicit HideCategory(const QString &category) : m_category(category) {}
    bool taskPassesFilter(const QString &, const QString &category) const override
    {
        return category != m_category;
    }
    bool isFilterOn() const override { return true; }

private:
    QString m_category;
};

// Qt hands drag events only to a drag in progress; the window sees them
// through its event filter on the calendar.
bool deliverToWindow(MainWindow &window, QObject *calendar, QEvent *event)
{
    // Called through QObject, where eventFilter is public, so the access that MainWindow gives its
    // own override does not matter. The call still reaches the override.
    return static_cast<QObject &>(window).eventFilter(calendar, event);
}

// The low byte is red and the third byte blue, the reverse of QRgb: 0xff8000 gives red 0, green
// 128 and blue 255.
QColor optionColour(int bgr)
{
    return QColor(bgr & 0xff, (bgr >> 8) & 0xff, (bgr >> 16) & 0xff);
}

// The background painted in a day cell, away from its bevel and its number.
QColor cellColour(MonthCalendar *calendar, const QDate &date)
{
    const QImage image = calendar->grab().toImage();
    const QRect cell = calendar->cellRect(calendar->cellOfDate(date));
    // Inside today's frame, clear of the day number and the corner marks.
    return image.pixelColor(cell.topLeft() + QPoint(3, 3));
}
} // namespace

class TestCalendars : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void firstShowingSelectsTodayInCal2();
    void handlersCopeWithNoActiveCalendar();
    void redatingFollowsTheActiveCalendar_data();
    void redatingFollowsTheActiveCalendar();
    void monthAndYearStepsClampTheDay_data();
    void monthAndYearStepsClampTheDay();
    void highlightedDayJumps_data();
    void highlightedDayJumps();
    void cellColourFollowsItsRule_data();
    void cellColourFollowsItsRule();
    void currentMonthGetsItsBackground();
    void clickShowsThatDaysTasks();
    void todayActivatesCal2();
    void keysStepTheActiveCalendar_data();
    void keysStepTheActiveCalendar();
    void insertAddsToTheFocusedGrid_data();
    void insertAddsToTheFocusedGrid();
    void doubleClickOnADayEditsOrAdds_data();
    void doubleClickOnADayEditsOrAdds();
    void clickOnANeighbouringMonthsDayActsOnThatDay_data();
    void clickOnANeighbouringMonthsDayActsOnThatDay();
    void doubleClickOnTheTitlesGoesToToday_data();
    void doubleClickOnTheTitlesGoesToToday();
    void dropOnACalendarDayActivatesThatCalendar();
    void calendarsFitTheirPanel_data();
    void calendarsFitTheirPanel();
    void aDayChangePaintsEachCalendarOnce_data();
    void aDayChangePaintsEachCalendarOnce();
    void aStoreChangePaintsTheCalendarsOfItsDays_data();
    void aStoreChangePaintsTheCalendarsOfItsDays();

private:
    std::unique_ptr<MainWindow> makeWindow(const TaskFilter &filter, bool show = true);
    static QList<MonthCalendar *> calendars(MainWindow &window)
    {
        return {window.calendar(1), window.calendar(2), window.calendar(3), window.calendar(4)};
    }
    static void makeActive(MainWindow &window, int index, const QDate &date);
    static int raisedCount(MainWindow &window);
    QString path(const char *name) const { return m_folder->filePath(QString::fromLatin1(name)); }

    std::unique_ptr<QTemporaryDir> m_folder;
    FixedClock m_clock{QDateTime(Day0, QTime(10, 0))};
    ProgramOptions m_options;
    TaskFilter m_passAll;
};

void TestCalendars::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    SetProgramFolder(m_folder->path());
    Clock::install(&m_clock);
    IniSettings().eraseSection(QStringLiteral("Options"));
    IniSettings().writeInteger(QStringLiteral("Options"), QStringLiteral("Days"), DayNumber(Day0));
    m_options = ProgramOptions();
    m_options.confirmDrops = false;
    writeStore(path("grid.grd"), {{-20, "9:00 AM", "Work", "Old done", "Yes"},
                                  {-3, "9:00 AM", "Work", "Open", "No"},
                                  {0, "9:00 AM", "Work", "Report", "No"},
                                  {0, "11:00 AM", "Home", "Call", "No"},
                                  {0, "1:00 PM", "Home", "Paint", "No"},
                                  {1, "9:00 AM", "Work", "Done", "Yes"},
                                  {2, "9:00 AM", "Work", "Not done", "No"},
                                  {3, "8:00 AM", "Work", "Done first", "Yes"},
                                  {3, "9:00 AM", "Work", "Then open", "No"},
                                  {4, "9:00 AM", "Work", "Done on a holiday", "Yes"},
                                  {12, "9:00 AM", "Home", "Later open", "No"}});
    TextGrid todo(3, 2);
    todo.setRowCells(0, {"Category", "What", "Done?"});
    todo.setRowCells(1, {"Home", "Fix the gate", "No"});
    QVERIFY(SaveGridText(todo, path("gridNon.grd")));
    // Holidays on Day0 + 4 and Day0 + 6.
    TextGrid holidays(4, 3);
    holidays.setRowCells(0, {"Holiday name", "Month", "Month name", "Day of month"});
    holidays.setRowCells(1, {"Busy holiday", "03", "March", "14"});
    holidays.setRowCells(2, {"Quiet holiday", "03", "March", "16"});
    QVERIFY(SaveGridText(holidays, path("holiday.grd")));
}

void TestCalendars::cleanup()
{
    Clock::install(nullptr);
}

std::unique_ptr<MainWindow> TestCalendars::makeWindow(const TaskFilter &filter, bool show)
{
    auto window = std::make_unique<MainWindow>(m_options, filter);
    // A widget has the focus only while its window is the active one, so the cases that send keys
    // depend on the activation as well as on the showing.
    if (show) {
        window->show();
        QApplication::setActiveWindow(window.get());
    }
    return window;
}

// The calendar is selected before it gets its date, because the others take their months from the
// active one. The index counts from 1.
void TestCalendars::makeActive(MainWindow &window, int index, const QDate &date)
{
    MonthCalendar *calendar = calendars(window).at(index - 1);
    window.selectCalendar(calendar);
    calendar->setDate(date);
}

int TestCalendars::raisedCount(MainWindow &window)
{
    int raised = 0;
    for (MonthCalendar *calendar : calendars(window))
        raised += calendar->bevel() == MonthCalendar::Bevel::Raised ? 1 : 0;
    return raised;
}

void TestCalendars::firstShowingSelectsTodayInCal2()
{
    auto window = makeWindow(m_passAll);
    QCOMPARE(window->activeCalendar(), window->calendar(2));
    QCOMPARE(window->calendar(2)->bevel(), MonthCalendar::Bevel::Raised);
    QCOMPARE(raisedCount(*window), 1);
    // cal2 stands on today, with one month before it and two after. The day number stays 10, as
    // each of these months has a tenth.
    const QList<QDate> months = {QDate(2026, 2, 10), Day0, QDate(2026, 4, 10), QDate(2026, 5, 10)};
    for (int i = 0; i < 4; ++i)
        QCOMPARE(calendars(*window).at(i)->date(), months.at(i));
    // Column 2 of the day grid is the note and row 0 the headings, so cell(2, 1) is the first task
    // of the day.
    QCOMPARE(window->gridDay().cell(2, 1), QStringLiteral("Report"));
}

void TestCalendars::handlersCopeWithNoActiveCalendar()
{
    auto window = makeWindow(m_passAll, false);
    QVERIFY(!window->activeCalendar());
    for (const char *name :
         {"NextTask1", "PriorTask1", "NextMonth1", "PriorMonth1", "NextYear1", "PriorYear1"})
        window->action(QString::fromLatin1(name))->trigger();
    window->calendar(1)->setDate(QDate(2026, 7, 1));
    window->colorAllCalendars();
    QVERIFY(!window->activeCalendar());
    QCOMPARE(window->calendar(2)->date(), Day0);
    QCOMPARE(window->document().activeDate(), Day0);
    QVERIFY(!window->calendar(1)->grab().isNull());
}

// The dates are chained outward from the active calendar, each one month from its neighbour, so a
// day clamped once stays clamped: 31 January gives 28 February and then 28 March, not 31 March.
// For cal3 on 31 March the chain runs back to 28 February and 28 January, and forward to 30 April.
void TestCalendars::redatingFollowsTheActiveCalendar_data()
{
    QTest::addColumn<int>("active");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QList<QDate>>("shown");
    QTest::newRow("cal1") << 1 << QDate(2026, 1, 31)
                          << QList<QDate>{QDate(2026, 1, 31), QDate(2026, 2, 28),
                                          QDate(2026, 3, 28), QDate(2026, 4, 28)};
    QTest::newRow("cal2") << 2 << QDate(2026, 1, 31)
                          << QList<QDate>{QDate(2025, 12, 31), QDate(2026, 1, 31),
                                          QDate(2026, 2, 28), QDate(2026, 3, 28)};
    QTest::newRow("cal3") << 3 << QDate(2026, 3, 31)
                          << QList<QDate>{QDate(2026, 1, 28), QDate(2026, 2, 28),
                                          QDate(2026, 3, 31), QDate(2026, 4, 30)};
    QTest::newRow("cal4") << 4 << QDate(2026, 7, 31)
                          << QList<QDate>{QDate(2026, 4, 30), QDate(2026, 5, 30),
                                          QDate(2026, 6, 30), QDate(2026, 7, 31)};
}

void TestCalendars::redatingFollowsTheActiveCalendar()
{
    QFETCH(int, active);
    QFETCH(QDate, date);
    QFETCH(QList<QDate>, shown);
    auto window = makeWindow(m_passAll);
    makeActive(*window, active, date);
    for (int i = 0; i < 4; ++i)
        QCOMPARE(calendars(*window).at(i)->date(), shown.at(i));
    QCOMPARE(window->document().activeDate(), date);
    QVERIFY(window->calendarsInStep());
    QVERIFY(!window->monthSyncBusy());
    QVERIFY(!window->dateChangeBusy());
}

// The day is kept where the target month has it and otherwise cut to the month's last: 31 January
// 2026 goes to 28 February, 31 January 2028 to 29 February as that is a leap year, and 29 February
// 2028 a year on or back to the 28th.
void TestCalendars::monthAndYearStepsClampTheDay_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("active");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::newRow("31 Jan + month")
        << "NextMonth1" << 1 << QDate(2026, 1, 31) << QDate(2026, 2, 28);
    QTest::newRow("31 Jan + month, leap")
        << "tbNextMonth" << 1 << QDate(2028, 1, 31) << QDate(2028, 2, 29);
    QTest::newRow("31 Mar - month")
        << "PriorMonth1" << 3 << QDate(2026, 3, 31) << QDate(2026, 2, 28);
    QTest::newRow("15 Jul + month")
        << "NextMonth1" << 4 << QDate(2026, 7, 15) << QDate(2026, 8, 15);
    QTest::newRow("29 Feb + year") << "NextYear1" << 2 << QDate(2028, 2, 29) << QDate(2029, 2, 28);
    QTest::newRow("29 Feb - year")
        << "tbPriorYear" << 2 << QDate(2028, 2, 29) << QDate(2027, 2, 28);
    QTest::newRow("10 Mar + year") << "NextYear1" << 4 << QDate(2026, 3, 10) << QDate(2027, 3, 10);
}

void TestCalendars::monthAndYearStepsClampTheDay()
{
    QFETCH(QString, command);
    QFETCH(int, active);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    writeStore(path("grid.grd"), {{int(Day0.daysTo(to)), "9:00 AM", "", "Target day", "No"}});
    auto window = makeWindow(m_passAll);
    makeActive(*window, active, from);
    window->action(command)->trigger();
    QCOMPARE(window->document().activeDate(), to);
    QCOMPARE(window->activeCalendar(), calendars(*window).at(active - 1));
    QCOMPARE(window->gridDay().cell(2, 1), QStringLiteral("Target day"));
    // Four consecutive months with the active calendar in its place.
    const QDate first = to.addMonths(1 - active);
    for (int i = 0; i < 4; ++i) {
        const QDate shown = calendars(*window).at(i)->date();
        const QDate month = first.addMonths(i);
        QCOMPARE(shown.month(), month.month());
        QCOMPARE(shown.year(), month.year());
    }
}

// The from and to columns are day offsets from Day0. The two flags turn on the colouring of done
// and not-done tasks, and a day counts as a stop only if one of its tasks passes the filter and is
// of a kind whose colouring is on.
void TestCalendars::highlightedDayJumps_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("from");
    QTest::addColumn<QString>("hidden");
    QTest::addColumn<bool>("done");
    QTest::addColumn<bool>("notDone");
    QTest::addColumn<int>("to");
    QTest::newRow("next") << "NextTask1" << 0 << "" << true << true << 1;
    // The holiday on day 6 is not a stop, so the next one after day 5 is the open task on day 12.
    QTest::newRow("next from a plain day") << "NextTask1" << 5 << "" << true << true << 12;
    QTest::newRow("next, none later") << "tbNextTask" << 12 << "" << true << true << 12;
    QTest::newRow("next, filter hides the later day")
        << "NextTask1" << 5 << "Home" << true << true << 5;
    // Day 2 has an open task only, so it is passed over. Day 3 has a done task beside its open one
    // and counts.
    QTest::newRow("next, done only") << "NextTask1" << 1 << "" << true << false << 3;
    QTest::newRow("next, not done only") << "NextTask1" << 0 << "" << false << true << 2;
    QTest::newRow("next, both off") << "NextTask1" << 0 << "" << false << false << 0;
    QTest::newRow("prior") << "PriorTask1" << 0 << "" << true << true << -3;
    QTest::newRow("prior, done only") << "tbPriorTask" << 0 << "" << true << false << -20;
    // Day0 keeps its two Home tasks when Work is hidden, so it is still a stop.
    QTest::newRow("prior, filter hides today's Work")
        << "PriorTask1" << 1 << "Work" << true << true << 0;
    QTest::newRow("prior, none earlier") << "PriorTask1" << -20 << "" << true << true << -20;
}

void TestCalendars::highlightedDayJumps()
{
    QFETCH(QString, command);
    QFETCH(int, from);
    QFETCH(QString, hidden);
    QFETCH(bool, done);
    QFETCH(bool, notDone);
    QFETCH(int, to);
    m_options.colorDoneDays = done;
    m_options.colorNotDoneDays = notDone;
    const HideCategory filter(hidden);
    auto window = makeWindow(filter);
    window->showDay(Day0.addDays(from));
    window->action(command)->trigger();
    QCOMPARE(window->document().activeDate(), Day0.addDays(to));
}

// The expected column is a key into the table of colours in the case, and options holds the words
// that the case looks for. Several rows put two rules on one day to fix which one wins: selected
// over today, today over done, not done over done, done over holiday.
void TestCalendars::cellColourFollowsItsRule_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("calendar");
    QTest::addColumn<QString>("options");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain") << 5 << 2 << ""
                           << "plain";
    QTest::newRow("done") << 1 << 2 << ""
                          << "done";
    QTest::newRow("not done") << 2 << 2 << ""
                              << "notDone";
    QTest::newRow("done and not done: not done wins") << 3 << 2 << ""
                                                      << "notDone";
    QTest::newRow("done and not done, done only") << 3 << 2 << "no notDone"
                                                  << "done";
    QTest::newRow("done and not done, not done only") << 3 << 2 << "no done"
                                                      << "notDone";
    QTest::newRow("both off") << 2 << 2 << "no done,no notDone"
                              << "plain";
    QTest::newRow("holiday") << 6 << 2 << ""
                             << "holiday";
    QTest::newRow("holiday off") << 6 << 2 << "no holiday"
                                 << "plain";
    QTest::newRow("done over holiday") << 4 << 2 << ""
                                       << "done";
    // Today is selected at the start and the highlight would cover its colour, so the selection is
    // moved to day 8 first.
    QTest::newRow("today over done") << 0 << 2 << "select 8"
                                     << "today";
    QTest::newRow("selected in the active calendar") << 8 << 2 << "select 8"
                                                     << "highlight";
    QTest::newRow("selected over today") << 0 << 2 << ""
                                         << "highlight";
    // Day0 + 31 is 10 April, the date cal3 itself stands on. It is not highlighted, because cal2
    // is the active calendar.
    QTest::newRow("selected in an inactive calendar") << 31 << 3 << ""
                                                      << "plain";
    QTest::newRow("neighbour month cell") << 22 << 2 << ""
                                          << "neighbour";
}

void TestCalendars::cellColourFollowsItsRule()
{
    QFETCH(int, offset);
    QFETCH(int, calendar);
    QFETCH(QString, options);
    QFETCH(QString, expected);
    m_options.colorDoneDays = !options.contains(QLatin1String("no done"));
    m_options.colorNotDoneDays = !options.contains(QLatin1String("no notDone"));
    m_options.colorHolidays = !options.contains(QLatin1String("no holiday"));
    writeStore(path("grid.grd"), {{0, "9:00 AM", "", "Today's", "Yes"},
                                  {1, "9:00 AM", "", "Done", "Yes"},
                                  {2, "9:00 AM", "", "Not done", "No"},
                                  {3, "8:00 AM", "", "Done first", "Yes"},
                                  {3, "9:00 AM", "", "Then open", "No"},
                                  {4, "9:00 AM", "", "Done on a holiday", "Yes"}});
    auto window = makeWindow(m_passAll);
    if (options.contains(QLatin1String("select 8")))
        window->showDay(Day0.addDays(8));
    MonthCalendar *drawn = calendars(*window).at(calendar - 1);
    const QDate date = Day0.addDays(offset);
    // Day0 + 22 is 1 April, shown as a neighbour day at the end of March.
    QCOMPARE(drawn->cellOfDate(date) > 0, true);
    const QPalette colours = window->palette();
    const QHash<QString, QColor> expectedColours = {
        {"plain", colours.color(QPalette::Button)},
        {"neighbour", drawn->palette().color(QPalette::Button)},
        {"done", optionColour(m_options.doneColorBG)},
        {"notDone", optionColour(m_options.notDoneColorBG)},
        {"holiday", optionColour(m_options.holidayColorBG)},
        {"today", QColor(0, 255, 0)},
        {"highlight", colours.color(QPalette::Highlight)},
    };
    QCOMPARE(cellColour(drawn, date), expectedColours.value(expected));
}

void TestCalendars::currentMonthGetsItsBackground()
{
    m_options.colorCurrentMonth = true;
    auto window = makeWindow(m_passAll);
    for (MonthCalendar *calendar : calendars(*window))
        calendar->grab();
    const QColor button = window->palette().color(QPalette::Button);
    QCOMPARE(window->calendar(2)->headerColor(), optionColour(m_options.monthColorBG));
    QCOMPARE(window->calendar(2)->backgroundColor(), optionColour(m_options.monthColorBG));
    QCOMPARE(window->calendar(1)->headerColor(), button);
    QCOMPARE(window->calendar(3)->backgroundColor(), button);
}

void TestCalendars::clickShowsThatDaysTasks()
{
    auto window = makeWindow(m_passAll);
    const QDate target = Day0.addDays(3);
    // The day is in cal2's month; click it in cal2 after making cal3 active.
    window->selectCalendar(window->calendar(3));
    QCOMPARE(window->calendar(2)->bevel(), MonthCalendar::Bevel::Lowered);
    const QPoint at =
        window->calendar(2)->cellRect(window->calendar(2)->cellOfDate(target)).center();
    QTest::mouseClick(window->calendar(2), Qt::LeftButton, {}, at);
    QCOMPARE(window->activeCalendar(), window->calendar(2));
    QCOMPARE(window->previousCalendar(), window->calendar(2));
    QCOMPARE(window->calendar(2)->bevel(), MonthCalendar::Bevel::Raised);
    QCOMPARE(raisedCount(*window), 1);
    QCOMPARE(window->document().activeDate(), target);
    QCOMPARE(window->gridDay().rowCountTotal(), 3);
    QCOMPARE(window->gridDay().cell(2, 1), QStringLiteral("Done first"));
    QCOMPARE(window->gridDay().cell(2, 2), QStringLiteral("Then open"));
    QVERIFY(window->findChild<QLabel *>("lblDate")->text().contains("3/13/2026"));
}

void TestCalendars::todayActivatesCal2()
{
    auto window = makeWindow(m_passAll);
    makeActive(*window, 4, QDate(2026, 9, 2));
    window->action(QStringLiteral("tbToday"))->trigger();
    QCOMPARE(window->activeCalendar(), window->calendar(2));
    QCOMPARE(window->calendar(2)->bevel(), MonthCalendar::Bevel::Raised);
    QCOMPARE(window->calendar(4)->bevel(), MonthCalendar::Bevel::Lowered);
    QCOMPARE(raisedCount(*window), 1);
    QCOMPARE(window->document().activeDate(), Day0);
    for (int i = 0; i < 4; ++i)
        QCOMPARE(calendars(*window).at(i)->date().month(), i + 2);
    QCOMPARE(window->gridDay().cell(2, 1), QStringLiteral("Report"));

    // Today with cal2 already on today still brings the day view back to it.
    window->selectCalendar(window->calendar(3));
    window->action(QStringLiteral("Today1"))->trigger();
    QCOMPARE(window->activeCalendar(), window->calendar(2));
    QCOMPARE(window->gridDay().cell(2, 1), QStringLiteral("Report"));
}

// Up and down leave the grid only at its edge: up from the first row goes back a week, down from
// the last row goes on a week, and otherwise the key moves within the grid and the date stays.
// Day0 has three tasks, so row 3 is its last; Day0 + 1 has one, so row 1 is both first and last.
void TestCalendars::keysStepTheActiveCalendar_data()
{
    QTest::addColumn<int>("active");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("currentRow");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<int>("cal1Month");
    QTest::newRow("right leaves the month of cal4")
        << 4 << QDate(2026, 5, 31) << int(Qt::Key_Right) << 1 << QDate(2026, 6, 1) << 3;
    QTest::newRow("page down is the next month")
        << 2 << QDate(2026, 1, 31) << int(Qt::Key_PageDown) << 1 << QDate(2026, 2, 28) << 1;
    QTest::newRow("left") << 2 << Day0 << int(Qt::Key_Left) << 1 << Day0.addDays(-1) << 2;
    QTest::newRow("up on the first task row")
        << 2 << Day0 << int(Qt::Key_Up) << 1 << Day0.addDays(-7) << 2;
    QTest::newRow("up on the second row moves in the grid")
        << 2 << Day0 << int(Qt::Key_Up) << 2 << Day0 << 2;
    QTest::newRow("down on the last row")
        << 2 << Day0 << int(Qt::Key_Down) << 3 << Day0.addDays(7) << 2;
    QTest::newRow("down on the first row moves in the grid")
        << 2 << Day0 << int(Qt::Key_Down) << 1 << Day0 << 2;
    QTest::newRow("down with one task")
        << 2 << Day0.addDays(1) << int(Qt::Key_Down) << 1 << Day0.addDays(8) << 2;
}

void TestCalendars::keysStepTheActiveCalendar()
{
    QFETCH(int, active);
    QFETCH(QDate, from);
    QFETCH(int, key);
    QFETCH(int, currentRow);
    QFETCH(QDate, to);
    QFETCH(int, cal1Month);
    auto window = makeWindow(m_passAll);
    makeActive(*window, active, from);
    QTableView *grid = window->gridDayView();
    grid->setFocus();
    QVERIFY(grid->hasFocus());
    window->setCurrentRow(window->gridDay(), currentRow);
    QTest::keyClick(grid, Qt::Key(key));
    QCOMPARE(window->document().activeDate(), to);
    QCOMPARE(window->calendar(1)->date().month(), cal1Month);
    QCOMPARE(window->activeCalendar(), calendars(*window).at(active - 1));
    QCOMPARE(window->findChild<QLabel *>("StatusBar1")->text(),
             QStringLiteral("Today is Tuesday, March 10, 2026"));
}

void TestCalendars::insertAddsToTheFocusedGrid_data()
{
    QTest::addColumn<QString>("focused");
    QTest::addColumn<QStringList>("lists");
    QTest::newRow("day grid") << "gridDay" << QStringList{"dated"};
    QTest::newRow("to-do grid") << "gridNonday" << QStringList{"to-do"};
    // Insert in the note has to stay an ordinary key, so no editor is expected there.
    QTest::newRow("note") << "memWhat" << QStringList{};
}

void TestCalendars::insertAddsToTheFocusedGrid()
{
    QFETCH(QString, focused);
    QFETCH(QStringList, lists);
    auto window = makeWindow(m_passAll);
    QStringList added;
    bool seen = false;
    // Set up before the key is sent, because a modal editor holds up keyClick until it is closed.
    // Rejecting it ends the case without a new task.
    whenModal<TaskEditorDialog>(seen, [&added](TaskEditorDialog &editor) {
        added << (editor.taskList() == TaskList::Dated ? "dated" : "to-do");
        editor.reject();
    });
    auto *widget = window->findChild<QWidget *>(focused);
    widget->show();
    widget->setFocus();
    QVERIFY(widget->hasFocus());
    QTest::keyClick(widget, Qt::Key_Insert);
    // The answer runs also when no editor opened.
    QCoreApplication::processEvents();
    QCOMPARE(added, lists);
}

void TestCalendars::doubleClickOnADayEditsOrAdds_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<QString>("note");
    QTest::newRow("day with tasks edits the first") << 3 << "Done first";
    QTest::newRow("empty day adds") << 5 << "";
}

void TestCalendars::doubleClickOnADayEditsOrAdds()
{
    QFETCH(int, offset);
    auto window = makeWindow(m_passAll);
    const QDate target = Day0.addDays(offset);
    const QPoint at =
        window->calendar(2)->cellRect(window->calendar(2)->cellOfDate(target)).center();
    QTest::mouseClick(window->calendar(2), Qt::LeftButton, {}, at);
    bool seen = false;
    QString shownNote;
    whenModal<TaskEditorDialog>(seen, [&shownNote](TaskEditorDialog &editor) {
        shownNote = editor.memMain()->toPlainText();
        editor.reject();
    });
    QTest::mouseDClick(window->calendar(2), Qt::LeftButton, {}, at);
    QVERIFY(seen);
    QCOMPARE(window->document().activeDate(), target);
    QTEST(shownNote, "note");
}

// Offset -3 is 7 March, which has the task Open, and 21 is 31 March, which has none, so one double
// click edits and the other adds.
void TestCalendars::clickOnANeighbouringMonthsDayActsOnThatDay_data()
{
    QTest::addColumn<int>("calendar");
    QTest::addColumn<int>("offset");
    QTest::addColumn<bool>("doubleClick");
    QTest::addColumn<QString>("note");
    // cal1 shows February and, after it, the first days of March; cal3 shows
    // April and, before it, the last days of March.
    QTest::newRow("click next month's day in cal1") << 1 << -3 << false << "";
    QTest::newRow("click last month's day in cal3") << 3 << 21 << false << "";
    QTest::newRow("double click edits that day's task") << 1 << -3 << true << "Open";
    QTest::newRow("double click adds to that day") << 3 << 21 << true << "";
}

void TestCalendars::clickOnANeighbouringMonthsDayActsOnThatDay()
{
    QFETCH(int, calendar);
    QFETCH(int, offset);
    QFETCH(bool, doubleClick);
    auto window = makeWindow(m_passAll);
    MonthCalendar *clicked = calendars(*window).at(calendar - 1);
    const QDate target = Day0.addDays(offset);
    const int cell = clicked->cellOfDate(target);
    QVERIFY(cell > 0);
    QVERIFY(target.month() != clicked->date().month());
    const QPoint at = clicked->cellRect(cell).center();
    bool seen = false;
    QString shownNote;
    // A double click is a press and release, then the double-click event.
    QTest::mouseClick(clicked, Qt::LeftButton, {}, at);
    if (doubleClick) {
        whenModal<TaskEditorDialog>(seen, [&shownNote](TaskEditorDialog &editor) {
            shownNote = editor.memMain()->toPlainText();
            editor.reject();
        });
        QTest::mouseDClick(clicked, Qt::LeftButton, {}, at);
    }
    QCOMPARE(seen, doubleClick);
    QCOMPARE(window->activeCalendar(), clicked);
    QCOMPARE(window->document().activeDate(), target);
    QTEST(shownNote, "note");
}

void TestCalendars::doubleClickOnTheTitlesGoesToToday_data()
{
    QTest::addColumn<QString>("title");
    QTest::newRow("day title") << "lblDate";
    QTest::newRow("status bar") << "StatusBar1";
}

void TestCalendars::doubleClickOnTheTitlesGoesToToday()
{
    QFETCH(QString, title);
    auto window = makeWindow(m_passAll);
    makeActive(*window, 3, QDate(2026, 4, 20));
    QTest::mouseDClick(window->findChild<QWidget *>(title), Qt::LeftButton);
    QCOMPARE(window->activeCalendar(), window->calendar(2));
    QCOMPARE(window->document().activeDate(), Day0);
}

void TestCalendars::dropOnACalendarDayActivatesThatCalendar()
{
    RecordingMessages messages;
    auto window = makeWindow(m_passAll);
    window->setCurrentRow(window->gridDay(), 2);
    const QDate target(2026, 4, 20);
    QMimeData mime;
    mime.setData(QStringLiteral("application/x-kestrane-task"), QByteArrayLiteral("gridDay"));
    const QPoint at =
        window->calendar(3)->cellRect(window->calendar(3)->cellOfDate(target)).center();
    QDropEvent drop(at, Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    drop.ignore();
    QVERIFY(deliverToWindow(*window, window->calendar(3), &drop));
    QVERIFY(drop.isAccepted());
    QCOMPARE(window->activeCalendar(), window->calendar(3));
    QCOMPARE(window->calendar(3)->bevel(), MonthCalendar::Bevel::Raised);
    QCOMPARE(raisedCount(*window), 1);
    QCOMPARE(window->document().activeDate(), target);
    QCOMPARE(window->gridDay().cell(2, 1), QStringLiteral("Call"));
    QCOMPARE(window->calendar(2)->date().month(), 3);

    // Outside the day cells nothing moves.
    QDropEvent onTitle(QPoint(5, 5), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    deliverToWindow(*window, window->calendar(1), &onTitle);
    QCOMPARE(window->activeCalendar(), window->calendar(3));
    QCOMPARE(window->document().activeDate(), target);
    QVERIFY(messages.shown.isEmpty());
}

void TestCalendars::calendarsFitTheirPanel_data()
{
    QTest::addColumn<int>("panelWidth");
    QTest::newRow("wide") << 340;
    QTest::newRow("narrow") << 200;
    QTest::newRow("very narrow") << 140;
}

void TestCalendars::calendarsFitTheirPanel()
{
    QFETCH(int, panelWidth);
    auto window = makeWindow(m_passAll);
    window->resize(772, 700);
    window->findChild<QSplitter *>("pnlMain")->setSizes({500, 100});
    window->findChild<QSplitter *>("pnlTasks")->setSizes({panelWidth, 772 - panelWidth});
    // The size bar stops where two months side by side stay readable.
    const int readable = window->readableCalendarsWidth();
    QVERIFY(readable > 200);
    QVERIFY(qAbs(window->findChild<QWidget *>("pnlCalendars")->width() -
                 std::max(panelWidth, readable)) < 5);
    for (MonthCalendar *calendar : calendars(*window)) {
        QCOMPARE(calendar->font().pointSize(), 8);
        QVERIFY(calendar->width() >= calendar->readableSize(calendar->font()).width());
    }
    QVERIFY(window->findChild<QToolBar *>("tbMonthNav")->isVisible());
}

// The class with Q_OBJECT stands in a .cpp file, so the code that moc makes for it has to be
// included here, after the class.
KESTRANE_TEST_MAIN(TestCalendars)
#include "test_calendars.moc"

namespace {

// Counts the paintings of the watched widgets, in their order.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(const QList<MonthCalendar *> &watched)
        : m_watched(watched.begin(), watched.end()), m_counts(watched.size(), 0)
    {
        for (MonthCalendar *calendar : watched)
            calendar->installEventFilter(this);
    }
    QList<int> counts() const { return m_counts; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++m_counts[m_watched.indexOf(watched)];
        return false;
    }

private:
    QList<QObject *> m_watched;
    QList<int> m_counts;
};

} // namespace

void TestCalendars::aDayChangePaintsEachCalendarOnce_data()
{
    QTest::addColumn<int>("days");
    QTest::addColumn<QList<int>>("paintings");
    // A day of the same month recolours the active calendar only.
    QTest::newRow("next day") << 1 << QList<int>{0, 1, 0, 0};
    QTest::newRow("next month") << 31 << QList<int>{1, 1, 1, 1};
}

// The calendars are recoloured several times in a day change; painting them
// at each would redraw the window over and over on the user's step.
void TestCalendars::aDayChangePaintsEachCalendarOnce()
{
    QFETCH(int, days);
    QFETCH(QList<int>, paintings);
    auto window = makeWindow(m_passAll);
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QCoreApplication::processEvents();
    PaintCounter painted(calendars(*window));
    window->showDay(Day0.addDays(days));
    QCOMPARE(painted.counts(), (QList<int>{0, 0, 0, 0}));
    QTRY_COMPARE(painted.counts(), paintings);
}

void TestCalendars::aStoreChangePaintsTheCalendarsOfItsDays_data()
{
    QTest::addColumn<int>("firstDay");
    QTest::addColumn<int>("lastDay");
    QTest::addColumn<QList<int>>("paintings");
    // The calendars show the month before Day0's, Day0's and the two after it.
    const int day0 = DayNumber(Day0);
    const QDate month(Day0.year(), Day0.month(), 1);
    QTest::newRow("a day of the next month")
        << DayNumber(month.addMonths(1)) << DayNumber(month.addMonths(1)) << QList<int>{0, 0, 1, 0};
    QTest::newRow("the last day of the prior month")
        << DayNumber(month) - 1 << DayNumber(month) - 1 << QList<int>{1, 0, 0, 0};
    QTest::newRow("a day no calendar shows")
        << DayNumber(month.addMonths(3)) << DayNumber(month.addMonths(3)) << QList<int>{0, 0, 0, 0};
    QTest::newRow("from today on") << day0 << INT_MAX << QList<int>{0, 1, 1, 1};
    QTest::newRow("every day") << INT_MIN << INT_MAX << QList<int>{1, 1, 1, 1};
}

void TestCalendars::aStoreChangePaintsTheCalendarsOfItsDays()
{
    QFETCH(int, firstDay);
    QFETCH(int, lastDay);
    QFETCH(QList<int>, paintings);
    auto window = makeWindow(m_passAll);
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QCoreApplication::processEvents();
    PaintCounter painted(calendars(*window));
    emit window->document().tasksChanged(firstDay, lastDay);
    QCoreApplication::processEvents();
    QCOMPARE(painted.counts(), paintings);
}
