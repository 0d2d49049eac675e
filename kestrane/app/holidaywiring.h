#pragma once

#include <QObject>

class MainWindow;

// The main window's "Holidays" command: runs the holiday list and brings the
// saved list into the main window's holiday grid, calendars and day title.
class HolidayWiring : public QObject
{
    Q_OBJECT

public:
    explicit HolidayWiring(MainWindow &main);

    void showHolidays();

private:
    MainWindow &m_main;
};
