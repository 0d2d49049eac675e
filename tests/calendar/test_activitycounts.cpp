#include "base/dateformats.h"
#include "calendar/activitycounts.h"
#include "store/taskfilter.h"
#include "store/taskstore.h"
#include "store/textgrid.h"
#include "testmain.h"

namespace {

void addTask(TextGrid &store, const QDate &day, const QString &time, const QString &category,
             const QString &done)
{
    // Row 0 is the header, so the first task lands in row 1. Adding the row number to the second
    // part of the key keeps the keys of tasks on one day distinct.
    const int row = store.rowCountTotal();
    store.setRowCountTotal(row + 1);
    store.setRowCells(row,
                      {StoreKey(DayNumber(day), 100 + row), time, category, "note", done, "No"});
}

class NotDoneOnly : public TaskFilter
{
public:
    bool taskPassesFilter(const QString &done, const QString &) const override
    {
        return done != QLatin1String("Yes");
    }
    bool isFilterOn() const override { return true; }
};

} // namespace

class TestActivityCounts : public QObject
{
    Q_OBJECT

private slots:
    void halfHourSlots_data();
    void halfHourSlots();
    void weeklyBucketsStartOnTheirOwnDay_data();
    void weeklyBucketsStartOnTheirOwnDay();
    void dailyOrWeeklyMode_data();
    void dailyOrWeeklyMode();
    void countsByDayWeekdayAndHour();
    void weeklyBucketsStaySeparateAcrossAnEmptyMonth();
    void categoriesCountedAndRanked();
    void filterAndRangeDecide();
    void monthsBackClampTheDay();

private:
    // The plain base filter, used where done and open tasks are both to be counted.
    TaskFilter m_all;
};

void TestActivityCounts::halfHourSlots_data()
{
    QTest::addColumn<QTime>("time");
    QTest::addColumn<int>("slot");
    QTest::newRow("midnight") << QTime(0, 0) << 0;
    // Two slots an hour: 9:29 falls in 9 * 2 = 18, and 9:30 begins slot 19. The day ends with slot
    // 47.
    QTest::newRow("9:29") << QTime(9, 29) << 18;
    QTest::newRow("9:30") << QTime(9, 30) << 19;
    QTest::newRow("23:59") << QTime(23, 59) << 47;
}

void TestActivityCounts::halfHourSlots()
{
    QFETCH(QTime, time);
    QTEST(HalfHourSlot(time), "slot");
}

void TestActivityCounts::weeklyBucketsStartOnTheirOwnDay_data()
{
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("start");
    QTest::newRow("1st") << 1 << 1;
    // Buckets start on the 1st, 7th, 14th, 21st and 28th, so the first one holds six days and the
    // last one what is left of the month.
    QTest::newRow("6th") << 6 << 1;
    QTest::newRow("7th") << 7 << 7;
    QTest::newRow("13th") << 13 << 7;
    QTest::newRow("14th") << 14 << 14;
    QTest::newRow("27th") << 27 << 21;
    QTest::newRow("31st") << 31 << 28;
}

void TestActivityCounts::weeklyBucketsStartOnTheirOwnDay()
{
    QFETCH(int, day);
    QFETCH(int, start);
    QCOMPARE(BucketStart(QDate(2026, 3, day), false), QDate(2026, 3, start));
    // In daily mode a date is its own bucket.
    QCOMPARE(BucketStart(QDate(2026, 3, day), true), QDate(2026, 3, day));
}

void TestActivityCounts::dailyOrWeeklyMode_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("rangeDays");
    QTest::addColumn<bool>("daily");
    QTest::newRow("99 rows, long range") << 99 << 1000 << true;
    // Weekly counting needs both limits reached: at least 100 rows and at least 100 days from
    // first to last. One less on either side keeps the chart daily.
    QTest::newRow("100 rows, 99 days") << 100 << 99 << true;
    QTest::newRow("100 rows, 100 days") << 100 << 100 << false;
}

void TestActivityCounts::dailyOrWeeklyMode()
{
    QFETCH(int, rows);
    QFETCH(int, rangeDays);
    TextGrid store(6, 1);
    // The loop starts at 1 because the header counts as a row: 99 rows mean 98 tasks.
    for (int i = 1; i < rows; ++i)
        addTask(store, QDate(2026, 1, 1), "9:00 AM", "Work", "No");
    const int first = DayNumber(QDate(2026, 1, 1));
    QTEST(CountActivity(store, m_all, first, first + rangeDays).daily, "daily");
}

void TestActivityCounts::countsByDayWeekdayAndHour()
{
    TextGrid store(6, 1);
    addTask(store, QDate(2026, 12, 20), "9:29 AM", "Work", "Yes"); // Sunday
    addTask(store, QDate(2026, 12, 20), "9:30 AM", "Work", "No");
    // The time cannot be read, but the task still counts for its weekday and its day.
    addTask(store, QDate(2026, 12, 21), "unreadable", "Home", "No"); // Monday
    const int first = DayNumber(QDate(2026, 12, 1));
    const ActivityCounts counts = CountActivity(store, m_all, first, first + 40);
    QVERIFY(counts.daily);
    // Weekdays are indexed from Sunday as 0, so the Monday task is found at 1.
    QCOMPARE(counts.weekDone[0], 1);
    QCOMPARE(counts.weekNotDone[0], 1);
    QCOMPARE(counts.weekNotDone[1], 1);
    QCOMPARE(counts.hourDone[18], 1);
    QCOMPARE(counts.hourNotDone[19], 1);
    // An unreadable time is left out of the hour chart.
    int hours = 0;
    for (int n : counts.hourNotDone)
        hours += n;
    QCOMPARE(hours, 1);
    using Points = QList<QPair<QDate, int>>;
    QCOMPARE(counts.dayDone, (Points{{QDate(2026, 12, 20), 1}}));
    QCOMPARE(counts.dayNotDone, (Points{{QDate(2026, 12, 20), 1}, {QDate(2026, 12, 21), 1}}));
}

void TestActivityCounts::weeklyBucketsStaySeparateAcrossAnEmptyMonth()
{
    TextGrid store(6, 1);
    // The 7th and the 8th share the bucket of November 7. January 7 starts on the same day of the
    // month with no December task between, so a comparison of the day alone would wrongly join
    // them.
    addTask(store, QDate(2025, 11, 7), "9:00 AM", "Work", "No");
    addTask(store, QDate(2025, 11, 8), "9:00 AM", "Work", "No");
    addTask(store, QDate(2026, 1, 7), "9:00 AM", "Work", "No");
    // Fills the grid up to 100 rows, header included. With the range of 120 days this switches to
    // weekly counting.
    for (int i = store.rowCountTotal(); i < 100; ++i)
        addTask(store, QDate(2020, 1, 1), "9:00 AM", "Old", "No"); // outside the range
    // The filler rows were added last but are dated 2020. Sorting by key puts the rows in date
    // order before they are counted.
    store.sortDataRows([](const QStringList &a, const QStringList &b) {
        return KeyValue(a.at(0)) < KeyValue(b.at(0));
    });
    const int first = DayNumber(QDate(2025, 11, 1));
    const ActivityCounts counts = CountActivity(store, m_all, first, first + 120);
    QVERIFY(!counts.daily);
    using Points = QList<QPair<QDate, int>>;
    QCOMPARE(counts.dayNotDone, (Points{{QDate(2025, 11, 7), 2}, {QDate(2026, 1, 7), 1}}));
}

void TestActivityCounts::categoriesCountedAndRanked()
{
    TextGrid store(6, 1);
    for (int c = 0; c < 12; ++c) {
        // Category c gets c done tasks and one open one, so its total is c + 1 and the totals run
        // from 1 to 12.
        for (int n = 0; n < c; ++n)
            addTask(store, QDate(2026, 5, 1), "9:00 AM", QStringLiteral("Cat%1").arg(c), "Yes");
        addTask(store, QDate(2026, 5, 1), "9:00 AM", QStringLiteral("Cat%1").arg(c), "No");
    }
    // A category of mere spaces is counted under a name of its own, the thirteenth entry.
    addTask(store, QDate(2026, 5, 1), "9:00 AM", "  ", "No");
    const int day = DayNumber(QDate(2026, 5, 1));
    const ActivityCounts counts = CountActivity(store, m_all, day, day);
    QCOMPARE(counts.categories.size(), 13);
    QCOMPARE(counts.categories.first().name, QStringLiteral("Cat11"));
    QCOMPARE(counts.categories.first().done, 11);
    QCOMPARE(counts.categories.first().notDone, 1);
    QCOMPARE(counts.categories.first().total(), 12);
    // The ranking falls by total: place 0 is Cat11, so place 9 is Cat2 with three tasks. The blank
    // category comes last, behind Cat0 with the same total of 1.
    QCOMPARE(counts.categories.at(9).name, QStringLiteral("Cat2"));
    QCOMPARE(counts.categories.last().name, QStringLiteral("BLANK CATEGORY"));
}

void TestActivityCounts::filterAndRangeDecide()
{
    TextGrid store(6, 1);
    addTask(store, QDate(2026, 5, 1), "9:00 AM", "Work", "Yes");
    addTask(store, QDate(2026, 5, 2), "9:00 AM", "Work", "No");
    addTask(store, QDate(2026, 5, 9), "9:00 AM", "Work", "No");
    const NotDoneOnly filter;
    const int first = DayNumber(QDate(2026, 5, 1));
    // Row 1 lies in the range but is done, so the filter drops it. Row 3 passes the filter, but
    // May 9 is one day past the end.
    QVERIFY(!IsEventOkToChart(store, 1, filter, first, first + 7));
    QVERIFY(IsEventOkToChart(store, 2, filter, first, first + 7));
    QVERIFY(!IsEventOkToChart(store, 3, filter, first, first + 7));
    // A range that ends before it starts gives empty lists, not an error.
    const ActivityCounts empty = CountActivity(store, m_all, first + 10, first);
    QVERIFY(empty.dayDone.isEmpty() && empty.dayNotDone.isEmpty() && empty.categories.isEmpty());
    // Fixed formats keep the dates in the titles independent of the machine's locale.
    DateFormats::set("M/d/yyyy", "dddd, MMMM d, yyyy", "h:mm AP", "h:mm AP");
    QCOMPARE(ChartTitle(true, QDate(2026, 5, 1), QDate(2026, 5, 8)),
             QStringLiteral("Filtered tasks from 5/1/2026 through 5/8/2026"));
    QCOMPARE(ChartTitle(false, QDate(2026, 5, 1), QDate(2026, 5, 8)),
             QStringLiteral("All tasks from 5/1/2026 through 5/8/2026"));
}

void TestActivityCounts::monthsBackClampTheDay()
{
    DateRangeChoice choice;
    choice.kind = DateRangeChoice::Months;
    choice.months = 1;
    // February has no 31st, so the start moves to its last day, the 28th, or the 29th in the leap
    // year 2024. The range ends on the given day itself.
    QCOMPARE(choice.range(QDate(2026, 3, 31)), qMakePair(QDate(2026, 2, 28), QDate(2026, 3, 31)));
    QCOMPARE(choice.range(QDate(2024, 3, 31)).first, QDate(2024, 2, 29));
    choice.months = 3;
    QCOMPARE(choice.range(QDate(2026, 1, 15)).first, QDate(2025, 10, 15));
    choice.kind = DateRangeChoice::Days;
    choice.days = 10;
    QCOMPARE(choice.range(QDate(2026, 1, 5)), qMakePair(QDate(2025, 12, 26), QDate(2026, 1, 5)));
}

KESTRANE_CORE_TEST_MAIN(TestActivityCounts)
#include "test_activitycounts.moc"
