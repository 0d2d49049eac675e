#include "app/archivecommands.h"
#include "app/mainwindow.h"
#include "app/printwiring.h"
#include "base/clock.h"
#include "base/programfolder.h"
#include "base/programoptions.h"
#include "base/settings.h"
#include "dialogs/completedlog.h"
#include "dialogs/completedwindow.h"
#include "failingfiles.h"
#include "heldwriter.h"
#include "recordingmessages.h"
#include "store/taskfilter.h"
#include "store/taskstore.h"
#include "testfiles.h"
#include "testmain.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <mutex>

namespace {

// The backup sets below are named Backup4, and 4 is Wednesday when days are counted from Sunday as
// 1. Another weekday here needs other names there.
const QDateTime Wednesday(QDate(2026, 12, 23), QTime(10, 0));

// The order matches the members of a set: grid.grd goes to .arb, gridNon.grd to .AR2, and so on to
// gridPass.grd in .AR6. A file missing from this list drops out of the before-and-after
// comparisons made through dataFiles.
const char *const DataFiles[] = {"grid.grd",    "gridNon.grd", "gridComp.grd",
                                 "holiday.grd", "abbrev.grd",  "gridPass.grd"};

} // namespace

class TestArchiveCommands : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void autoBackupWritesTheWeekdaysSet();
    void restoreBringsBackExactlyTheArchivedData();
    void restoreComesAfterAPendingStoreWrite();
    void failingSetChangesNothing_data();
    void failingSetChangesNothing();
    void setWrittenAgainByAnOlderVersionIsRestored();
    void restoreFailingHalfwayChangesNothing();
    void restoreCutOffIsRecoveredAtStart_data();
    void restoreCutOffIsRecoveredAtStart();
    void restoreCutOffIsRecoveredBeforeAnyFileIsRead();
    void unreadableJournalEndsTheStart();
    void noBackupFromAFileThatFailedToLoad_data();
    void noBackupFromAFileThatFailedToLoad();
    void firstShowingCopiesUnchangedTaskFiles();
    void emptiedStoreKeepsTheBackup_data();
    void emptiedStoreKeepsTheBackup();
    void firstShowingWritesChangedTasksLater();
    void autoBackupIsMadeOffTheGuiThreadAsAManualOne();
    void restoreWaitsForARunningBackup();

private:
    void makeProgramFolder(const QString &nameTemplate);
    QHash<QString, QByteArray> dataFiles() const;

    std::unique_ptr<QTemporaryDir> m_folder;
    FixedClock m_clock{Wednesday};
    ProgramOptions m_options;
    TaskFilter m_filter;
};

void TestArchiveCommands::init()
{
    makeProgramFolder(QDir::tempPath() + "/test_archivecommands-XXXXXX");
}

void TestArchiveCommands::makeProgramFolder(const QString &nameTemplate)
{
    m_folder = std::make_unique<QTemporaryDir>(nameTemplate);
    QVERIFY(m_folder->isValid());
    SetProgramFolder(m_folder->path());
    Clock::install(&m_clock);
    IniSettings().writeInteger("Options", "Days", DayNumber(Wednesday.date()));
    const int today = DayNumber(Wednesday.date());
    writeFile(DataFile("grid.grd"),
              QStringLiteral("6,3\r\n0,1,%1.100\r\n1,1,9:00 AM\r\n3,1,Dentist\r\n4,1,No\r\n"
                             "5,1,No\r\n0,2,%1.101\r\n1,2,10:00 AM\r\n3,2,Call Ann\r\n4,2,No\r\n"
                             "5,2,No\r\n")
                  .arg(today)
                  .toUtf8());
    writeFile(DataFile("gridNon.grd"), "3,2\r\n0,1,Home\r\n1,1,Paint\r\n2,1,No\r\n");
    writeFile(DataFile("gridComp.grd"), "6,2\r\n0,1,12/1/2026\r\n3,1,Done it\r\n");
    writeFile(DataFile("holiday.grd"), "3,2\r\n0,1,New Year\r\n1,1,1\r\n2,1,1\r\n");
    writeFile(DataFile("abbrev.grd"), "2,2\r\n0,1,btw\r\n1,1,by the way\r\n");
    writeFile(DataFile("gridPass.grd"), QByteArray("\x01\x02secret", 8));
}

void TestArchiveCommands::cleanup()
{
    Clock::install(nullptr);
}

QHash<QString, QByteArray> TestArchiveCommands::dataFiles() const
{
    QHash<QString, QByteArray> files;
    for (const char *name : DataFiles)
        files.insert(name, readFile(DataFile(name)));
    return files;
}

void TestArchiveCommands::autoBackupWritesTheWeekdaysSet()
{
    RecordingMessages messages;
    MainWindow window(m_options, m_filter);
    ArchiveCommands archive(window);
    archive.autoBackup();
    window.document().store().waitForSaves();
    const QStringList set = QDir(m_folder->path()).entryList({"Backup*"}, QDir::Files, QDir::Name);
    QCOMPARE(set, (QStringList{"Backup4.AR2", "Backup4.AR3", "Backup4.AR4", "Backup4.AR5",
                               "Backup4.AR6", "Backup4.ARM", "Backup4.arb"}));
    // The holidays come from their file even before the holiday list was loaded.
    QVERIFY(readFile(DataFile("Backup4.AR4")).contains("New Year"));
    QCOMPARE(readFile(DataFile("Backup4.AR6")), readFile(DataFile("gridPass.grd")));
    QVERIFY(messages.texts().isEmpty());
}

void TestArchiveCommands::restoreBringsBackExactlyTheArchivedData()
{
    RecordingMessages messages;
    MainWindow window(m_options, m_filter);
    ArchiveCommands archive(window);
    window.show();
    const QString set = DataFile("saved.arb");
    QVERIFY(archive.makeBackup(set));
    const QHash<QString, QByteArray> archived = dataFiles();

    // Change everything after the archive was made.
    window.document().tasks().setCell(3, 1, "Changed note");
    window.document().tasks().insertEmptyRows(1, 1);
    window.document().tasks().setRowCells(1, {QString::number(DayNumber(Wednesday.date())) + ".102",
                                              "11:00 AM", "New", "New task", "No", "No"});
    window.document().store().sortInMemory();
    window.document().todos().setCell(1, 1, "Changed to-do");
    CompletedLog &log = window.printWiring()->frmComplete().log();
    log.clearAll();
    QVERIFY(log.save());
    writeFile(DataFile("gridPass.grd"), "changed");

    QVERIFY(archive.restoreFrom(set));
    QVERIFY(messages.texts().isEmpty());
    QCOMPARE(window.document().tasks().rowCountTotal(), 3);
    QCOMPARE(window.document().tasks().cell(3, 1), QStringLiteral("Dentist"));
    QCOMPARE(window.document().tasks().cell(3, 2), QStringLiteral("Call Ann"));
    QCOMPARE(window.document().todos().cell(1, 1), QStringLiteral("Paint"));
    QCOMPARE(window.gridDay().cell(2, 1), QStringLiteral("Dentist"));
    const QHash<QString, QByteArray> restored = dataFiles();
    QCOMPARE(restored.value("gridComp.grd"), readFile(DataFile("saved.AR3")));
    QCOMPARE(restored.value("holiday.grd"), readFile(DataFile("saved.AR4")));
    QCOMPARE(restored.value("abbrev.grd"), readFile(DataFile("saved.AR5")));
    QCOMPARE(restored.value("gridPass.grd"), archived.value("gridPass.grd"));
    QVERIFY(restored.value("gridComp.grd").contains("Done it"));
    // The log window's own copy is the restored one, so its next save keeps it.
    QCOMPARE(log.grid().cell(3, 1), QStringLiteral("Done it"));
    QVERIFY(log.save());
    QVERIFY(readFile(DataFile("gridComp.grd")).contains("Done it"));
    QVERIFY(restored.value("grid.grd").contains("Dentist"));
    QVERIFY(!restored.value("grid.grd").contains("New task"));
}

void TestArchiveCommands::restoreComesAfterAPendingStoreWrite()
{
    RecordingMessages messages;
    MainWindow window(m_options, m_filter);
    ArchiveCommands archive(window);
    window.show();
    const QString set = DataFile("saved.arb");
    QVERIFY(archive.makeBackup(set));
    // A change whose write is still to come when the restore starts.
    HeldWriter held;
    window.document().store().saver()->setWriter(held.writer());
    window.document().store().insertTask(DayNumber(Wednesday.date()),
                                         {"11:00 AM", "New", "New task", "No", "No"});
    QVERIFY(window.document().sortAndSave());
    QVERIFY(archive.restoreFrom(set));
    window.document().store().waitForSaves();
    QCOMPARE(held.written().size(), 1);
    QVERIFY(held.written().first().contains("New task"));
    QCOMPARE(readFile(DataFile("grid.grd")), readFile(set));
    QVERIFY(!window.document().tasks().cell(3, 1).contains("New task"));
    QVERIFY(messages.texts().isEmpty());
}

// In rows with the manifest the .ARM file stays beside the damaged member. In the older rows it is
// removed, so the damage has to be found from the member itself.
void TestArchiveCommands::failingSetChangesNothing_data()
{
    QTest::addColumn<QString>("extension");
    QTest::addColumn<bool>("manifest");    // false: a set of an older version
    QTest::addColumn<int>("cut");          // bytes taken off the end
    QTest::addColumn<QByteArray>("bytes"); // else the new content; both empty: removed
    QTest::addColumn<QString>("message");
    const QString corrupt = "Could not load up the archive ... must be corrupt (set%1)";
    QTest::newRow("missing AR2") << ".AR2" << true << 0 << QByteArray()
                                 << "Could not restore ... there seems to be a missing file. "
                                    "Looking for ARB, AR2 and AR3 file extensions";
    QTest::newRow("corrupt AR4") << ".AR4" << true << 0 << QByteArray("3,2000000000\r\n")
                                 << corrupt.arg(".AR4");
    QTest::newRow("store cut short") << ".arb" << true << 20 << QByteArray() << corrupt.arg(".arb");
    QTest::newRow("older store cut short")
        << ".arb" << false << 20 << QByteArray() << corrupt.arg(".arb");
    QTest::newRow("older log cut short")
        << ".AR3" << false << 3 << QByteArray() << corrupt.arg(".AR3");
    QTest::newRow("older passwords cut short")
        << ".AR6" << false << 3 << QByteArray() << corrupt.arg(".AR6");
}

void TestArchiveCommands::failingSetChangesNothing()
{
    QFETCH(QString, extension);
    QFETCH(bool, manifest);
    QFETCH(int, cut);
    QFETCH(QByteArray, bytes);
    RecordingMessages messages;
    writeFile(DataFile("gridPass.grd"), QByteArray(32, 'p'));
    MainWindow window(m_options, m_filter);
    ArchiveCommands archive(window);
    QVERIFY(archive.makeBackup(DataFile("set.arb")));
    const QString file = DataFile("set" + extension);
    if (!manifest)
        QVERIFY(QFile::remove(DataFile("set.ARM")));
    if (cut > 0) {
        QByteArray whole = readFile(file);
        whole.chop(cut);
        writeFile(file, whole);
    } else if (bytes.isEmpty()) {
        QFile::remove(file);
    } else {
        writeFile(file, bytes);
    }
    window.document().tasks().setCell(3, 1, "Unsaved change");
    const QHash<QString, QByteArray> before = dataFiles();

    QVERIFY(!archive.restoreFrom(DataFile("set.arb")));
    QFETCH(QString, message);
    QCOMPARE(messages.texts(), QStringList{message});
    QCOMPARE(dataFiles(), before);
    QCOMPARE(window.document().tasks().cell(3, 1), QStringLiteral("Unsaved change"));
}

void TestArchiveCommands::setWrittenAgainByAnOlderVersionIsRestored()
{
    RecordingMessages messages;
    // The cipher writes whole blocks of 16 bytes.
    writeFile(DataFile("gridPass.grd"), QByteArray(32, 'p'));
    MainWindow window(m_options, m_filter);
    ArchiveCommands archive(window);
    window.show();
    QVERIFY(archive.makeBackup(DataFile("set.arb")));
    // A week on, a version that writes no manifest writes the set again.
    const QDateTime later = modifiedAt(DataFile("set.ARM")).addDays(7);
    const int today = DayNumber(Wednesday.date());
    const QList<QPair<QString, QByteArray>> rewritten = {
        {"set.arb", QStringLiteral("6,2\r\n0,1,%1.100\r\n1,1,8:00 AM\r\n3,1,Week later\r\n"
                                   "4,1,No\r\n5,1,No\r\n")
                        .arg(today)
                        .toUtf8()},
        {"set.AR2", "3,2\r\n0,1,Work\r\n1,1,File it\r\n2,1,No\r\n"},
        {"set.AR3", "6,2\r\n0,1,12/8/2026\r\n3,1,Done later\r\n"},
        {"set.AR4", "3,2\r\n0,1,Boxing Day\r\n1,1,12\r\n2,1,26\r\n"},
        {"set.AR6", QByteArray(48, 'q')}};
    for (const auto &[name, bytes] : rewritten) {
        writeFile(DataFile(name), bytes);
        setModified(DataFile(name), later);
    }

    QVERIFY2(archive.restoreFrom(DataFile("set.arb")), qPrintable(messages.texts().join('|')));
    QCOMPARE(messages.shown.size(), 1);
    QCOMPARE(messages.shown[0].kind, MessageSink::Kind::Warning);
    QCOMPARE(messages.shown[0].text,
             QStringLiteral("The manifest set.ARM is stale: the set was written again after it. "
                            "The set was restored after checking the structure of its files."));
    QCOMPARE(window.document().tasks().cell(3, 1), QStringLiteral("Week later"));
    QCOMPARE(window.document().todos().cell(1, 1), QStringLiteral("File it"));
    QVERIFY(readFile(DataFile("gridComp.grd")).contains("Done later"));
    QVERIFY(readFile(DataFile("holiday.grd")).contains("Boxing Day"));
    QCOMPARE(readFile(DataFile("gridPass.grd")), rewritten[4].second);
}

void TestArchiveCommands::restoreFailingHalfwayChangesNothing()
{
    RecordingMessages messages;
    MainWindow window(m_options, m_filter);
    ArchiveCommands archive(window);
    window.document().tasks().setCell(3, 1, "Archived");
    window.document().todos().setCell(1, 1, "Archived");
    QVERIFY(archive.makeBackup(DataFile("set.arb")));
    window.document().tasks().setCell(3, 1, "Dentist");
    window.document().todos().setCell(1, 1, "Paint");
    const QHash<QString, QByteArray> before = dataFiles();

    // The to-do list's new file cannot be put in place, after the store's was.
    FailingFiles files(FailingFiles::Mode::FailOneRename, 3);
    archive.setFileOperations(&files);
    QVERIFY(!archive.restoreFrom(DataFile("set.arb")));
    QCOMPARE(messages.texts(), QStringList{"Cannot Create " + DataFile("gridNon.grd")});
    QCOMPARE(dataFiles(), before);
    QCOMPARE(leftoverCommitFiles(m_folder->path()), QStringList());
    QCOMPARE(window.document().tasks().cell(3, 1), QStringLiteral("Dentist"));
    QCOMPARE(window.document().todos().cell(1, 1), QStringLiteral("Paint"));
}

void TestArchiveCommands::restoreCutOffIsRecoveredAtStart_data()
{
    QTest::addColumn<int>("crashAt");
    QTest::addColumn<bool>("restored");
    QTest::addColumn<QString>("folder");
    // Six files are staged, the journal written, then each file renamed twice.
    QTest::newRow("while staging") << 3 << false << "";
    QTest::newRow("before the journal") << 6 << false << "";
    QTest::newRow("halfway through the renames") << 10 << true << "";
    QTest::newRow("while removing the old files") << 20 << true << "";
    QTest::newRow("halfway, TAB in the folder's name") << 10 << true << "Kes\ttrane-XXXXXX";
    QTest::newRow("halfway, line break in the folder's name") << 10 << true << "Kes\ntrane-XXXXXX";
}

void TestArchiveCommands::restoreCutOffIsRecoveredAtStart()
{
    QFETCH(int, crashAt);
    QFETCH(bool, restored);
    QFETCH(QString, folder);
    if (!folder.isEmpty())
        makeProgramFolder(QDir::tempPath() + "/" + folder);
    RecordingMessages messages;
    QHash<QString, QByteArray> before;
    {
        MainWindow window(m_options, m_filter);
        ArchiveCommands archive(window);
        window.document().tasks().setCell(3, 1, "Archived");
        QVERIFY(archive.makeBackup(DataFile("set.arb")));
        before = dataFiles();
        FailingFiles files(FailingFiles::Mode::StopDead, crashAt);
        archive.setFileOperations(&files);
        archive.restoreFrom(DataFile("set.arb"));
        QVERIFY(files.struck());
    } // the program ends there, as if the power failed

    MainWindow window(m_options, m_filter);
    QVERIFY(!window.loadFailed());
    QCOMPARE(leftoverCommitFiles(m_folder->path()), QStringList());
    QCOMPARE(window.document().tasks().cell(3, 1),
             restored ? QStringLiteral("Archived") : QStringLiteral("Dentist"));
    const QHash<QString, QByteArray> now = dataFiles();
    if (restored) {
        QCOMPARE(now.value("grid.grd"), readFile(DataFile("set.arb")));
        QCOMPARE(now.value("gridNon.grd"), readFile(DataFile("set.AR2")));
        QCOMPARE(now.value("gridComp.grd"), readFile(DataFile("set.AR3")));
        QCOMPARE(now.value("holiday.grd"), readFile(DataFile("set.AR4")));
        QCOMPARE(now.value("abbrev.grd"), readFile(DataFile("set.AR5")));
        QCOMPARE(now.value("gridPass.grd"), readFile(DataFile("set.AR6")));
    } else {
        QCOMPARE(now, before);
    }
}

// The windows that read their data files as they are built (here the
// completed-task log) read them as the recovered commit left them.
void TestArchiveCommands::restoreCutOffIsRecoveredBeforeAnyFileIsRead()
{
    RecordingMessages messages;
    {
        MainWindow window(m_options, m_filter);
        ArchiveCommands archive(window);
        QVERIFY(archive.makeBackup(DataFile("set.arb")));
        writeFile(DataFile("gridComp.grd"), "6,2\r\n0,1,12/2/2026\r\n3,1,Done since\r\n");
        // Cut off halfway through the renames, before the log's.
        FailingFiles files(FailingFiles::Mode::StopDead, 10);
        archive.setFileOperations(&files);
        archive.restoreFrom(DataFile("set.arb"));
        QVERIFY(files.struck());
    }

    MainWindow window(m_options, m_filter);
    QVERIFY(!window.loadFailed());
    QCOMPARE(readFile(DataFile("gridComp.grd")), readFile(DataFile("set.AR3")));
    QCOMPARE(window.printWiring()->frmComplete().log().grid().cell(3, 1),
             QStringLiteral("Done it"));
}

// The data files may be a mix of two states that only the user can sort out:
// the program reads and writes none of them.
void TestArchiveCommands::unreadableJournalEndsTheStart()
{
    writeFile(DataFile("commit.journal"), "finish\nreplace\n");
    writeFile(DataFile("grid.grd.pending"), "the restored store");
    const QHash<QString, QByteArray> before = dataFiles();
    RecordingMessages messages;
    {
        MainWindow window(m_options, m_filter);
        QVERIFY(window.loadFailed());
        QVERIFY(window.loadError().contains(".pending"));
    }
    QCOMPARE(dataFiles(), before);
    QCOMPARE(leftoverCommitFiles(m_folder->path()),
             (QStringList{"commit.journal", "grid.grd.pending"}));
}

void TestArchiveCommands::noBackupFromAFileThatFailedToLoad_data()
{
    QTest::addColumn<QString>("file");
    // The night's housekeeping runs even while the start-up box about an
    // unreadable task file is open.
    QTest::newRow("tasks") << "grid.grd";
    QTest::newRow("to-dos") << "gridNon.grd";
    QTest::newRow("completed-task log") << "gridComp.grd";
    QTest::newRow("holidays") << "holiday.grd";
}

void TestArchiveCommands::noBackupFromAFileThatFailedToLoad()
{
    QFETCH(QString, file);
    writeFile(DataFile(file), "6,2000000000\r\n");
    writeFile(DataFile("Backup4.arb"), "last week's set");
    RecordingMessages messages;
    MainWindow window(m_options, m_filter);
    // A window whose task files failed to load is never shown.
    if (!window.loadFailed())
        window.show();
    ArchiveCommands archive(window);
    archive.autoBackup();
    window.document().store().waitForSaves();
    QCOMPARE(readFile(DataFile("Backup4.arb")), QByteArray("last week's set"));
    QVERIFY(!QFile::exists(DataFile("Backup4.AR3")));
    const GridIoResult made = archive.makeBackup(DataFile("mine.arb"));
    QVERIFY(!made);
    QCOMPARE(made.message, "The archive is not written because " + file + " could not be read.");
    QVERIFY(!QFile::exists(DataFile("mine.arb")));
}

void TestArchiveCommands::emptiedStoreKeepsTheBackup_data()
{
    QTest::addColumn<QByteArray>("store");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<int>("tasks");
    QTest::newRow("emptied file, restored") << QByteArray() << true << true << 2;
    QTest::newRow("emptied file, kept empty") << QByteArray() << false << true << 0;
    QTest::newRow("a store without tasks")
        << QByteArray("6,1\r\n0,0,Key\r\n") << false << false << 0;
}

// The day's set holds the tasks; then another hand empties grid.grd.
void TestArchiveCommands::emptiedStoreKeepsTheBackup()
{
    QFETCH(QByteArray, store);
    QFETCH(bool, answer);
    QFETCH(bool, asked);
    QFETCH(int, tasks);
    RecordingMessages messages;
    {
        MainWindow window(m_options, m_filter);
        window.show();
        QMetaObject::invokeMethod(window.findChild<QTimer *>("AutoBackupTimer"), "timeout");
    }
    const QByteArray backup = readFile(DataFile("Backup4.arb"));
    QVERIFY(backup.contains("Dentist"));
    writeFile(DataFile("grid.grd"), store);

    messages.answers = {answer};
    MainWindow window(m_options, m_filter);
    window.show();
    QCOMPARE(messages.questions.size(), asked ? 1 : 0);
    if (asked)
        QVERIFY2(messages.questions.first().contains("Backup4.arb"),
                 qPrintable(messages.questions.first()));
    QMetaObject::invokeMethod(window.findChild<QTimer *>("AutoBackupTimer"), "timeout");
    window.document().store().waitForSaves();
    // Written again from the restored tasks, or not at all.
    if (tasks)
        QVERIFY(readFile(DataFile("Backup4.arb")).contains("Call Ann"));
    else
        QCOMPARE(readFile(DataFile("Backup4.arb")), backup);
    QCOMPARE(window.document().tasks().cell(3, 1), tasks ? QStringLiteral("Dentist") : QString());
    QCOMPARE(readFile(DataFile("grid.grd")).count("Call Ann"), tasks ? 1 : 0);
}

void TestArchiveCommands::firstShowingCopiesUnchangedTaskFiles()
{
    RecordingMessages messages;
    MainWindow window(m_options, m_filter);
    window.show();
    // Made once the window is up, from the files as loaded, not the grids
    // written anew.
    QVERIFY(!QFile::exists(DataFile("Backup4.arb")));
    auto *timer = window.findChild<QTimer *>("AutoBackupTimer");
    QVERIFY(timer->isActive());
    QMetaObject::invokeMethod(timer, "timeout");
    window.document().store().waitForSaves();
    QCOMPARE(readFile(DataFile("Backup4.arb")), readFile(DataFile("grid.grd")));
    QCOMPARE(readFile(DataFile("Backup4.AR2")), readFile(DataFile("gridNon.grd")));
}

void TestArchiveCommands::firstShowingWritesChangedTasksLater()
{
    RecordingMessages messages;
    MainWindow window(m_options, m_filter);
    window.document().tasks().setCell(3, 1, "Changed before showing");
    window.show();
    QVERIFY(!QFile::exists(DataFile("Backup4.arb")));
    auto *timer = window.findChild<QTimer *>("AutoBackupTimer");
    QVERIFY(timer->isActive());
    QMetaObject::invokeMethod(timer, "timeout");
    window.document().store().waitForSaves();
    QVERIFY(readFile(DataFile("Backup4.arb")).contains("Changed before showing"));
}

void TestArchiveCommands::autoBackupIsMadeOffTheGuiThreadAsAManualOne()
{
    // Notes the threads the set's files are written on.
    class RecordingFiles : public FileOperations
    {
    public:
        bool write(const QString &fileName, const QByteArray &bytes, FileAccess access) override
        {
            const std::lock_guard lock(mutex);
            threads.insert(QThread::currentThread());
            return FileOperations::write(fileName, bytes, access);
        }
        std::mutex mutex;
        QSet<QThread *> threads;
    };
    RecordingMessages messages;
    MainWindow window(m_options, m_filter);
    window.show();
    ArchiveCommands archive(window);
    QVERIFY(archive.makeBackup(DataFile("manual.arb")));
    RecordingFiles files;
    archive.setFileOperations(&files);
    archive.autoBackup();
    window.document().store().waitForSaves();
    QCOMPARE(files.threads.size(), 1);
    QVERIFY(!files.threads.contains(QThread::currentThread()));

    for (const char *part : {".arb", ".AR2", ".AR3", ".AR4", ".AR5", ".AR6"}) {
        const QByteArray bytes = readFile(DataFile(QStringLiteral("Backup4") + part));
        QVERIFY(!bytes.isEmpty());
        QCOMPARE(bytes, readFile(DataFile(QStringLiteral("manual") + part)));
    }
    QByteArray manifest = readFile(DataFile("manual.ARM"));
    manifest.replace("manual.", "Backup4.");
    QCOMPARE(readFile(DataFile("Backup4.ARM")), manifest);
    // The listed hash is the file's SHA-256.
    const QByteArray store = readFile(DataFile("Backup4.arb"));
    QVERIFY(manifest.contains("Backup4.arb\t" + QByteArray::number(store.size()) + '\t' +
                              QCryptographicHash::hash(store, QCryptographicHash::Sha256).toHex() +
                              "\r\n"));
    QVERIFY(messages.texts().isEmpty());
}

void TestArchiveCommands::restoreWaitsForARunningBackup()
{
    RecordingMessages messages;
    MainWindow window(m_options, m_filter);
    window.show();
    ArchiveCommands archive(window);
    // A store write held back, and the backup queued behind it: the set is
    // not there yet when the restore starts.
    HeldWriter held;
    window.document().store().saver()->setWriter(held.writer());
    window.document().store().insertTask(DayNumber(Wednesday.date()),
                                         {"11:00 AM", "New", "New task", "No", "No"});
    QVERIFY(window.document().sortAndSave());
    archive.autoBackup();
    QVERIFY(!QFile::exists(DataFile("Backup4.arb")));
    QVERIFY(archive.restoreFrom(DataFile("Backup4.arb")));
    QVERIFY(messages.texts().isEmpty());
    QCOMPARE(readFile(DataFile("grid.grd")), readFile(DataFile("Backup4.arb")));
    QVERIFY(readFile(DataFile("grid.grd")).contains("New task"));
}

KESTRANE_TEST_MAIN(TestArchiveCommands)
#include "test_archivecommands.moc"
