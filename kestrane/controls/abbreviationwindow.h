#pragma once

#include "controls/abbreviationlist.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTableView;
class FormProperties;

// The "Abbreviations" window: created, shown modally and destroyed per use.
// The list is read when the window opens and written when it closes (and by
// every clone); a file that could not be read is never written over.
class AbbreviationWindow : public QDialog
{
    Q_OBJECT

public:
    // ConfirmDeletes: ask before a row is deleted.
    explicit AbbreviationWindow(bool confirmDeletes, QWidget *parent = nullptr);

    AbbreviationList &list() { return m_list; }
    QTableView *grid() const { return m_grid; }
    int currentRow() const;
    void setCurrentRow(int row);

    void addAbbreviation();
    void editCurrentAbbreviation();
    void deleteAbbreviation();
    void cloneAbbreviation();

    QPushButton *btAdd = nullptr;
    QPushButton *btEdit = nullptr;
    QPushButton *btDel = nullptr;
    QPushButton *btClone = nullptr;
    QPushButton *btClose = nullptr;
    QLabel *lblNote = nullptr;

public slots:
    // Every way of closing stores the placement and saves the list; a failed
    // save is shown and the window stays open unless the user lets it go.
    void done(int result) override;

private:
    void buildControls();
    // Runs the edit dialog on the fields; true when it ended with OK.
    bool editAbbreviation(QString &code, QString &text);
    GridIoResult saveList() const;

    AbbreviationList m_list;
    QTableView *m_grid = nullptr;
    FormProperties *m_objMgr = nullptr;
    bool m_confirmDeletes;
    bool m_loadOk = true;
};
