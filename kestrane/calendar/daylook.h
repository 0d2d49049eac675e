#pragma once

#include "contrast.h"

#include <QFlags>
#include <QString>

struct ProgramOptions;

// The states a day cell of the calendars tells, each by a mark of its own
// beside its fill colour, so that none is told by colour alone.
enum class DayMark
{
    Holiday = 1, // a corner cut off at the top right
    Done = 2,    // a tick at the bottom left
    NotDone = 4, // a dot at the bottom left
    Today = 8    // a frame round the cell
};
Q_DECLARE_FLAGS(DayMarks, DayMark)
Q_DECLARE_OPERATORS_FOR_FLAGS(DayMarks)

enum class DayTasks
{
    None,
    Done,   // tasks, all of them done
    NotDone // at least one task not done
};

// What is known of a day of the shown month; the tasks as the done and
// not-done options let them show.
struct DayState
{
    bool holiday = false;
    DayTasks tasks = DayTasks::None;
    bool today = false;
    bool selected = false; // the selected day of the calendar the user works in
};

// The palette's colours for a day with no state.
struct PlainDayColours
{
    Rgb fill;
    Rgb text;
    Rgb selectedFill;
    Rgb selectedText;
};

struct DayLook
{
    Rgb fill;
    Rgb text;
    DayMarks marks;
};

inline constexpr Rgb TodayFill{0, 255, 0};

// The fill of the highest state (plain, holiday, done, not done, today,
// selected), text that reads on it, and a mark for every state shown. The
// fills are the options' and today's lime; the options' text colours stay
// wherever they read on their fill, else black or white is drawn.
DayLook LookOfDay(const DayState &day, const ProgramOptions &options, const PlainDayColours &plain);
