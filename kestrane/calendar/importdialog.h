#pragma once

#include "calendar/holidaylist.h"
#include "store/textgrid.h"

#include <QDialog>

class QListWidget;
class QPushButton;
class TabListBox;

// "Import International Holidays": adds chosen built-in holidays to holiday.grd.
class HolidayImportDialog : public QDialog
{
    Q_OBJECT

public:
    // Lists the first country's holidays and reads holiday.grd.
    explicit HolidayImportDialog(QWidget *parent = nullptr);

    // The selected country's holidays, one line each: list text, tab, name.
    void fillHolidays();
    // Puts the holiday of a list line above the ones imported before it.
    void addToGrid(int index);
    void importSelected();

    HolidayList &list() { return m_list; }

    QListWidget *lbCountries = nullptr;
    TabListBox *lbDays = nullptr;
    QPushButton *btOK = nullptr;
    QPushButton *btClose = nullptr;

private:
    TextGrid m_grid;
    HolidayList m_list;
};
