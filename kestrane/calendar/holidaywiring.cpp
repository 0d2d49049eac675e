#include "calendar/holidaywiring.h"

#include "app/mainwindow.h"
#include "calendar/holidaydialog.h"
#include "calendar/holidaylist.h"

HolidayWiring::HolidayWiring(MainWindow &main) : QObject(&main), m_main(main)
{
    m_main.setHandler(QStringLiteral("Holidays1Click"),
                      [this](const QString &) { Holidays1Click(); });
}

void HolidayWiring::Holidays1Click()
{
    {
        HolidayListDialog holidays(m_main.ConfirmDeletes, &m_main);
        holidays.exec();
    }
    ReloadHolidayGrid(m_main.gridHoliday());
    m_main.ColorAllCalendars(true);
    m_main.UpdateLabels();
}
