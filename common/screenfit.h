#pragma once

#include <QMargins>
#include <QRect>

class QWidget;

// A window's outer rectangle (its frame) moved, and shrunk where it is
// larger, so that it lies wholly inside the area.
QRect fitIntoArea(const QRect &frame, const QRect &area);

// The available area of the screen that holds most of the rectangle, or of
// the screen nearest to it when it lies on none.
QRect availableAreaFor(const QRect &frame);

// A window's inner geometry, as setGeometry() places it, fitted with the
// frame around it to the available area of the screen it lands on.
QRect fittedGeometry(const QRect &geometry, const QMargins &frame);

// The frame the window system puts around a window: its own once shown, else
// that of another shown window, else the style's title bar and borders.
QMargins frameMarginsOf(const QWidget *window);

// Fits a window placed with move() and resize() onto its screen: its
// position is that of its frame, as move() places it.
void fitOntoScreen(QWidget *window);
