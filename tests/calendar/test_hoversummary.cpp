#include "calendar/hoversummary.h"
#include "calendartestwindow.h"
#include "testmain.h"

namespace {

const QDate Christmas(2026, 12, 25);

// Builds the cells of one store row in column order. The number within the day is fixed at 101, so
// two rows of the same day get equal keys and the tests depend on the row order alone.
QStringList storeRow(int day, const QString &time, const QString &what, const QString &done,
                     const QString &category = QStringLiteral("Home"))
{
    return {StoreKey(day, 101), time, category, what, done, QStringLiteral("No")};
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
};

void TestHoverSummary::linesOfADayWithAHolidayAndTasks()
{
    const int day = DayNumber(Christmas);
    // Tasks begin at row 1, so six rows hold the five tasks below.
    TextGrid store(StoreColumn::Count, 6);
    // A row of the day before must not reach the result: rows are picked by the day in their key.
    store.setRowCells(1, storeRow(day - 1, "8:00 AM", "Day before", "No"));
    // Only the text before the line break is expected in the summary, here "Bake".
    store.setRowCells(2, storeRow(day, "9:00 AM", "Bake\r\n<b>bread</b>", "No"));
    store.setRowCells(3, storeRow(day, "10:00 AM", "Wrap gifts", "Yes"));
    store.setRowCells(4, storeRow(day, "11:00 AM", "Hidden one", "No", "Secret"));
    store.setRowCells(5, storeRow(day, "12:00 PM", "Sing", "Yes"));
    CategoryFilter filter;
    // The 11:00 AM task falls under this filter, so it is neither listed nor counted: one pending
    // task, not two.
    filter.hidden = QStringLiteral("Secret");

    // TaskLines() gives the part about the tasks, and Lines() puts the holiday name and an empty
    // line before it.
    const QStringList lines = HoverSummary::Lines(QStringLiteral("Christmas"),
                                                  HoverSummary::TaskLines(store, day, filter));
    // Pending tasks come before completed ones. Each group has a heading with its count, and a tab
    // parts the count from the title just as it parts the time from the text.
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
    // The empty line after the name stays even when no tasks follow it.
    QTest::newRow("holiday without tasks")
        << "Christmas" << QString() << QStringList{"Christmas", ""};
    // A day with nothing to tell gives no lines at all, not one empty line.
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
    // An empty flag stands for a day without a task: the store then keeps only row 0.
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
    QVERIFY(!tracker.move(5, 3, 3, false));
    for (int tick = 1; tick < HoverTracker::TicksWhileHidden; ++tick)
        QVERIFY(!tracker.tick());
    QVERIFY(tracker.tick());
    // Below zero the count goes on without showing again.
    QVERIFY(!tracker.tick());

    // Slow moves over the next day while shown: due after two ticks, not hidden.
    QVERIFY(!tracker.move(6, 9, 3, true));
    QVERIFY(!tracker.tick());
    QVERIFY(tracker.tick());
    // The same cell again changes nothing.
    QVERIFY(!tracker.move(6, 10, 4, true));
    QVERIFY(!tracker.tick());

    // A jump hides the summary and waits the long count.
    QVERIFY(tracker.move(20, 40, 4, true));
    QCOMPARE(tracker.HoverCountdown, HoverTracker::TicksWhileHidden);
    QVERIFY(!tracker.move(-1, 42, 4, false));
    QCOMPARE(tracker.HoverCell, -1);
}

KESTRANE_TEST_MAIN(TestHoverSummary)
#include "test_hoversummary.moc"
