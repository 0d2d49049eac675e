#include "app/archivecommands.h"
#include "app/clock.h"
#include "app/mainwindow.h"
#include "app/programfolder.h"
#include "app/settings.h"
#include "dialogs/completedlog.h"
#include "dialogs/completedwindow.h"
#include "dialogs/printwiring.h"
#include "dialogs/programoptions.h"
#include "recordingmessages.h"
#include "store/taskfilter.h"
#include "store/taskstore.h"
#include "testfiles.h"
#include "testmain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

const QDateTime Wednesday(QDate(2026, 12, 23), QTime(10, 0));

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
    void failingSetChangesNothing_data();
    void failingSetChangesNothing();

private:
    QHash<QString, QByteArray> dataFiles() const;

    std::unique_ptr<QTemporaryDir> m_folder;
    FixedClock m_clock{Wednesday};
    ProgramOptions m_options;
    TaskFilter m_filter;
};

void TestArchiveCommands::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    SetProgramFolder(m_folder->path());
    Clock::install(&m_clock);
    IniSettings().WriteInteger("Options", "Days", DayNumber(Wednesday.date()));
    const int today = DayNumber(Wednesday.date());
    writeFile(ProgramFile("grid.grd"),
              QStringLiteral("6,3\r\n0,1,%1.100\r\n1,1,9:00 AM\r\n3,1,Dentist\r\n4,1,No\r\n"
                             "5,1,No\r\n0,2,%1.101\r\n1,2,10:00 AM\r\n3,2,Call Ann\r\n4,2,No\r\n"
                             "5,2,No\r\n")
                  .arg(today)
                  .toUtf8());
    writeFile(ProgramFile("gridNon.grd"), "3,2\r\n0,1,Home\r\n1,1,Paint\r\n2,1,No\r\n");
    writeFile(ProgramFile("gridComp.grd"), "6,2\r\n0,1,12/1/2026\r\n3,1,Done it\r\n");
    writeFile(ProgramFile("holiday.grd"), "3,2\r\n0,1,New Year\r\n1,1,1\r\n2,1,1\r\n");
    writeFile(ProgramFile("abbrev.grd"), "2,2\r\n0,1,btw\r\n1,1,by the way\r\n");
    writeFile(ProgramFile("gridPass.grd"), QByteArray("\x01\x02secret", 8));
}

void TestArchiveCommands::cleanup()
{
    Clock::install(nullptr);
}

QHash<QString, QByteArray> TestArchiveCommands::dataFiles() const
{
    QHash<QString, QByteArray> files;
    for (const char *name : DataFiles)
        files.insert(name, readFile(ProgramFile(name)));
    return files;
}

void TestArchiveCommands::autoBackupWritesTheWeekdaysSet()
{
    RecordingMessages messages;
    TfrmMain window(m_options, m_filter);
    ArchiveCommands archive(window);
    archive.AutoBackup();
    const QStringList set = QDir(m_folder->path()).entryList({"Backup*"}, QDir::Files, QDir::Name);
    QCOMPARE(set, (QStringList{"Backup4.AR2", "Backup4.AR3", "Backup4.AR4", "Backup4.AR5",
                               "Backup4.AR6", "Backup4.arb"}));
    // The holidays come from their file even before the holiday list was loaded.
    QVERIFY(readFile(ProgramFile("Backup4.AR4")).contains("New Year"));
    QCOMPARE(readFile(ProgramFile("Backup4.AR6")), readFile(ProgramFile("gridPass.grd")));
    QVERIFY(messages.texts().isEmpty());
}

void TestArchiveCommands::restoreBringsBackExactlyTheArchivedData()
{
    RecordingMessages messages;
    TfrmMain window(m_options, m_filter);
    ArchiveCommands archive(window);
    window.show();
    const QString set = ProgramFile("saved.arb");
    QVERIFY(archive.MakeBackup(set));
    const QHash<QString, QByteArray> archived = dataFiles();

    // Change everything after the archive was made.
    window.gridStore().setCell(3, 1, "Changed note");
    window.gridStore().insertEmptyRows(1, 1);
    window.gridStore().setRowCells(1, {QString::number(DayNumber(Wednesday.date())) + ".102",
                                       "11:00 AM", "New", "New task", "No", "No"});
    window.store().sortInMemory();
    window.gridNonday().setCell(1, 1, "Changed to-do");
    CompletedLog &log = window.printWiring()->frmComplete().log();
    log.clearAll();
    QVERIFY(log.save());
    writeFile(ProgramFile("gridPass.grd"), "changed");

    QVERIFY(archive.restoreFrom(set));
    QVERIFY(messages.texts().isEmpty());
    QCOMPARE(window.gridStore().rowCountTotal(), 3);
    QCOMPARE(window.gridStore().cell(3, 1), QStringLiteral("Dentist"));
    QCOMPARE(window.gridStore().cell(3, 2), QStringLiteral("Call Ann"));
    QCOMPARE(window.gridNonday().cell(1, 1), QStringLiteral("Paint"));
    QCOMPARE(window.gridDay().cell(2, 1), QStringLiteral("Dentist"));
    const QHash<QString, QByteArray> restored = dataFiles();
    QCOMPARE(restored.value("gridComp.grd"), readFile(ProgramFile("saved.AR3")));
    QCOMPARE(restored.value("holiday.grd"), readFile(ProgramFile("saved.AR4")));
    QCOMPARE(restored.value("abbrev.grd"), readFile(ProgramFile("saved.AR5")));
    QCOMPARE(restored.value("gridPass.grd"), archived.value("gridPass.grd"));
    QVERIFY(restored.value("gridComp.grd").contains("Done it"));
    // The log window's own copy is the restored one, so its next save keeps it.
    QCOMPARE(log.grid().cell(3, 1), QStringLiteral("Done it"));
    QVERIFY(log.save());
    QVERIFY(readFile(ProgramFile("gridComp.grd")).contains("Done it"));
    QVERIFY(restored.value("grid.grd").contains("Dentist"));
    QVERIFY(!restored.value("grid.grd").contains("New task"));
}

void TestArchiveCommands::failingSetChangesNothing_data()
{
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QByteArray>("bytes"); // empty: the file is removed
    QTest::addColumn<QString>("message");
    QTest::newRow("missing AR2") << ".AR2" << QByteArray()
                                 << "Could not restore ... there seems to be a missing file. "
                                    "Looking for ARB, AR2 and AR3 file extensions";
    QTest::newRow("corrupt AR4") << ".AR4" << QByteArray("3,2000000000\r\n")
                                 << "Could not load up the archive ... must be corrupt (set.AR4)";
}

void TestArchiveCommands::failingSetChangesNothing()
{
    QFETCH(QString, extension);
    QFETCH(QByteArray, bytes);
    RecordingMessages messages;
    TfrmMain window(m_options, m_filter);
    ArchiveCommands archive(window);
    QVERIFY(archive.MakeBackup(ProgramFile("set.arb")));
    if (bytes.isEmpty())
        QFile::remove(ProgramFile("set" + extension));
    else
        writeFile(ProgramFile("set" + extension), bytes);
    window.gridStore().setCell(3, 1, "Unsaved change");
    const QHash<QString, QByteArray> before = dataFiles();

    QVERIFY(!archive.restoreFrom(ProgramFile("set.arb")));
    QFETCH(QString, message);
    QCOMPARE(messages.texts(), QStringList{message});
    QCOMPARE(dataFiles(), before);
    QCOMPARE(window.gridStore().cell(3, 1), QStringLiteral("Unsaved change"));
}

KESTRANE_TEST_MAIN(TestArchiveCommands)
#include "test_archivecommands.moc"
