#pragma once

#include "secure/passwordlist.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
class QTableView;

// The password list window: lives for the whole run, shown modally on
// request. Saving is its only way to write gridPass.grd; a table that could
// not be read is never saved over the file.
class PasswordWindow : public QDialog
{
    Q_OBJECT

public:
    explicit PasswordWindow(PasswordList::PassPhraseSource passPhrase, QWidget *parent = nullptr);
    ~PasswordWindow() override;

    PasswordList &list() { return m_list; }
    QTableView *grid() const { return m_grid; }
    bool modified() const { return m_modified; }
    bool masked() const;
    // The text the grid draws for a cell (grid rows, 1 the first data row).
    QString shownText(int column, int row) const;
    int currentRow() const;
    void setCurrentRow(int row);

    // Each showing: reads the file, nothing changed yet, the grid focused.
    void prepareForShow();
    // Reads gridPass.grd; a failure is shown and keeps Save disabled until a
    // read succeeds.
    void loadGrid();
    // Writes gridPass.grd; false, with the failure shown, when it failed.
    bool saveGrid();
    void recoverScreenSize();
    void memorizeScreen();

    void addEntry();
    void deleteEntry();
    void saveAndClose();
    void exportAsHtml();
    // A click on a link of a cell: copies the row's user ID or password,
    // hands the password to the optional outside program, opens the address.
    void followLink(int row, const QString &anchor);

    QLabel *lblTitle = nullptr;
    QPushButton *btAdd = nullptr;
    QPushButton *btDelete = nullptr;
    QPushButton *btSave = nullptr;
    QPushButton *btCancel = nullptr;
    QPushButton *btHtml = nullptr;
    QCheckBox *cbMask = nullptr;

public slots:
    // Cancel, the Esc key and the close box.
    void reject() override;
    // Every way of closing keeps the masking choice and the placement.
    void done(int result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void applyColumnWidths();
    void columnMoved(int fromVisual, int toVisual);
    // The address under a click on a cell's text, when it is a link.
    QString linkAt(const QPoint &position) const;
    void setLoadOk(bool ok);

    PasswordList m_list;
    QTableView *m_grid = nullptr;
    bool m_modified = false;
    bool m_loadOk = true;
    bool m_resetting = false;
};
