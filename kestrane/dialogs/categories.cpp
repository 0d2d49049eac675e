#include "dialogs/categories.h"

#include "base/messages.h"
#include "base/programfolder.h"
#include "store/gridtextfile.h"
#include "store/taskstore.h"
#include "store/textgrid.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <utility>
#include <vector>

// Case folding makes "Work" and "WORK" the same key, "work". Spaces are kept, so "Work " is a
// different category.
QString CategoryKey(const QString &name)
{
    return name.toCaseFolded();
}

bool SameCategory(const QString &a, const QString &b)
{
    return CategoryKey(a) == CategoryKey(b);
}

int IndexOfCategory(const QStringList &names, const QString &name)
{
    const QString key = CategoryKey(name);
    for (int i = 0; i < names.size(); ++i) {
        if (CategoryKey(names.at(i)) == key)
            return i;
    }
    return -1;
}

// The list must already be sorted by key. The scan passes smaller and equal keys: "home" put into
// Home, Work stops at Work and gets index 1.
int InsertCategorySorted(QStringList &names, const QString &name)
{
    const QString key = CategoryKey(name);
    int at = 0;
    while (at < names.size() && CategoryKey(names.at(at)).compare(key) <= 0)
        ++at;
    names.insert(at, name);
    return at;
}

void SortCategories(QStringList &names)
{
    // Each key is computed once and paired with the name's old index, instead of being folded
    // again at each comparison. The comparison looks at the key alone, so the stable sort keeps
    // equal names in order.
    std::vector<std::pair<QString, qsizetype>> keys;
    keys.reserve(size_t(names.size()));
    for (qsizetype i = 0; i < names.size(); ++i)
        keys.emplace_back(CategoryKey(names.at(i)), i);
    std::stable_sort(keys.begin(), keys.end(),
                     [](const auto &a, const auto &b) { return a.first.compare(b.first) < 0; });
    QStringList sorted;
    sorted.reserve(names.size());
    for (const auto &key : keys)
        sorted.append(names.at(key.second));
    names = std::move(sorted);
}

QStringList DistinctSortedCategories(const QStringList &names)
{
    QStringList distinct;
    QSet<QString> seen;
    for (const QString &name : names) {
        if (name.isEmpty())
            continue;
        const QString key = CategoryKey(name);
        if (seen.contains(key))
            continue;
        // Repeats are dropped in input order, before the sort, which is why the first spelling is
        // the one that stays.
        seen.insert(key);
        distinct.append(name);
    }
    SortCategories(distinct);
    return distinct;
}

QString CategoryListFileName()
{
    return DataFile(QStringLiteral("category.xxx"));
}

QString CheckedCategoryFileName()
{
    return DataFile(QStringLiteral("category.yyy"));
}

QStringList ReadCategoryFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString text = DecodeDataFileText(file.readAll());
    // A line ends at CR LF, CR or LF; the end of the last line is optional.
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        if (ch != QLatin1Char('\r') && ch != QLatin1Char('\n'))
            continue;
        lines.append(text.mid(start, i - start));
        // Steps over the LF of a CR LF pair, which would otherwise add an empty line. Truly empty
        // lines are kept as empty names.
        if (ch == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    // Picks up a last line without a line end: "A\r\nB" gives A in the loop and B here, while
    // "A\r\n" gives just A.
    if (start < text.size())
        lines.append(text.mid(start));
    return lines;
}

bool WriteCategoryFile(const QString &fileName, const QStringList &names)
{
    QByteArray bytes;
    for (const QString &name : names)
        bytes += name.toUtf8() + "\r\n";
    QSaveFile file(fileName);
    // The order matters: commit() puts the new file in place of the old one, so it runs after the
    // whole text is known to be written.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        ShowError(QStringLiteral("Cannot Create ") + fileName);
        return false;
    }
    return true;
}

bool IsCategoryInUse(const TextGrid &gridStore, const QString &category)
{
    return CategoryKeysInUse(gridStore).contains(CategoryKey(category));
}

QSet<QString> CategoryKeysInUse(const TextGrid &gridStore)
{
    QSet<QString> keys;
    // Counting starts at row 1, so row 0 gives no key. A task with an empty category adds the
    // empty key.
    for (int row = 1; row < gridStore.rowCountTotal(); ++row)
        keys.insert(CategoryKey(gridStore.cell(StoreColumn::Category, row)));
    return keys;
}
