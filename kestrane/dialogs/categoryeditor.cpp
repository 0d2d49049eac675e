#include "dialogs/categoryeditor.h"
#include "app/appearance.h"

#include "app/messages.h"
#include "dialogs/categories.h"
#include "dialogs/filterwindow.h"

#include <QAction>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

TfrmListBox::TfrmListBox(const TextGrid &gridStore, TfrmFilter *filter, QWidget *parent)
    : QDialog(parent), m_choices(gridStore), m_filter(filter)
{
    setObjectName(QStringLiteral("frmListBox"));
    setWindowTitle(QStringLiteral("Edit Combo Box"));

    m_listBox1 = new QListWidget;
    m_listBox1->setObjectName(QStringLiteral("ListBox1"));
    m_listBox1->setSelectionMode(QAbstractItemView::ExtendedSelection);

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
    layout->addWidget(m_listBox1, 1);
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

    connect(btAdd, &QPushButton::clicked, this, &TfrmListBox::btAddClick);
    connect(addKey, &QAction::triggered, this, &TfrmListBox::btAddClick);
    connect(btDel, &QPushButton::clicked, this, &TfrmListBox::btDelClick);
    connect(delKey, &QAction::triggered, this, &TfrmListBox::btDelClick);
    connect(btRebuild, &QPushButton::clicked, this, &TfrmListBox::btRebuildClick);
    connect(btOK, &QPushButton::clicked, this, &TfrmListBox::btOKClick);
    connect(m_listBox1, &QListWidget::itemDoubleClicked, this, &TfrmListBox::btOKClick);
    connect(btCancel, &QPushButton::clicked, this, &TfrmListBox::btCancelClick);
}

void TfrmListBox::setNames(const QStringList &names)
{
    m_choices.setNames(names);
    showNames();
}

void TfrmListBox::showNames()
{
    m_listBox1->clear();
    m_listBox1->addItems(m_choices.names());
}

void TfrmListBox::selectName(const QString &name)
{
    const int row = IndexOfCategory(m_choices.names(), name);
    if (row < 0)
        return;
    m_listBox1->item(row)->setSelected(true);
    m_listBox1->setCurrentRow(row, QItemSelectionModel::Current);
}

QStringList TfrmListBox::selectedNames() const
{
    QStringList selected;
    for (int row = 0; row < m_listBox1->count(); ++row) {
        if (m_listBox1->item(row)->isSelected())
            selected.append(m_listBox1->item(row)->text());
    }
    return selected;
}

void TfrmListBox::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        m_choices.clearDeleted();
}

void TfrmListBox::btAddClick()
{
    const QString name =
        QInputDialog::getText(this, QStringLiteral("Quick Pick"), QStringLiteral("New Quick Pick"));
    const int row = m_choices.add(name);
    if (row < 0)
        return;
    showNames();
    m_listBox1->clearSelection();
    selectName(name);
    m_listBox1->setFocus();
}

void TfrmListBox::btDelClick()
{
    QList<int> rows;
    for (int row = 0; row < m_listBox1->count(); ++row) {
        if (m_listBox1->item(row)->isSelected())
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
    m_listBox1->setFocus();
}

void TfrmListBox::btRebuildClick()
{
    if (!Confirm(QStringLiteral("This will rebuild the list of categories from the existing "
                                "tasks, both pending and completed.  Continue?")))
        return;
    const QString report = m_choices.rebuild();
    showNames();
    ShowInfo(report);
}

void TfrmListBox::btOKClick()
{
    if (m_filter)
        m_filter->UpdateFilterList(m_choices.names(), m_choices.deleted());
    accept();
}

void TfrmListBox::btCancelClick()
{
    reject();
}
