#pragma once

// Axis steps of the activity charts, chosen so that every tick is a whole
// count or a whole day and no two ticks carry the same label.
struct ChartScale
{
    int maximum = 1; // the axis runs from 0 (or its first day) to this many units on
    int step = 1;    // units between two ticks

    int tickCount() const { return maximum / step + 1; }
};

// A count axis from 0 that holds the highest count: steps of 1, 2 or 5 times
// a power of ten, at most maxTicks ticks, at least 0 to 1.
ChartScale CountScale(int highest, int maxTicks = 11);
// A date axis spanning the given number of days: steps of whole days (a week
// once the span is long enough), at most maxTicks ticks.
ChartScale DayScale(int spanDays, int maxTicks = 12);
