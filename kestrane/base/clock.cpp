/*
 * Holds one program-wide pointer to the clock in use, at first the system clock, through which Now
 * and Today read the time. An installed clock must outlive its use here.
 */
#include "base/clock.h"

namespace {

class SystemClock : public Clock
{
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

const SystemClock systemClock;
const Clock *installed = &systemClock;

} // namespace

const Clock &Clock::current()
{
    return *installed;
}

void Clock::install(const Clock *clock)
{
    installed = clock ? clock : &systemClock;
}

QDateTime Now()
{
    return Clock::current().now();
}

QDate Today()
{
    return Now().date();
}
