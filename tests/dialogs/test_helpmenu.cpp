#include "app/clock.h"
#include "app/mainwindow.h"
#include "app/programfolder.h"
#include "app/settings.h"
#include "dialogs/aboutbox.h"
#include "dialogs/helpmenu.h"
#include "dialogs/programoptions.h"
#include "recordingmessages.h"
#include "recordingshell.h"
#include "store/taskfilter.h"
#include "testfiles.h"
#include "testmain.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

class TestHelpMenu : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void hourvaneStartsTheProgramBesideKestrane_data();
    void hourvaneStartsTheProgramBesideKestrane();
    void helpOpensThePageAtTheMainTopic();
    void homePageFailureIsShown();
    void aboutShowsVersionAndFolder();

private:
    // Held by pointer so that init can replace it: assigning a new folder deletes the previous one
    // with its files.
    std::unique_ptr<QTemporaryDir> m_folder;
    // Must be the same day as the one init writes under "Days", or the version reminder could
    // appear.
    FixedClock m_clock{QDateTime(QDate(2026, 12, 21), QTime(9, 0))};
    ProgramOptions m_options;
    TaskFilter m_filter;
};

void TestHelpMenu::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    SetProgramFolder(m_folder->path());
    Clock::install(&m_clock);
    // Clears the section first, so no option from an earlier test carries over. The day number
    // written next counts from 30 December 1899: 21 December 2026 is Julian day 2461396, and less
    // 2415019 that gives 46377.
    IniSettings().EraseSection(QStringLiteral("Options"));
    // Checked today: no version reminder at the first showing.
    IniSettings().WriteInteger(QStringLiteral("Options"), QStringLiteral("Days"),
                               int(QDate(2026, 12, 21).toJulianDay() - 2415019));
    writeFile(ProgramFile("grid.grd"), "6,1\r\n");
    writeFile(ProgramFile("gridNon.grd"), "3,2\r\n");
}

void TestHelpMenu::cleanup()
{
    // Runs after failed tests as well, so the clock does not stay installed between tests.
    Clock::install(nullptr);
}

// "item" names the action to trigger and "present" decides whether the program file exists. The
// menu and tray actions cover the successful start, the tool button the missing file.
void TestHelpMenu::hourvaneStartsTheProgramBesideKestrane_data()
{
    QTest::addColumn<bool>("present");
    QTest::addColumn<QString>("item");
    QTest::newRow("menu, program there") << true << "Hourvane1";
    QTest::newRow("tray, program there") << true << "Hourvane2";
    QTest::newRow("tool button, program missing") << false << "ToolButton6";
}

void TestHelpMenu::hourvaneStartsTheProgramBesideKestrane()
{
    QFETCH(bool, present);
    QFETCH(QString, item);
    if (present)
        writeFile(CountdownProgramFile(), "#!/bin/sh\n");
    RecordingMessages messages;
    RecordingShell shell;
    TfrmMain window(m_options, m_filter);
    window.show();

    QCOMPARE(window.action("Hourvane1")->isVisible(), present);
    window.action(item)->trigger();
    if (present) {
        QCOMPARE(shell.started, QStringList{CountdownProgramFile()});
        QVERIFY(QDir::isAbsolutePath(shell.started.first()));
        QCOMPARE(shell.startArguments.first(), QStringList());
        QVERIFY(messages.texts().isEmpty());
    } else {
        QVERIFY(shell.started.isEmpty());
        QCOMPARE(messages.texts(), QStringList{"Unable to locate the countdown.exe program file"});
    }
}

void TestHelpMenu::helpOpensThePageAtTheMainTopic()
{
    writeFile(ProgramFile("kestrane.htm"), "<html></html>");
    RecordingMessages messages;
    RecordingShell shell;
    TfrmMain window(m_options, m_filter);
    window.action("Help2")->trigger();
    QCOMPARE(shell.opened.size(), 1);
    QCOMPARE(shell.opened.first().toLocalFile(), ProgramFile("kestrane.htm"));
    QCOMPARE(shell.opened.first().fragment(), QStringLiteral("context100"));
    QVERIFY(messages.texts().isEmpty());
}

void TestHelpMenu::homePageFailureIsShown()
{
    RecordingMessages messages;
    RecordingShell shell;
    shell.succeeds = false;
    TfrmMain window(m_options, m_filter);
    window.action("BrellwickHomePage1")->trigger();
    QCOMPARE(shell.opened.size(), 1);
    QCOMPARE(messages.texts(), QStringList{"Unable to start web browser. Make sure you have it "
                                           "properly set-up on your system."});
}

void TestHelpMenu::aboutShowsVersionAndFolder()
{
    TfrmAbout about;
    about.show();
    QCOMPARE(about.windowTitle(), QStringLiteral("How to contact us"));
    QCOMPARE(about.lblVersion->text(), QStringLiteral("3.8.7"));
    QCOMPARE(about.lblWhere->text(),
             "Program/data: " + QDir::toNativeSeparators(ProgramFolder() + "/"));
}

KESTRANE_TEST_MAIN(TestHelpMenu)
#include "test_helpmenu.moc"
