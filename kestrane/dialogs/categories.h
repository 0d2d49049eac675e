#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

class TextGrid;

// Category names compare without regard to case, by one rule everywhere:
// the filter, the category editor and the look-ups in the task store.
QString CategoryKey(const QString &name);
bool SameCategory(const QString &a, const QString &b);
// The first name equal to Name by that rule, or -1.
int IndexOfCategory(const QStringList &names, const QString &name);
// Inserts Name in alphabetical order (case-blind, after equal names) and
// answers its index.
int InsertCategorySorted(QStringList &names, const QString &name);
// Sorts alphabetically (case-blind, equal names keep their order), as
// inserting the names one by one does, in n log n.
void SortCategories(QStringList &names);
// The names without the empty one and without repeats (the first of equal
// names stays), sorted.
QStringList DistinctSortedCategories(const QStringList &names);

// The program folder's list of all categories and the list of the
// categories the filter shows, one name a line.
QString CategoryListFileName();
QString CheckedCategoryFileName();

// The lines of a category file; none when it is missing or unreadable. A
// file that is not valid UTF-8 is read as Windows-1252.
QStringList ReadCategoryFile(const QString &fileName);
// Writes the names as UTF-8 lines ending in CR LF through a temporary file,
// so a failed save leaves the old file whole; a failure is shown.
bool WriteCategoryFile(const QString &fileName, const QStringList &names);

// Whether a dated task of the store (its category column) uses the category.
bool IsCategoryInUse(const TextGrid &gridStore, const QString &category);
// The keys of every category the dated tasks use, for many questions at once.
QSet<QString> CategoryKeysInUse(const TextGrid &gridStore);
