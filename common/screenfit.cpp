#include "screenfit.h"

#include <QApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>

#include <algorithm>
#include <limits>

QRect fitIntoArea(const QRect &frame, const QRect &area)
{
    QRect fitted(frame.topLeft(), frame.size().boundedTo(area.size()));
    fitted.moveLeft(std::clamp(fitted.left(), area.left(), area.right() + 1 - fitted.width()));
    fitted.moveTop(std::clamp(fitted.top(), area.top(), area.bottom() + 1 - fitted.height()));
    return fitted;
}

QRect availableAreaFor(const QRect &frame)
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    if (screens.isEmpty())
        return frame;
    QScreen *best = nullptr;
    qint64 bestOverlap = 0;
    int bestDistance = std::numeric_limits<int>::max();
    const QPoint centre = frame.center();
    for (QScreen *screen : screens) {
        const QRect area = screen->availableGeometry();
        const QRect overlap = area.intersected(frame);
        const qint64 covered = qint64(overlap.width()) * overlap.height();
        const int dx = std::max({area.left() - centre.x(), 0, centre.x() - area.right()});
        const int dy = std::max({area.top() - centre.y(), 0, centre.y() - area.bottom()});
        if (covered > bestOverlap || (bestOverlap == 0 && dx + dy < bestDistance)) {
            best = screen;
            bestOverlap = covered;
            bestDistance = dx + dy;
        }
    }
    return best->availableGeometry();
}

QRect fittedGeometry(const QRect &geometry, const QMargins &frame)
{
    const QRect outer = geometry.marginsAdded(frame);
    return fitIntoArea(outer, availableAreaFor(outer)).marginsRemoved(frame);
}

namespace {
QMargins knownFrame(const QWidget *window)
{
    if (!window->isVisible())
        return {};
    const QRect inner = window->geometry();
    const QRect outer = window->frameGeometry();
    return QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
                    outer.right() - inner.right(), outer.bottom() - inner.bottom());
}
} // namespace

QMargins frameMarginsOf(const QWidget *window)
{
    if (const QMargins own = knownFrame(window); !own.isNull())
        return own;
    // The window manager frames the windows and dialogs of one program alike.
    for (const QWidget *other : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = other->windowType();
        if (other != window && (type == Qt::Window || type == Qt::Dialog)) {
            if (const QMargins frame = knownFrame(other); !frame.isNull())
                return frame;
        }
    }
    const int border = window->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
    const int title = window->style()->pixelMetric(QStyle::PM_TitleBarHeight);
    return QMargins(border, title + border, border, border);
}

void fitOntoScreen(QWidget *window)
{
    const QMargins frame = frameMarginsOf(window);
    const QRect outer = window->isVisible() ? window->frameGeometry()
                                            : QRect(window->pos(), window->size().grownBy(frame));
    const QRect fitted = fitIntoArea(outer, availableAreaFor(outer));
    if (fitted == outer)
        return;
    window->resize(fitted.size().shrunkBy(frame));
    window->move(fitted.topLeft());
}
