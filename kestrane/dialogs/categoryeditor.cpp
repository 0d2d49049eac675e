#include "dialogs/categoryeditor.h"
#include "desktop/appearance.h"

#include "base/messages.h"
#include "dialogs/categories.h"
#include "dialogs/filterwindow.h"

#include <QAction>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

CategoryEditorDialog::CategoryEditorDialog(const TextGrid &gridStore, FilterWindow *filter,
                                           QWidget *parent)
    : QDialog(parent), m_choices(gridStore), m_filter(filter)
{
    setObjectName(QStringLiteral("frmListBox"));
    setWindowTitle(QStringLiteral("Edit Combo Box"));

    m_categoryList = new QListWidget;
    m_categoryList->setObjectName(QStringLiteral("ListBox1"));
    m_categoryList->setAccessibleName(QStringLiteral("Categories"));
    m_categoryList->setSelectionMode(QAbstractItemView::ExtendedSelection);

    QPushButton *btAdd = DialogButton(QStringLiteral("&Add"), QStringLiteral("btAdd"),
                                      QStringLiteral("Press INS to add a new one'"));
    QPushButton *btDel = DialogButton(QStringLiteral("&Delete"), QStringLiteral("btDel"),
                                      QStringLiteral("Press DEL to delete"));
    QPushButton *btRebuild =
        DialogButton(QStringLiteral("&Rebuild"), QStringLiteral("btRebuild"),
                     QStringLiteral("Rebuild category list from existing categories"));
    QPushButton *btOK = DialogButton(QStringLiteral("OK"), QStringLiteral("btOK"));
    btOK->setDefault(true);
    QPushButton *btCancel = DialogButton(QStringLiteral("Cancel"), QStringLiteral("btCancel"));

    auto *buttons = new QVBoxLayout;
    for (QPushButton *button : {btAdd, btDel, btRebuild})
        buttons->addWidget(button);
    buttons->addStretch();
    buttons->addWidget(btOK);
    buttons->addWidget(btCancel);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(m_categoryList, 1);
    layout->addLayout(buttons);

    // Insert and Delete work wherever the focus is in the dialog.
    auto *addKey = new QAction(this);
    addKey->setShortcut(Qt::Key_Insert);
    addKey->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(addKey);
    auto *delKey = new QAction(this);
    delKey->setShortcut(Qt::Key_Delete);
    delKey->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(delKey);

    connect(btAdd, &QPushButton::clicked, this, &CategoryEditorDialog::addName);
    connect(addKey, &QAction::triggered, this, &CategoryEditorDialog::addName);
    connect(btDel, &QPushButton::clicked, this, &CategoryEditorDialog::deleteSelectedNames);
    connect(delKey, &QAction::triggered, this, &CategoryEditorDialog::deleteSelectedNames);
    connect(btRebuild, &QPushButton::clicked, this, &CategoryEditorDialog::rebuildFromTasks);
    connect(btOK, &QPushButton::clicked, this, &CategoryEditorDialog::acceptNames);
    connect(m_categoryList, &QListWidget::itemDoubleClicked, this,
            &CategoryEditorDialog::acceptNames);
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void CategoryEditorDialog::setNames(const QStringList &names)
{
    m_choices.setNames(names);
    showNames();
}

void CategoryEditorDialog::showNames()
{
    m_categoryList->clear();
    m_categoryList->addItems(m_choices.names());
}

void CategoryEditorDialog::selectName(const QString &name)
{
    const int row = IndexOfCategory(m_choices.names(), name);
    if (row < 0)
        return;
    m_categoryList->item(row)->setSelected(true);
    m_categoryList->setCurrentRow(row, QItemSelectionModel::Current);
}

QStringList CategoryEditorDialog::selectedNames() const
{
    QStringList selected;
    for (int row = 0; row < m_categoryList->count(); ++row) {
        if (m_categoryList->item(row)->isSelected())
            selected.append(m_categoryList->item(row)->text());
    }
    return selected;
}

void CategoryEditorDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A spontaneous event comes from the window system, as when a minimized window is restored.
    // The showing is then still the same one, and its deletions must be kept for acceptNames().
    if (!event->spontaneous())
        m_choices.clearDeleted();
}

void CategoryEditorDialog::addName()
{
    const QString name =
        QInputDialog::getText(this, QStringLiteral("Quick Pick"), QStringLiteral("New Quick Pick"));
    const int row = m_choices.add(name);
    if (row < 0)
        return;
    showNames();
    m_categoryList->clearSelection();
    selectName(name);
    m_categoryList->setFocus();
}

void CategoryEditorDialog::deleteSelectedNames()
{
    QList<int> rows;
    for (int row = 0; row < m_categoryList->count(); ++row) {
        if (m_categoryList->item(row)->isSelected())
            rows.append(row);
    }
    if (rows.isEmpty()) {
        ShowError(QStringLiteral("Select one or more items"));
        return;
    }
    const QString refusal = m_choices.deleteNames(rows);
    if (!refusal.isEmpty()) {
        ShowError(refusal);
        return;
    }
    showNames();
    m_categoryList->setFocus();
}

void CategoryEditorDialog::rebuildFromTasks()
{
    if (!Confirm(QStringLiteral("This will rebuild the list of categories from the existing "
                                "tasks, both pending and completed.  Continue?")))
        return;
    const QString report = m_choices.rebuild();
    // Refills the box before the report is shown, so the added names are already visible behind
    // it.
    showNames();
    ShowInfo(report);
}

void CategoryEditorDialog::acceptNames()
{
    if (m_filter)
        m_filter->updateFilterList(m_choices.names(), m_choices.deleted());
    accept();
}
