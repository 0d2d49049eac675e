#include "app/mainwindow.h"
#include "base/clock.h"
#include "base/programfolder.h"
#include "base/programoptions.h"
#include "base/settings.h"
#include "heldwriter.h"
#include "recordingmessages.h"
#include "store/taskfilter.h"
#include "testfiles.h"
#include "testmain.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QToolBar>

#include <sys/stat.h>

namespace {
struct FileIdentity
{
    ino_t inode = 0;
    timespec modified = {};
};

FileIdentity identityOf(const QString &fileName)
{
    struct stat info = {};
    if (::stat(QFile::encodeName(fileName).constData(), &info) != 0)
        return {};
    return {info.st_ino, info.st_mtim};
}

bool sameFile(const FileIdentity &a, const FileIdentity &b)
{
    return a.inode == b.inode && a.modified.tv_sec == b.modified.tv_sec &&
           a.modified.tv_nsec == b.modified.tv_nsec;
}

const QDateTime Now0(QDate(2026, 3, 10), QTime(10, 0));

// Expects bare line feeds; text that already had CRLF would end up with a doubled carriage return.
QByteArray crlf(const QByteArray &lines)
{
    QByteArray out = lines;
    out.replace('\n', "\r\n");
    return out;
}

// The first line gives columns and rows, and a cell line gives column, row and text: "1,1,Paint
// the fence" is column 1 of the first task. The file is expected to come back from a save
// unchanged, "cw" lines included.
const QByteArray TodoFile = crlf("3,2\ncw 0,86\ncw 1,476\ncw 2,79\n0,0,Category\n1,0,What\n"
                                 "2,0,Done?\n0,1,Home\n1,1,Paint the fence\n2,1,No\n");
} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void showsTodaysTasksAndWritesSortedStoreAtExit();
    void exitWritesOnlyWhatChanged_data();
    void exitWritesOnlyWhatChanged();
    void missingTaskFileStopsTheStart_data();
    void missingTaskFileStopsTheStart();
    void unreadableStoreIsNeverOverwritten();
    void narrowFilesLoadWithEmptyCells();
    void closeWithMinimiseOptionHidesAndSavesBothFiles();
    void endOfSessionSavesEverything();
    void failedSaveAtExitAsksBeforeEnding();
    void failedStoreWriteIsShown();
    void failedStoreWriteAtExitAsksBeforeEnding_data();
    void failedStoreWriteAtExitAsksBeforeEnding();
    void versionReminder_data();
    void versionReminder();
    void everyItemWithoutHandlerIsDisabled();
    void trayHintShowsTheLongDate();
    void everyToolButtonShowsAnIcon();
    void topLevelMenusHaveDistinctAccessLetters();

private:
    QString path(const QString &name) const { return m_folder->filePath(name); }
    // grid.grd with rows out of key order and a keyless row.
    QByteArray unsortedStore() const;

    std::unique_ptr<QTemporaryDir> m_folder;
    // Shared by the tests, so init sets it back to Now0 each time.
    FixedClock m_clock{Now0};
    ProgramOptions m_options;
    TaskFilter m_filter;
};

// Lists tomorrow's task first, then today's 102, a row without a key, and today's 101. Cells that
// are left out, such as the category of today's tasks, are empty.
QByteArray TestMainWindow::unsortedStore() const
{
    const int today = DayNumber(Now0.date());
    // The first arg() fills %1 with tomorrow's number and the second fills %2 with today's, so the
    // order of the two calls matters.
    return crlf(QStringLiteral("6,5\ncw 0,110\ncw 1,94\ncw 2,146\ncw 3,64\ncw 4,64\ncw 5,64\n"
                               "0,0,Key\n1,0,Time\n2,0,Category\n3,0,What\n4,0,Done\n5,0,Alarm\n"
                               "0,1,%1.101\n1,1,9:00 AM\n2,1,Work\n3,1,Tomorrow's task\n4,1,No\n"
                               "5,1,No\n"
                               "0,2,%2.102\n1,2,11:00 AM\n3,2,Second\n4,2,No\n5,2,No\n"
                               "1,3,8:00 AM\n3,3,Keyless\n4,3,No\n5,3,No\n"
                               "0,4,%2.101\n1,4,8:30 AM\n3,4,First\n4,4,Yes\n5,4,No\n")
                    .arg(today + 1)
                    .arg(today)
                    .toUtf8());
}

void TestMainWindow::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    SetProgramFolder(m_folder->path());
    Clock::install(&m_clock);
    m_clock.set(Now0);
    IniSettings().eraseSection(QStringLiteral("Options"));
    m_options = ProgramOptions();
    writeFile(path("grid.grd"), unsortedStore());
    writeFile(path("gridNon.grd"), TodoFile);
}

void TestMainWindow::cleanup()
{
    Clock::install(nullptr);
}

void TestMainWindow::showsTodaysTasksAndWritesSortedStoreAtExit()
{
    RecordingMessages messages;
    MainWindow window(m_options, m_filter);
    QVERIFY(!window.loadFailed());
    window.show();

    QCOMPARE(window.gridDay().rowCountTotal(), 3);
    QCOMPARE(window.gridDay().cell(2, 1), QStringLiteral("First"));
    QCOMPARE(window.gridDay().cell(2, 2), QStringLiteral("Second"));
    QCOMPARE(window.document().todos().cell(1, 1), QStringLiteral("Paint the fence"));

    window.quit();
    QVERIFY(messages.shown.isEmpty());
    const int today = DayNumber(Now0.date());
    const QByteArray expected = crlf(
        QStringLiteral("6,4\ncw 0,110\ncw 1,94\ncw 2,146\ncw 3,64\ncw 4,64\ncw 5,64\n"
                       "0,0,Key\n1,0,Time\n2,0,Category\n3,0,What\n4,0,Done\n5,0,Alarm\n"
                       "0,1,%1.101\n1,1,8:30 AM\n3,1,First\n4,1,Yes\n5,1,No\n"
                       "0,2,%1.102\n1,2,11:00 AM\n3,2,Second\n4,2,No\n5,2,No\n"
                       "0,3,%2.101\n1,3,9:00 AM\n2,3,Work\n3,3,Tomorrow's task\n4,3,No\n5,3,No\n")
            .arg(today)
            .arg(today + 1)
            .toUtf8());
    QCOMPARE(readFile(path("grid.grd")), expected);
    QCOMPARE(readFile(path("gridNon.grd")), TodoFile);
}

void TestMainWindow::exitWritesOnlyWhatChanged_data()
{
    QTest::addColumn<bool>("changeStore");
    QTest::addColumn<bool>("changeTodos");
    QTest::newRow("nothing changed") << false << false;
    QTest::newRow("a task added") << true << false;
    QTest::newRow("a to-do edited") << false << true;
}

void TestMainWindow::exitWritesOnlyWhatChanged()
{
    QFETCH(bool, changeStore);
    QFETCH(bool, changeTodos);
    // A session that sorts the store leaves it sorted for the next one.
    {
        MainWindow first(m_options, m_filter);
        first.quit();
    }
    const FileIdentity store = identityOf(path("grid.grd"));
    const FileIdentity todos = identityOf(path("gridNon.grd"));
    const QByteArray storeBytes = readFile(path("grid.grd"));
    QVERIFY(store.inode != 0 && todos.inode != 0);

    RecordingMessages messages;
    MainWindow window(m_options, m_filter);
    window.show();
    if (changeStore)
        window.document().store().insertTask(DayNumber(Now0.date()),
                                             {"7:00 AM", "Work", "Added", "No", "No"});
    if (changeTodos)
        window.document().todos().setCell(NondayColumn::What, 1, QStringLiteral("Paint the gate"));
    window.quit();
    QVERIFY(messages.shown.isEmpty());
    QCOMPARE(sameFile(identityOf(path("grid.grd")), store), !changeStore);
    QCOMPARE(sameFile(identityOf(path("gridNon.grd")), todos), !changeTodos);
    QCOMPARE(readFile(path("grid.grd")).contains("Added"), changeStore);
    QCOMPARE(readFile(path("gridNon.grd")).contains("Paint the gate"), changeTodos);
    if (!changeStore)
        QCOMPARE(readFile(path("grid.grd")), storeBytes);
}

void TestMainWindow::missingTaskFileStopsTheStart_data()
{
    QTest::addColumn<QString>("missing");
    QTest::addColumn<QString>("message");
    QTest::newRow("store") << "grid.grd"
                           << "Grid.grd file not found!";
    QTest::newRow("to-do") << "gridNon.grd"
                           << "GridNon.grd file not found!";
}

void TestMainWindow::missingTaskFileStopsTheStart()
{
    QFETCH(QString, missing);
    QFETCH(QString, message);
    // Removed before the window is built, because loading happens in the constructor and its
    // outcome is read from loadFailed and loadError.
    QFile::remove(path(missing));
    MainWindow window(m_options, m_filter);
    QVERIFY(window.loadFailed());
    QCOMPARE(window.loadError(), message);
}

void TestMainWindow::narrowFilesLoadWithEmptyCells()
{
    const int today = DayNumber(Now0.date());
    writeFile(path("grid.grd"),
              QStringLiteral("2,2\r\n0,1,%1.100\r\n1,1,9:00 AM\r\n").arg(today).toUtf8());
    writeFile(path("gridNon.grd"), "1,2\r\n0,1,Home\r\n");
    RecordingMessages messages;
    MainWindow window(m_options, m_filter);
    QVERIFY(!window.loadFailed());
    window.show();
    QCOMPARE(window.document().tasks().colCount(), 6);
    QCOMPARE(window.document().todos().colCount(), 3);
    QCOMPARE(window.document().todos().rowCells(1), (QStringList{"Home", "", ""}));
    QCOMPARE(window.gridDay().cell(DayColumn::Time, 1), QStringLiteral("9:00 AM"));
    QCOMPARE(window.gridDay().cell(DayColumn::What, 1), QString());
}

void TestMainWindow::unreadableStoreIsNeverOverwritten()
{
    const QByteArray broken = "6,2000000000\r\n";
    writeFile(path("grid.grd"), broken);
    MainWindow window(m_options, m_filter);
    QVERIFY(window.loadFailed());
    QVERIFY(!window.loadError().isEmpty());
    QCOMPARE(readFile(path("grid.grd")), broken);
    // Not even a save of everything at the end writes over it.
    window.endSession();
    window.document().store().waitForSaves();
    QCOMPARE(readFile(path("grid.grd")), broken);
}

void TestMainWindow::closeWithMinimiseOptionHidesAndSavesBothFiles()
{
    m_options.closeExits = false;
    MainWindow window(m_options, m_filter);
    window.show();
    QFile::remove(path("gridNon.grd"));
    QFile::remove(path("grid.grd"));
    QVERIFY(!window.close());
    QVERIFY(window.isHidden() || window.isMinimized());
    QCOMPARE(readFile(path("gridNon.grd")), TodoFile);
    window.document().store().waitForSaves();
    QVERIFY(readFile(path("grid.grd")).contains("Tomorrow's task"));
}

void TestMainWindow::endOfSessionSavesEverything()
{
    m_options.closeExits = false;
    MainWindow window(m_options, m_filter);
    window.show();
    QFile::remove(path("gridNon.grd"));
    window.endSession();
    QVERIFY(window.isHidden());
    QCOMPARE(readFile(path("gridNon.grd")), TodoFile);
    QVERIFY(!readFile(path("grid.grd")).contains("Keyless"));
}

void TestMainWindow::failedSaveAtExitAsksBeforeEnding()
{
    RecordingMessages messages;
    MainWindow window(m_options, m_filter);
    window.show();
    // A folder in place of the to-do file makes its save fail.
    QFile::remove(path("gridNon.grd"));
    QVERIFY(QDir(m_folder->path()).mkdir("gridNon.grd"));
    messages.answers = {false};
    QVERIFY(!window.close());
    QCOMPARE(messages.questions.size(), 1);
    QVERIFY(messages.questions.first().contains("gridNon.grd"));
    // A refused exit must also take back the intention to exit, or a later close would act on it.
    QVERIFY(!window.reallyExit());

    messages.answers = {true};
    // The save still fails this time; the user's consent is what lets the window close.
    QVERIFY(window.close());
}

void TestMainWindow::failedStoreWriteIsShown()
{
    RecordingMessages messages;
    MainWindow window(m_options, m_filter);
    window.show();
    const QByteArray before = readFile(path("grid.grd"));
    QVERIFY(QDir(m_folder->path()).mkdir("grid.grd.saving"));
    // A folder in place of the store's file makes its write fail.
    QVERIFY(QFile::rename(path("grid.grd"), path("grid.grd.saving/old")));
    QVERIFY(QDir(m_folder->path()).rename("grid.grd.saving", "grid.grd"));
    QVERIFY(window.document().sortAndSave());
    window.document().store().waitForSaves();
    QCoreApplication::sendPostedEvents();
    QCOMPARE(messages.texts(), QStringList{"Cannot Create " + path("grid.grd")});
    QCOMPARE(messages.shown.first().kind, MessageSink::Kind::Error);
    QCOMPARE(readFile(path("grid.grd/old")), before);
}

void TestMainWindow::failedStoreWriteAtExitAsksBeforeEnding_data()
{
    QTest::addColumn<bool>("sayGoodBye");
    QTest::newRow("window closed") << false;
    QTest::newRow("good-bye") << true;
}

void TestMainWindow::failedStoreWriteAtExitAsksBeforeEnding()
{
    QFETCH(bool, sayGoodBye);
    RecordingMessages messages;
    MainWindow window(m_options, m_filter);
    window.show();
    // Written late: the final save must wait for the write to know its outcome.
    HeldWriter held;
    window.document().store().saver()->setWriter(held.writer());
    QFile::remove(path("grid.grd"));
    QVERIFY(QDir(m_folder->path()).mkdir("grid.grd"));
    messages.answers = {false};
    if (sayGoodBye)
        window.quit();
    else
        QVERIFY(!window.close());
    QCOMPARE(messages.questions,
             QStringList{"Cannot Create " + path("grid.grd") +
                         "\n\nThe tasks could not be saved. End Kestrane anyway? The unsaved "
                         "changes will be lost."});
    QVERIFY(!window.reallyExit());
    // Asked about once; the failure is not shown again.
    QCoreApplication::sendPostedEvents();
    QVERIFY(messages.shown.isEmpty());

    messages.answers = {true};
    QVERIFY(window.close());
    QCOMPARE(messages.questions.size(), 2);
}

void TestMainWindow::versionReminder_data()
{
    QTest::addColumn<int>("daysAgo"); // 0: no value stored
    QTest::addColumn<bool>("reminded");
    QTest::addColumn<bool>("daysBecomesToday");
    // Without a stored date there is nothing to count from, so today is stored and no reminder is
    // given.
    QTest::newRow("absent") << 0 << false << true;
    // Exactly 6 weeks is not yet over 6 weeks: the stored date stays as it is, and the reminder
    // starts at 43 days.
    QTest::newRow("42 days") << 42 << false << false;
    QTest::newRow("43 days") << 43 << true << true;
    // A stored date in the future counts by its distance too, so a clock once set wrong cannot
    // silence the reminder for long.
    QTest::newRow("43 days ahead") << -43 << true << true;
}

void TestMainWindow::versionReminder()
{
    QFETCH(int, daysAgo);
    QFETCH(bool, reminded);
    QFETCH(bool, daysBecomesToday);
    const int today = DayNumber(Now0.date());
    if (daysAgo != 0)
        IniSettings().writeInteger(QStringLiteral("Options"), QStringLiteral("Days"),
                                   today - daysAgo);
    RecordingMessages messages;
    MainWindow window(m_options, m_filter);
    window.show();
    const QString reminder = QStringLiteral(
        "It has been over 6 weeks since checking for a new version.  Click on the Help | "
        "Version Check menu to make sure you have the latest version.");
    QCOMPARE(messages.texts().contains(reminder), reminded);
    const int stored =
        IniSettings().readInteger(QStringLiteral("Options"), QStringLiteral("Days"), -1);
    QCOMPARE(stored == today, daysBecomesToday);
    window.quit();
}

void TestMainWindow::everyItemWithoutHandlerIsDisabled()
{
    // Without the filter form, nothing carries out its three items; every
    // other item has its command carried out.
    MainWindow window(m_options, m_filter);
    QStringList disabled;
    for (QAction *item : window.findChildren<QAction *>()) {
        // findChildren may also return actions that Qt's own widgets create; looking each one up
        // by name keeps just those the window knows as its items.
        if (window.action(item->objectName()) == item && !item->isEnabled())
            disabled << item->objectName();
    }
    // The order from findChildren is not part of the check. Sorting is by character code, which
    // puts "btFilter" after the names with capitals.
    disabled.sort();
    QCOMPARE(disabled, (QStringList{"Categories1", "Filters1", "btFilter"}));
    QVERIFY(window.action("Exit1")->isEnabled());
    QCOMPARE(window.action("Exit1")->shortcut(), QKeySequence("Alt+X"));
    QCOMPARE(window.action("Insertnewtask1")->text(), QStringLiteral("Insert new task"));

    // A command carried out later enables its items, and only those.
    int ran = 0;
    // One command serves both the menu item and the tool bar button, so a single connection
    // enables the two.
    window.connectCommand(MainWindow::Command::ShowFilterWindow, &window, [&ran] { ++ran; });
    QVERIFY(window.action("Filters1")->isEnabled());
    QVERIFY(window.action("btFilter")->isEnabled());
    QVERIFY(!window.action("Categories1")->isEnabled());
    window.action("Filters1")->trigger();
    window.action("btFilter")->trigger();
    window.action("Categories1")->trigger();
    // Three triggers but two runs, as the item that is still disabled adds nothing.
    QCOMPARE(ran, 2);
}

void TestMainWindow::trayHintShowsTheLongDate()
{
    MainWindow window(m_options, m_filter);
    window.show();
    auto *tray = window.findChild<QSystemTrayIcon *>("TrayIcon");
    QVERIFY(tray);
    // The date comes from the fixed clock, not from the day the test is run.
    QCOMPARE(tray->toolTip(), QStringLiteral("Today is Tuesday, March 10, 2026"));
    window.quit();
}

void TestMainWindow::everyToolButtonShowsAnIcon()
{
    MainWindow window(m_options, m_filter);
    const QList<QToolBar *> bars = window.findChildren<QToolBar *>();
    QVERIFY(bars.size() >= 4);
    int buttons = 0;
    for (const QToolBar *bar : bars) {
        for (QAction *item : bar->actions()) {
            // Separators are actions too, but they have no picture and are not counted as buttons.
            if (item->isSeparator())
                continue;
            ++buttons;
            // A drawn picture, not only a named icon the system cannot find.
            QVERIFY2(!item->icon().pixmap(24, 24).isNull(), qPrintable(item->objectName()));
        }
    }
    // An exact count, so adding or removing a tool button means changing this number.
    QCOMPARE(buttons, 33);
}

void TestMainWindow::topLevelMenusHaveDistinctAccessLetters()
{
    MainWindow window(m_options, m_filter);
    QStringList titles;
    // A set drops duplicates, so two menus with the same letter make it smaller than the list of
    // titles. Letters are compared in lower case because Alt shortcuts ignore case.
    QSet<QChar> letters;
    for (QAction *item : window.menuBar()->actions()) {
        const QString text = item->text();
        titles << QString(text).remove(QLatin1Char('&'));
        const qsizetype mark = text.indexOf(QLatin1Char('&'));
        // Rules out a title without a mark or with the mark at its end, which also keeps the read
        // of the next character within the text.
        QVERIFY2(mark >= 0 && mark + 1 < text.size(), qPrintable(text));
        letters.insert(text.at(mark + 1).toLower());
    }
    QCOMPARE(titles, QStringList({"File", "Edit", "Navigate", "Filters", "Resize", "Help"}));
    QCOMPARE(letters.size(), titles.size());
}

// The test class is declared in this source file, so the moc code for its slots is included after
// it.
KESTRANE_TEST_MAIN(TestMainWindow)
#include "test_mainwindow.moc"
