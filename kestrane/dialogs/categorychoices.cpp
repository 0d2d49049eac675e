/*
 * Keeps the edited category list apart from any window, so the editor can show it and act on the
 * answers. The names stay sorted after each change, which add() relies on to find the place for a
 * new one. The store is read to see which names are in use and is not changed. Deleted names
 * gather in a second list until clearDeleted() empties it.
 */
#include "dialogs/categorychoices.h"

#include "base/utility.h"
#include "dialogs/categories.h"
#include "store/taskstore.h"
#include "store/textgrid.h"

#include <algorithm>

void CategoryChoices::setNames(const QStringList &names)
{
    m_names = names;
    SortCategories(m_names);
}

int CategoryChoices::add(const QString &name)
{
    if (name.isEmpty() || IndexOfCategory(m_names, name) >= 0)
        return -1;
    return InsertCategorySorted(m_names, name);
}

QString CategoryChoices::deleteNames(const QList<int> &indexes)
{
    // Sorting and removing repeats turns 3, 1, 3 into 1, 3, so no name is recorded as deleted
    // twice. Each index must lie within the current list.
    QList<int> rows = indexes;
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    const QSet<QString> used = CategoryKeysInUse(m_gridStore);
    QStringList inUse;
    QStringList deletable;
    for (const int row : rows) {
        const QString &name = m_names.at(row);
        (used.contains(CategoryKey(name)) ? inUse : deletable).append(name);
    }
    // Refuses before anything is changed, so one name in use keeps the whole selection in the
    // list.
    if (!inUse.isEmpty())
        return refusalText(inUse, deletable);
    // Marks first and copies afterwards, so the indexes stay valid throughout: with A, B, C, D and
    // rows 1 and 3, the kept names are A and C.
    QList<bool> gone(m_names.size(), false);
    for (auto row = rows.crbegin(); row != rows.crend(); ++row) {
        m_deleted.append(m_names.at(*row));
        gone[*row] = true;
    }
    QStringList kept;
    kept.reserve(m_names.size() - rows.size());
    for (qsizetype i = 0; i < m_names.size(); ++i) {
        if (!gone.at(i))
            kept.append(m_names.at(i));
    }
    m_names = std::move(kept);
    // Earlier deletions may already be in the list, so the whole of it is sorted again.
    SortCategories(m_deleted);
    return {};
}

QString CategoryChoices::rebuild()
{
    QSet<QString> listed;
    for (const QString &name : m_names)
        listed.insert(CategoryKey(name));
    QStringList added;
    for (int row = 1; row < m_gridStore.rowCountTotal(); ++row) {
        const QString category = m_gridStore.cell(StoreColumn::Category, row);
        if (IsBlank(category))
            continue;
        const QString key = CategoryKey(category);
        if (listed.contains(key))
            continue;
        // Marks the key at once, so further tasks with the same category add nothing; the spelling
        // of the first such row is the one listed.
        listed.insert(key);
        added.append(category);
    }
    if (added.isEmpty())
        return QStringLiteral("No existing categories were added.");
    m_names.append(added);
    SortCategories(m_names);
    return QStringLiteral("The following categories were added: \" ") +
           added.join(QStringLiteral(", ")) + QStringLiteral("\".");
}

// Builds the wording from the counts: one name in use gives "category:" with "is", two give
// "categories:" with "are". The second paragraph appears when some of the selected names are free.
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
