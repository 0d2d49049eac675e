#include "app/programstart.h"
#include "focusringstyle.h"
#include "terminationwatcher.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // Caught from the first moment, so that no part of the start-up can be
    // ended by the signal's default.
    TerminationWatcher::installHandler();
    QApplication app(argc, argv);
    QApplication::setStyle(new FocusRingStyle);
    return RunKestrane(app);
}
