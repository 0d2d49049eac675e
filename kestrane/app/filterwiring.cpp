#include "app/filterwiring.h"

#include "app/mainwindow.h"
#include "desktop/appearance.h"
#include "desktop/toolicons.h"
#include "dialogs/categories.h"
#include "dialogs/categoryeditor.h"
#include "dialogs/filterstate.h"
#include "dialogs/filterwindow.h"

#include <QAction>
#include <QApplication>

FilterWiring::FilterWiring(MainWindow &main, FilterState &state)
    : QObject(&main), m_main(main), m_frmFilter(new FilterWindow(state, &main))
{
    m_main.setFilterWiring(this);
    connect(m_frmFilter, &FilterWindow::filterChanged, this, &FilterWiring::followFilter);
    m_main.connectCommand(MainWindow::Command::ShowFilterWindow, this,
                          &FilterWiring::showFilterWindow);
    m_main.connectCommand(MainWindow::Command::EditCategories, this, &FilterWiring::editCategories);
    updateFilterImage();
}

void FilterWiring::showFilterWindow()
{
    m_frmFilter->exec();
    updateFilterImage();
}

void FilterWiring::editCategories()
{
    CategoryEditorDialog editor(m_main.document().tasks(), m_frmFilter, &m_main);
    editor.setWindowTitle(QStringLiteral("Edit Category Choices"));
    editor.setNames(ReadCategoryFile(CategoryListFileName()));
    editor.exec();
}

bool FilterWiring::editCategoryChoices(QWidget *parent, QStringList &names, QString &current)
{
    CategoryEditorDialog editor(m_main.document().tasks(), m_frmFilter, parent);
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

void FilterWiring::joinCategory(const QString &name)
{
    m_frmFilter->joinCategory(name);
}

void FilterWiring::followFilter()
{
    m_main.document().notifyFilterChanged();
    updateFilterImage();
}

void FilterWiring::updateFilterImage()
{
    const bool filterOn = m_frmFilter->state().isFilterOn();
    m_main.action(QStringLiteral("Filters1"))
        ->setText(filterOn ? QStringLiteral("FI&LTERS ON") : QStringLiteral("Fi&lters"));
    m_main.action(QStringLiteral("btFilter"))->setIcon(ToolIcons::filter(filterOn));
    QWidget *panel = m_main.dayTitlePanel();
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, filterOn ? NoteColour(QApplication::palette())
                                                : QApplication::palette().color(QPalette::Button));
    panel->setPalette(palette);
}
