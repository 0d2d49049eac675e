#include "countdown.h"

Countdown::Countdown(int hours, int minutes, int seconds)
    : m_hours(hours), m_minutes(minutes), m_seconds(seconds)
{
    restart();
}

void Countdown::setTime(int hours, int minutes, int seconds)
{
    m_remaining = hours * 3600 + minutes * 60 + seconds;
}

void Countdown::restart()
{
    setTime(m_hours, m_minutes, m_seconds);
}

bool Countdown::tick(bool showHours, QString *text)
{
    if (m_remaining <= 0)
        return false;
    *text = remainingText(m_remaining, showHours);
    // Taken off after the text is made: a count of 3 shows 3, 2 and 1, and the fourth call returns
    // false.
    --m_remaining;
    return true;
}

QString Countdown::remainingText(int seconds, bool showHours)
{
    const auto twoDigits = [](int value) { return QString::asprintf("%.2d", value); };
    // 5400 seconds read 30:00 here; with the hours added below they read 01:30:00.
    const QString minutesAndSeconds =
        twoDigits(seconds / 60 % 60) + QLatin1Char(':') + twoDigits(seconds % 60);
    if (!showHours)
        return minutesAndSeconds;
    return twoDigits(seconds / 3600) + QLatin1Char(':') + minutesAndSeconds;
}
