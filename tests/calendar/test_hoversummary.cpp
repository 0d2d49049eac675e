#include "alarms/timerpool.h"
#include "base/utility.h"
#include "calendar/holidayrules.h"
#include "calendar/hoverpanel.h"
#include "calendar/hoversummary.h"
#include "calendar/hoverwiring.h"
#include "calendar/monthcalendar.h"
#include "calendartestwindow.h"
#include "controls/tablistbox.h"
#include "testmain.h"

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QTableView>

namespace {

const QDateTime Now0(QDate(2026, 3, 10), QTime(10, 0));
const QDate Christmas(2026, 12, 25);

QStringList storeRow(int day, const QString &time, const QString &what, const QString &done,
                     const QString &category = QStringLiteral("Home"))
{
    return {StoreKey(day, 101), time, category, what, done, QStringLiteral("No")};
}

void sendMove(QWidget *widget, const QPoint &at)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(widget->mapToGlobal(at)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

} // namespace

class TestHoverSummary : public QObject
{
    Q_OBJECT

private slots:
    void linesOfADayWithAHolidayAndTasks();
    void linesOfDaysWithoutTasks_data();
    void linesOfDaysWithoutTasks();
    void trackerCountsDownAndHides();
    void summaryOfAHoveredTrailingDay();
    void holidayTextReadsOnItsColour();
    void noSummaryWhileAnAlarmShows();
    void summaryFitsItsLinesWithAGapAfterTheTime();
    void anAlarmHidesAShownSummary();
    void popupMenuSwitchesTheSummary();

private:
    // The window with a holiday and a completed task on 3 April, shown in
    // a trailing cell of cal2 (March 2026).
    void prepare(CalendarTestWindow &window);
    void hoverAndWait(CalendarTestWindow &window, const QDate &day, int ticks);
};

void TestHoverSummary::linesOfADayWithAHolidayAndTasks()
{
    const int day = DayNumber(Christmas);
    TextGrid store(StoreColumn::Count, 6);
    store.setRowCells(1, storeRow(day - 1, "8:00 AM", "Day before", "No"));
    store.setRowCells(2, storeRow(day, "9:00 AM", "Bake\r\n<b>bread</b>", "No"));
    store.setRowCells(3, storeRow(day, "10:00 AM", "Wrap gifts", "Yes"));
    store.setRowCells(4, storeRow(day, "11:00 AM", "Hidden one", "No", "Secret"));
    store.setRowCells(5, storeRow(day, "12:00 PM", "Sing", "Yes"));
    CategoryFilter filter;
    filter.hidden = QStringLiteral("Secret");

    const QStringList lines = HoverSummary::Lines(QStringLiteral("Christmas"),
                                                  HoverSummary::TaskLines(store, day, filter));
    const QStringList expected = {QStringLiteral("Christmas"),
                                  QString(),
                                  QStringLiteral("1\t Pending tasks"),
                                  QString(),
                                  QStringLiteral("9:00 AM\tBake"),
                                  QString(),
                                  QStringLiteral("2\t Completed tasks"),
                                  QString(),
                                  QStringLiteral("10:00 AM\tWrap gifts"),
                                  QStringLiteral("12:00 PM\tSing")};
    QCOMPARE(lines, expected);
}

void TestHoverSummary::linesOfDaysWithoutTasks_data()
{
    QTest::addColumn<QString>("holiday");
    QTest::addColumn<QString>("done");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("holiday without tasks")
        << "Christmas" << QString() << QStringList{"Christmas", ""};
    QTest::newRow("plain day without tasks") << QString() << QString() << QStringList{};
    QTest::newRow("only completed tasks")
        << QString() << "Yes" << QStringList{"1\t Completed tasks", "", "7:00 AM\tTask"};
    QTest::newRow("only pending tasks")
        << QString() << "No" << QStringList{"1\t Pending tasks", "", "7:00 AM\tTask"};
}

void TestHoverSummary::linesOfDaysWithoutTasks()
{
    QFETCH(QString, holiday);
    QFETCH(QString, done);
    QFETCH(QStringList, expected);
    const int day = DayNumber(Christmas);
    TextGrid store(StoreColumn::Count, 1);
    if (!done.isEmpty()) {
        store.setRowCountTotal(2);
        store.setRowCells(1, storeRow(day, "7:00 AM", "Task", done));
    }
    const QStringList lines =
        HoverSummary::Lines(holiday, HoverSummary::TaskLines(store, day, TaskFilter::passAll()));
    QCOMPARE(lines, expected);
}

void TestHoverSummary::trackerCountsDownAndHides()
{
    HoverTracker tracker;
    QVERIFY(!tracker.Move(5, 3, 3, false));
    for (int tick = 1; tick < HoverTracker::TicksWhileHidden; ++tick)
        QVERIFY(!tracker.Tick());
    QVERIFY(tracker.Tick());
    // Below zero the count goes on without showing again.
    QVERIFY(!tracker.Tick());

    // Slow moves over the next day while shown: due after two ticks, not hidden.
    QVERIFY(!tracker.Move(6, 9, 3, true));
    QVERIFY(!tracker.Tick());
    QVERIFY(tracker.Tick());
    // The same cell again changes nothing.
    QVERIFY(!tracker.Move(6, 10, 4, true));
    QVERIFY(!tracker.Tick());

    // A jump hides the summary and waits the long count.
    QVERIFY(tracker.Move(20, 40, 4, true));
    QCOMPARE(tracker.HoverCountdown, HoverTracker::TicksWhileHidden);
    QVERIFY(!tracker.Move(-1, 42, 4, false));
    QCOMPARE(tracker.HoverCell, -1);
}

void TestHoverSummary::prepare(CalendarTestWindow &window)
{
    TextGrid &holidays = window.main->document().holidays();
    holidays.setSize(4, 2);
    holidays.setRowCells(1, {QStringLiteral("<i>Spring day</i>"), QStringLiteral("04"),
                             QStringLiteral("April"), QStringLiteral("3")});
    window.addTask(QDate(2026, 4, 3), QStringLiteral("8:00 AM"), QStringLiteral("Work"),
                   QStringLiteral("<b>Report</b>\r\nDetails"), true);
}

void TestHoverSummary::hoverAndWait(CalendarTestWindow &window, const QDate &day, int ticks)
{
    auto *calendar = window.main->findChild<MonthCalendar *>(QStringLiteral("cal2"));
    QVERIFY(calendar);
    int cell = -1;
    for (int c = 1; c <= MonthCalendar::CellCount && cell < 0; ++c) {
        if (calendar->dateOfCell(c) == day)
            cell = c;
    }
    QVERIFY2(cell > 0, "day not shown in cal2");
    sendMove(calendar, calendar->cellRect(cell).center());
    for (int tick = 0; tick < ticks; ++tick)
        emit window.main->timerPool()->fired(window.main->popupTrigger());
}

void TestHoverSummary::summaryOfAHoveredTrailingDay()
{
    CalendarTestWindow window(Now0);
    HoverWiring &hover = *window.main->hoverWiring();
    prepare(window);

    // A plain day without tasks shows nothing.
    hoverAndWait(window, QDate(2026, 3, 31), HoverTracker::TicksWhileHidden);
    QVERIFY(!hover.pnlPop()->isVisible());

    hoverAndWait(window, QDate(2026, 4, 3), HoverTracker::TicksWhileHidden - 1);
    QVERIFY(!hover.pnlPop()->isVisible());
    hoverAndWait(window, QDate(2026, 4, 3), 1);
    QVERIFY(hover.pnlPop()->isVisible());
    QCOMPARE(hover.pnlPop()->dateText(),
             QLocale().toString(QDate(2026, 4, 3), QLocale::LongFormat));
    QCOMPARE(hover.pnlPop()->whenText(), RelativeDateText(QDate(2026, 4, 3)));
    QCOMPARE(hover.pnlPop()->lines(), (QStringList{"<i>Spring day</i>", "", "1\t Completed tasks",
                                                   "", "8:00 AM\t<b>Report</b>"}));
    // The default holiday colour 0x00FFFF (blue, green, red bytes) is yellow.
    QCOMPARE(hover.pnlPop()->list()->palette().color(QPalette::Base), QColor(255, 255, 0));
    QVERIFY(window.main->timerPool()->isEnabled(window.main->popupTrigger()));

    // Moving over the day view hides it.
    sendMove(window.main->gridDayView()->viewport(), QPoint(5, 5));
    QVERIFY(!hover.pnlPop()->isVisible());
}

// White chosen on the holiday yellow reads 1.1:1: the summary draws black,
// as the calendars do.
void TestHoverSummary::holidayTextReadsOnItsColour()
{
    CalendarTestWindow window(Now0);
    window.options.holidayColorFG = 0xFFFFFF;
    HoverWiring &hover = *window.main->hoverWiring();
    prepare(window);
    hoverAndWait(window, QDate(2026, 4, 3), HoverTracker::TicksWhileHidden);
    QVERIFY(hover.pnlPop()->isVisible());
    QCOMPARE(hover.pnlPop()->list()->palette().color(QPalette::Base), QColor(255, 255, 0));
    QCOMPARE(hover.pnlPop()->list()->palette().color(QPalette::Text), QColor(Qt::black));
}

void TestHoverSummary::noSummaryWhileAnAlarmShows()
{
    CalendarTestWindow window(Now0);
    HoverWiring &hover = *window.main->hoverWiring();
    prepare(window);
    window.main->setAlarmShowing(true);
    hoverAndWait(window, QDate(2026, 4, 3), 2 * HoverTracker::TicksWhileHidden);
    QVERIFY(!hover.pnlPop()->isVisible());
}

void TestHoverSummary::summaryFitsItsLinesWithAGapAfterTheTime()
{
    CalendarTestWindow window(Now0);
    HoverWiring &hover = *window.main->hoverWiring();
    prepare(window);
    window.main->resize(900, 700);
    hoverAndWait(window, QDate(2026, 4, 3), HoverTracker::TicksWhileHidden);
    QVERIFY(hover.pnlPop()->isVisible());
    const TabListBox *list = hover.pnlPop()->list();
    const QFontMetrics metrics = list->fontMetrics();
    const QString line = list->item(4)->text();
    QCOMPARE(line, QStringLiteral("8:00 AM\t<b>Report</b>"));
    QVERIFY(list->tabStops().fieldStarts(metrics, line).at(1) >=
            metrics.horizontalAdvance(QStringLiteral("8:00 AM")) + metrics.averageCharWidth());
    const auto *tasks = window.main->findChild<QWidget *>(QStringLiteral("pnlTasks"));
    QVERIFY(hover.pnlPop()->height() <= tasks->height() / 2);
    QCOMPARE(hover.pnlPop()->height(), hover.pnlPop()->heightForLines());
}

void TestHoverSummary::anAlarmHidesAShownSummary()
{
    CalendarTestWindow window(Now0);
    HoverWiring &hover = *window.main->hoverWiring();
    prepare(window);
    hoverAndWait(window, QDate(2026, 4, 3), HoverTracker::TicksWhileHidden);
    QVERIFY(hover.pnlPop()->isVisible());
    window.main->setAlarmShowing(true);
    emit window.main->timerPool()->fired(window.main->popupTrigger());
    QVERIFY(!hover.pnlPop()->isVisible());
}

void TestHoverSummary::popupMenuSwitchesTheSummary()
{
    CalendarTestWindow window(Now0);
    HoverWiring &hover = *window.main->hoverWiring();
    prepare(window);
    MainWindow &main = *window.main;
    QAction *disable = main.action(QStringLiteral("Disablepopupsummary1"));
    QAction *enable = main.action(QStringLiteral("Enablepopupsummary1"));
    QVERIFY(disable->isEnabled());

    disable->trigger();
    QVERIFY(!main.options().cbPopup);
    QVERIFY(!main.timerPool()->isEnabled(main.popupTrigger()));
    QVERIFY(disable->isChecked());
    QVERIFY(!enable->isChecked());
    ProgramOptions saved;
    saved.ReadSettings();
    QVERIFY(!saved.cbPopup);
    hoverAndWait(window, QDate(2026, 4, 3), HoverTracker::TicksWhileHidden);
    QVERIFY(!hover.pnlPop()->isVisible());

    enable->trigger();
    QVERIFY(main.options().cbPopup);
    QVERIFY(main.timerPool()->isEnabled(main.popupTrigger()));
    QVERIFY(enable->isChecked());
    saved.ReadSettings();
    QVERIFY(saved.cbPopup);
    // The holiday: its name as plain text, then the tasks.
    hoverAndWait(window, QDate(2026, 4, 3), HoverTracker::TicksWhileHidden);
    QVERIFY(hover.pnlPop()->isVisible());
}

KESTRANE_TEST_MAIN(TestHoverSummary)
#include "test_hoversummary.moc"
