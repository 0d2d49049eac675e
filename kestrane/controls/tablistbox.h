#pragma once

#include <QListWidget>
#include <QStyledItemDelegate>

// Paints list items with TAB characters lined up at multiples of a tab
// width given in dialog units (a quarter of the average character width).
// The tab width is the least distance: the stops widen so that every field
// before a tab ends a character's width before the next field starts.
class TabStopDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit TabStopDelegate(QObject *parent = nullptr);

    int tabWidth() const { return m_tabWidth; }
    void setTabWidth(int dialogUnits) { m_tabWidth = dialogUnits; }
    // The least row height (a taller font keeps its own); 0 keeps the style's.
    void setItemHeight(int pixels) { m_itemHeight = pixels; }
    // The widest field before a tab among the lines, in pixels.
    void setWidestLeadingField(int pixels) { m_widestLeading = pixels; }
    // The tab stop distance in pixels for a font's metrics.
    int tabPixels(const QFontMetrics &metrics) const;
    // Where each field of a line starts, from the line's left edge.
    QList<int> fieldStarts(const QFontMetrics &metrics, const QString &line) const;
    // The width a line needs, its margins included.
    int lineWidth(const QFontMetrics &metrics, const QString &line) const;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    int m_tabWidth = 8;
    int m_itemHeight = 0;
    int m_widestLeading = 0;
};

// A list box whose items line up at tab stops. Items are plain text.
class TabListBox : public QListWidget
{
    Q_OBJECT

public:
    explicit TabListBox(QWidget *parent = nullptr);

    int tabWidth() const { return m_delegate->tabWidth(); }
    void setTabWidth(int dialogUnits);
    void setItemHeight(int pixels);
    const TabStopDelegate &tabStops() const { return *m_delegate; }
    // The width the given lines need in this list's font, without clipping.
    int linesWidth(const QStringList &lines) const;

private:
    void measureLines();

    TabStopDelegate *m_delegate;
};
