#pragma once

#include <QObject>
#include <QStringList>

class FilterState;
class FilterWindow;
class MainWindow;

// The main window's filter and category commands: makes the filter window,
// registers "Filters", the filter tool button and "Categories", keeps the
// filter marks (menu caption, tool button, day title panel) and makes every
// filtered view follow a filter change at once.
class FilterWiring : public QObject
{
    Q_OBJECT

public:
    // State must outlive the main window.
    FilterWiring(MainWindow &main, FilterState &state);

    FilterWindow *frmFilter() const { return m_frmFilter; }

    // The filter window modally, then the filter marks follow it.
    void showFilterWindow();
    void editCategories();
    // The menu caption, the tool button's image and the day title panel's
    // colour from isFilterOn.
    void updateFilterImage();

    // For the task editor's category button: edits Names (the combo's items)
    // with Current selected; true on "OK", and then Current is the one
    // selected name when exactly one is selected.
    bool editCategoryChoices(QWidget *parent, QStringList &names, QString &current);
    // For the task editor: a category it added to the list joins the filter,
    // checked, once no dialog is open any more.
    void joinCategory(const QString &name);

private:
    // The calendars, the day view and the titles follow the filter.
    void followFilter();

    MainWindow &m_main;
    FilterWindow *m_frmFilter;
};
