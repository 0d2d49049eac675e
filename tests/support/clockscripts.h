#pragma once

// Scripts of the clock for the alarms: the same table runs through the minute
// check alone and through the real window. A script sets the injected clock
// step by step (times with their UTC offset, shown in the row's time zone)
// and lists every alarm that rings, with the minute it rang in.

#include "alarms/dailyalarms.h"
#include "base/clock.h"
#include "store/taskstore.h"
#include "store/textgrid.h"

#include <QDateTime>
#include <QStringList>
#include <QTest>
#include <QTimeZone>

#include <optional>

// What a script drives.
class AlarmDriver
{
public:
    virtual ~AlarmDriver() = default;
    // Starts the program as after an earlier run that checked every minute
    // before `from`, or, with an invalid `from`, for the first time.
    virtual void start(const QDateTime &from) = 0;
    // One minute check at the clock's time: the caption of an alarm it raised.
    virtual std::optional<QString> check() = 0;
    // Answers the alarm on screen with "Repeat" and a choice, or with
    // "Do not repeat" when the choice is negative.
    virtual void answer(int repeatChoice) = 0;
    // Ends the program and starts it again; an alarm on screen stays unanswered.
    virtual void restart() = 0;
};

namespace ClockScripts {

inline const char *const Berlin = "Europe/Berlin";
inline const char *const NewYork = "America/New_York";

// Tasks as "yyyy-MM-dd HH:mm text", alarm on.
inline void fillStore(TextGrid &grid, const QStringList &tasks)
{
    grid.setSize(6, int(tasks.size()) + 1);
    for (int i = 0; i < tasks.size(); ++i) {
        const QStringList parts = tasks.at(i).split(QLatin1Char(' '));
        const QDate day = QDate::fromString(parts.at(0), Qt::ISODate);
        grid.setRowCells(i + 1, {StoreKey(DayNumber(day), 101 + i), parts.at(1), "Work",
                                 parts.mid(2).join(QLatin1Char(' ')), "No", "Yes"});
    }
}

// Daily alarms as "HH:mm text", every weekday.
inline void setDailyAlarms(DailyAlarms &alarms, const QStringList &daily)
{
    for (int i = 0; i < daily.size(); ++i) {
        const QStringList parts = daily.at(i).split(QLatin1Char(' '));
        const QTime time = QTime::fromString(parts.at(0), QStringLiteral("HH:mm"));
        DailyAlarm alarm;
        alarm.Enabled = true;
        alarm.Hour = time.hour();
        alarm.Minute = time.minute();
        alarm.Text = parts.mid(1).join(QLatin1Char(' '));
        for (int day = 1; day <= 7; ++day)
            alarm.weekday(day) = true;
        alarms.setAlarm(i + 1, alarm);
    }
}

inline QDateTime moment(const QString &iso, const QByteArray &zone)
{
    const QDateTime at = QDateTime::fromString(iso, Qt::ISODate);
    if (!at.isValid())
        qFatal("clock script: bad time %s", qPrintable(iso));
    return at.toTimeZone(QTimeZone(zone));
}

// "2026-10-25T02:30+02:00": the minute with its offset, unambiguous also in
// the hour the clock repeats.
inline QString stamp(const QDateTime &at)
{
    const int offset = at.offsetFromUtc() / 60;
    return at.toString(QStringLiteral("yyyy-MM-ddTHH:mm")) +
           QString::asprintf("%c%02d:%02d", offset < 0 ? '-' : '+', std::abs(offset) / 60,
                             std::abs(offset) % 60);
}

// Steps: "start TIME" (the program starts, an earlier run having checked
// every minute before TIME), "start" (the program's first start), "check TIME", "every FROM TO" (a
// check in every minute from FROM to TO), "answer" ("Do not repeat"), "repeat CHOICE", "restart".
// An alarm on screen is answered "Do not repeat" before the next check; every answer is followed by
// a check at once, as the window does.
inline QStringList run(AlarmDriver &driver, FixedClock &clock, const QStringList &steps,
                       const QByteArray &zone)
{
    const auto moment = [&zone](const QString &iso) { return ClockScripts::moment(iso, zone); };
    QStringList rings;
    bool onScreen = false;
    const auto checkNow = [&] {
        if (const auto caption = driver.check()) {
            rings << stamp(clock.now()) + QLatin1Char(' ') + *caption;
            onScreen = true;
        }
    };
    const auto answer = [&](int choice) {
        while (onScreen) {
            onScreen = false;
            driver.answer(choice);
            choice = -1;
            checkNow();
        }
    };
    const auto checkAt = [&](const QDateTime &at) {
        answer(-1);
        clock.set(at);
        checkNow();
    };
    for (const QString &step : steps) {
        const QStringList words = step.split(QLatin1Char(' '));
        const QString &verb = words.at(0);
        if (verb == QLatin1String("start")) {
            driver.start(words.size() > 1 ? moment(words.at(1)) : QDateTime());
        } else if (verb == QLatin1String("check")) {
            checkAt(moment(words.at(1)));
        } else if (verb == QLatin1String("every")) {
            const QDateTime last = moment(words.at(2));
            for (QDateTime at = moment(words.at(1)); at <= last; at = at.addSecs(60))
                checkAt(at);
        } else if (verb == QLatin1String("answer")) {
            answer(-1);
        } else if (verb == QLatin1String("repeat")) {
            answer(words.at(1).toInt());
        } else if (verb == QLatin1String("restart")) {
            onScreen = false;
            driver.restart();
        } else {
            qFatal("clock script: bad step %s", qPrintable(step));
        }
    }
    return rings;
}

enum class Through
{
    MinuteCheck, // every script
    Window       // the scripts where the window's own part matters
};

struct Script
{
    const char *name;
    bool throughWindow = false;
    const char *zone = Berlin;
    QStringList tasks;
    QStringList daily;
    int advance = 0; // minutes of advance warning
    QStringList steps;
    QStringList rings;
};

inline QList<Script> scripts()
{
    return {
        // The timer comes late over the night housekeeping: the repeat due at
        // 0:01 rings in the first minute after it.
        {.name = "late timer",
         .tasks = {"2026-03-10 23:51 Late shift"},
         .steps = {"start 2026-03-10T23:50:00+01:00", "check 2026-03-10T23:51:20+01:00", "repeat 4",
                   "check 2026-03-10T23:59:30+01:00", "check 2026-03-11T00:02:40+01:00",
                   "check 2026-03-11T00:03:40+01:00"},
         .rings = {"2026-03-10T23:51+01:00 Alarm \"Late shift\"",
                   "2026-03-11T00:02+01:00 Repeated alarm \"Late shift\""}},
        // The computer sleeps from before a task of the evening until the
        // morning: the task rings on waking, its repeat rings on the new day.
        {.name = "sleep across an alarm",
         .throughWindow = true,
         .tasks = {"2026-03-10 23:50 Evening pills"},
         .steps = {"start 2026-03-10T23:45:00+01:00", "check 2026-03-10T23:45:10+01:00",
                   "check 2026-03-11T07:00:10+01:00", "repeat 4",
                   "every 2026-03-11T07:09:10+01:00 2026-03-11T07:11:10+01:00"},
         .rings = {"2026-03-11T07:00+01:00 Alarm \"Evening pills\"",
                   "2026-03-11T07:10+01:00 Repeated alarm \"Evening pills\""}},
        // Ten minutes' warning at 23:55 reaches the next day's task at 0:05,
        // not the one of today that passed almost a day ago.
        {.name = "midnight",
         .tasks = {"2026-03-10 00:05 Today early", "2026-03-11 00:05 Tomorrow early"},
         .advance = 10,
         .steps = {"start 2026-03-10T23:50:00+01:00",
                   "every 2026-03-10T23:50:10+01:00 2026-03-11T00:10:10+01:00"},
         .rings = {"2026-03-10T23:55+01:00 Alarm \"Tomorrow early\""}},
        {.name = "a repeat over midnight",
         .tasks = {"2026-03-10 23:55 Night call"},
         .steps = {"start 2026-03-10T23:50:00+01:00", "check 2026-03-10T23:55:05+01:00", "repeat 4",
                   "every 2026-03-11T00:04:05+01:00 2026-03-11T00:06:05+01:00"},
         .rings = {"2026-03-10T23:55+01:00 Alarm \"Night call\"",
                   "2026-03-11T00:05+01:00 Repeated alarm \"Night call\""}},
        // Summer time ends: 3:00 CEST becomes 2:00 CET. The repeated hour
        // rings nothing twice and nothing early; a repeat counts real minutes.
        {.name = "summer time ends",
         .throughWindow = true,
         .tasks = {"2026-10-25 02:30 Night shift"},
         .daily = {"02:45 Check the boiler"},
         .steps = {"start 2026-10-25T01:50:00+02:00",
                   "every 2026-10-25T01:50:10+02:00 2026-10-25T02:45:10+02:00", "repeat 7",
                   "every 2026-10-25T02:46:10+02:00 2026-10-25T03:10:10+01:00"},
         .rings = {"2026-10-25T02:30+02:00 Alarm \"Night shift\"",
                   "2026-10-25T02:45+02:00 Daily alarm \"Check the boiler\"",
                   "2026-10-25T02:15+01:00 Repeated alarm \"Check the boiler\""}},
        // Summer time starts: 2:00 CET becomes 3:00 CEST. The alarms of the
        // minutes that do not exist ring in the first minute after the gap.
        {.name = "summer time starts",
         .throughWindow = true,
         .tasks = {"2026-03-29 02:30 Night shift"},
         .daily = {"02:15 Check the boiler"},
         .steps = {"start 2026-03-29T01:50:00+01:00",
                   "every 2026-03-29T01:50:10+01:00 2026-03-29T03:10:10+02:00"},
         .rings = {"2026-03-29T03:00+02:00 Daily alarm \"Check the boiler\"",
                   "2026-03-29T03:00+02:00 Alarm \"Night shift\""}},
        // An alarm answered before a restart of the same day stays answered.
        {.name = "restart after an answered alarm",
         .throughWindow = true,
         .tasks = {"2026-03-10 09:30 Standup"},
         .steps = {"start 2026-03-10T09:20:00+01:00", "check 2026-03-10T09:20:10+01:00",
                   "check 2026-03-10T09:30:10+01:00", "answer", "restart",
                   "check 2026-03-10T09:45:10+01:00", "check 2026-03-10T09:46:10+01:00"},
         .rings = {"2026-03-10T09:30+01:00 Alarm \"Standup\""}},
        // The alarms of minutes that passed while the program was not running
        // ring at the next start; those of minutes it checked do not.
        {.name = "restart after a missed one",
         .throughWindow = true,
         .tasks = {"2026-03-10 07:00 Breakfast", "2026-03-10 09:30 Standup"},
         .daily = {"09:40 Stretch"},
         .steps = {"start 2026-03-10T07:00:00+01:00", "check 2026-03-10T07:00:10+01:00",
                   "check 2026-03-10T08:50:10+01:00", "restart", "check 2026-03-10T10:00:10+01:00",
                   "check 2026-03-10T10:01:10+01:00"},
         .rings = {"2026-03-10T07:00+01:00 Alarm \"Breakfast\"",
                   "2026-03-10T10:00+01:00 Alarm \"Standup\"",
                   "2026-03-10T10:00+01:00 Daily alarm \"Stretch\""}},
        // Every alarm of one minute rings, one after the other: repeats,
        // then daily alarms, then tasks in store order.
        {.name = "two tasks in one minute",
         .throughWindow = true,
         .tasks = {"2027-01-05 10:00 Call the bank", "2027-01-05 10:00 Book the train"},
         .steps = {"start 2027-01-05T09:59:00+01:00",
                   "every 2027-01-05T09:59:10+01:00 2027-01-05T10:01:10+01:00"},
         .rings = {"2027-01-05T10:00+01:00 Alarm \"Call the bank\"",
                   "2027-01-05T10:00+01:00 Alarm \"Book the train\""}},
        {.name = "a repeat, a daily alarm and a task in one minute",
         .throughWindow = true,
         .tasks = {"2027-01-05 10:00 Stretch", "2027-01-05 10:02 Call the bank"},
         .daily = {"10:02 Water the plants", "10:02 Feed the cat"},
         .steps = {"start 2027-01-05T09:59:00+01:00", "check 2027-01-05T10:00:10+01:00", "repeat 1",
                   "every 2027-01-05T10:01:10+01:00 2027-01-05T10:03:10+01:00"},
         .rings = {"2027-01-05T10:00+01:00 Alarm \"Stretch\"",
                   "2027-01-05T10:02+01:00 Repeated alarm \"Stretch\"",
                   "2027-01-05T10:02+01:00 Daily alarm \"Water the plants\"",
                   "2027-01-05T10:02+01:00 Daily alarm \"Feed the cat\"",
                   "2027-01-05T10:02+01:00 Alarm \"Call the bank\""}},
        // Tasks of the night housekeeping minutes ring in the first minute
        // after it, as repeats do; daily alarms of those minutes never ring.
        {.name = "tasks in the housekeeping minutes",
         .throughWindow = true,
         .tasks = {"2027-01-06 00:00 Midnight", "2027-01-06 00:01 Just past midnight",
                   "2027-01-06 00:02 Two past", "2027-01-06 01:00 One o'clock",
                   "2027-01-06 01:01 Just past one"},
         .daily = {"00:01 Night daily"},
         .steps = {"start 2027-01-05T23:59:00+01:00",
                   "every 2027-01-05T23:59:10+01:00 2027-01-06T01:03:10+01:00"},
         .rings = {"2027-01-06T00:02+01:00 Alarm \"Midnight\"",
                   "2027-01-06T00:02+01:00 Alarm \"Just past midnight\"",
                   "2027-01-06T00:02+01:00 Alarm \"Two past\"",
                   "2027-01-06T01:02+01:00 Alarm \"One o'clock\"",
                   "2027-01-06T01:02+01:00 Alarm \"Just past one\""}},
        {.name = "advance warnings in the housekeeping minutes",
         .throughWindow = true,
         .tasks = {"2027-01-06 00:11 Early train", "2027-01-06 00:12 Taxi",
                   "2027-01-06 01:10 Late train"},
         .advance = 10,
         .steps = {"start 2027-01-05T23:59:00+01:00",
                   "every 2027-01-05T23:59:10+01:00 2027-01-06T01:03:10+01:00"},
         .rings = {"2027-01-06T00:02+01:00 Alarm \"Early train\"",
                   "2027-01-06T00:02+01:00 Alarm \"Taxi\"",
                   "2027-01-06T01:02+01:00 Alarm \"Late train\""}},
        // The repeats are kept: one made before a restart rings in its minute,
        // or at the start that catches its minute up.
        {.name = "a repeat across a restart",
         .throughWindow = true,
         .tasks = {"2027-01-05 09:30 Standup"},
         .steps = {"start 2027-01-05T09:20:00+01:00", "check 2027-01-05T09:30:10+01:00", "repeat 4",
                   "restart", "every 2027-01-05T09:35:10+01:00 2027-01-05T09:41:10+01:00"},
         .rings = {"2027-01-05T09:30+01:00 Alarm \"Standup\"",
                   "2027-01-05T09:40+01:00 Repeated alarm \"Standup\""}},
        {.name = "a repeat due while the program was not running",
         .throughWindow = true,
         .daily = {"09:30 Stretch"},
         .steps = {"start 2027-01-05T09:20:00+01:00", "check 2027-01-05T09:30:10+01:00", "repeat 4",
                   "restart", "check 2027-01-05T09:55:10+01:00", "check 2027-01-05T09:56:10+01:00"},
         .rings = {"2027-01-05T09:30+01:00 Daily alarm \"Stretch\"",
                   "2027-01-05T09:55+01:00 Repeated alarm \"Stretch\""}},
        // Beyond the longest catch-up a repeat is gone, as every missed alarm.
        {.name = "a repeat due long before the restart",
         .tasks = {"2027-01-05 09:30 Standup"},
         .steps = {"start 2027-01-05T09:20:00+01:00", "check 2027-01-05T09:30:10+01:00", "repeat 4",
                   "restart", "check 2027-01-06T09:45:10+01:00", "check 2027-01-06T09:46:10+01:00"},
         .rings = {"2027-01-05T09:30+01:00 Alarm \"Standup\""}},
        // The first start ever, in the hour the clock repeats: the alarms of
        // that hour ring the second time round, since no run saw the first.
        {.name = "first start in the repeated hour, Berlin",
         .throughWindow = true,
         .tasks = {"2026-10-25 02:30 Night shift", "2026-10-25 02:45 Check the boiler"},
         .steps = {"start", "every 2026-10-25T02:20:10+01:00 2026-10-25T03:05:10+01:00"},
         .rings = {"2026-10-25T02:30+01:00 Alarm \"Night shift\"",
                   "2026-10-25T02:45+01:00 Alarm \"Check the boiler\""}},
        {.name = "first start in the repeated hour, New York",
         .throughWindow = true,
         .zone = NewYork,
         .tasks = {"2026-11-01 01:30 Night shift", "2026-11-01 01:45 Check the boiler"},
         .steps = {"start", "every 2026-11-01T01:20:10-05:00 2026-11-01T02:05:10-05:00"},
         .rings = {"2026-11-01T01:30-05:00 Alarm \"Night shift\"",
                   "2026-11-01T01:45-05:00 Alarm \"Check the boiler\""}},
        // An alarm on screen at the end of a run is not raised again by the next.
        {.name = "restart with an alarm on screen",
         .throughWindow = true,
         .tasks = {"2027-01-05 09:30 Standup"},
         .steps = {"start 2027-01-05T09:20:00+01:00", "check 2027-01-05T09:30:10+01:00", "restart",
                   "check 2027-01-05T09:35:10+01:00", "check 2027-01-05T09:36:10+01:00"},
         .rings = {"2027-01-05T09:30+01:00 Alarm \"Standup\""}},
        // The alarms waiting behind the one on screen still ring.
        {.name = "restart while two alarms of one minute ring",
         .throughWindow = true,
         .tasks = {"2027-01-05 10:00 Call the bank", "2027-01-05 10:00 Book the train",
                   "2027-01-05 10:03 Pay the rent"},
         .steps = {"start 2027-01-05T09:59:00+01:00", "check 2027-01-05T10:00:10+01:00", "restart",
                   "check 2027-01-05T10:05:10+01:00", "check 2027-01-05T10:06:10+01:00"},
         .rings = {"2027-01-05T10:00+01:00 Alarm \"Call the bank\"",
                   "2027-01-05T10:05+01:00 Alarm \"Book the train\"",
                   "2027-01-05T10:05+01:00 Alarm \"Pay the rent\""}},
        {.name = "restart a day after two alarms of one minute rang",
         .tasks = {"2027-01-05 10:00 Call the bank", "2027-01-05 10:00 Book the train"},
         .steps = {"start 2027-01-05T09:59:00+01:00", "check 2027-01-05T10:00:10+01:00", "restart",
                   "check 2027-01-06T10:05:10+01:00"},
         .rings = {"2027-01-05T10:00+01:00 Alarm \"Call the bank\""}},
        {.name = "restart with an alarm of the spring gap on screen, Berlin",
         .throughWindow = true,
         .tasks = {"2026-03-29 02:30 Night shift"},
         .steps = {"start 2026-03-29T01:50:00+01:00",
                   "every 2026-03-29T01:50:10+01:00 2026-03-29T03:00:10+02:00", "restart",
                   "check 2026-03-29T03:05:10+02:00", "check 2026-03-29T03:06:10+02:00"},
         .rings = {"2026-03-29T03:00+02:00 Alarm \"Night shift\""}},
        {.name = "restart with an alarm of the spring gap on screen, New York",
         .throughWindow = true,
         .zone = NewYork,
         .tasks = {"2026-03-08 02:30 Night shift"},
         .steps = {"start 2026-03-08T01:50:00-05:00",
                   "every 2026-03-08T01:50:10-05:00 2026-03-08T03:00:10-04:00", "restart",
                   "check 2026-03-08T03:05:10-04:00", "check 2026-03-08T03:06:10-04:00"},
         .rings = {"2026-03-08T03:00-04:00 Alarm \"Night shift\""}},
    };
}

// The table: time zone, tasks, daily alarms, advance-warning minutes, steps, rings.
inline void addRows(Through through)
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QStringList>("tasks");
    QTest::addColumn<QStringList>("daily");
    QTest::addColumn<int>("advance");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("rings");
    for (const Script &script : scripts()) {
        if (through == Through::Window && !script.throughWindow)
            continue;
        QTest::newRow(script.name) << QByteArray(script.zone) << script.tasks << script.daily
                                   << script.advance << script.steps << script.rings;
    }
}

} // namespace ClockScripts
