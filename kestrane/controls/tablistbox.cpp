/*
 * Draws list lines whose tab-separated fields line up in columns. When rows change, TabListBox
 * finds the widest field followed by a tab and passes it to its delegate, which derives one tab
 * stop for the whole list. Painting and measuring both place fields through fieldStarts, so they
 * agree.
 */
#include "controls/tablistbox.h"

#include <QApplication>
#include <QPainter>
#include <QScrollBar>

namespace {
// Space left and right of a line's text.
const int Margin = 2;

// The widest field that a tab follows, in pixels.
int widestLeadingField(const QFontMetrics &metrics, const QStringList &lines)
{
    int widest = 0;
    for (const QString &line : lines) {
        const QStringList fields = line.split(QLatin1Char('\t'));
        // The last field is left out because it pushes nothing to the right; a line without a tab
        // adds nothing.
        for (qsizetype i = 0; i + 1 < fields.size(); ++i)
            widest = qMax(widest, metrics.horizontalAdvance(fields.at(i)));
    }
    return widest;
}
} // namespace

TabStopDelegate::TabStopDelegate(QObject *parent) : QStyledItemDelegate(parent) {}

int TabStopDelegate::tabPixels(const QFontMetrics &metrics) const
{
    // The tab width is in quarters of an average character: 32 units at 6 pixels give 48. The
    // minimum of 1 keeps the divisions by the stop from dividing by zero.
    const int given = qMax(1, m_tabWidth * metrics.averageCharWidth() / 4);
    const int needed = m_widestLeading + metrics.averageCharWidth();
    // Rounds up to a whole multiple of the given stop. With 48 given and 106 needed, (106 + 47) /
    // 48 is 3, so the stop becomes 144.
    return needed <= given ? given : (needed + given - 1) / given * given;
}

QList<int> TabStopDelegate::fieldStarts(const QFontMetrics &metrics, const QString &line) const
{
    const int stop = tabPixels(metrics);
    QList<int> starts;
    int x = 0;
    for (const QString &field : line.split(QLatin1Char('\t'))) {
        // Goes to the next stop strictly to the right: with stops of 48, both 48 and 50 lead to
        // 96. The first field stays at 0.
        if (!starts.isEmpty())
            x = (x / stop + 1) * stop;
        starts << x;
        x += metrics.horizontalAdvance(field);
    }
    return starts;
}

int TabStopDelegate::lineWidth(const QFontMetrics &metrics, const QString &line) const
{
    const QList<int> starts = fieldStarts(metrics, line);
    // Splitting yields at least one field even for an empty line, so last() has an element.
    return 2 * Margin + starts.last() +
           metrics.horizontalAdvance(line.section(QLatin1Char('\t'), -1));
}

void TabStopDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                            const QModelIndex &index) const
{
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    const QString text = item.text;
    // With the text removed, the style draws only background, selection and icon; the fields are
    // painted over that afterwards.
    item.text.clear();
    const QWidget *widget = item.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);

    // The painter is shared with other rows, so font and pen must be restored.
    painter->save();
    painter->setFont(item.font);
    const bool selected = item.state & QStyle::State_Selected;
    painter->setPen(item.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    const QRect area = item.rect.adjusted(Margin, 0, -Margin, 0);
    const QList<int> starts = fieldStarts(item.fontMetrics, text);
    const QStringList pieces = text.split(QLatin1Char('\t'));
    for (int i = 0; i < pieces.size(); ++i) {
        const int x = area.left() + starts.at(i);
        const QRect piece(x, area.top(), qMax(0, area.right() - x + 1), area.height());
        // QRect's right() is the last pixel inside, hence the + 1. A field that starts beyond the
        // edge gets width 0.
        painter->drawText(piece, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                          pieces.at(i));
    }
    painter->restore();
}

QSize TabStopDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    // Replaces the default width, which knows nothing of the tab stops.
    size.setWidth(lineWidth(option.fontMetrics, index.data().toString()));
    // A set height never falls below the font's; 0 keeps the default height.
    if (m_itemHeight > 0)
        size.setHeight(qMax(m_itemHeight, option.fontMetrics.height()));
    return size;
}

TabListBox::TabListBox(QWidget *parent) : QListWidget(parent), m_delegate(new TabStopDelegate(this))
{
    setItemDelegate(m_delegate);
    setUniformItemSizes(true);
    connect(model(), &QAbstractItemModel::rowsInserted, this, &TabListBox::measureLines);
    connect(model(), &QAbstractItemModel::rowsRemoved, this, &TabListBox::measureLines);
    connect(model(), &QAbstractItemModel::dataChanged, this, &TabListBox::measureLines);
}

void TabListBox::setTabWidth(int dialogUnits)
{
    m_delegate->setTabWidth(dialogUnits);
    viewport()->update();
}

void TabListBox::setItemHeight(int pixels)
{
    m_delegate->setItemHeight(pixels);
    // Row heights change the layout, so a repaint alone would not be enough.
    doItemsLayout();
}

int TabListBox::linesWidth(const QStringList &lines) const
{
    // A separate delegate measures the given lines, leaving the list's own tab stop untouched.
    TabStopDelegate measure;
    measure.setTabWidth(tabWidth());
    measure.setWidestLeadingField(widestLeadingField(fontMetrics(), lines));
    int widest = 0;
    for (const QString &line : lines)
        widest = qMax(widest, measure.lineWidth(fontMetrics(), line));
    // Room for the vertical scroll bar is included whether or not it is showing.
    return widest + 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
}

void TabListBox::measureLines()
{
    QStringList lines;
    for (int row = 0; row < count(); ++row)
        lines << item(row)->text();
    // Measures all rows again, so the stop also shrinks once the widest line is gone.
    m_delegate->setWidestLeadingField(widestLeadingField(fontMetrics(), lines));
    viewport()->update();
}
