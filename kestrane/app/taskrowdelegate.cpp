/*
 * Looks up the done cell in the row being painted, so the strike-out does not depend on which
 * column is drawn.
 */
#include "app/taskrowdelegate.h"

// The option is kept by reference: later painting sees its current value, and the bool must
// outlive the delegate.
TaskRowDelegate::TaskRowDelegate(int doneColumn, const bool &strikeOut, QObject *parent)
    : QStyledItemDelegate(parent), m_doneColumn(doneColumn), m_strikeOut(strikeOut)
{
}

void TaskRowDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    if (!m_strikeOut)
        return;
    const QString done = index.siblingAtColumn(m_doneColumn).data().toString();
    option->font.setStrikeOut(done.contains(QLatin1String("Yes")));
}
