#pragma once

#include <QList>

class MonthCalendar;
class QWidget;

// The four month calendars of the main window (cal1 ... cal4), in order;
// calendars of other windows owned by it are left out.
QList<MonthCalendar *> MainCalendars(QWidget &main);
