/*
 * Checks when Chimes::due reports an hour or half-hour chime and when it stays silent. Each data
 * row starts with a fresh Chimes object, and the calls on it run in sequence because the result
 * depends on earlier ticks: a chime already given in a minute is not given again. The flags passed
 * to due are the hour option, the half-hour option and mute.
 */
#include "alarms/chimes.h"
#include "testmain.h"

namespace {
QDateTime at(int hour, int minute, int second)
{
    return QDateTime(QDate(2026, 3, 10), QTime(hour, minute, second));
}
} // namespace

class TestChimes : public QObject
{
    Q_OBJECT

private slots:
    void eachChimeSoundsOnceInItsMinute_data();
    void eachChimeSoundsOnceInItsMinute();
    void muteAndOptionsSilence_data();
    void muteAndOptionsSilence();
};

void TestChimes::eachChimeSoundsOnceInItsMinute_data()
{
    QTest::addColumn<int>("minute");
    QTest::addColumn<int>("chime");
    QTest::newRow("top of the hour") << 0 << int(Chimes::Chime::Hour);
    QTest::newRow("half hour") << 30 << int(Chimes::Chime::HalfHour);
    QTest::newRow("quarter past") << 15 << int(Chimes::Chime::None);
}

void TestChimes::eachChimeSoundsOnceInItsMinute()
{
    QFETCH(int, minute);
    QFETCH(int, chime);
    Chimes chimes;
    // The tick just before the minute must be silent: for 30 it is 9:29:50. Minute 0 wraps to 59,
    // since QTime is invalid with a minute of -1.
    QCOMPARE(int(chimes.due(at(9, minute - 1 < 0 ? 59 : minute - 1, 50), true, true, false)),
             int(Chimes::Chime::None));
    // Ticks of a coarse 15-second trigger: two may fall into the first 15 seconds.
    QList<int> sounded;
    for (int second : {1, 14, 29, 44, 59})
        sounded << int(chimes.due(at(9, minute, second), true, true, false));
    // A chiming row has one chime and four None among its five ticks. In the quarter-past row None
    // is itself the expected value, so it counts five times.
    QCOMPARE(sounded.count(chime), chime == int(Chimes::Chime::None) ? 5 : 1);
    // The chime belongs to the first tick, at second 1, and not to a later one.
    QCOMPARE(sounded.first(), chime);
    // The next hour chimes again.
    QCOMPARE(int(chimes.due(at(10, minute, 5), true, true, false)), chime);
}

void TestChimes::muteAndOptionsSilence_data()
{
    QTest::addColumn<bool>("hourChime");
    QTest::addColumn<bool>("halfChime");
    QTest::addColumn<bool>("muted");
    QTest::addColumn<int>("atTop");
    QTest::addColumn<int>("atHalf");
    const int hour = int(Chimes::Chime::Hour);
    const int half = int(Chimes::Chime::HalfHour);
    const int none = int(Chimes::Chime::None);
    QTest::newRow("both") << true << true << false << hour << half;
    QTest::newRow("muted") << true << true << true << none << none;
    QTest::newRow("hour only") << true << false << false << hour << none;
    QTest::newRow("half only") << false << true << false << none << half;
}

void TestChimes::muteAndOptionsSilence()
{
    QFETCH(bool, hourChime);
    QFETCH(bool, halfChime);
    QFETCH(bool, muted);
    QFETCH(int, atTop);
    QFETCH(int, atHalf);
    Chimes chimes;
    QCOMPARE(int(chimes.due(at(9, 0, 3), hourChime, halfChime, muted)), atTop);
    QCOMPARE(int(chimes.due(at(9, 30, 3), hourChime, halfChime, muted)), atHalf);
}

KESTRANE_CORE_TEST_MAIN(TestChimes)
#include "test_chimes.moc"
