#pragma once

#include "secure/textscrambler.h"

#include <QObject>

class MainWindow;
class PasswordWindow;

// The main window's commands for the password list and the abbreviation
// list. The password window lives as long as the main window; the
// abbreviation window is made for each use.
class ListWindowsWiring : public QObject
{
    Q_OBJECT

public:
    explicit ListWindowsWiring(MainWindow &main);

    PasswordWindow *frmPasswords() const { return m_frmPasswords; }
    // The main window's scrambler, which yields the password file's key.
    TextScrambler &enc1() { return m_enc1; }

    // To the front when it is already shown, else shown modally.
    void showPasswordList();
    // The list shown modally, then the note panel reads the abbreviations again.
    void showAbbreviations();

private:
    MainWindow &m_main;
    TextScrambler m_enc1;
    PasswordWindow *m_frmPasswords = nullptr;
};
