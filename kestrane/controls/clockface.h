#pragma once

#include <QPoint>
#include <QTime>

// Where the analogue clock draws: its centre, the size of its hour marks and
// the radius of its hands, all from the control's size.
struct ClockGeometry
{
    int cx = 0;
    int cy = 0;
    int mark = 6;
    int radius = 0;

    static ClockGeometry forSize(int width, int height);
    // The point at Distance from the centre in the direction Angle (radians,
    // clockwise from twelve o'clock); a hand ends at Factor times the radius.
    QPoint pointAt(double angle, double distance) const;
    QPoint handEnd(double angle, double factor) const { return pointAt(angle, radius * factor); }
};

// The time of day a clock shows for the real time Time when it runs Hours and
// Minutes ahead (negative: behind); wraps into one day.
struct ClockShownTime
{
    int hour = 0;
    int minute = 0;
    int second = 0;

    static ClockShownTime of(int difHour, int difMinute, const QTime &time);
};

// The offset that makes a clock show Shown when the time of day is Now
// (seconds ignored): hours and minutes, both truncated toward zero.
struct ClockOffset
{
    int hours = 0;
    int minutes = 0;

    static ClockOffset toShow(const QTime &shown, const QTime &now);
};

// The angle of a minute or second value and of the hour hand.
double ClockAngle(int value);
double HourHandAngle(int hour, int minute);

// A hand's grey shadow: it leans by up to Lean degrees and changes length with
// the hand's direction.
struct ClockShadow
{
    double angle = 0;
    double factor = 0;

    static ClockShadow of(double handAngle, double leanDegrees, double swing, double base);
};
