#include "controls/analogclock.h"

#include "base/clock.h"
#include "desktop/appearance.h"

#include <QPainter>
#include <QTimer>

namespace {
const QColor ShadowGrey(128, 128, 128);
} // namespace

AnalogClock::AnalogClock(QWidget *parent)
    : QWidget(parent), m_faceColor(palette().color(QPalette::Button)), m_timer(new QTimer(this))
{
    resize(66, 66);
    connect(m_timer, &QTimer::timeout, this, &AnalogClock::tick);
    m_timer->start(m_timerInterval);
}

// Only marks the face as stale; paintEvent rebuilds it later, so several setters in a row cost one
// rebuild.
void AnalogClock::repaintAll()
{
    m_faceDirty = true;
    update();
}

// Only the hands change: the stored face stays.
void AnalogClock::redrawHands()
{
    update();
}

void AnalogClock::setHourArrowColor(const QColor &color)
{
    m_hourColor = color;
    repaintAll();
}

void AnalogClock::setMinArrowColor(const QColor &color)
{
    m_minColor = color;
    repaintAll();
}

void AnalogClock::setSecArrowColor(const QColor &color)
{
    m_secColor = color;
    repaintAll();
}

void AnalogClock::setClkFaceColor(const QColor &color)
{
    m_faceColor = color;
    repaintAll();
}

void AnalogClock::setDifHour(int hours)
{
    // The remainder keeps the sign: -13 becomes -1, one hour behind.
    m_difHour = hours % 12;
    redrawHands();
}

void AnalogClock::setDifMinute(int minutes)
{
    m_difMinute = minutes % 60;
    redrawHands();
}

void AnalogClock::setThickHour(int width)
{
    m_thickHour = width;
    repaintAll();
}

void AnalogClock::setThickMin(int width)
{
    m_thickMin = width;
    repaintAll();
}

void AnalogClock::setThickSec(int width)
{
    m_thickSec = width;
    repaintAll();
}

void AnalogClock::setTimerInterval(int milliseconds)
{
    m_timerInterval = milliseconds;
    m_timer->setInterval(milliseconds);
    repaintAll();
}

void AnalogClock::setShadow3d(bool on)
{
    m_shadow3d = on;
    repaintAll();
}

void AnalogClock::setSecArrow(bool on)
{
    m_secArrow = on;
    m_lastTick = QTime(0, 0);
    repaintAll();
}

void AnalogClock::showTime(const QTime &time)
{
    // Written directly: an offset of up to a day stays whole.
    const ClockOffset offset = ClockOffset::toShow(time, Now().time());
    m_difHour = offset.hours;
    m_difMinute = offset.minutes;
    repaintAll();
}

ClockShownTime AnalogClock::shownTime() const
{
    return ClockShownTime::of(m_difHour, m_difMinute, Now().time());
}

void AnalogClock::tick()
{
    const ClockShownTime now = shownTime();
    const ClockShownTime last = ClockShownTime::of(m_difHour, m_difMinute, m_lastTick);
    const bool minuteBegan = last.second > now.second;
    emit secondPassed();
    if (minuteBegan)
        emit minutePassed();
    if (last.minute > now.minute)
        emit hourPassed();
    m_lastTick = Now().time();
    if (m_secArrow || minuteBegan)
        redrawHands();
}

void AnalogClock::resizeEvent(QResizeEvent *event)
{
    m_faceDirty = true;
    QWidget::resizeEvent(event);
}

void AnalogClock::setupGeometry()
{
    m_face = QPixmap(size());
    m_geometry = ClockGeometry::forSize(width(), height());
}

// Rect in the platform's sense: right and bottom lie just outside the frame.
void AnalogClock::drawRaisedFrame(QPainter &painter, const QRect &rect) const
{
    // These are the last pixels inside the frame: left 10 and width 4 give right 13.
    const int left = rect.left();
    const int top = rect.top();
    const int right = rect.left() + rect.width() - 1;
    const int bottom = rect.top() + rect.height() - 1;
    painter.setPen(palette().color(QPalette::Light));
    painter.drawLine(left, bottom, left, top);
    painter.drawLine(left, top, right, top);
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawLine(right, top, right, bottom);
    painter.drawLine(right, bottom, left, bottom);
}

void AnalogClock::drawFace()
{
    m_face.fill(m_faceColor);
    QPainter painter(&m_face);
    const int distance = m_geometry.radius + m_geometry.mark / 2;
    for (int i = 0; i < 60; i += 5) {
        const QPoint p = m_geometry.pointAt(ClockAngle(i), distance);
        const int half = i % 15 == 0 ? m_geometry.mark / 2 : 2;
        // The square from P - half to P + half, shrunk by one on every side.
        drawRaisedFrame(painter,
                        QRect(p.x() - half + 1, p.y() - half + 1, 2 * half - 2, 2 * half - 2));
    }
}

void AnalogClock::drawHand(QPainter &painter, const QColor &color, int width, double angle,
                           double factor) const
{
    // A hand keeps its colour where it shows on the face, light or dark.
    painter.setPen(
        QPen(WithContrast(color, m_faceColor, MarkContrast), width, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPoint(m_geometry.cx, m_geometry.cy), m_geometry.handEnd(angle, factor));
}

void AnalogClock::drawHands(QPainter &painter) const
{
    const ClockShownTime shown = shownTime();
    const double aH = HourHandAngle(shown.hour, shown.minute);
    const double aM = ClockAngle(shown.minute);
    const double aS = ClockAngle(shown.second);
    if (m_shadow3d) {
        const ClockShadow minute = ClockShadow::of(aM, 15, 0.1425, 0.95);
        const ClockShadow hour = ClockShadow::of(aH, 15, 0.09, 0.6);
        drawHand(painter, ShadowGrey, m_thickMin, minute.angle, minute.factor);
        drawHand(painter, ShadowGrey, m_thickHour, hour.angle, hour.factor);
        if (m_secArrow) {
            const ClockShadow second = ClockShadow::of(aS, 12, 0.15, 1.0);
            drawHand(painter, ShadowGrey, m_thickSec, second.angle, second.factor);
        }
    }
    drawHand(painter, m_minColor, m_thickMin, aM, 0.95);
    drawHand(painter, m_hourColor, m_thickHour, aH, 0.6);
    if (m_secArrow)
        drawHand(painter, m_secColor, m_thickSec, aS, 1.0);
    drawRaisedFrame(painter, QRect(m_geometry.cx - 1, m_geometry.cy - 1, 2, 2));
}

void AnalogClock::paintEvent(QPaintEvent *)
{
    if (m_faceDirty || m_face.size() != size()) {
        setupGeometry();
        drawFace();
        m_lastTick = QTime(0, 0);
        m_faceDirty = false;
    }
    // Drawn off screen, then shown in one piece.
    QPixmap picture = m_face;
    {
        QPainter painter(&picture);
        drawHands(painter);
    }
    QPainter(this).drawPixmap(0, 0, picture);
}
