#include "dialogs/filterstate.h"

#include "app/settings.h"
#include "dialogs/categories.h"
#include "store/taskstore.h"

#include <QFile>

const char *const FilterState::Section = "Filter";

void FilterState::Start(const IniSettings &ini)
{
    LoadUpFilterLists();
    ReadSettings(ini);
    m_started = true;
}

bool FilterState::TaskPassesFilter(const QString &done, const QString &category) const
{
    if (!m_started)
        return false;
    if (!m_showDone && done == BoolToYesNo(true))
        return false;
    if (!m_showNotDone && done == BoolToYesNo(false))
        return false;
    // The first listed entry of the category decides; an unlisted category
    // passes only while no category or every category is checked.
    const QString key = CategoryKey(category);
    int checkedCount = 0;
    for (const Category &entry : m_categories) {
        if (entry.checked)
            ++checkedCount;
        if (entry.key == key)
            return entry.checked;
    }
    return checkedCount == 0 || checkedCount == m_categories.size();
}

bool FilterState::IsFilterOn() const
{
    if (!m_started)
        return false;
    if (!m_showDone || !m_showNotDone)
        return true;
    for (const Category &entry : m_categories) {
        if (!entry.checked)
            return true;
    }
    return false;
}

void FilterState::setAllChecked(bool checked)
{
    for (Category &entry : m_categories)
        entry.checked = checked;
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

void FilterState::FiltersOff()
{
    m_showDone = true;
    m_showNotDone = true;
    setAllChecked(true);
}

void FilterState::LoadUpFilterLists()
{
    m_categories.clear();
    const QString listFile = CategoryListFileName();
    const QString checkedFile = CheckedCategoryFileName();
    const QStringList names = ReadCategoryFile(listFile);
    for (const QString &name : names)
        append(name, false);
    checkNamed(QFile::exists(checkedFile) ? ReadCategoryFile(checkedFile) : names);
}

void FilterState::CheckSavedCategories()
{
    const QString checkedFile = CheckedCategoryFileName();
    checkNamed(QFile::exists(checkedFile) ? ReadCategoryFile(checkedFile) : categoryNames());
}

bool FilterState::SaveCategories() const
{
    return WriteCategoryFile(CheckedCategoryFileName(), checkedNames());
}

void FilterState::UpdateFilterList(const QStringList &kept, const QStringList &deleted)
{
    for (const QString &name : deleted) {
        const int index = indexOf(name);
        if (index >= 0)
            m_categories.removeAt(index);
    }
    for (const QString &name : kept) {
        if (indexOf(name) < 0)
            append(name, true);
    }
    SaveCategories();
    WriteCategoryFile(CategoryListFileName(), kept);
}

bool FilterState::JoinCategory(const QString &name)
{
    if (name.isEmpty() || indexOf(name) >= 0)
        return false;
    append(name, true);
    SaveCategories();
    return true;
}

void FilterState::ReadSettings(const IniSettings &ini)
{
    const QString section = QString::fromLatin1(Section);
    m_showNotDone = ini.ReadBool(section, QStringLiteral("NotDone"), true);
    m_showDone = ini.ReadBool(section, QStringLiteral("Done"), true);
}

void FilterState::SaveSettings(IniSettings &ini) const
{
    const QString section = QString::fromLatin1(Section);
    ini.WriteBool(section, QStringLiteral("NotDone"), m_showNotDone);
    ini.WriteBool(section, QStringLiteral("Done"), m_showDone);
}

int FilterState::indexOf(const QString &name) const
{
    const QString key = CategoryKey(name);
    for (int i = 0; i < m_categories.size(); ++i) {
        if (m_categories.at(i).key == key)
            return i;
    }
    return -1;
}

void FilterState::append(const QString &name, bool checked)
{
    m_categories.append({name, CategoryKey(name), checked});
}

void FilterState::checkNamed(const QStringList &names)
{
    for (const QString &name : names) {
        const int index = indexOf(name);
        if (index >= 0)
            m_categories[index].checked = true;
    }
}
