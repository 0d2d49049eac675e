#include "app/yearwiring.h"

#include "app/mainwindow.h"

YearWiring::YearWiring(MainWindow &main, YearView::CellColour cellColour)
    : QObject(&main), m_main(main), m_cellColour(std::move(cellColour))
{
    m_main.connectCommand(MainWindow::Command::ShowYearView, this, &YearWiring::showYearView);
}

void YearWiring::showYearView()
{
    // The view shows its own hourglass while it sets itself up.
    YearView view(m_main.document(), m_main.options(),
                  {m_main.calendars(), [this](const QDate &day) { m_main.showDay(day); },
                   m_main.statusLabel(),
                   m_main.actions(MainWindow::Command::ShowFilterWindow).value(0)},
                  m_cellColour, &m_main);
    view.exec();
}
