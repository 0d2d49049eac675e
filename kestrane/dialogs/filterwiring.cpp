#include "dialogs/filterwiring.h"

#include "app/mainwindow.h"
#include "desktop/toolicons.h"
#include "dialogs/categories.h"
#include "dialogs/categoryeditor.h"
#include "dialogs/filterstate.h"
#include "dialogs/filterwindow.h"

#include <QAction>
#include <QApplication>

namespace {

const QColor FilterOnColor(248, 252, 201);

} // namespace

FilterWiring::FilterWiring(MainWindow &main, FilterState &state)
    : QObject(&main), m_main(main), m_frmFilter(new FilterWindow(state, &main))
{
    setObjectName(QStringLiteral("FilterWiring"));
    connect(m_frmFilter, &FilterWindow::filterChanged, this, &FilterWiring::followFilter);
    m_main.setHandler(QStringLiteral("btFilterClick"),
                      [this](const QString &) { btFilterClick(); });
    m_main.setHandler(QStringLiteral("Filters1Click"),
                      [this](const QString &) { Filters1Click(); });
    m_main.setHandler(QStringLiteral("Categories1Click"),
                      [this](const QString &) { Categories1Click(); });
    updateFilterImage();
}

// Finds the object by the name the constructor gives it, among the main window's direct children;
// a different name there would make this return null.
FilterWiring *FilterWiring::of(MainWindow &main)
{
    return main.findChild<FilterWiring *>(QStringLiteral("FilterWiring"),
                                          Qt::FindDirectChildrenOnly);
}

void FilterWiring::btFilterClick()
{
    m_frmFilter->exec();
    updateFilterImage();
}

void FilterWiring::Categories1Click()
{
    CategoryEditorDialog editor(m_main.gridStore(), m_frmFilter, &m_main);
    editor.setWindowTitle(QStringLiteral("Edit Category Choices"));
    editor.setNames(ReadCategoryFile(CategoryListFileName()));
    editor.exec();
}

// Both reference arguments stay untouched on Cancel. On OK names is replaced in full, but current
// changes only when one name is selected: with none or two selected the caller keeps its old
// value.
bool FilterWiring::EditCategoryChoices(QWidget *parent, QStringList &names, QString &current)
{
    CategoryEditorDialog editor(m_main.gridStore(), m_frmFilter, parent);
    editor.setWindowTitle(QStringLiteral("Edit Category Choices"));
    editor.setNames(names);
    editor.selectName(current);
    if (editor.exec() != QDialog::Accepted)
        return false;
    names = editor.names();
    const QStringList selected = editor.selectedNames();
    if (selected.size() == 1)
        current = selected.first();
    return true;
}

void FilterWiring::JoinCategory(const QString &name)
{
    m_frmFilter->JoinCategory(name);
}

void FilterWiring::followFilter()
{
    m_main.ColorAllCalendars(true);
    m_main.readFromStore(DayNumber(m_main.activeDate()));
    m_main.UpdateLabels();
    updateFilterImage();
}

void FilterWiring::updateFilterImage()
{
    const bool filterOn = m_frmFilter->state().IsFilterOn();
    m_main.action(QStringLiteral("Filters1"))
        ->setText(filterOn ? QStringLiteral("FI&LTERS ON") : QStringLiteral("Fi&lters"));
    m_main.action(QStringLiteral("btFilter"))->setIcon(ToolIcons::filter(filterOn));
    if (auto *panel2 = m_main.findChild<QWidget *>(QStringLiteral("Panel2"))) {
        panel2->setAutoFillBackground(true);
        QPalette palette = panel2->palette();
        // With the filter off the colour comes from the application's palette, since the panel's
        // own palette may still hold the filter colour set last time.
        palette.setColor(QPalette::Window, filterOn
                                               ? FilterOnColor
                                               : QApplication::palette().color(QPalette::Button));
        panel2->setPalette(palette);
    }
}
