#include "calendar/chartview.h"

#include <QChart>
#include <QPainter>
#include <QStyleOptionFocusRect>

ChartView::ChartView(const QString &name, QWidget *parent) : QChartView(new QChart, parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(name);
}

void ChartView::paintEvent(QPaintEvent *event)
{
    QChartView::paintEvent(event);
    if (!hasFocus())
        return;
    // Drawn on the viewport, so the animation's turning leaves the ring still.
    QPainter painter(viewport());
    QStyleOptionFocusRect ring;
    ring.initFrom(viewport());
    ring.rect = viewport()->rect();
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &ring, &painter, this);
}

void ChartView::focusInEvent(QFocusEvent *event)
{
    QChartView::focusInEvent(event);
    viewport()->update();
}

void ChartView::focusOutEvent(QFocusEvent *event)
{
    QChartView::focusOutEvent(event);
    viewport()->update();
}
