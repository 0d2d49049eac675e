#include "alarms/timerpool.h"
#include "app/hoverwiring.h"
#include "base/utility.h"
#include "calendar/hoverpanel.h"
#include "calendar/hoversummary.h"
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

void sendMove(QWidget *widget, const QPoint &at)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(widget->mapToGlobal(at)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

} // namespace

class TestHoverWiring : public QObject
{
    Q_OBJECT

private slots:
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

void TestHoverWiring::prepare(CalendarTestWindow &window)
{
    TextGrid &holidays = window.main->document().holidays();
    holidays.setSize(4, 2);
    holidays.setRowCells(1, {QStringLiteral("<i>Spring day</i>"), QStringLiteral("04"),
                             QStringLiteral("April"), QStringLiteral("3")});
    window.addTask(QDate(2026, 4, 3), QStringLiteral("8:00 AM"), QStringLiteral("Work"),
                   QStringLiteral("<b>Report</b>\r\nDetails"), true);
}

void TestHoverWiring::hoverAndWait(CalendarTestWindow &window, const QDate &day, int ticks)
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

void TestHoverWiring::summaryOfAHoveredTrailingDay()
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
void TestHoverWiring::holidayTextReadsOnItsColour()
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

void TestHoverWiring::noSummaryWhileAnAlarmShows()
{
    CalendarTestWindow window(Now0);
    HoverWiring &hover = *window.main->hoverWiring();
    prepare(window);
    window.main->setAlarmShowing(true);
    hoverAndWait(window, QDate(2026, 4, 3), 2 * HoverTracker::TicksWhileHidden);
    QVERIFY(!hover.pnlPop()->isVisible());
}

void TestHoverWiring::summaryFitsItsLinesWithAGapAfterTheTime()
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

void TestHoverWiring::anAlarmHidesAShownSummary()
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

void TestHoverWiring::popupMenuSwitchesTheSummary()
{
    CalendarTestWindow window(Now0);
    HoverWiring &hover = *window.main->hoverWiring();
    prepare(window);
    MainWindow &main = *window.main;
    QAction *disable = main.action(QStringLiteral("Disablepopupsummary1"));
    QAction *enable = main.action(QStringLiteral("Enablepopupsummary1"));
    QVERIFY(disable->isEnabled());

    disable->trigger();
    QVERIFY(!main.options().popupSummary);
    QVERIFY(!main.timerPool()->isEnabled(main.popupTrigger()));
    QVERIFY(disable->isChecked());
    QVERIFY(!enable->isChecked());
    ProgramOptions saved;
    saved.readSettings();
    QVERIFY(!saved.popupSummary);
    hoverAndWait(window, QDate(2026, 4, 3), HoverTracker::TicksWhileHidden);
    QVERIFY(!hover.pnlPop()->isVisible());

    enable->trigger();
    QVERIFY(main.options().popupSummary);
    QVERIFY(main.timerPool()->isEnabled(main.popupTrigger()));
    QVERIFY(enable->isChecked());
    saved.readSettings();
    QVERIFY(saved.popupSummary);
    // The holiday: its name as plain text, then the tasks.
    hoverAndWait(window, QDate(2026, 4, 3), HoverTracker::TicksWhileHidden);
    QVERIFY(hover.pnlPop()->isVisible());
}

KESTRANE_TEST_MAIN(TestHoverWiring)
#include "test_hoverwiring.moc"
