#include "calendar/chartdescription.h"
#include "testmain.h"

class TestChartDescription : public QObject
{
    Q_OBJECT

private slots:
    void noTasksReadAsNone();
    void weeklyBucketsReadFromTheirFirstDay();
};

void TestChartDescription::noTasksReadAsNone()
{
    const ActivityCounts none;
    QCOMPARE(HourChartText(none), QStringLiteral("Done: none. Not done: none."));
    QCOMPARE(DayChartText(none), QStringLiteral("Done: none. Not done: none."));
    QCOMPARE(CategoryChartText(none), QStringLiteral("No tasks."));
}

void TestChartDescription::weeklyBucketsReadFromTheirFirstDay()
{
    ActivityCounts counts;
    counts.daily = false;
    counts.dayDone = {{QDate(2026, 3, 1), 4}, {QDate(2026, 3, 7), 6}, {QDate(2026, 3, 14), 6}};
    QCOMPARE(DayChartText(counts),
             QStringLiteral("Done: 16 in all, most 6 from 7 March 2026. Not done: none."));
}

KESTRANE_TEST_MAIN(TestChartDescription)
#include "test_chartdescription.moc"
