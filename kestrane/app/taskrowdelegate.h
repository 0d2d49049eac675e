#pragma once

#include <QStyledItemDelegate>

// Draws done tasks struck out while the option asks for it.
class TaskRowDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    TaskRowDelegate(int doneColumn, const bool &strikeOut, QObject *parent = nullptr);

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
    int m_doneColumn;
    const bool &m_strikeOut;
};
