#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

class TaskFilter;
class TextGrid;

// The most of an alarm's text that the alarm screen and a repeat carry.
constexpr int AlarmTextLength = 40;
QString AlarmTextOf(const QString &text);

// A task whose alarm is due: its note, its time text and its day.
struct TaskAlarm
{
    QString text;
    QString time;
    QDate day;
};

// Which of a day's tasks in the store ring: only rows that pass the filter,
// with the alarm flag "Yes" and a readable time.
class TaskAlarmRules
{
public:
    TaskAlarmRules(const TextGrid &store, const TaskFilter &filter);

    // Every task alarm, in day and store order, whose day and time lie after
    // `after` and at or before `upTo` (both wall-clock date and time of day,
    // whole minutes). `anyTask` is set when those days hold any task to look at.
    QList<TaskAlarm> isThereAnAlarmReady(const QDateTime &after, const QDateTime &upTo,
                                         bool &anyTask) const;

    // A repeat of a task alarm rings only while a task of the day still has
    // its alarm on and begins with the repeated text.
    bool isTaskAlarmStillSet(const QDate &day, const QString &alarmText) const;

private:
    // Calls `visit` with every row of the day that passes the filter, in store
    // order, until it returns true; false when the day has no such row.
    template <typename Visit> bool forEachDayRow(const QDate &day, Visit visit) const;

    const TextGrid &m_store;
    const TaskFilter &m_filter;
};
