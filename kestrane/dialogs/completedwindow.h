#pragma once

#include "dialogs/completedlog.h"
#include "store/textgrid.h"

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QTableView;
struct ProgramOptions;

// The completed-task log window "Completed Tasks": made once at start-up and
// kept for the whole run. It loads gridComp.grd once and saves it at every
// close; the two memos edit the row they were filled from.
class CompletedWindow : public QDialog
{
    Q_OBJECT

public:
    // Loads the log (a failed load is shown, and the file is
    // never overwritten afterwards).
    explicit CompletedWindow(const ProgramOptions &options, QWidget *parent = nullptr);

    CompletedLog &log() { return m_log; }
    TextGrid &grid() { return m_grid; }
    QTableView *gridView() const { return m_gridView; }
    QPlainTextEdit *memWhat() const { return m_memWhat; }
    QPlainTextEdit *memPurpose() const { return m_memPurpose; }
    QLabel *lblCompTitle() const { return m_lblCompTitle; }
    // The current data row (1 when none is current).
    int currentRow() const;
    void setCurrentRow(int row);

    void printLog();
    void exportAsHtml();
    void exportAsCsv();
    void deleteCurrentRow();
    void clearAllRows();
    // Both memos back into the row they were filled from.
    void commitMemos();
    void fitColumns();

    // Every close commits the memos and saves the log.
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildWindow();
    // Fills the memos from a row and binds them to it.
    void loadMemos(int row);
    void sortOnColumn(int column);

    const ProgramOptions &m_options;
    TextGrid m_grid{6, 2};
    CompletedLog m_log;
    QTableView *m_gridView = nullptr;
    QPlainTextEdit *m_memWhat = nullptr;
    QPlainTextEdit *m_memPurpose = nullptr;
    QLabel *m_lblCompTitle = nullptr;
    int m_memoRow = 0; // 0: the memos are bound to no row
    int m_sortColumn = -1;
    bool m_sortAscending = true;
};
