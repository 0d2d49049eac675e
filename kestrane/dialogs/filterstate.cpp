#include "dialogs/filterstate.h"

#include "base/settings.h"
#include "dialogs/categories.h"
#include "store/taskstore.h"

#include <QFile>

const char *const FilterState::Section = "Filter";

void FilterState::start(const IniSettings &ini)
{
    loadUpFilterLists();
    readSettings(ini);
    m_started = true;
}

bool FilterState::taskPassesFilter(const QString &done, const QString &category) const
{
    if (!m_started)
        return false;
    if (!m_showDone && done == BoolToYesNo(true))
        return false;
    if (!m_showNotDone && done == BoolToYesNo(false))
        return false;
    // The first listed entry of the category decides; an unlisted category
    // passes only while no category or every category is checked.
    if (m_checkedCount == m_categories.size())
        return true;
    const int index = indexOfTaskCategory(category);
    return index >= 0 ? m_categories.at(index).checked : m_checkedCount == 0;
}

bool FilterState::isFilterOn() const
{
    if (!m_started)
        return false;
    return !m_showDone || !m_showNotDone || m_checkedCount < m_categories.size();
}

void FilterState::setChecked(int index, bool checked)
{
    Category &entry = m_categories[index];
    // Adds the difference, +1, -1 or 0, so checking an entry twice counts it once. It must run
    // before the mark is overwritten. The index has to be a valid one.
    m_checkedCount += int(checked) - int(entry.checked);
    entry.checked = checked;
}

void FilterState::setAllChecked(bool checked)
{
    for (Category &entry : m_categories)
        entry.checked = checked;
    m_checkedCount = checked ? int(m_categories.size()) : 0;
}

QStringList FilterState::categoryNames() const
{
    QStringList names;
    for (const Category &entry : m_categories)
        names.append(entry.name);
    return names;
}

QStringList FilterState::checkedNames() const
{
    QStringList names;
    for (const Category &entry : m_categories) {
        if (entry.checked)
            names.append(entry.name);
    }
    return names;
}

void FilterState::filtersOff()
{
    m_showDone = true;
    m_showNotDone = true;
    setAllChecked(true);
}

void FilterState::loadUpFilterLists()
{
    clearCategories();
    const QString checkedFile = CheckedCategoryFileName();
    const bool checkedListed = QFile::exists(checkedFile);
    const QStringList names = ReadCategoryFile(CategoryListFileName());
    m_categories.reserve(names.size());
    m_firstOfKey.reserve(names.size());
    for (const QString &name : names) {
        // Without a checked list every name is checked as a look-up by name
        // finds it: the first entry of each key.
        const int index = int(m_categories.size());
        if (append(name, false) == index && !checkedListed)
            setChecked(index, true);
    }
    if (checkedListed)
        checkNamed(ReadCategoryFile(checkedFile));
}

void FilterState::checkSavedCategories()
{
    const QString checkedFile = CheckedCategoryFileName();
    checkNamed(QFile::exists(checkedFile) ? ReadCategoryFile(checkedFile) : categoryNames());
}

bool FilterState::saveCategories() const
{
    return WriteCategoryFile(CheckedCategoryFileName(), checkedNames());
}

void FilterState::updateFilterList(const QStringList &kept, const QStringList &deleted)
{
    // Each deleted name takes the first entry of its key, as one removal
    // after another would; the list is then closed up in one pass.
    QList<bool> gone(m_categories.size(), false);
    QHash<QString, int> deletedOfKey;
    for (const QString &name : deleted)
        ++deletedOfKey[CategoryKey(name)];
    for (int i = 0; i < m_categories.size(); ++i) {
        const auto count = deletedOfKey.find(m_categories.at(i).key);
        if (count != deletedOfKey.end() && *count > 0) {
            --*count;
            gone[i] = true;
        }
    }
    QList<Category> remaining;
    remaining.reserve(m_categories.size());
    for (int i = 0; i < m_categories.size(); ++i) {
        if (!gone.at(i))
            remaining.append(m_categories.at(i));
    }
    m_categories = std::move(remaining);
    rebuildIndex();
    for (const QString &name : kept) {
        if (indexOf(name) < 0)
            append(name, true);
    }
    saveCategories();
    WriteCategoryFile(CategoryListFileName(), kept);
}

bool FilterState::joinCategory(const QString &name)
{
    if (name.isEmpty() || indexOf(name) >= 0)
        return false;
    append(name, true);
    saveCategories();
    return true;
}

void FilterState::readSettings(const IniSettings &ini)
{
    const QString section = QString::fromLatin1(Section);
    m_showNotDone = ini.readBool(section, QStringLiteral("NotDone"), true);
    m_showDone = ini.readBool(section, QStringLiteral("Done"), true);
}

void FilterState::saveSettings(IniSettings &ini) const
{
    const QString section = QString::fromLatin1(Section);
    ini.writeBool(section, QStringLiteral("NotDone"), m_showNotDone);
    ini.writeBool(section, QStringLiteral("Done"), m_showDone);
}

int FilterState::indexOf(const QString &name) const
{
    return m_firstOfKey.value(CategoryKey(name), -1);
}

int FilterState::indexOfTaskCategory(const QString &category) const
{
    // Keyed by the raw text, so a repeated name needs no new CategoryKey. A result of -1 is kept
    // as well, which makes unlisted names just as quick.
    const auto known = m_taskCategories.constFind(category);
    if (known != m_taskCategories.constEnd())
        return *known;
    // A store of many distinct names must not grow the look-ups without end.
    if (m_taskCategories.size() >= 4096)
        m_taskCategories.clear();
    const int index = indexOf(category);
    m_taskCategories.insert(category, index);
    return index;
}

int FilterState::append(const QString &name, bool checked)
{
    const QString key = CategoryKey(name);
    // One look-up: a key new to the index takes this entry.
    const qsizetype keys = m_firstOfKey.size();
    int &first = m_firstOfKey[key];
    if (m_firstOfKey.size() != keys)
        first = int(m_categories.size());
    const int firstOfKey = first;
    m_categories.append({name, key, checked});
    m_checkedCount += int(checked);
    m_taskCategories.clear();
    return firstOfKey;
}

void FilterState::clearCategories()
{
    m_categories.clear();
    // On the empty list this resets the index, the cache and the count together.
    rebuildIndex();
}

void FilterState::rebuildIndex()
{
    m_firstOfKey.clear();
    m_taskCategories.clear();
    m_checkedCount = 0;
    for (int i = 0; i < m_categories.size(); ++i) {
        const Category &entry = m_categories.at(i);
        m_firstOfKey.insert(entry.key, m_firstOfKey.value(entry.key, i));
        m_checkedCount += int(entry.checked);
    }
}

void FilterState::checkNamed(const QStringList &names)
{
    for (const QString &name : names) {
        const int index = indexOf(name);
        if (index >= 0)
            setChecked(index, true);
    }
}
