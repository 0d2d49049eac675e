#include "controls/tablistbox.h"

#include <QApplication>
#include <QPainter>

TabStopDelegate::TabStopDelegate(QObject *parent) : QStyledItemDelegate(parent) {}

int TabStopDelegate::tabPixels(const QFontMetrics &metrics) const
{
    return qMax(1, m_tabWidth * metrics.averageCharWidth() / 4);
}

void TabStopDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                            const QModelIndex &index) const
{
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    const QString text = item.text;
    item.text.clear();
    const QWidget *widget = item.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);

    painter->save();
    painter->setFont(item.font);
    const bool selected = item.state & QStyle::State_Selected;
    painter->setPen(item.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    const QRect area = item.rect.adjusted(2, 0, -2, 0);
    const int stop = tabPixels(item.fontMetrics);
    int x = area.left();
    const QStringList pieces = text.split(QLatin1Char('\t'));
    for (int i = 0; i < pieces.size(); ++i) {
        if (i > 0)
            x = area.left() + ((x - area.left()) / stop + 1) * stop;
        const QRect piece(x, area.top(), qMax(0, area.right() - x + 1), area.height());
        painter->drawText(piece, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                          pieces.at(i));
        x += item.fontMetrics.horizontalAdvance(pieces.at(i));
    }
    painter->restore();
}

QSize TabStopDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    if (m_itemHeight > 0)
        size.setHeight(m_itemHeight);
    return size;
}

TTabListBox::TTabListBox(QWidget *parent)
    : QListWidget(parent), m_delegate(new TabStopDelegate(this))
{
    setItemDelegate(m_delegate);
    setUniformItemSizes(true);
}

void TTabListBox::setTabWidth(int dialogUnits)
{
    m_delegate->setTabWidth(dialogUnits);
    viewport()->update();
}

void TTabListBox::setItemHeight(int pixels)
{
    m_delegate->setItemHeight(pixels);
    doItemsLayout();
}
