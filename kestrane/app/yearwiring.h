#pragma once

#include "calendar/yearview.h"

#include <QObject>

class MainWindow;

// The main window's "12 - month calendar" command: runs the 12-month view
// over the main window, coloured by the main window's cell-colour rule.
class YearWiring : public QObject
{
    Q_OBJECT

public:
    YearWiring(MainWindow &main, YearView::CellColour cellColour);

    void showYearView();

private:
    MainWindow &m_main;
    YearView::CellColour m_cellColour;
};
