#pragma once

#include <QListWidget>
#include <QStyledItemDelegate>

// Paints list items with TAB characters lined up at multiples of a tab
// width given in dialog units (a quarter of the average character width).
class TabStopDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit TabStopDelegate(QObject *parent = nullptr);

    int tabWidth() const { return m_tabWidth; }
    void setTabWidth(int dialogUnits) { m_tabWidth = dialogUnits; }
    // 0 keeps the style's own row height.
    void setItemHeight(int pixels) { m_itemHeight = pixels; }
    // The tab stop distance in pixels for a font's metrics.
    int tabPixels(const QFontMetrics &metrics) const;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    int m_tabWidth = 8;
    int m_itemHeight = 0;
};

// A list box whose items line up at tab stops. Items are plain text.
class TTabListBox : public QListWidget
{
    Q_OBJECT

public:
    explicit TTabListBox(QWidget *parent = nullptr);

    int tabWidth() const { return m_delegate->tabWidth(); }
    void setTabWidth(int dialogUnits);
    void setItemHeight(int pixels);

private:
    TabStopDelegate *m_delegate;
};
