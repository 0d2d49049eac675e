#include "app/helpmenu.h"
#include "app/mainwindow.h"
#include "base/clock.h"
#include "base/programfolder.h"
#include "base/programoptions.h"
#include "base/settings.h"
#include "calendar/holidaydialog.h"
#include "controls/abbreviationedit.h"
#include "desktop/help.h"
#include "desktop/helpwindow.h"
#include "dialogs/aboutbox.h"
#include "dialogs/filterstate.h"
#include "dialogs/filterwindow.h"
#include "dialogs/optionsdialog.h"
#include "recordingmessages.h"
#include "recordingshell.h"
#include "recordingsoundplayer.h"
#include "store/taskfilter.h"
#include "testfiles.h"
#include "testmain.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QTemporaryDir>
#include <QTextBrowser>

class TestHelpMenu : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void hourvaneStartsTheProgramBesideKestrane_data();
    void hourvaneStartsTheProgramBesideKestrane();
    void helpOpensThePageAtTheMainTopic();
    void helpWithoutABrowserShowsOurOwnWindow();
    void helpOpenerThatFailsShowsOurOwnWindow_data();
    void helpOpenerThatFailsShowsOurOwnWindow();
    void helpWindowLiesWhollyOnTheScreen();
    void helpButtonsOpenTheirTopic_data();
    void helpButtonsOpenTheirTopic();
    void everyTopicIsOnThePage();
    void homePageFailureIsShown();
    void aboutShowsVersionAndFolder();

private:
    std::unique_ptr<QTemporaryDir> m_folder;
    FixedClock m_clock{QDateTime(QDate(2026, 12, 21), QTime(9, 0))};
    ProgramOptions m_options;
    TaskFilter m_filter;
};

void TestHelpMenu::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    SetProgramFolder(m_folder->path());
    Clock::install(&m_clock);
    IniSettings().eraseSection(QStringLiteral("Options"));
    // Checked today: no version reminder at the first showing.
    IniSettings().writeInteger(QStringLiteral("Options"), QStringLiteral("Days"),
                               int(QDate(2026, 12, 21).toJulianDay() - 2415019));
    writeFile(DataFile("grid.grd"), "6,1\r\n");
    writeFile(DataFile("gridNon.grd"), "3,2\r\n");
}

void TestHelpMenu::cleanup()
{
    Clock::install(nullptr);
}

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
    MainWindow window(m_options, m_filter);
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
    writeFile(ShippedFile("kestrane.htm"), "<html></html>");
    RecordingMessages messages;
    RecordingShell shell;
    MainWindow window(m_options, m_filter);
    window.action("Help2")->trigger();
    QCOMPARE(shell.opened.size(), 1);
    QCOMPARE(shell.opened.first().toLocalFile(), ShippedFile("kestrane.htm"));
    QCOMPARE(shell.opened.first().fragment(), QStringLiteral("context100"));
    QVERIFY(messages.texts().isEmpty());
}

void TestHelpMenu::helpWithoutABrowserShowsOurOwnWindow()
{
    QFile::copy(QStringLiteral(KESTRANE_HELP_PAGE), ShippedFile("kestrane.htm"));
    RecordingMessages messages;
    RecordingShell shell;
    shell.succeeds = false;
    MainWindow window(m_options, m_filter);
    QCOMPARE(window.action("Help2")->shortcut(), QKeySequence(Qt::Key_F1));
    window.action("Help2")->trigger();
    QVERIFY(messages.texts().isEmpty());
    HelpWindow *help = HelpWindow::current();
    QVERIFY(help);
    QVERIFY(help->isVisible());
    QCOMPARE(help->windowTitle(), QStringLiteral("Kestrane help"));
    QVERIFY(help->browser()->isReadOnly());
    QCOMPARE(help->browser()->source().toLocalFile(), ShippedFile("kestrane.htm"));
    QCOMPARE(help->browser()->source().fragment(), QStringLiteral("context100"));
    QVERIFY(help->browser()->toPlainText().contains("The main window"));

    // A second request uses the same window.
    window.action("Help2")->trigger();
    QCOMPARE(HelpWindow::current(), help);
    QCOMPARE(help->parentWidget(), nullptr);

    // Asked from a modal dialog, the help is that dialog's own window, which
    // the dialog does not block.
    QDialog modal(&window);
    modal.setWindowModality(Qt::ApplicationModal);
    modal.show();
    QCOMPARE(QApplication::activeModalWidget(), &modal);
    Help::show(Help::Holidays);
    QVERIFY(HelpWindow::current());
    QCOMPARE(HelpWindow::current()->parentWidget(), &modal);
    QVERIFY(HelpWindow::current()->isWindow());
    QVERIFY(HelpWindow::current()->isVisible());
    QCOMPARE(HelpWindow::current()->browser()->source().fragment(), QStringLiteral("context300"));
    QVERIFY(messages.texts().isEmpty());

    HelpWindow::current()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!HelpWindow::current());
}

void TestHelpMenu::helpOpenerThatFailsShowsOurOwnWindow_data()
{
    QTest::addColumn<QByteArray>("ending");
    QTest::addColumn<bool>("ownWindow");
    QTest::newRow("page opened") << QByteArray("exit 0") << false;
    QTest::newRow("no browser") << QByteArray("exit 1") << true;
    QTest::newRow("opener killed") << QByteArray("kill -9 $$") << true;
}

// xdg-open starts even on a desktop without a browser, and only its exit
// status tells that the page did not open.
void TestHelpMenu::helpOpenerThatFailsShowsOurOwnWindow()
{
    QFETCH(QByteArray, ending);
    QFETCH(bool, ownWindow);
    QFile::copy(QStringLiteral(KESTRANE_HELP_PAGE), ShippedFile("kestrane.htm"));
    QTemporaryDir bin;
    const QString opener = bin.filePath("xdg-open");
    writeFile(opener, "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"${0%/*}/asked\"\n" + ending + "\n");
    QFile::setPermissions(opener, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", bin.path().toUtf8());
    RecordingMessages messages;
    MainWindow window(m_options, m_filter);
    window.action("Help2")->trigger();
    qputenv("PATH", path);

    // The answer comes once the opener has ended.
    QTRY_VERIFY(QCoreApplication::instance()->findChildren<QProcess *>().isEmpty());
    QUrl page = QUrl::fromLocalFile(ShippedFile("kestrane.htm"));
    page.setFragment(QStringLiteral("context100"));
    QCOMPARE(readFile(bin.filePath("asked")), page.toEncoded() + "\n");
    QVERIFY(messages.texts().isEmpty());
    QCOMPARE(HelpWindow::current() != nullptr, ownWindow);
    if (HelpWindow *help = HelpWindow::current()) {
        QCOMPARE(help->browser()->source(), page);
        help->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void TestHelpMenu::helpWindowLiesWhollyOnTheScreen()
{
    QFile::copy(QStringLiteral(KESTRANE_HELP_PAGE), ShippedFile("kestrane.htm"));
    RecordingShell shell;
    shell.succeeds = false;
    Help::show(Help::MainWindow);
    HelpWindow *help = HelpWindow::current();
    QVERIFY(help);
    const QRect area = help->screen()->availableGeometry();
    // Room for the frame the window manager adds: a title bar and a border.
    const int titleBar = help->style()->pixelMetric(QStyle::PM_TitleBarHeight);
    const int border = titleBar / 4;
    QVERIFY2(area.adjusted(border, titleBar, -border, -border).contains(help->geometry()),
             qPrintable(QStringLiteral("help window %1x%2 at %3,%4 on a %5x%6 screen")
                            .arg(help->width())
                            .arg(help->height())
                            .arg(help->x())
                            .arg(help->y())
                            .arg(area.width())
                            .arg(area.height())));
    help->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestHelpMenu::helpButtonsOpenTheirTopic_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("anchor");
    QTest::newRow("filter") << "filter"
                            << "context200";
    QTest::newRow("holidays") << "holidays"
                              << "context300";
    QTest::newRow("options") << "options"
                             << "context400";
    QTest::newRow("abbreviation") << "abbreviation"
                                  << "context500";
}

void TestHelpMenu::helpButtonsOpenTheirTopic()
{
    QFETCH(QString, dialog);
    writeFile(ShippedFile("kestrane.htm"), "<html></html>");
    RecordingMessages messages;
    RecordingShell shell;
    std::unique_ptr<QWidget> window;
    QPushButton *button = nullptr;
    FilterState filter;
    RecordingSoundPlayer player;
    if (dialog == "filter") {
        window = std::make_unique<FilterWindow>(filter);
        button = window->findChild<QPushButton *>("btHelp");
    } else if (dialog == "holidays") {
        auto holidays = std::make_unique<HolidayListDialog>(true);
        button = holidays->btHelp;
        window = std::move(holidays);
    } else if (dialog == "options") {
        window = std::make_unique<OptionsDialog>(m_options, player);
        button = window->findChild<QPushButton *>("btHelp");
    } else {
        auto edit = std::make_unique<AbbreviationEditDialog>();
        button = edit->btHelp;
        window = std::move(edit);
    }
    QVERIFY(button);
    QCOMPARE(button->text(), QStringLiteral("&Help"));
    button->click();
    QCOMPARE(shell.opened.size(), 1);
    QTEST(shell.opened.first().fragment(), "anchor");
}

void TestHelpMenu::everyTopicIsOnThePage()
{
    QFile file(QStringLiteral(KESTRANE_HELP_PAGE));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString page = QString::fromUtf8(file.readAll());
    QSet<QString> anchors;
    static const QRegularExpression named(QStringLiteral("<a\\s+name=\"([^\"]+)\""),
                                          QRegularExpression::CaseInsensitiveOption);
    for (const QRegularExpressionMatch &match : named.globalMatch(page))
        anchors.insert(match.captured(1));
    for (Help::Context context : Help::contexts())
        QVERIFY2(anchors.contains(Help::anchor(context)), qPrintable(Help::anchor(context)));
    // Links inside the page lead to its own sections.
    static const QRegularExpression link(QStringLiteral("href=\"#([^\"]+)\""),
                                         QRegularExpression::CaseInsensitiveOption);
    for (const QRegularExpressionMatch &match : link.globalMatch(page))
        QVERIFY2(anchors.contains(match.captured(1)), qPrintable(match.captured(1)));
    QVERIFY(!page.contains(QStringLiteral("href=\"http")));
}

void TestHelpMenu::homePageFailureIsShown()
{
    RecordingMessages messages;
    RecordingShell shell;
    shell.succeeds = false;
    MainWindow window(m_options, m_filter);
    window.action("BrellwickHomePage1")->trigger();
    QCOMPARE(shell.opened.size(), 1);
    QCOMPARE(messages.texts(), QStringList{"Unable to start web browser. Make sure you have it "
                                           "properly set-up on your system."});
}

void TestHelpMenu::aboutShowsVersionAndFolder()
{
    AboutBox about;
    about.show();
    QCOMPARE(about.windowTitle(), QStringLiteral("How to contact us"));
    QCOMPARE(about.versionLabel()->text(), QStringLiteral("3.8.7"));
    QCOMPARE(about.whereLabel()->text(),
             "Program/data: " + QDir::toNativeSeparators(DataFolder() + "/"));
}

KESTRANE_TEST_MAIN(TestHelpMenu)
#include "test_helpmenu.moc"
