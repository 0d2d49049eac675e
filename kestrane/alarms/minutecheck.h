#pragma once

#include "alarms/alarmrules.h"

#include <QDateTime>
#include <QString>

#include <optional>

class DailyAlarms;
class RepeatEntries;
class TaskFilter;
class TextGrid;
struct ProgramOptions;

// An alarm the minute check raised.
struct RaisedAlarm
{
    enum class Source
    {
        Repeat,
        Daily,
        Task
    };

    Source source = Source::Task;
    bool isDaily = false; // a daily alarm or a repeat of one
    QString text;         // the whole text; the screen shows AlarmTextOf it
    QString sound;        // the alarm's own sound file; empty for a task alarm

    // "Daily alarm", "Repeated alarm" or "Alarm", then the quoted text.
    QString caption() const;
};

// The minute check: every minute of the clock is checked exactly once, in
// order, also when the timer came late or the computer slept; the first
// alarm found ends a check, and the minutes after it wait for the next one.
class MinuteCheck
{
public:
    // The longest stretch of missed minutes that is caught up.
    static constexpr int MaxCatchUpMinutes = 24 * 60;

    MinuteCheck(const TextGrid &store, const TaskFilter &filter, const ProgramOptions &options,
                const DailyAlarms &daily, RepeatEntries &repeats);

    struct Outcome
    {
        bool housekeeping = false; // a night housekeeping minute was checked
        std::optional<RaisedAlarm> alarm;
    };

    // Checks the minutes after the last one checked up to the minute of `now`.
    Outcome Timer1Timer(const QDateTime &now);

    // 0:00, 0:01, 1:00 and 1:01: housekeeping instead of alarms.
    static bool isHousekeepingMinute(const QTime &time);

    // The three tests of one minute, in this order; the first hit wins.
    std::optional<RaisedAlarm> checkMinute(const QDateTime &minute);
    std::optional<RaisedAlarm> IsASnoozeAlarmReady(const QDateTime &minute);
    std::optional<RaisedAlarm> IsADailyAlarmReady(const QDateTime &minute) const;
    std::optional<RaisedAlarm> isThereAnAlarmReady(const QDateTime &minute);

    // Set at program start: the first task-alarm test also rings a task
    // whose time has already passed today.
    bool FirstAlarmCheck = true;
    // The last minute checked; invalid before the first check.
    QDateTime lastChecked() const { return m_lastChecked; }

private:
    TaskAlarmRules m_tasks;
    const ProgramOptions &m_options;
    const DailyAlarms &m_daily;
    RepeatEntries &m_repeats;
    QDateTime m_lastChecked;
};
