#include "dialogs/helpmenu.h"

#include "app/mainwindow.h"
#include "base/messages.h"
#include "base/programfolder.h"
#include "desktop/help.h"
#include "desktop/shell.h"
#include "dialogs/aboutbox.h"
#include "dialogs/versioncheck.h"
#include "dialogs/versioncheckdialog.h"

#include <QAction>
#include <QInputDialog>
#include <QUrl>

HelpMenu::HelpMenu(MainWindow &main) : QObject(&main), m_main(main)
{
    const std::pair<const char *, void (HelpMenu::*)()> handlers[] = {
        {"Help2Click", &HelpMenu::Help2Click},
        {"Versioncheck1Click", &HelpMenu::Versioncheck1Click},
        {"About1Click", &HelpMenu::About1Click},
        {"RecommendKestranetoafriend1Click", &HelpMenu::RecommendKestranetoafriend1Click},
        {"BrellwickHomePage1Click", &HelpMenu::BrellwickHomePage1Click},
        {"Hourvane1Click", &HelpMenu::Hourvane1Click},
    };
    for (const auto &[name, handler] : handlers)
        main.setHandler(QString::fromLatin1(name),
                        [this, handler = handler](const QString &) { (this->*handler)(); });
}

void HelpMenu::Help2Click()
{
    Help::show(Help::MainWindow);
}

void HelpMenu::Versioncheck1Click()
{
    VersionCheckDialog dialog(&m_main);
    dialog.exec();
}

void HelpMenu::About1Click()
{
    AboutBox about(&m_main);
    connect(&about, &AboutBox::versionCheckRequested, this, &HelpMenu::Versioncheck1Click);
    about.exec();
}

void HelpMenu::RecommendKestranetoafriend1Click()
{
    bool entered = false;
    const QString address =
        QInputDialog::getText(&m_main, QStringLiteral("Enter friend's e-mail address"),
                              QStringLiteral("E-mail address of friend"), QLineEdit::Normal,
                              QStringLiteral("e-mail of friend"), &entered);
    if (entered)
        OpenUrl(VersionCheck::recommendationAddress(address));
}

void HelpMenu::BrellwickHomePage1Click()
{
    if (!OpenUrl(QUrl(VersionCheck::makerSite())))
        ShowError(QStringLiteral("Unable to start web browser. Make sure you have it properly "
                                 "set-up on your system."));
}

void HelpMenu::Hourvane1Click()
{
    // The menu item is visible when the program was found at the first showing.
    if (m_main.action(QStringLiteral("Hourvane1"))->isVisible())
        StartProgram(CountdownProgramFile());
    else
        ShowError(QStringLiteral("Unable to locate the countdown.exe program file"));
}
