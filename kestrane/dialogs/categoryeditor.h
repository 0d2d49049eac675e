#pragma once

#include "dialogs/categorychoices.h"

#include <QDialog>

class QListWidget;
class TextGrid;
class FilterWindow;

// The category list editor ("Edit Combo Box"; callers set the caption "Edit
// Category Choices"): adds and deletes names, refuses to delete a name that a
// dated task uses, rebuilds the list from the task store. "OK" brings the
// filter's category list in step and saves both category files; "Cancel"
// leaves everything as it was.
class CategoryEditorDialog : public QDialog
{
    Q_OBJECT

public:
    // Filter may be null (no filter window): then "OK" only ends the dialog.
    CategoryEditorDialog(const TextGrid &gridStore, FilterWindow *filter,
                         QWidget *parent = nullptr);

    void setNames(const QStringList &names);
    // The edited list, sorted, and the names deleted in this showing.
    QStringList names() const { return m_choices.names(); }
    QStringList deleted() const { return m_choices.deleted(); }
    // Selects the name when it is listed.
    void selectName(const QString &name);
    QStringList selectedNames() const;
    QListWidget *listBox() const { return m_categoryList; }

    // The dialog's commands.
    void addName();
    void deleteSelectedNames();
    void rebuildFromTasks();
    void acceptNames();

protected:
    // A showing starts with nothing deleted.
    void showEvent(QShowEvent *event) override;

private:
    void showNames();

    CategoryChoices m_choices;
    FilterWindow *m_filter;
    QListWidget *m_categoryList = nullptr;
};
