#pragma once

#include "calendar/holidaylist.h"
#include "store/textgrid.h"

#include <QDialog>
#include <QPoint>

class QPushButton;
class QTableView;

// "Holidays": the holiday list with its editing, import and help. "Close"
// (and Escape) writes holiday.grd; the window's close box writes nothing.
class HolidayListDialog : public QDialog
{
    Q_OBJECT

public:
    // Loads holiday.grd; confirmDeletes asks before a holiday is deleted.
    explicit HolidayListDialog(bool confirmDeletes, QWidget *parent = nullptr);

    HolidayList &list() { return m_list; }
    QTableView *gridView() const { return m_view; }
    // The grid row of the selected holiday (1 when none is selected).
    int currentRow() const;
    void setCurrentRow(int row);

    void addHoliday();
    void editHoliday();
    void deleteHoliday();
    void cloneHoliday();
    void importHolidays();
    void showHelp();
    void saveAndClose();
    // A click on a column header: sorts, the same column again reverses.
    void sortOnColumn(int column);
    // The drop of a dragged row onto a row: the selected row moves there.
    void moveSelectedTo(int row);

    QPushButton *btAdd = nullptr;
    QPushButton *btEdit = nullptr;
    QPushButton *btDel = nullptr;
    QPushButton *btClone = nullptr;
    QPushButton *btImport = nullptr;
    QPushButton *btPrint = nullptr;
    QPushButton *btHelp = nullptr;
    QPushButton *btClose = nullptr;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void reload();
    int rowAt(const QPoint &viewportPos) const;

    TextGrid m_grid;
    HolidayList m_list;
    bool m_confirmDeletes;
    QTableView *m_view = nullptr;
    QPoint m_pressPos;
    bool m_pressed = false;
    int m_sortColumn = -1;
    bool m_sortAscending = true;
};
