#pragma once

#include <QDateTime>

// The program's source of the current date and time; tests install a fixed one.
class Clock
{
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;

    static const Clock &current();
    // Installs a clock (not owned); nullptr restores the system clock.
    static void install(const Clock *clock);
};

// The current date and time of the installed clock.
QDateTime Now();
QDate Today();

// A clock that stands still until it is set or advanced.
class FixedClock : public Clock
{
public:
    explicit FixedClock(const QDateTime &at) : m_at(at) {}
    QDateTime now() const override { return m_at; }
    void set(const QDateTime &at) { m_at = at; }
    void advanceSeconds(qint64 seconds) { m_at = m_at.addSecs(seconds); }

private:
    QDateTime m_at;
};
