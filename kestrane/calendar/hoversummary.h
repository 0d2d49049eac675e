#pragma once

#include <QString>
#include <QStringList>

class TaskFilter;
class TextGrid;

// The lines of the calendar hover summary: a holiday name and the pending
// and completed tasks of a day, counts and tasks separated by TAB.
namespace HoverSummary {
// The task lines of a day (FillPopupBox): the tasks passing the filter, in
// store order; empty when the day has none.
QStringList TaskLines(const TextGrid &store, int day, const TaskFilter &filter);
// The whole list: the holiday name and an empty line when there is a
// holiday, then the task lines.
QStringList Lines(const QString &holidayName, const QStringList &taskLines);
} // namespace HoverSummary

// Follows the pointer over the calendars and counts the trigger ticks until
// the summary is due.
class HoverTracker
{
public:
    // Moves farther than this in X or Y hide a shown summary.
    static constexpr int HideDistance = 6;
    static constexpr int TicksWhileShown = 2;
    static constexpr int TicksWhileHidden = 10;

    // A pointer move to a cell (1 to 42, -1 outside the cells). True when
    // the summary must be hidden.
    bool move(int cell, int x, int y, bool summaryVisible);
    // One trigger tick; true when the summary is due now. The count goes on
    // below zero, so only the tick that reaches exactly zero is due.
    bool tick();

    int HoverCell = 0;
    int HoverLastX = 0;
    int HoverLastY = 0;
    int HoverCountdown = 0;
};
