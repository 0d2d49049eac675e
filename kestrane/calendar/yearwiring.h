#pragma once

#include "calendar/yearview.h"

#include <QObject>

class TfrmMain;

// The main window's "12 - month calendar" command: runs the 12-month view
// over the main window, coloured by the main window's cell-colour rule.
class TfrmYearWiring : public QObject
{
    Q_OBJECT

public:
    TfrmYearWiring(TfrmMain &main, TfrmYear::CellColour cellColour);

    void N12monthcalendar1Click();

private:
    TfrmMain &m_main;
    TfrmYear::CellColour m_cellColour;
};
