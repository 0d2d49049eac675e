#include "app/taskrowdelegate.h"

// The option is kept by reference: later painting sees its current value, and the bool must
// outlive the delegate.
TaskRowDelegate::TaskRowDelegate(int doneColumn, const bool &strikeOut, QObject *parent)
    : QStyledItemDelegate(parent), m_doneColumn(doneColumn), m_strikeOut(strikeOut)
{
}

namespace {

// More than a cell ever shows; laying out a longer text at every paint
// would hold up the window.
const int MostCharactersShown = 4096;

} // namespace

void TaskRowDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    if (option->text.size() > MostCharactersShown)
        option->text.truncate(MostCharactersShown);
    if (!m_strikeOut)
        return;
    const QString done = index.siblingAtColumn(m_doneColumn).data().toString();
    option->font.setStrikeOut(done.contains(QLatin1String("Yes")));
}
