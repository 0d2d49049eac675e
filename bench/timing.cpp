/*
 * Times repeated runs, one sample in milliseconds a round, and reduces them to the least and the
 * median.
 */
#include "timing.h"

#include <QElapsedTimer>

#include <algorithm>

Timing Timing::of(int rounds, const std::function<void()> &run,
                  const std::function<void()> &prepare)
{
    std::vector<double> samples;
    for (int i = 0; i < rounds; ++i) {
        prepare();
        QElapsedTimer timer;
        timer.start();
        run();
        samples.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    return fromSamples(std::move(samples));
}

Timing Timing::fromSamples(std::vector<double> samples)
{
    if (samples.empty())
        return {};
    std::sort(samples.begin(), samples.end());
    const size_t n = samples.size();
    // An even number of samples takes the mean of the middle two: 1, 2, 3, 10 give 2.5.
    const double median = n % 2 ? samples[n / 2] : (samples[n / 2 - 1] + samples[n / 2]) / 2;
    return {samples.front(), median};
}
