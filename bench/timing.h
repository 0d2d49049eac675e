#pragma once

#include <functional>
#include <vector>

// Several rounds of one measurement, in milliseconds.
struct Timing
{
    double min = 0;
    double median = 0;

    // Runs Prepare (not timed) and then Run (timed), Rounds times.
    static Timing of(
        int rounds, const std::function<void()> &run, const std::function<void()> &prepare = [] {});
    static Timing fromSamples(std::vector<double> samples);
};
