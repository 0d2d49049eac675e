#pragma once

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QTime>

#include <array>

class GridContent;
class TaskFilter;
class TextGrid;

// One category of the charted tasks.
struct CategoryCount
{
    QString name; // "BLANK CATEGORY" for tasks without one
    int done = 0;
    int notDone = 0;
    int total() const { return done + notDone; }
};

// The charted tasks of a date range, counted by weekday, half hour, day (or
// week) and category.
struct ActivityCounts
{
    bool daily = true;
    std::array<int, 7> weekDone{}; // index 0 is Sunday
    std::array<int, 7> weekNotDone{};
    std::array<int, 48> hourDone{};
    std::array<int, 48> hourNotDone{};
    QList<QPair<QDate, int>> dayDone; // only buckets with tasks of the kind
    QList<QPair<QDate, int>> dayNotDone;
    QList<CategoryCount> categories; // most done first
};

// The slot of a time: two a hour, the second from the 30th minute.
int HalfHourSlot(const QTime &time);

// The date a bucket of the day chart is plotted at: the day itself, or in
// weekly mode the first day of its part of the month (1, 7, 14, 21, 28).
QDate BucketStart(const QDate &day, bool daily);

bool IsEventOkToChart(const TextGrid &store, int row, const TaskFilter &filter, int firstDay,
                      int lastDay);

// Counts the passing tasks whose day lies in [firstDay, lastDay]; over a
// copy of the store's content on any thread.
ActivityCounts CountActivity(const GridContent &store, const TaskFilter &filter, int firstDay,
                             int lastDay);
ActivityCounts CountActivity(const TextGrid &store, const TaskFilter &filter, int firstDay,
                             int lastDay);

QString ChartTitle(bool filterOn, const QDate &first, const QDate &last);

// The "Select Date Range" choices.
struct DateRangeChoice
{
    enum Kind
    {
        Between,
        Months,
        Days
    };
    Kind kind = Between;
    QDate start;
    QDate end;
    int months = 1;
    int days = 1;

    // The range the choice gives on a day.
    QPair<QDate, QDate> range(const QDate &today) const;
};
