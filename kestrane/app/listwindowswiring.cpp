#include "app/listwindowswiring.h"

#include "app/mainwindow.h"
#include "base/settings.h"
#include "controls/abbreviationtextedit.h"
#include "controls/abbreviationwindow.h"
#include "secure/passwordlist.h"
#include "secure/passwordwindow.h"
#include "secure/secretsettings.h"

ListWindowsWiring::ListWindowsWiring(MainWindow &main) : QObject(&main), m_main(main)
{
    m_enc1.setKey(SecretSettings::ScramblerKey(IniSettings()));
    m_frmPasswords =
        new PasswordWindow([this] { return PasswordPassPhrase(m_enc1, IniSettings()); }, &main);
    main.connectCommand(MainWindow::Command::ShowPasswordList, this,
                        &ListWindowsWiring::showPasswordList);
    main.connectCommand(MainWindow::Command::ShowAbbreviations, this,
                        &ListWindowsWiring::showAbbreviations);
}

void ListWindowsWiring::showPasswordList()
{
    if (m_frmPasswords->isVisible()) {
        m_frmPasswords->raise();
        m_frmPasswords->activateWindow();
        return;
    }
    m_frmPasswords->prepareForShow();
    m_frmPasswords->exec();
}

void ListWindowsWiring::showAbbreviations()
{
    {
        AbbreviationWindow list(m_main.confirmDeletes(), &m_main);
        list.exec();
    }
    m_main.noteEditor()->reloadAbbreviations();
}
