/*
 * Blinks by having a 500 ms timer flip m_lit, while paintEvent() leaves the text out when it is
 * false.
 */
#include "blinklabel.h"

BlinkLabel::BlinkLabel(QWidget *parent) : QLabel(parent)
{
    m_timer.setInterval(500);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        m_lit = !m_lit;
        update();
    });
}

void BlinkLabel::setBlinking(bool on)
{
    // Lit first, so stopping does not leave the text hidden.
    m_lit = true;
    if (on)
        m_timer.start();
    else
        m_timer.stop();
    update();
}

void BlinkLabel::paintEvent(QPaintEvent *event)
{
    if (m_lit)
        QLabel::paintEvent(event);
}
