#include "focusringstyle.h"

#include "contrast.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QPlainTextEdit>
#include <QStyleOption>
#include <QTextEdit>
#include <QWidget>

namespace {

void drawRing(QPainter *painter, const QRect &rect, const QColor &fill)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(FocusRingStyle::ringColourOn(fill), 2));
    painter->drawRect(rect.adjusted(1, 1, -1, -1));
    painter->restore();
}

} // namespace

FocusRingStyle::FocusRingStyle() : QProxyStyle() {}

QColor FocusRingStyle::ringColourOn(const QColor &fill)
{
    const Rgb under{fill.red(), fill.green(), fill.blue()};
    return ContrastRatio(under, Black) >= ContrastRatio(under, White) ? QColor(Qt::black)
                                                                      : QColor(Qt::white);
}

void FocusRingStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option,
                                   QPainter *painter, const QWidget *widget) const
{
    if (element != PE_FrameFocusRect) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    const bool selected = option->state & State_Selected;
    drawRing(painter, option->rect,
             option->palette.color(selected ? QPalette::Highlight : QPalette::Base));
}

void FocusRingStyle::drawControl(ControlElement element, const QStyleOption *option,
                                 QPainter *painter, const QWidget *widget) const
{
    QProxyStyle::drawControl(element, option, painter, widget);
    // A focused text box shows more than its thin cursor, and a focused list or
    // table with no current cell has no cell to ring: their frames are ringed.
    if (element == CE_ShapedFrame && widget && widget->hasFocus()) {
        const auto *view = qobject_cast<const QAbstractItemView *>(widget);
        const bool textBox =
            qobject_cast<const QTextEdit *>(widget) || qobject_cast<const QPlainTextEdit *>(widget);
        if (textBox || (view && !view->currentIndex().isValid()))
            drawRing(painter, option->rect, option->palette.color(QPalette::Window));
    }
    // Buttons show their focus apart from the default button's frame.
    if (element == CE_PushButton && (option->state & State_HasFocus))
        drawRing(painter, option->rect, option->palette.color(QPalette::Button));
    // The tab bar marks no focus on its current tab.
    if (element == CE_TabBarTab && (option->state & State_Selected) && widget && widget->hasFocus())
        drawRing(painter, option->rect, option->palette.color(QPalette::Window));
}

void FocusRingStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                                        QPainter *painter, const QWidget *widget) const
{
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    // Some styles draw no focus on tool buttons or scroll bars at all.
    if ((control == CC_ToolButton || control == CC_ScrollBar) && (option->state & State_HasFocus))
        drawRing(painter, option->rect, option->palette.color(QPalette::Button));
}
