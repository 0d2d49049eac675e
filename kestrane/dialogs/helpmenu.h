#pragma once

#include <QObject>

class MainWindow;

// The Help menu's items and the items that start the countdown program.
class HelpMenu : public QObject
{
    Q_OBJECT

public:
    explicit HelpMenu(MainWindow &main);

    void Help2Click();
    void Versioncheck1Click();
    void About1Click();
    void RecommendKestranetoafriend1Click();
    void BrellwickHomePage1Click();
    void Hourvane1Click();

private:
    MainWindow &m_main;
};
