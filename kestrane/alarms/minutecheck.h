#pragma once

#include "alarms/alarmrules.h"
#include "alarms/repeatentries.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

class DailyAlarms;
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
    QDate taskDay;        // the day of the task a task alarm or its repeat belongs to

    // "Daily alarm", "Repeated alarm" or "Alarm", then the quoted text.
    QString caption() const;
    // The repeat that "Repeat" makes of it, clicked at a moment with a choice.
    SnoozeEntry repeatEntry(const QDateTime &clickedAt, int choice) const;

    // Alarms as kept in the settings (a JSON array: a note may hold any
    // character), and read back; unreadable entries are left out.
    static QString listToText(const QList<RaisedAlarm> &alarms);
    static QList<RaisedAlarm> listFromText(const QString &text);
};

// The minute check: every minute of the clock is checked exactly once, in
// order, also when the timer came late or the computer slept. A minute with
// alarms ends a check; its alarms ring one after the other (one alarm screen
// at a time), and the minutes after it wait until they all have rung.
//
// Minutes are counted on absolute time, so daylight-saving changes neither
// look like the clock being set back nor bring an hour twice. Task and daily
// alarms are set on the wall clock: each wall-clock minute is checked once,
// the first time the clock reads it, and the minutes of an hour the clock
// skips are checked with the first minute after the gap.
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

    // The next alarm still waiting from the last minute with alarms; when
    // none waits, checks the minutes after the last one checked up to the
    // minute of `now`, in the time zone `now` carries.
    Outcome checkUpTo(const QDateTime &now);

    // Carries on after the last minute that an earlier run checked: the
    // alarms of that minute still waiting ring first, the minutes since are
    // caught up, nothing before them rings again.
    void resumeAfter(const QDateTime &lastChecked, const QList<RaisedAlarm> &waiting = {});

    // The alarms of one minute in the order they ring: repeats, daily
    // alarms, task alarms.
    QList<RaisedAlarm> checkMinute(const QDateTime &minute);
    QList<RaisedAlarm> isASnoozeAlarmReady(const QDateTime &minute);
    QList<RaisedAlarm> isADailyAlarmReady(const QDateTime &minute) const;
    QList<RaisedAlarm> isThereAnAlarmReady(const QDateTime &minute);

    // Set at program start without a last checked minute: the first
    // task-alarm test also rings the tasks whose time has already passed today.
    bool FirstAlarmCheck = true;
    // The last minute checked whole, in UTC; invalid before the first check.
    QDateTime lastChecked() const { return m_lastChecked; }
    // The alarms of the last minute checked that wait for the one on screen.
    const QList<RaisedAlarm> &waiting() const { return m_waiting; }

private:
    // The daily and task alarms of one wall-clock minute.
    QList<RaisedAlarm> checkWallMinute(const QDateTime &wall);
    // Drops what the wall-clock cursor knows when it no longer fits the
    // absolute one (start, clock set back, time zone changed).
    void alignWallCursor(const QDateTime &now);

    TaskAlarmRules m_tasks;
    const ProgramOptions &m_options;
    const DailyAlarms &m_daily;
    RepeatEntries &m_repeats;
    QDateTime m_lastChecked;
    // The first minute checked when no earlier run had checked any: the
    // clock's readings before it were never seen. Invalid after resumeAfter.
    QDateTime m_watchedSince;
    // The latest wall-clock minute checked (WallClock); ahead of the clock's
    // reading in the hour the clock repeats.
    QDateTime m_lastWall;
    // The rest of the alarms of the last minute with alarms, in ringing order.
    QList<RaisedAlarm> m_waiting;
};
