#include "app/boxmessagesink.h"
#include "app/mainwindow.h"
#include "app/messages.h"
#include "app/settings.h"
#include "app/singleinstance.h"
#include "app/terminationwatcher.h"
#include "dialogs/filterstate.h"
#include "dialogs/filterwindow.h"
#include "dialogs/filterwiring.h"
#include "dialogs/optionsdialog.h"
#include "dialogs/optionswiring.h"
#include "dialogs/programoptions.h"

#include <QApplication>
#include <QSessionManager>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Kestrane"));
    // Hidden in the tray the program has no visible window, yet it runs on.
    QApplication::setQuitOnLastWindowClosed(false);

    SingleInstance instance(QStringLiteral("Kestrane"));
    if (instance.start() != SingleInstance::Outcome::First)
        return 0;

    BoxMessageSink messages;
    MessageSink::install(&messages);

    const bool autoStart =
        IniSettings().ReadBool(QStringLiteral("Options"), QStringLiteral("AutoStart"), false);
    ProgramOptions options;
    options.ReadSettings();
    FilterState filter;
    TfrmMain frmMain(options, filter);
    instance.startUpDone();
    if (frmMain.loadFailed()) {
        ShowError(frmMain.loadError());
        return 1;
    }
    auto *filterWiring = new TfrmFilterWiring(frmMain, filter);
    TfrmOptions *frmOptions = frmMain.optionsWiring()->frmOptions();
    QObject::connect(frmOptions, &TfrmOptions::dayColorsChanged, filterWiring->frmFilter(),
                     &TfrmFilter::setDayColors);
    frmOptions->announceDayColors();

    QObject::connect(&instance, &SingleInstance::showRequested, &frmMain, &TfrmMain::showProgram);
    TerminationWatcher termination;
    QObject::connect(&termination, &TerminationWatcher::terminationRequested, &frmMain,
                     &TfrmMain::endSession);
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &frmMain,
                     [&frmMain](QSessionManager &) { frmMain.endSession(); });

    if (autoStart)
        frmMain.ReadSettings(true);
    else
        frmMain.show();
    return app.exec();
}
