#pragma once

#include <QProxyStyle>

// The platform's style with a focus ring that always shows: black or white,
// whichever stands out more from the fill under it, two pixels wide.
class FocusRingStyle : public QProxyStyle
{
    Q_OBJECT

public:
    FocusRingStyle();

    // Black or white, whichever contrasts more with the fill.
    static QColor ringColourOn(const QColor &fill);

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                            QPainter *painter, const QWidget *widget = nullptr) const override;
};
