#include "calendar/chartscales.h"

#include <algorithm>

namespace {

int roundedUp(int value, int step)
{
    return (value + step - 1) / step * step;
}

} // namespace

ChartScale CountScale(int highest, int maxTicks)
{
    const int top = std::max(1, highest);
    int step = 1;
    for (int power = 1;; power *= 10) {
        for (int factor : {1, 2, 5}) {
            step = factor * power;
            if (roundedUp(top, step) / step + 1 <= maxTicks)
                return {roundedUp(top, step), step};
        }
    }
}

ChartScale DayScale(int spanDays, int maxTicks)
{
    const int span = std::max(1, spanDays);
    int step = 1;
    if (span / step + 1 > maxTicks) {
        step = 7;
        while (roundedUp(span, step) / step + 1 > maxTicks)
            step += 7;
    }
    return {roundedUp(span, step), step};
}
