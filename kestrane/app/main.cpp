#include "app/programstart.h"
#include "terminationwatcher.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // Caught from the first moment, so that no part of the start-up can be
    // ended by the signal's default.
    TerminationWatcher::installHandler();
    QApplication app(argc, argv);
    return RunKestrane(app);
}
