/*
 * Relays a one-second QTimer as tick(), silent until start() is called.
 */
#include "ticker.h"

SecondTicker::SecondTicker(QObject *parent) : Ticker(parent)
{
    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, &Ticker::tick);
}
