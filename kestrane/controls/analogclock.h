#pragma once

#include "controls/clockface.h"

#include <QColor>
#include <QPixmap>
#include <QTime>
#include <QWidget>

class QPainter;
class QTimer;

// An analogue clock: a round face with twelve marks, hour, minute and an
// optional second hand with optional grey shadows. It runs from its own timer
// and can show another time of day through a fixed offset (difHour, difMinute).
class AnalogClock : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QColor HourArrowColor READ hourArrowColor WRITE setHourArrowColor)
    Q_PROPERTY(QColor MinArrowColor READ minArrowColor WRITE setMinArrowColor)
    Q_PROPERTY(QColor SecArrowColor READ secArrowColor WRITE setSecArrowColor)
    Q_PROPERTY(QColor ClkFaceColor READ clkFaceColor WRITE setClkFaceColor)
    Q_PROPERTY(int DifHour READ difHour WRITE setDifHour)
    Q_PROPERTY(int DifMinute READ difMinute WRITE setDifMinute)
    Q_PROPERTY(int ThickHour READ thickHour WRITE setThickHour)
    Q_PROPERTY(int ThickMin READ thickMin WRITE setThickMin)
    Q_PROPERTY(int ThickSec READ thickSec WRITE setThickSec)
    Q_PROPERTY(int TimerInterval READ timerInterval WRITE setTimerInterval)
    Q_PROPERTY(bool Shadow3d READ shadow3d WRITE setShadow3d)
    Q_PROPERTY(bool SecArrow READ secArrow WRITE setSecArrow)

public:
    explicit AnalogClock(QWidget *parent = nullptr);

    QColor hourArrowColor() const { return m_hourColor; }
    QColor minArrowColor() const { return m_minColor; }
    QColor secArrowColor() const { return m_secColor; }
    QColor clkFaceColor() const { return m_faceColor; }
    int difHour() const { return m_difHour; }
    int difMinute() const { return m_difMinute; }
    int thickHour() const { return m_thickHour; }
    int thickMin() const { return m_thickMin; }
    int thickSec() const { return m_thickSec; }
    int timerInterval() const { return m_timerInterval; }
    bool shadow3d() const { return m_shadow3d; }
    bool secArrow() const { return m_secArrow; }

    void setHourArrowColor(const QColor &color);
    void setMinArrowColor(const QColor &color);
    void setSecArrowColor(const QColor &color);
    void setClkFaceColor(const QColor &color);
    // Kept as the value mod 12 (sign of the value); the hands move at once.
    void setDifHour(int hours);
    // Kept as the value mod 60 (sign of the value); the hands move at once.
    void setDifMinute(int minutes);
    void setThickHour(int width);
    void setThickMin(int width);
    void setThickSec(int width);
    void setTimerInterval(int milliseconds);
    void setShadow3d(bool on);
    void setSecArrow(bool on);

    // Shows the time of day of Time from now on (seconds ignored); the clock
    // runs on from there.
    void showTime(const QTime &time);
    // The time of day the clock shows now.
    ClockShownTime shownTime() const;
    ClockGeometry geometryOfFace() const { return m_geometry; }

    QSize sizeHint() const override { return QSize(66, 66); }

signals:
    void secondPassed();
    void minutePassed();
    void hourPassed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void repaintAll();
    void redrawHands();
    void tick();
    void setupGeometry();
    void drawFace();
    void drawHands(QPainter &painter) const;
    void drawHand(QPainter &painter, const QColor &color, int width, double angle,
                  double factor) const;
    void drawRaisedFrame(QPainter &painter, const QRect &rect) const;

    QColor m_hourColor = Qt::black;
    QColor m_minColor = Qt::black;
    QColor m_secColor = Qt::black;
    QColor m_faceColor;
    int m_difHour = 0;
    int m_difMinute = 0;
    int m_thickHour = 4;
    int m_thickMin = 2;
    int m_thickSec = 1;
    int m_timerInterval = 60000;
    bool m_shadow3d = true;
    bool m_secArrow = true;

    QTimer *m_timer;
    QPixmap m_face;
    ClockGeometry m_geometry;
    bool m_faceDirty = true;
    QTime m_lastTick = QTime(0, 0);
};
