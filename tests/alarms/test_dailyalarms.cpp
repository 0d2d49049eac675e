#include "alarms/dailyalarms.h"
#include "base/clock.h"
#include "base/settings.h"
#include "testmain.h"

namespace {
const QString Section = QStringLiteral("DailyOptions");
// The clock time matters for unreadable stored times, which fall back to 16:42, and the weekday
// matters for the ringing tests.
const QDateTime Now0(QDate(2026, 3, 10), QTime(16, 42, 10)); // a Tuesday
} // namespace

class TestDailyAlarms : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void firstRunHasEveryAlarmOff();
    void savedAlarmsReadBack();
    void storedTimesAreReadLeniently_data();
    void storedTimesAreReadLeniently();
    void missingTimeLeavesTheRestUnread();
    void textsAreCutToTheirLengths();
    void everyMatchRingsLowestNumberFirst();
    void blankOrWeekdaylessAlarmNeverRings();

private:
    // A member, so it stays alive from the install in init to the removal in cleanup.
    FixedClock m_clock{Now0};
};

void TestDailyAlarms::init()
{
    Clock::install(&m_clock);
    IniSettings().eraseSection(Section);
}

void TestDailyAlarms::cleanup()
{
    Clock::install(nullptr);
}

void TestDailyAlarms::firstRunHasEveryAlarmOff()
{
    DailyAlarms alarms;
    alarms.readDailyAlarmSettings();
    for (int n = 1; n <= DailyAlarms::Count; ++n) {
        const DailyAlarm &alarm = alarms.alarm(n);
        QVERIFY(!alarm.Enabled);
        QCOMPARE(alarm.Hour, 0);
        QCOMPARE(alarm.Minute, 0);
        QVERIFY(alarm.Text.isEmpty());
        for (int day = 1; day <= 7; ++day)
            QVERIFY(!alarm.weekday(day));
    }
}

void TestDailyAlarms::savedAlarmsReadBack()
{
    DailyAlarms saved;
    DailyAlarm alarm;
    alarm.Enabled = true;
    alarm.Hour = 7;
    alarm.Minute = 5;
    alarm.Text = QStringLiteral("Feed the cat");
    alarm.Sound = QStringLiteral("/sounds/meow.mp3");
    alarm.Mon = alarm.Fri = true;
    saved.setAlarm(3, alarm);
    saved.saveDailyAlarmSettings();

    const IniSettings ini;
    QCOMPARE(ini.readString(Section, "Time3", {}), QStringLiteral("07:05"));
    QCOMPARE(ini.readString(Section, "Daily3", {}), QStringLiteral("1"));
    QCOMPARE(ini.readString(Section, "Sun3", {}), QStringLiteral("0"));
    QCOMPARE(ini.readString(Section, "Time10", {}), QStringLiteral("00:00"));

    DailyAlarms read;
    read.readDailyAlarmSettings();
    const DailyAlarm &back = read.alarm(3);
    QVERIFY(back.Enabled);
    QCOMPARE(back.Hour, 7);
    QCOMPARE(back.Minute, 5);
    QCOMPARE(back.Text, alarm.Text);
    QCOMPARE(back.Sound, alarm.Sound);
    for (int day = 1; day <= 7; ++day)
        QCOMPARE(back.weekday(day), day == 2 || day == 6);
    QVERIFY(!read.alarm(1).Enabled);
}

void TestDailyAlarms::storedTimesAreReadLeniently_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QTime>("expected");
    QTest::newRow("HH:mm") << "07:05" << QTime(7, 5);
    QTest::newRow("long time with PM") << "7:05:00 PM" << QTime(19, 5);
    QTest::newRow("short time") << "7:05 AM" << QTime(7, 5);
    QTest::newRow("24-hour with seconds") << "19:05:00" << QTime(19, 5);
    QTest::newRow("surrounding blanks") << " 19:05 " << QTime(19, 5);
    // The fallback is the fixed clock's 16:42:10 without its seconds, as an alarm holds just hour
    // and minute.
    QTest::newRow("unreadable: the time of reading") << "soon" << QTime(16, 42);
}

void TestDailyAlarms::storedTimesAreReadLeniently()
{
    QFETCH(QString, stored);
    QFETCH(QTime, expected);
    IniSettings ini;
    ini.writeString(Section, "Daily1", "1");
    ini.writeString(Section, "Time1", stored);
    ini.writeString(Section, "Edit1", "Walk");
    DailyAlarms alarms;
    alarms.readDailyAlarmSettings();
    QCOMPARE(QTime(alarms.alarm(1).Hour, alarms.alarm(1).Minute), expected);
    // Weekday flags missing from the settings read as set.
    QVERIFY(alarms.alarm(1).Sun && alarms.alarm(1).Sat);
}

void TestDailyAlarms::missingTimeLeavesTheRestUnread()
{
    IniSettings ini;
    ini.writeString(Section, "Daily2", "1");
    ini.writeString(Section, "Edit2", "Ignored");
    DailyAlarms alarms;
    alarms.readDailyAlarmSettings();
    QVERIFY(alarms.alarm(2).Enabled);
    QVERIFY(alarms.alarm(2).Text.isEmpty());
    QVERIFY(!alarms.alarm(2).Sun);
}

void TestDailyAlarms::textsAreCutToTheirLengths()
{
    DailyAlarms alarms;
    DailyAlarm alarm;
    // Both strings are meant to exceed their limits, so the stored sizes must equal the limits
    // exactly.
    alarm.Text = QString(100, QLatin1Char('t'));
    alarm.Sound = QString(150, QLatin1Char('s'));
    alarms.setAlarm(1, alarm);
    QCOMPARE(alarms.alarm(1).Text.size(), DailyAlarm::TextLength);
    QCOMPARE(alarms.alarm(1).Sound.size(), DailyAlarm::SoundLength);
}

void TestDailyAlarms::everyMatchRingsLowestNumberFirst()
{
    DailyAlarms alarms;
    DailyAlarm alarm;
    alarm.Enabled = true;
    alarm.Hour = 8;
    alarm.Tue = true;
    alarm.Text = QStringLiteral("Ninth");
    alarms.setAlarm(9, alarm);
    alarm.Text = QStringLiteral("Fifth");
    alarm.Sound = QStringLiteral("/sounds/fifth.wav");
    alarms.setAlarm(5, alarm);
    alarm.Enabled = false;
    alarm.Text = QStringLiteral("Second, off");
    alarms.setAlarm(2, alarm);
    const auto hits = alarms.isADailyAlarmReady(QDateTime(Now0.date(), QTime(8, 0, 40)));
    QCOMPARE(hits.size(), 2);
    QCOMPARE(hits.at(0).text, QStringLiteral("Fifth"));
    QCOMPARE(hits.at(0).sound, QStringLiteral("/sounds/fifth.wav"));
    QCOMPARE(hits.at(1).text, QStringLiteral("Ninth"));
    QVERIFY(alarms.isADailyAlarmReady(QDateTime(Now0.date(), QTime(8, 1))).isEmpty());
}

void TestDailyAlarms::blankOrWeekdaylessAlarmNeverRings()
{
    DailyAlarms alarms;
    DailyAlarm alarm;
    alarm.Enabled = true;
    alarm.Hour = 8;
    alarm.Text = QStringLiteral(" \r\n");
    for (int day = 1; day <= 7; ++day)
        alarm.weekday(day) = true;
    alarms.setAlarm(1, alarm);
    alarm.Text = QStringLiteral("No days");
    for (int day = 1; day <= 7; ++day)
        alarm.weekday(day) = false;
    alarms.setAlarm(2, alarm);
    for (int day = 0; day < 7; ++day)
        QVERIFY(
            alarms.isADailyAlarmReady(QDateTime(Now0.date().addDays(day), QTime(8, 0))).isEmpty());
}

KESTRANE_CORE_TEST_MAIN(TestDailyAlarms)
#include "test_dailyalarms.moc"
