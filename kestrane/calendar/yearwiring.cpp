#include "calendar/yearwiring.h"

#include "app/mainwindow.h"

YearWiring::YearWiring(MainWindow &main, YearView::CellColour cellColour)
    : QObject(&main), m_main(main), m_cellColour(std::move(cellColour))
{
    m_main.setHandler(QStringLiteral("N12monthcalendar1Click"),
                      [this](const QString &) { N12monthcalendar1Click(); });
}

void YearWiring::N12monthcalendar1Click()
{
    // The view shows its own hourglass while it sets itself up.
    YearView view(m_main, m_cellColour);
    view.exec();
}
