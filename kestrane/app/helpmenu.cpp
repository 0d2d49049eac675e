#include "app/helpmenu.h"

#include "app/mainwindow.h"
#include "base/messages.h"
#include "base/programfolder.h"
#include "base/versioncheck.h"
#include "desktop/help.h"
#include "desktop/shell.h"
#include "dialogs/aboutbox.h"
#include "dialogs/versioncheckdialog.h"

#include <QAction>
#include <QInputDialog>
#include <QUrl>

HelpMenu::HelpMenu(MainWindow &main) : QObject(&main), m_main(main)
{
    using Command = MainWindow::Command;
    main.connectCommand(Command::ShowHelp, this, &HelpMenu::showHelp);
    main.connectCommand(Command::CheckVersion, this, &HelpMenu::checkVersion);
    main.connectCommand(Command::ShowAbout, this, &HelpMenu::showAbout);
    main.connectCommand(Command::RecommendToFriend, this, &HelpMenu::recommendToFriend);
    main.connectCommand(Command::OpenMakerHomePage, this, &HelpMenu::openMakerHomePage);
    main.connectCommand(Command::StartCountdown, this, &HelpMenu::startCountdown);
}

void HelpMenu::showHelp()
{
    Help::show(Help::MainWindow);
}

void HelpMenu::checkVersion()
{
    VersionCheckDialog dialog(&m_main);
    dialog.exec();
}

void HelpMenu::showAbout()
{
    AboutBox about(&m_main);
    connect(&about, &AboutBox::versionCheckRequested, this, &HelpMenu::checkVersion);
    about.exec();
}

void HelpMenu::recommendToFriend()
{
    bool entered = false;
    const QString address =
        QInputDialog::getText(&m_main, QStringLiteral("Enter friend's e-mail address"),
                              QStringLiteral("E-mail address of friend"), QLineEdit::Normal,
                              QStringLiteral("e-mail of friend"), &entered);
    if (entered)
        OpenUrl(VersionCheck::recommendationAddress(address));
}

void HelpMenu::openMakerHomePage()
{
    if (!OpenUrl(QUrl(VersionCheck::makerSite())))
        ShowError(QStringLiteral("Unable to start web browser. Make sure you have it properly "
                                 "set-up on your system."));
}

void HelpMenu::startCountdown()
{
    // The menu item is visible when the program was found at the first showing.
    if (m_main.action(QStringLiteral("Hourvane1"))->isVisible())
        StartProgram(CountdownProgramFile());
    else
        ShowError(QStringLiteral("Unable to locate the countdown.exe program file"));
}
