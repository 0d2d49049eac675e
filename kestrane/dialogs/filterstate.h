#pragma once

#include "store/taskfilter.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class IniSettings;

// The live task filter: which done states and which categories are shown.
// The filter window edits it; the views, look-ups, prints and exports ask it.
// Until Start has run (the filter window is made after the main window) no
// task passes and no filter is on.
class FilterState : public TaskFilter
{
public:
    static const char *const Section;

    // Loads the category lists and the done/not-done choices.
    void start(const IniSettings &ini);
    bool started() const { return m_started; }

    bool taskPassesFilter(const QString &done, const QString &category) const override;
    bool isFilterOn() const override;

    bool showDone() const { return m_showDone; }
    bool showNotDone() const { return m_showNotDone; }
    void setShowDone(bool on) { m_showDone = on; }
    void setShowNotDone(bool on) { m_showNotDone = on; }

    int categoryCount() const { return int(m_categories.size()); }
    QString categoryName(int index) const { return m_categories.at(index).name; }
    bool isChecked(int index) const { return m_categories.at(index).checked; }
    void setChecked(int index, bool checked);
    void setAllChecked(bool checked);
    QStringList categoryNames() const;
    QStringList checkedNames() const;

    // Shows every task again.
    void filtersOff();

    // The categories from the category list, checked as the checked list
    // says; without that file every category starts checked.
    void loadUpFilterLists();
    // At each showing of the filter window: checks the categories of the
    // checked list (every category without that file); others keep their mark.
    void checkSavedCategories();
    // Writes the checked categories to the checked list.
    bool saveCategories() const;
    // Applies an edit of the category list: Kept is the whole edited list in
    // its sorted order, Deleted the names removed. Deleted names leave the
    // list, new names join it checked; both files are written.
    void updateFilterList(const QStringList &kept, const QStringList &deleted);
    // A category new to the list joins it checked, and the checked list is
    // written, so that its tasks are not hidden at the next start. False when
    // the name is empty or already listed.
    bool joinCategory(const QString &name);

    void readSettings(const IniSettings &ini);
    void saveSettings(IniSettings &ini) const;

private:
    struct Category
    {
        QString name;
        QString key;
        bool checked = false;
    };

    int indexOf(const QString &name) const;
    // The first category a task's category text falls under, or -1.
    int indexOfTaskCategory(const QString &category) const;
    // Answers the index of the first category of the name's key.
    int append(const QString &name, bool checked);
    void clearCategories();
    void rebuildIndex();
    void checkNamed(const QStringList &names);

    QList<Category> m_categories;
    // The first category of each key, so that no list is walked per name.
    QHash<QString, int> m_firstOfKey;
    int m_checkedCount = 0;
    // Task category texts already looked up (the store repeats a few names).
    mutable QHash<QString, int> m_taskCategories;
    bool m_showDone = true;
    bool m_showNotDone = true;
    bool m_started = false;
};
