#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

class TaskFilter;
class TextGrid;

// The most of an alarm's text that the alarm screen and a repeat carry.
constexpr int AlarmTextLength = 40;
QString AlarmTextOf(const QString &text);

// A task whose alarm is due: its note and its time text.
struct TaskAlarm
{
    QString text;
    QString time;
};

// Which of a day's tasks in the store ring: only rows that pass the filter,
// with the alarm flag "Yes" and a readable time.
class TaskAlarmRules
{
public:
    TaskAlarmRules(const TextGrid &store, const TaskFilter &filter);

    // The task alarm due at a minute: a task of that minute's day whose time
    // equals the minute plus the advance warning; while `firstAlarmCheck` is
    // set also one whose time is at or before it. Clears `firstAlarmCheck`
    // once the day has any task to look at.
    std::optional<TaskAlarm> isThereAnAlarmReady(const QDateTime &minute, int advanceMinutes,
                                                 bool &firstAlarmCheck) const;

    // A repeat of a task alarm rings only while a task of the day still has
    // its alarm on and begins with the repeated text.
    bool IsTaskAlarmStillSet(const QDate &day, const QString &alarmText) const;

private:
    // Calls `visit` with every row of the day that passes the filter, in store
    // order, until it returns true; false when the day has no such row.
    template <typename Visit> bool forEachDayRow(const QDate &day, Visit visit) const;

    const TextGrid &m_store;
    const TaskFilter &m_filter;
};
