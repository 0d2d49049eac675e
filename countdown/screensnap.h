#pragma once

#include <QRect>

// A window's frame moved onto the edges of the work area that lie within
// `distance` pixels of its own edges; the size stays.
QRect snapToEdges(const QRect &frame, const QRect &area, int distance);
