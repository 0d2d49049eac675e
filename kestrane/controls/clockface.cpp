/*
 * Turns sizes, times and offsets into the centre, angles and hand lengths of an analogue clock, as
 * plain calculations without stored state.
 */
#include "controls/clockface.h"

#include <QtMath>

#include <cmath>

#include <algorithm>

namespace {
// The degree factor of the shadows' formulas.
constexpr double DegreesPerRadian = 57.3;
} // namespace

ClockGeometry ClockGeometry::forSize(int width, int height)
{
    ClockGeometry geometry;
    geometry.cx = width / 2;
    geometry.cy = height / 2;
    const int r = std::min(geometry.cx, geometry.cy);
    // A mark is at least 6 wide: at 66 by 66, r is 33, 33 / 8 gives 4, so 6 is used and the radius
    // is 25.
    geometry.mark = std::max(r / 8, 6);
    geometry.radius = r - (geometry.mark + 2);
    return geometry;
}

QPoint ClockGeometry::pointAt(double angle, double distance) const
{
    return QPoint(cx + qRound(std::sin(angle) * distance),
                  cy + qRound(-distance * std::cos(angle)));
}

ClockShownTime ClockShownTime::of(int difHour, int difMinute, const QTime &time)
{
    int total = difHour * 60 + difMinute + time.hour() * 60 + time.minute();
    // Two hours behind at 01:30 gives -30, which becomes 1410, or 23:30.
    if (total < 0)
        total += 24 * 60;
    return ClockShownTime{total / 60, total % 60, time.second()};
}

ClockOffset ClockOffset::toShow(const QTime &shown, const QTime &now)
{
    const int d = (shown.hour() * 60 + shown.minute()) - (now.hour() * 60 + now.minute());
    return ClockOffset{d / 60, d % 60};
}

double ClockAngle(int value)
{
    return value * 2 * M_PI / 60;
}

double HourHandAngle(int hour, int minute)
{
    return ClockAngle(minute) / 12 + (hour % 12) * 2 * M_PI / 12;
}

ClockShadow ClockShadow::of(double handAngle, double leanDegrees, double swing, double base)
{
    // A hand at twelve gets a minute shadow about 13 degrees clockwise, with a factor near 0.91
    // instead of 0.95.
    const double angle =
        handAngle + std::sin(handAngle - 300 / DegreesPerRadian) * (leanDegrees / DegreesPerRadian);
    return ClockShadow{angle, std::sin(angle - 30 / DegreesPerRadian) * swing + base};
}
