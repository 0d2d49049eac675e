#pragma once

#include <QObject>

class TfrmMain;

// The main window's "Holidays" command: runs the holiday list and brings the
// saved list into the main window's holiday grid, calendars and day title.
class TfrmHolidayWiring : public QObject
{
    Q_OBJECT

public:
    explicit TfrmHolidayWiring(TfrmMain &main);

    void Holidays1Click();

private:
    TfrmMain &m_main;
};
