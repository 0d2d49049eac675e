#pragma once

#include <QString>

// The count itself: the start values kept for "Re-start" and the whole
// seconds still to count. It has no timer; whoever owns it calls tick() once
// a second, so the count can be driven without waiting for real time.
class Countdown
{
public:
    Countdown(int hours, int minutes, int seconds);

    int startHours() const { return m_hours; }
    int startMinutes() const { return m_minutes; }
    int startSeconds() const { return m_seconds; }
    int remaining() const { return m_remaining; }
    // The whole count in seconds.
    int length() const { return m_hours * 3600 + m_minutes * 60 + m_seconds; }

    void setTime(int hours, int minutes, int seconds);
    // Counts from the start values again.
    void restart();

    // While seconds remain: the text to show for the current second (one
    // second is then taken off) and true. At the end: false, text untouched.
    bool tick(bool showHours, QString *text);

    // Hours are counted whole: a count of more than a day shows them all.
    static QString remainingText(int seconds, bool showHours);

private:
    int m_hours;
    int m_minutes;
    int m_seconds;
    int m_remaining = 0;
};
