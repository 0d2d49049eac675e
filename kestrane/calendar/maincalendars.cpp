#include "calendar/maincalendars.h"

#include "calendar/monthcalendar.h"

QList<MonthCalendar *> MainCalendars(QWidget &main)
{
    QList<MonthCalendar *> calendars;
    for (int i = 1; i <= 4; ++i) {
        const QString name = QStringLiteral("cal%1").arg(i);
        for (MonthCalendar *calendar : main.findChildren<MonthCalendar *>(name)) {
            if (calendar->window() == &main)
                calendars.append(calendar);
        }
    }
    return calendars;
}
