/*
 * Checks the scales that CountScale() and DayScale() choose for chart axes. A data row gives the
 * input with the exact maximum and step expected, and the test body adds a bound on the number of
 * ticks.
 */
#include "calendar/chartscales.h"
#include "testmain.h"

class TestChartScales : public QObject
{
    Q_OBJECT

private slots:
    void countAxisHasWholeNiceSteps_data();
    void countAxisHasWholeNiceSteps();
    void dayAxisStepsWholeDays_data();
    void dayAxisStepsWholeDays();
};

void TestChartScales::countAxisHasWholeNiceSteps_data()
{
    QTest::addColumn<int>("highest");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("step");
    QTest::newRow("nothing counted") << 0 << 1 << 1;
    QTest::newRow("one") << 1 << 1 << 1;
    QTest::newRow("ten") << 10 << 10 << 1;
    QTest::newRow("eleven") << 11 << 12 << 2;
    QTest::newRow("37") << 37 << 40 << 5;
    QTest::newRow("100") << 100 << 100 << 10;
    // A step of 100 would need 13 steps to pass 1234, more than 11 ticks allow, so the step is 200
    // and the axis ends at 7 * 200 = 1400.
    QTest::newRow("1234") << 1234 << 1400 << 200;
}

void TestChartScales::countAxisHasWholeNiceSteps()
{
    QFETCH(int, highest);
    QFETCH(int, maximum);
    QFETCH(int, step);
    const ChartScale scale = CountScale(highest);
    QCOMPARE(scale.maximum, maximum);
    QCOMPARE(scale.step, step);
    QVERIFY(scale.tickCount() <= 11);
    // With a remainder, the last tick would fall short of the end of the axis.
    QCOMPARE(scale.maximum % scale.step, 0);
}

void TestChartScales::dayAxisStepsWholeDays_data()
{
    QTest::addColumn<int>("span");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("step");
    QTest::newRow("one task: a day each side") << 2 << 2 << 1;
    QTest::newRow("eleven days") << 11 << 11 << 1;
    QTest::newRow("a month: weeks") << 31 << 35 << 7;
    // Steps stay whole weeks: 35 days reach 385 in 11 steps, while 28 days would need 14 steps to
    // cover 366.
    QTest::newRow("a year: several weeks") << 366 << 385 << 35;
}

void TestChartScales::dayAxisStepsWholeDays()
{
    QFETCH(int, span);
    QFETCH(int, maximum);
    QFETCH(int, step);
    const ChartScale scale = DayScale(span);
    QCOMPARE(scale.maximum, maximum);
    QCOMPARE(scale.step, step);
    QVERIFY(scale.tickCount() <= 12);
}

KESTRANE_TEST_MAIN(TestChartScales)
#include "test_chartscales.moc"
