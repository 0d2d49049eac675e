#include "dialogs/categorychoices.h"

#include "app/utility.h"
#include "dialogs/categories.h"
#include "store/taskstore.h"
#include "store/textgrid.h"

#include <algorithm>

void CategoryChoices::setNames(const QStringList &names)
{
    m_names.clear();
    for (const QString &name : names)
        InsertCategorySorted(m_names, name);
}

int CategoryChoices::add(const QString &name)
{
    if (name.isEmpty() || IndexOfCategory(m_names, name) >= 0)
        return -1;
    return InsertCategorySorted(m_names, name);
}

QString CategoryChoices::deleteNames(const QList<int> &indexes)
{
    QList<int> rows = indexes;
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    QStringList inUse;
    QStringList deletable;
    for (const int row : rows) {
        const QString &name = m_names.at(row);
        (IsCategoryInUse(m_gridStore, name) ? inUse : deletable).append(name);
    }
    if (!inUse.isEmpty())
        return refusalText(inUse, deletable);
    for (auto row = rows.crbegin(); row != rows.crend(); ++row)
        InsertCategorySorted(m_deleted, m_names.takeAt(*row));
    return {};
}

QString CategoryChoices::rebuild()
{
    QStringList added;
    for (int row = 1; row < m_gridStore.rowCountTotal(); ++row) {
        const QString category = m_gridStore.cell(StoreColumn::Category, row);
        if (IsBlank(category) || IndexOfCategory(m_names, category) >= 0)
            continue;
        InsertCategorySorted(m_names, category);
        added.append(category);
    }
    if (added.isEmpty())
        return QStringLiteral("No existing categories were added.");
    return QStringLiteral("The following categories were added: \" ") +
           added.join(QStringLiteral(", ")) + QStringLiteral("\".");
}

QString CategoryChoices::refusalText(const QStringList &inUse, const QStringList &deletable)
{
    const bool severalInUse = inUse.size() > 1;
    QString text = QStringLiteral("The following categor") +
                   (severalInUse ? QStringLiteral("ies:") : QStringLiteral("y:")) +
                   QStringLiteral(" \"") + inUse.join(QStringLiteral(", ")) +
                   QStringLiteral("\" ") +
                   (severalInUse ? QStringLiteral("are") : QStringLiteral("is")) +
                   QStringLiteral(" in use and cannot be deleted. ");
    if (!deletable.isEmpty()) {
        text += QStringLiteral("\n\nThe following categor") +
                (deletable.size() > 1 ? QStringLiteral("ies") : QStringLiteral("y")) +
                QStringLiteral(" may be deleted: \"") + deletable.join(QStringLiteral(", ")) +
                QStringLiteral("\". Try reselecting.");
    }
    return text;
}
