#include "alarms/dailyalarms.h"
#include "alarms/minutecheck.h"
#include "alarms/repeatentries.h"
#include "base/programoptions.h"
#include "clockscripts.h"
#include "store/taskfilter.h"
#include "store/taskstore.h"
#include "store/textgrid.h"
#include "testmain.h"

#include <QTimeZone>

namespace {
const QDate Day(2026, 3, 10); // a Tuesday

QDateTime at(int hour, int minute, int second = 0, const QDate &day = Day)
{
    return QDateTime(day, QTime(hour, minute, second));
}

// Hides the tasks of one category.
class HideCategory : public TaskFilter
{
public:
    bool taskPassesFilter(const QString &, const QString &category) const override
    {
        return category != QLatin1String("Hidden");
    }
    bool isFilterOn() const override { return true; }
};

// Drives the minute check alone, as the window would: a restart carries the
// last minute checked over to the new run.
class MinuteCheckDriver : public AlarmDriver
{
public:
    MinuteCheckDriver(const FixedClock &clock, const QStringList &tasks, const QStringList &daily,
                      int advance)
        : m_clock(clock)
    {
        ClockScripts::fillStore(m_store, tasks);
        ClockScripts::setDailyAlarms(m_daily, daily);
        m_options.alarmMinutesAhead = advance;
    }

    void start(const QDateTime &from) override
    {
        makeCheck();
        if (from.isValid())
            m_check->resumeAfter(from.addSecs(-60));
    }
    std::optional<QString> check() override
    {
        m_onScreen = m_check->checkUpTo(m_clock.now()).alarm;
        return m_onScreen ? std::optional<QString>(m_onScreen->caption()) : std::nullopt;
    }
    void answer(int repeatChoice) override
    {
        if (repeatChoice >= 0)
            m_repeats.append(m_onScreen->repeatEntry(m_clock.now(), repeatChoice));
    }
    void restart() override
    {
        const QDateTime lastChecked = m_check->lastChecked();
        const QList<RaisedAlarm> waiting =
            RaisedAlarm::listFromText(RaisedAlarm::listToText(m_check->waiting()));
        m_repeats = RepeatEntries::fromText(m_repeats.toText());
        makeCheck();
        if (lastChecked.isValid())
            m_check->resumeAfter(lastChecked, waiting);
    }

private:
    void makeCheck()
    {
        m_check = std::make_unique<MinuteCheck>(m_store, m_filter, m_options, m_daily, m_repeats);
    }

    const FixedClock &m_clock;
    TextGrid m_store{6, 1};
    TaskFilter m_filter;
    ProgramOptions m_options;
    DailyAlarms m_daily;
    RepeatEntries m_repeats;
    // Declared after the store, options and lists it is built on, so it is destroyed before them.
    std::unique_ptr<MinuteCheck> m_check;
    std::optional<RaisedAlarm> m_onScreen;
};

// Every alarm that rings at one moment, one after the other as each is answered.
QStringList ringing(MinuteCheck &check, const QDateTime &now)
{
    QStringList captions;
    while (const auto alarm = check.checkUpTo(now).alarm)
        captions << alarm->caption();
    return captions;
}

// Filled by position, so the field order matters: time and text are enough for a usual task, and a
// third value sets the alarm flag. The defaults give an unfinished task on Day with its alarm on.
struct Task
{
    QString time;
    QString what;
    QString alarm = QStringLiteral("Yes");
    QString category = QStringLiteral("Work");
    QString done = QStringLiteral("No");
    QDate day = Day;
};
} // namespace

class TestMinuteCheck : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void taskRingsAtItsMinute_data();
    void taskRingsAtItsMinute();
    void advanceWarning_data();
    void advanceWarning();
    void firstCheckRingsEachPassedTask();
    void firstCheckWaitsForADayWithTasks();
    void filteredTaskIsSilentDoneTaskRings_data();
    void filteredTaskIsSilentDoneTaskRings();
    void disabledAlarmsSilenceTasksOnly();
    void testsRunInOrderRepeatDailyTask();
    void housekeepingMinutesDeferTasksAndRepeats_data();
    void housekeepingMinutesDeferTasksAndRepeats();
    void lateOrSkippedMinuteRingsOnce();
    void sameMinuteIsCheckedOnce();
    void longGapCatchesUpOneDayAtMost();
    void clockSetBackChecksTheNewMinute();
    void repeatIsDueAfterTheChosenDelay_data();
    void repeatIsDueAfterTheChosenDelay();
    void repeatOfTaskNeedsTheTaskStillSet_data();
    void repeatOfTaskNeedsTheTaskStillSet();
    void repeatOfDailyKeepsKindAndSound();
    void keptAlarmsReadBackWhole();
    void dailyAlarmsByWeekday_data();
    void dailyAlarmsByWeekday();
    void clockScripts_data() { ClockScripts::addRows(ClockScripts::Through::MinuteCheck); }
    void clockScripts();

private:
    void setTasks(const QList<Task> &tasks);
    // Gives a check with its look back still pending. It works on the members themselves, so tasks
    // or alarms changed afterwards are seen by later calls.
    MinuteCheck makeCheck()
    {
        return MinuteCheck(m_store, m_filter, m_options, m_daily, m_repeats);
    }
    void addDaily(int n, int hour, int minute, const QString &text, const QString &sound = {});

    TextGrid m_store{6, 1};
    HideCategory m_filter;
    ProgramOptions m_options;
    DailyAlarms m_daily;
    RepeatEntries m_repeats;
};

// One test object serves all test functions, so anything left from the previous one must be
// cleared. The filter holds no state and needs no reset.
void TestMinuteCheck::init()
{
    m_store.setSize(6, 1);
    m_options = ProgramOptions();
    m_daily = DailyAlarms();
    m_repeats = RepeatEntries();
}

void TestMinuteCheck::setTasks(const QList<Task> &tasks)
{
    // Tasks fill the rows from 1 on and row 0 is left alone, hence one row more than there are
    // tasks. With no tasks the store has the same size as after init.
    m_store.setSize(6, int(tasks.size()) + 1);
    int sequence = 101;
    for (int i = 0; i < tasks.size(); ++i) {
        const Task &task = tasks.at(i);
        // The cells follow the store's column order, which differs from the field order of Task.
        // The rising sequence number keeps the keys of tasks on the same day distinct.
        m_store.setRowCells(i + 1, {StoreKey(DayNumber(task.day), sequence++), task.time,
                                    task.category, task.what, task.done, task.alarm});
    }
}

void TestMinuteCheck::addDaily(int n, int hour, int minute, const QString &text,
                               const QString &sound)
{
    DailyAlarm alarm;
    alarm.Enabled = true;
    alarm.Hour = hour;
    alarm.Minute = minute;
    alarm.Text = text;
    alarm.Sound = sound;
    // Ticks all seven days, so a test with this alarm depends on the time alone.
    for (int day = 1; day <= 7; ++day)
        alarm.weekday(day) = true;
    m_daily.setAlarm(n, alarm);
}

void TestMinuteCheck::taskRingsAtItsMinute_data()
{
    QTest::addColumn<QString>("time");
    QTest::newRow("short time") << "2:30 PM";
    QTest::newRow("24-hour") << "14:30";
    QTest::newRow("with seconds") << "2:30:00 PM";
    // Some locales write this narrow no-break space between time and PM, so a stored time may
    // contain it in place of a plain blank.
    QTest::newRow("narrow space before PM") << QStringLiteral("2:30\u202FPM");
}

void TestMinuteCheck::taskRingsAtItsMinute()
{
    QFETCH(QString, time);
    setTasks({{time, "Call the dentist"}});
    MinuteCheck check = makeCheck();
    // Otherwise the first call would look back for passed tasks, and the test would not show that
    // the alarm came from its own minute.
    check.FirstAlarmCheck = false;
    QVERIFY(!check.checkUpTo(at(14, 29, 5)).alarm);
    const auto hit = check.checkUpTo(at(14, 30, 5)).alarm;
    QVERIFY(hit);
    QCOMPARE(hit->source, RaisedAlarm::Source::Task);
    QCOMPARE(hit->text, QStringLiteral("Call the dentist"));
    QVERIFY(hit->sound.isEmpty());
    QCOMPARE(hit->caption(), QStringLiteral("Alarm \"Call the dentist\""));
    QVERIFY(!check.checkUpTo(at(14, 31, 5)).alarm);
}

void TestMinuteCheck::advanceWarning_data()
{
    QTest::addColumn<int>("taskDay");
    QTest::addColumn<QString>("taskTime");
    QTest::addColumn<QDateTime>("check");
    QTest::addColumn<bool>("rings");
    // The reference time is the check time plus the advance: 14:20 plus 10 minutes gives 14:30,
    // the task's time. At 14:30 it has moved on to 14:40.
    QTest::newRow("ten minutes early") << 0 << "2:30 PM" << at(14, 20) << true;
    QTest::newRow("not at its own time") << 0 << "2:30 PM" << at(14, 30) << false;
    // At 23:55 the reference time is 0:05 of the next day.
    QTest::newRow("past midnight: tomorrow's task") << 1 << "12:05 AM" << at(23, 55) << true;
    QTest::newRow("past midnight: not today's task") << 0 << "12:05 AM" << at(23, 55) << false;
}

void TestMinuteCheck::advanceWarning()
{
    QFETCH(int, taskDay);
    QFETCH(QString, taskTime);
    QFETCH(QDateTime, check);
    QFETCH(bool, rings);
    m_options.alarmMinutesAhead = 10;
    Task task{taskTime, "Meeting"};
    task.day = Day.addDays(taskDay);
    setTasks({task});
    MinuteCheck minuteCheck = makeCheck();
    minuteCheck.FirstAlarmCheck = false;
    const auto hit = minuteCheck.checkUpTo(check).alarm;
    QCOMPARE(bool(hit), rings);
    if (hit)
        QCOMPARE(hit->taskDay, task.day);
}

void TestMinuteCheck::firstCheckRingsEachPassedTask()
{
    setTasks({{"7:00 AM", "Alarm off", "No"},
              {"8:00 AM", "Unreadable first", "Yes"},
              {"8:00 AM", "Breakfast"},
              {"9:00 AM", "Standup"},
              {"11:00 AM", "Later"}});
    m_store.setCell(StoreColumn::Time, 2, QStringLiteral("eight-ish"));
    MinuteCheck check = makeCheck();
    QCOMPARE(ringing(check, at(10, 0, 20)),
             (QStringList{"Alarm \"Breakfast\"", "Alarm \"Standup\""}));
    QVERIFY(!check.FirstAlarmCheck);
    // The next check no longer looks back.
    QVERIFY(!check.checkUpTo(at(10, 1, 20)).alarm);
}

void TestMinuteCheck::firstCheckWaitsForADayWithTasks()
{
    MinuteCheck check = makeCheck();
    QVERIFY(!check.checkUpTo(at(10, 0)).alarm);
    // With no tasks there was nothing to look back on, so the look back stays pending. The task
    // added next, already two hours past, can therefore still ring.
    QVERIFY(check.FirstAlarmCheck);
    setTasks({{"8:00 AM", "Breakfast"}});
    QVERIFY(check.checkUpTo(at(10, 1)).alarm);
    QVERIFY(!check.FirstAlarmCheck);
}

void TestMinuteCheck::filteredTaskIsSilentDoneTaskRings_data()
{
    QTest::addColumn<bool>("hiddenFirst");
    QTest::newRow("hidden task first in its day") << true;
    QTest::newRow("hidden task after a visible one") << false;
}

void TestMinuteCheck::filteredTaskIsSilentDoneTaskRings()
{
    QFETCH(bool, hiddenFirst);
    Task hidden{"9:00 AM", "Hidden task"};
    hidden.category = QStringLiteral("Hidden");
    Task done{"9:00 AM", "Done task"};
    done.done = QStringLiteral("Yes");
    setTasks(hiddenFirst ? QList<Task>{hidden, done} : QList<Task>{done, hidden});
    MinuteCheck check = makeCheck();
    check.FirstAlarmCheck = false;
    QCOMPARE(ringing(check, at(9, 0)), QStringList{"Alarm \"Done task\""});
    // A repeat of the hidden task stays silent as well.
    m_repeats.append(
        SnoozeEntry::make(SnoozeEntry::Kind::Task, at(9, 0), 0, "Hidden task", "", Day));
    QVERIFY(ringing(check, at(9, 1)).isEmpty());

    setTasks({hidden});
    MinuteCheck filtered = makeCheck();
    QVERIFY(!filtered.checkUpTo(at(9, 0)).alarm);
}

void TestMinuteCheck::disabledAlarmsSilenceTasksOnly()
{
    m_options.alarmsEnabled = false;
    setTasks({{"9:00 AM", "Task"}});
    MinuteCheck check = makeCheck();
    QVERIFY(!check.checkUpTo(at(9, 0)).alarm);
    QVERIFY(check.FirstAlarmCheck);

    addDaily(1, 9, 1, "Daily");
    m_repeats.append(
        SnoozeEntry::make(SnoozeEntry::Kind::Daily, at(8, 59, 30), 2, "Again", "", QDate()));
    const auto daily = check.checkUpTo(at(9, 1)).alarm;
    QVERIFY(daily);
    QCOMPARE(daily->source, RaisedAlarm::Source::Daily);
    const auto repeat = check.checkUpTo(at(9, 2)).alarm;
    QVERIFY(repeat);
    QCOMPARE(repeat->source, RaisedAlarm::Source::Repeat);
}

void TestMinuteCheck::testsRunInOrderRepeatDailyTask()
{
    setTasks({{"9:00 AM", "Task"}, {"9:00 AM", "Second task"}});
    addDaily(1, 9, 0, "Daily", "/sounds/bell.wav");
    addDaily(2, 9, 0, "Second daily");
    m_repeats.append(SnoozeEntry::make(SnoozeEntry::Kind::Task, at(8, 58), 1, "Task", "", Day));
    MinuteCheck check = makeCheck();
    check.FirstAlarmCheck = false;

    const QList<RaisedAlarm> alarms = check.checkMinute(at(9, 0));
    QStringList captions;
    for (const RaisedAlarm &alarm : alarms)
        captions << alarm.caption();
    QCOMPARE(captions, (QStringList{"Repeated alarm \"Task\"", "Daily alarm \"Daily\"",
                                    "Daily alarm \"Second daily\"", "Alarm \"Task\"",
                                    "Alarm \"Second task\""}));
    const RaisedAlarm &daily = alarms.at(1);
    QVERIFY(daily.isDaily);
    QCOMPARE(daily.sound, QStringLiteral("/sounds/bell.wav"));
    // The repeat was due once.
    QCOMPARE(check.checkMinute(at(9, 0)).first().source, RaisedAlarm::Source::Daily);
}

void TestMinuteCheck::housekeepingMinutesDeferTasksAndRepeats_data()
{
    QTest::addColumn<int>("hour");
    QTest::addColumn<int>("minute");
    QTest::addColumn<bool>("housekeeping");
    QTest::newRow("0:00") << 0 << 0 << true;
    QTest::newRow("0:01") << 0 << 1 << true;
    QTest::newRow("1:00") << 1 << 0 << true;
    QTest::newRow("1:01") << 1 << 1 << true;
    QTest::newRow("0:02") << 0 << 2 << false;
    QTest::newRow("2:00") << 2 << 0 << false;
}

void TestMinuteCheck::housekeepingMinutesDeferTasksAndRepeats()
{
    QFETCH(int, hour);
    QFETCH(int, minute);
    QFETCH(bool, housekeeping);
    const QTime time(hour, minute);
    setTasks({{time.toString("h:mm AP"), "Task"}});
    addDaily(1, hour, minute, "Daily");
    m_repeats.append(SnoozeEntry::make(SnoozeEntry::Kind::Daily, at(hour, minute).addSecs(-60), 0,
                                       "Repeat", "", QDate()));
    MinuteCheck check = makeCheck();
    check.FirstAlarmCheck = false;
    const MinuteCheck::Outcome outcome = check.checkUpTo(at(hour, minute, 30));
    QCOMPARE(outcome.housekeeping, housekeeping);
    QStringList rang;
    if (outcome.alarm)
        rang << outcome.alarm->caption();
    rang << ringing(check, at(hour, minute, 30));
    const QStringList inTurn{"Repeated alarm \"Repeat\"", "Daily alarm \"Daily\"",
                             "Alarm \"Task\""};
    QCOMPARE(rang, housekeeping ? QStringList() : inTurn);
    // A repeat or a task due in a housekeeping minute rings in the first
    // minute after the housekeeping; a daily alarm of those minutes does not.
    const QStringList later = ringing(check, at(hour, 2, 30));
    QCOMPARE(later, housekeeping ? (QStringList{inTurn.at(0), inTurn.at(2)}) : QStringList());
    QVERIFY(ringing(check, at(hour, 3, 30)).isEmpty());
    QVERIFY(m_repeats.entries().isEmpty());
}

void TestMinuteCheck::lateOrSkippedMinuteRingsOnce()
{
    setTasks({{"10:05 AM", "Skipped minute"}, {"10:07 AM", "Next one"}});
    MinuteCheck check = makeCheck();
    check.FirstAlarmCheck = false;
    QVERIFY(!check.checkUpTo(at(10, 3, 50)).alarm);
    // The computer slept through 10:04 to 10:08.
    const auto late = check.checkUpTo(at(10, 8, 40)).alarm;
    QVERIFY(late);
    QCOMPARE(late->text, QStringLiteral("Skipped minute"));
    // The catch-up stops at the minute that rang, not at the current one. Otherwise the task at
    // 10:07 would be lost.
    QCOMPARE(check.lastChecked(), at(10, 5));
    // The minutes after the hit come with the next check, each once.
    const auto next = check.checkUpTo(at(10, 8, 45)).alarm;
    QVERIFY(next);
    QCOMPARE(next->text, QStringLiteral("Next one"));
    QVERIFY(!check.checkUpTo(at(10, 8, 50)).alarm);
    // Once nothing more rings, the catch-up reaches the current minute.
    QCOMPARE(check.lastChecked(), at(10, 8));
}

void TestMinuteCheck::sameMinuteIsCheckedOnce()
{
    setTasks({{"10:05 AM", "Once"}});
    MinuteCheck check = makeCheck();
    check.FirstAlarmCheck = false;
    // The two calls are 59 seconds apart but in one minute, and the minute is what counts.
    QVERIFY(check.checkUpTo(at(10, 5, 0)).alarm);
    QVERIFY(!check.checkUpTo(at(10, 5, 59)).alarm);
}

void TestMinuteCheck::longGapCatchesUpOneDayAtMost()
{
    setTasks({{"10:05 AM", "Three days ago", "Yes", "Work", "No", Day.addDays(-3)},
              {"10:05 AM", "Yesterday", "Yes", "Work", "No", Day.addDays(-1)}});
    MinuteCheck check = makeCheck();
    check.FirstAlarmCheck = false;
    // Sets the last minute checked to three days ago without ringing, since the task of that day
    // is due an hour later.
    QVERIFY(!check.checkUpTo(at(9, 0, 0, Day.addDays(-3))).alarm);
    // The gap is three days and one hour, but the catch-up goes back one day at most, to about
    // 10:00 yesterday. Yesterday's 10:05 lies inside it and the older task does not.
    const auto hit = check.checkUpTo(at(10, 0)).alarm;
    QVERIFY(hit);
    QCOMPARE(hit->text, QStringLiteral("Yesterday"));
}

void TestMinuteCheck::clockSetBackChecksTheNewMinute()
{
    setTasks({{"9:00 AM", "After setting back"}});
    MinuteCheck check = makeCheck();
    check.FirstAlarmCheck = false;
    QVERIFY(!check.checkUpTo(at(11, 0)).alarm);
    // 9:00 is before the last minute checked, 11:00. Treating it as already done would silence
    // alarms until the clock passed 11:00 again.
    QVERIFY(check.checkUpTo(at(9, 0)).alarm);
}

void TestMinuteCheck::repeatIsDueAfterTheChosenDelay_data()
{
    QTest::addColumn<QDateTime>("clicked");
    QTest::addColumn<int>("choice");
    QTest::addColumn<QDateTime>("due");
    // Choice 4 means 10 minutes, counted from the clicked minute without its seconds: 9:03:40
    // gives 9:13:00, not 9:13:40.
    QTest::newRow("10 minutes") << at(9, 3, 40) << 4 << at(9, 13);
    QTest::newRow("over midnight") << at(23, 55, 10) << 4 << at(0, 5, 0, Day.addDays(1));
    QTest::newRow("2 hours") << at(9, 0) << 9 << at(11, 0);
    // Choice 12 is beyond the list and falls back to 2 minutes.
    QTest::newRow("choice outside the list: 2 minutes") << at(9, 0) << 12 << at(9, 2);
}

void TestMinuteCheck::repeatIsDueAfterTheChosenDelay()
{
    QFETCH(QDateTime, clicked);
    QFETCH(int, choice);
    QFETCH(QDateTime, due);
    m_repeats.append(
        SnoozeEntry::make(SnoozeEntry::Kind::Daily, clicked, choice, "Stretch", "", QDate()));
    QCOMPARE(m_repeats.entries().value(0).due, due);
    MinuteCheck check = makeCheck();
    // One minute early must be silent. The next call, 30 seconds into the due minute, rings and
    // removes the entry.
    QVERIFY(!check.checkUpTo(due.addSecs(-60)).alarm);
    const auto hit = check.checkUpTo(due.addSecs(30)).alarm;
    QVERIFY(hit);
    QCOMPARE(hit->caption(), QStringLiteral("Repeated alarm \"Stretch\""));
    QVERIFY(m_repeats.entries().isEmpty());
}

void TestMinuteCheck::repeatOfTaskNeedsTheTaskStillSet_data()
{
    QTest::addColumn<QString>("alarm");
    QTest::addColumn<QString>("what");
    QTest::addColumn<bool>("rings");
    const QString long50 = QStringLiteral("A task text that is longer than forty characters!");
    QTest::newRow("still set") << "Yes" << long50 << true;
    QTest::newRow("alarm switched off") << "No" << long50 << false;
    // The added letter shifts the text, so its first 40 characters no longer match the repeat. In
    // the next row the change lies behind them and does not count.
    QTest::newRow("text changed in its first 40") << "Yes" << ("X" + long50) << false;
    QTest::newRow("text changed after 40") << "Yes" << (long50 + " more") << true;
}

void TestMinuteCheck::repeatOfTaskNeedsTheTaskStillSet()
{
    QFETCH(QString, alarm);
    QFETCH(QString, what);
    QFETCH(bool, rings);
    const QString repeated =
        AlarmTextOf(QStringLiteral("A task text that is longer than forty characters!"));
    // The task is due at 9:00 and the check is at 9:01 with no look back, so a ring can come just
    // from the repeat.
    setTasks({{"9:00 AM", what, alarm}});
    m_repeats.append(
        SnoozeEntry::make(SnoozeEntry::Kind::Task, at(9, 0, 30), 0, repeated, "", Day));
    MinuteCheck check = makeCheck();
    check.FirstAlarmCheck = false;
    QCOMPARE(bool(check.checkUpTo(at(9, 1, 30)).alarm), rings);
}

void TestMinuteCheck::repeatOfDailyKeepsKindAndSound()
{
    m_repeats.append(
        SnoozeEntry::make(SnoozeEntry::Kind::Daily, at(9, 0), 0, "Pills", "/sounds/pills.mp3", {}));
    MinuteCheck check = makeCheck();
    const auto hit = check.checkUpTo(at(9, 1)).alarm;
    QVERIFY(hit);
    // The kind survives the repeat: the source is now a repeat, yet the alarm still counts as
    // daily and keeps its own sound.
    QVERIFY(hit->isDaily);
    QCOMPARE(hit->sound, QStringLiteral("/sounds/pills.mp3"));
}

void TestMinuteCheck::keptAlarmsReadBackWhole()
{
    const QString note = QStringLiteral("Tab\there, \"quoted\"\r\nsecond line \u00e9");
    const QDateTime summer = QDateTime(QDate(2026, 7, 1), QTime(9, 15), QTimeZone("Europe/Berlin"));
    RepeatEntries repeats;
    repeats.append(SnoozeEntry::make(SnoozeEntry::Kind::Task, summer, 0, note, "", Day));
    repeats.append(
        SnoozeEntry::make(SnoozeEntry::Kind::Daily, summer, 9, "Pills", "/sounds/a b.wav", {}));
    const RepeatEntries read = RepeatEntries::fromText(repeats.toText());
    QCOMPARE(read.entries().size(), 2);
    for (int i = 0; i < 2; ++i) {
        const SnoozeEntry &kept = repeats.entries().at(i);
        const SnoozeEntry &back = read.entries().at(i);
        QCOMPARE(back.kind, kept.kind);
        QCOMPARE(back.due, kept.due);
        QCOMPARE(back.due.time(), kept.due.time()); // the wall-clock minute
        QCOMPARE(back.text, kept.text);
        QCOMPARE(back.sound, kept.sound);
        QCOMPARE(back.taskDay, kept.taskDay);
    }
    QVERIFY(RepeatEntries::fromText("not a list").entries().isEmpty());

    const QList<RaisedAlarm> waiting{
        {RaisedAlarm::Source::Repeat, true, note, "/sounds/a b.wav", {}},
        {RaisedAlarm::Source::Task, false, "Call", {}, Day}};
    const QList<RaisedAlarm> back = RaisedAlarm::listFromText(RaisedAlarm::listToText(waiting));
    QCOMPARE(back.size(), 2);
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(back.at(i).caption(), waiting.at(i).caption());
        QCOMPARE(back.at(i).isDaily, waiting.at(i).isDaily);
        QCOMPARE(back.at(i).text, waiting.at(i).text);
        QCOMPARE(back.at(i).sound, waiting.at(i).sound);
        QCOMPARE(back.at(i).taskDay, waiting.at(i).taskDay);
    }
}

void TestMinuteCheck::dailyAlarmsByWeekday_data()
{
    QTest::addColumn<int>("weekday");
    QTest::addColumn<QDate>("day");
    QTest::addColumn<bool>("rings");
    // Boxes are numbered from Sunday as 1 to Saturday as 7. The Saturday and Sunday rows test both
    // ends, where a count starting on Monday would go wrong.
    QTest::newRow("Tuesday box, Tuesday") << 3 << Day << true;
    QTest::newRow("Tuesday box, Wednesday") << 3 << Day.addDays(1) << false;
    QTest::newRow("Sunday box, Sunday") << 1 << QDate(2026, 3, 8) << true;
    QTest::newRow("Saturday box, Saturday") << 7 << QDate(2026, 3, 14) << true;
    QTest::newRow("Saturday box, Sunday") << 7 << QDate(2026, 3, 15) << false;
}

void TestMinuteCheck::dailyAlarmsByWeekday()
{
    QFETCH(int, weekday);
    QFETCH(QDate, day);
    QFETCH(bool, rings);
    DailyAlarm alarm;
    alarm.Enabled = true;
    alarm.Hour = 7;
    alarm.Minute = 15;
    alarm.Text = QStringLiteral("Bins out");
    alarm.weekday(weekday) = true;
    m_daily.setAlarm(4, alarm);
    MinuteCheck check = makeCheck();
    QCOMPARE(bool(check.checkUpTo(at(7, 15, 0, day)).alarm), rings);
}

void TestMinuteCheck::clockScripts()
{
    QFETCH(QByteArray, zone);
    QFETCH(QStringList, tasks);
    QFETCH(QStringList, daily);
    QFETCH(int, advance);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, rings);
    FixedClock clock{QDateTime()};
    MinuteCheckDriver driver(clock, tasks, daily, advance);
    QCOMPARE(ClockScripts::run(driver, clock, steps, zone), rings);
}

KESTRANE_CORE_TEST_MAIN(TestMinuteCheck)
#include "test_minutecheck.moc"
