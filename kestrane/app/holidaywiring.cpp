#include "app/holidaywiring.h"

#include "app/mainwindow.h"
#include "calendar/holidaydialog.h"
#include "calendar/holidaylist.h"

HolidayWiring::HolidayWiring(MainWindow &main) : QObject(&main), m_main(main)
{
    m_main.connectCommand(MainWindow::Command::ShowHolidays, this, &HolidayWiring::showHolidays);
}

void HolidayWiring::showHolidays()
{
    {
        HolidayListDialog holidays(m_main.confirmDeletes(), &m_main);
        holidays.exec();
    }
    ReloadHolidayGrid(m_main.document().holidays());
    m_main.document().notifyHolidaysChanged();
}
