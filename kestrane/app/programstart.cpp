#include "app/programstart.h"

#include "app/filterwiring.h"
#include "app/mainwindow.h"
#include "app/optionswiring.h"
#include "app/singleinstance.h"
#include "base/messages.h"
#include "base/programfolder.h"
#include "base/programoptions.h"
#include "base/settings.h"
#include "desktop/boxmessagesink.h"
#include "dialogs/filterstate.h"
#include "dialogs/filterwindow.h"
#include "dialogs/optionsdialog.h"
#include "store/taskfilesload.h"
#include "terminationwatcher.h"

#include "windowfitter.h"

#include <QApplication>
#include <QSessionManager>

#include <memory>

int RunKestrane(QApplication &app)
{
    TerminationWatcher termination;
    // A request to end leaves every event loop, a message box's too; once the
    // task files are loaded, the window saves everything first.
    MainWindow *window = nullptr;
    bool ending = false;
    auto endProgram = [&window, &ending] {
        ending = true;
        if (window)
            window->endSession();
        else
            QApplication::exit(0);
    };
    QObject::connect(&termination, &TerminationWatcher::terminationRequested, &app, endProgram);
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &app,
                     [endProgram](QSessionManager &) { endProgram(); });
    QApplication::setApplicationDisplayName(QStringLiteral("Kestrane"));
    // The data folder of an installed copy is named after the program.
    QApplication::setApplicationName(QStringLiteral("kestrane"));
    QGuiApplication::setDesktopFileName(QStringLiteral("com.brellwick.Kestrane"));
    // Hidden in the tray the program has no visible window, yet it runs on.
    QApplication::setQuitOnLastWindowClosed(false);
    WindowFitter::install();

    BoxMessageSink messages;
    MessageSink::install(&messages);

    SingleInstance instance(QStringLiteral("Kestrane"));
    switch (instance.start()) {
    case SingleInstance::Outcome::First:
        break;
    case SingleInstance::Outcome::Failed:
        // Unchecked, a second copy could run over the same data files.
        ShowError(instance.errorString() +
                  QStringLiteral("\nKestrane cannot make sure that it runs only once, "
                                 "and ends."));
        return 1;
    case SingleInstance::Outcome::AnotherRunning:
    case SingleInstance::Outcome::TimedOut:
        return 0;
    }
    const QString notReady = PrepareDataFolder();
    if (!notReady.isEmpty()) {
        ShowError(notReady);
        return 1;
    }

    // Read while the window is built.
    std::unique_ptr<TaskFilesLoad> taskFiles = MainWindow::startLoadingTaskFiles();

    const bool autoStart =
        IniSettings().readBool(QStringLiteral("Options"), QStringLiteral("AutoStart"), false);
    ProgramOptions options;
    options.readSettings();
    FilterState filter;
    auto main = std::make_unique<MainWindow>(options, filter, std::move(taskFiles));
    MainWindow &frmMain = *main;
    instance.startUpDone();
    if (frmMain.loadFailed()) {
        ShowError(frmMain.loadError());
        return ending ? 0 : 1;
    }
    if (ending)
        return 0;
    window = &frmMain;
    auto *filterWiring = new FilterWiring(frmMain, filter);
    OptionsDialog *frmOptions = frmMain.optionsWiring()->frmOptions();
    QObject::connect(frmOptions, &OptionsDialog::dayColorsChanged, filterWiring->frmFilter(),
                     &FilterWindow::setDayColors);
    frmOptions->announceDayColors();

    QObject::connect(&instance, &SingleInstance::showRequested, &frmMain, &MainWindow::showProgram);

    if (autoStart)
        frmMain.readSettings(true);
    else
        frmMain.show();
    // The first showing's message boxes run before the main loop: a request
    // to end that came meanwhile has saved, and no loop may start again.
    const int exitCode = ending ? 0 : app.exec();
    // The windows save their places as they close: with the layout of the
    // last save, one write of the settings file.
    window = nullptr;
    main.reset();
    IniSettings::flush();
    return exitCode;
}
