#pragma once

#include "app/mainwindow.h"
#include "calendar/yearview.h"

// The parts of a main window its 12-month view follows, as the program gives them.
inline YearView::MainParts yearViewParts(MainWindow &main)
{
    return {main.calendars(), [&main](const QDate &day) { main.showDay(day); }, main.statusLabel(),
            main.actions(MainWindow::Command::ShowFilterWindow).value(0)};
}
