#include "commandline.h"
#include "countdownmessages.h"
#include "countdownsettings.h"
#include "countdownwindow.h"
#include "qtalarmplayer.h"
#include "startdialog.h"
#include "ticker.h"
#include "windowfitter.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QString::fromLatin1(CountdownSettings::Organization));
    QApplication::setApplicationName(QString::fromLatin1(CountdownSettings::Application));
    WindowFitter::install();

    const CommandLine commandLine(QApplication::arguments().mid(1));
    if (const int status = refuseBadCommandLine(commandLine))
        return status;

    StartSettings start;
    if (commandLine.skipsDialog()) {
        start.hours = commandLine.hours();
        start.minutes = commandLine.minutes();
        start.seconds = commandLine.seconds();
        start.media = commandLine.mediaFile();
    } else {
        StartDialog frmGetVal;
        // Cancel ends the program before anything is started or saved.
        if (frmGetVal.exec() != QDialog::Accepted)
            return 0;
        start = frmGetVal.values();
    }

    CountdownWindow frmMainTimer(start, new QtAlarmPlayer, new SecondTicker,
                                 [] { return QTime::currentTime(); });
    frmMainTimer.show();
    return QApplication::exec();
}
