#include "alarms/timerpool.h"

#include <QTimer>

TimerPool::TimerPool(QObject *parent) : QObject(parent) {}

int TimerPool::add(int intervalMs)
{
    auto *trigger = new QTimer(this);
    trigger->setInterval(std::max(intervalMs, MinimumInterval));
    const int handle = int(m_triggers.size());
    connect(trigger, &QTimer::timeout, this, [this, handle] { emit fired(handle); });
    m_triggers.append(trigger);
    trigger->start();
    return handle;
}

void TimerPool::setEnabled(int handle, bool on)
{
    QTimer *trigger = m_triggers.value(handle);
    // An unknown handle gives null here; a running trigger is not started again, which would
    // restart its interval.
    if (!trigger || trigger->isActive() == on)
        return;
    if (on)
        trigger->start();
    else
        trigger->stop();
}

bool TimerPool::isEnabled(int handle) const
{
    const QTimer *trigger = m_triggers.value(handle);
    return trigger && trigger->isActive();
}

int TimerPool::interval(int handle) const
{
    const QTimer *trigger = m_triggers.value(handle);
    return trigger ? trigger->interval() : 0;
}

void TimerPool::disableAll()
{
    for (QTimer *trigger : std::as_const(m_triggers))
        trigger->stop();
}
