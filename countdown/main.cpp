#include "commandline.h"
#include "countdownmessages.h"
#include "countdownsettings.h"
#include "countdownwindow.h"
#include "focusringstyle.h"
#include "qtalarmplayer.h"
#include "startdialog.h"
#include "terminationwatcher.h"
#include "ticker.h"
#include "windowfitter.h"

#include <QApplication>

int main(int argc, char **argv)
{
    // The end of the desktop session ends the program as Exit does: from the
    // first moment, so that the signal's default never cuts a start short.
    TerminationWatcher::installHandler();
    QApplication app(argc, argv);
    QApplication::setStyle(new FocusRingStyle);
    QApplication::setOrganizationName(QString::fromLatin1(CountdownSettings::Organization));
    QApplication::setApplicationName(QString::fromLatin1(CountdownSettings::Application));
    QGuiApplication::setDesktopFileName(QStringLiteral("com.brellwick.Hourvane"));

    // Until the window exists, the signal ends whatever runs (a box, the start
    // dialog) as Cancel does: nothing is saved.
    TerminationWatcher termination;
    const QMetaObject::Connection endBeforeTheWindow =
        QObject::connect(&termination, &TerminationWatcher::terminationRequested, &app,
                         [] { QApplication::exit(0); });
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
    QObject::disconnect(endBeforeTheWindow);
    QObject::connect(&termination, &TerminationWatcher::terminationRequested, &frmMainTimer,
                     &CountdownWindow::exitProgram);
    frmMainTimer.show();
    return QApplication::exec();
}
