#pragma once

#include <QStyledItemDelegate>

// Draws done tasks struck out while the option asks for it, and no more of a
// long note than a cell can show.
class TaskRowDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    TaskRowDelegate(int doneColumn, const bool &strikeOut, QObject *parent = nullptr);

    // What a cell is drawn with; public so that tests can look at it.
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
    int m_doneColumn;
    const bool &m_strikeOut;
};
