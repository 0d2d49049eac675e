#pragma once

#include <QObject>

class MainWindow;

// The Help menu's items and the items that start the countdown program.
class HelpMenu : public QObject
{
    Q_OBJECT

public:
    explicit HelpMenu(MainWindow &main);

    void showHelp();
    void checkVersion();
    void showAbout();
    // Asks for a friend's address and writes them a recommendation.
    void recommendToFriend();
    void openMakerHomePage();
    void startCountdown();

private:
    MainWindow &m_main;
};
