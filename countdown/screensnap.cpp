#include "screensnap.h"

#include <cstdlib>

namespace {
// The shift that brings one of two edges onto its area edge, 0 when neither
// lies within the distance; the nearer edge wins.
int snapShift(int low, int high, int areaLow, int areaHigh, int distance)
{
    const int toLow = areaLow - low;
    const int toHigh = areaHigh - high;
    const bool lowNear = std::abs(toLow) <= distance;
    const bool highNear = std::abs(toHigh) <= distance;
    if (lowNear && (!highNear || std::abs(toLow) <= std::abs(toHigh)))
        return toLow;
    return highNear ? toHigh : 0;
}
} // namespace

QRect snapToEdges(const QRect &frame, const QRect &area, int distance)
{
    const int dx = snapShift(frame.left(), frame.right(), area.left(), area.right(), distance);
    const int dy = snapShift(frame.top(), frame.bottom(), area.top(), area.bottom(), distance);
    return frame.translated(dx, dy);
}
