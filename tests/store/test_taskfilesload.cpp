#include "base/programfolder.h"
#include "failingfiles.h"
#include "store/stagedfiles.h"
#include "store/taskfilesload.h"
#include "store/textgrid.h"
#include "testfiles.h"
#include "testmain.h"

#include <QFile>
#include <QTemporaryDir>
#include <QThread>

namespace {
const QByteArray StoreFile = "6,2\r\n0,1,46012.100\r\n1,1,9:00 AM\r\n3,1,Dentist\r\n";
const QByteArray TodoFile = "3,2\r\n0,1,Home\r\n1,1,Paint\r\n2,1,No\r\n";
const QByteArray Unreadable = "6,2000000000\r\n";
} // namespace

class TestTaskFilesLoad : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void bothFilesComeToTheCallingThread();
    void failedFileStopsTheLoad_data();
    void failedFileStopsTheLoad();
    void emptyFileKeepsTheWindowsGridSize();
    void storeComesSorted_data();
    void storeComesSorted();
    void cutOffCommitIsFinishedBeforeTheRead();
    void unreadableJournalReadsNothing();

private:
    QString path(const QString &name) const { return m_folder->filePath(name); }

    std::unique_ptr<QTemporaryDir> m_folder;
};

void TestTaskFilesLoad::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    SetProgramFolder(m_folder->path());
    writeFile(path("grid.grd"), StoreFile);
    writeFile(path("gridNon.grd"), TodoFile);
}

void TestTaskFilesLoad::bothFilesComeToTheCallingThread()
{
    TaskFilesLoad load(path("commit.journal"));
    QVERIFY(load.journalError().isEmpty());
    QVERIFY(load.result(TaskFilesLoad::Store));
    QVERIFY(load.result(TaskFilesLoad::Todos));
    TextGrid &store = load.grid(TaskFilesLoad::Store);
    TextGrid &todos = load.grid(TaskFilesLoad::Todos);
    QCOMPARE(store.thread(), QThread::currentThread());
    QCOMPARE(todos.thread(), QThread::currentThread());
    QCOMPARE(store.cell(3, 1), QStringLiteral("Dentist"));
    QCOMPARE(todos.rowCells(1), (QStringList{"Home", "Paint", "No"}));
    QVERIFY(load.asInFile(TaskFilesLoad::Store));
    QVERIFY(load.asInFile(TaskFilesLoad::Todos));
    // The window takes the rows as read, and the bytes for the backup's copy.
    TextGrid taken(6, 1);
    taken.assign(std::move(store));
    QCOMPARE(taken.cell(1, 1), QStringLiteral("9:00 AM"));
    QCOMPARE(taken.loadedFileBytes(), StoreFile);
    QCOMPARE(store.rowCountTotal(), 1);
    QCOMPARE(store.cell(3, 1), QString());
}

void TestTaskFilesLoad::failedFileStopsTheLoad_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("storeRead");
    // No file: a message of its own; an unreadable one: why, and the file
    // stays as it is. The to-do list is not read after a store that failed.
    QTest::newRow("store missing")
        << "grid.grd" << QByteArray() << "Grid.grd file not found!" << false;
    QTest::newRow("to-dos missing")
        << "gridNon.grd" << QByteArray() << "GridNon.grd file not found!" << true;
    QTest::newRow("store unreadable") << "grid.grd" << Unreadable << "Cannot open file" << false;
    QTest::newRow("to-dos unreadable") << "gridNon.grd" << Unreadable << "Cannot open file" << true;
}

void TestTaskFilesLoad::failedFileStopsTheLoad()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    QFETCH(bool, storeRead);
    if (bytes.isNull())
        QFile::remove(path(file));
    else
        writeFile(path(file), bytes);
    TaskFilesLoad load(path("commit.journal"));
    QVERIFY(load.journalError().isEmpty());
    const TaskFilesLoad::File failed =
        file == QLatin1String("grid.grd") ? TaskFilesLoad::Store : TaskFilesLoad::Todos;
    QCOMPARE(TaskFilesLoad::fileName(failed), file);
    const GridIoResult result = load.result(failed);
    QVERIFY(!result);
    QVERIFY2(result.message.startsWith(message), qPrintable(result.message));
    QCOMPARE(bool(load.result(TaskFilesLoad::Store)), storeRead);
    QCOMPARE(load.grid(TaskFilesLoad::Store).cell(3, 1),
             storeRead ? QStringLiteral("Dentist") : QString());
    // The failed grid is left as the window's grid starts.
    QCOMPARE(load.grid(failed).rowCountTotal(), failed == TaskFilesLoad::Store ? 1 : 2);
    QCOMPARE(load.grid(TaskFilesLoad::Todos).cell(1, 1), QString());
    if (!bytes.isNull())
        QCOMPARE(readFile(path(file)), bytes);
    else
        QVERIFY(!QFile::exists(path(file)));
}

void TestTaskFilesLoad::emptyFileKeepsTheWindowsGridSize()
{
    writeFile(path("grid.grd"), "");
    writeFile(path("gridNon.grd"), "");
    TaskFilesLoad load(path("commit.journal"));
    QVERIFY(load.result(TaskFilesLoad::Store));
    QVERIFY(load.result(TaskFilesLoad::Todos));
    QCOMPARE(load.grid(TaskFilesLoad::Store).colCount(), 6);
    QCOMPARE(load.grid(TaskFilesLoad::Store).rowCountTotal(), 1);
    QCOMPARE(load.grid(TaskFilesLoad::Todos).colCount(), 3);
    QCOMPARE(load.grid(TaskFilesLoad::Todos).rowCountTotal(), 2);
}

void TestTaskFilesLoad::storeComesSorted_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<bool>("asInFile");
    QTest::newRow("sorted") << QByteArray("6,3\r\n0,1,46012.100\r\n0,2,46013.100\r\n")
                            << QStringList{"46012.100", "46013.100"} << true;
    QTest::newRow("out of order") << QByteArray("6,3\r\n0,1,46013.100\r\n0,2,46012.100\r\n")
                                  << QStringList{"46012.100", "46013.100"} << false;
    QTest::newRow("a row without a key") << QByteArray("6,3\r\n0,1,46012.100\r\n3,2,Keyless\r\n")
                                         << QStringList{"46012.100"} << false;
    QTest::newRow("an older layout's fewer columns")
        << QByteArray("2,2\r\n0,1,46012.100\r\n") << QStringList{"46012.100"} << false;
}

void TestTaskFilesLoad::storeComesSorted()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, keys);
    QFETCH(bool, asInFile);
    writeFile(path("grid.grd"), file);
    TaskFilesLoad load(path("commit.journal"));
    QVERIFY(load.result(TaskFilesLoad::Store));
    const TextGrid &store = load.grid(TaskFilesLoad::Store);
    QCOMPARE(store.colCount(), 6);
    QStringList read;
    for (int row = 1; row < store.rowCountTotal(); ++row)
        read << store.cell(0, row);
    QCOMPARE(read, keys);
    QCOMPARE(load.asInFile(TaskFilesLoad::Store), asInFile);
}

// A restore cut off after its journal was written is finished first: the
// files read are the restored ones.
void TestTaskFilesLoad::cutOffCommitIsFinishedBeforeTheRead()
{
    {
        // Two files staged and the journal written, then nothing more.
        FailingFiles files(FailingFiles::Mode::StopDead, 3);
        StagedFiles staged(path("commit.journal"), &files);
        QVERIFY(staged.saveBytes("6,2\r\n0,1,46013.100\r\n3,1,Restored\r\n", path("grid.grd")));
        QVERIFY(staged.saveBytes("3,2\r\n1,1,Restored to-do\r\n", path("gridNon.grd")));
        QVERIFY(!staged.commit());
        QVERIFY(files.struck());
    }
    QVERIFY(QFile::exists(path("commit.journal")));
    TaskFilesLoad load(path("commit.journal"));
    QVERIFY(load.journalError().isEmpty());
    QCOMPARE(leftoverCommitFiles(m_folder->path()), QStringList());
    QCOMPARE(load.grid(TaskFilesLoad::Store).cell(3, 1), QStringLiteral("Restored"));
    QCOMPARE(load.grid(TaskFilesLoad::Todos).cell(1, 1), QStringLiteral("Restored to-do"));
}

void TestTaskFilesLoad::unreadableJournalReadsNothing()
{
    writeFile(path("commit.journal"), "finish\nreplace\n");
    writeFile(path("grid.grd.pending"), "the restored store");
    TaskFilesLoad load(path("commit.journal"));
    QVERIFY(load.journalError().contains(".pending"));
    for (TaskFilesLoad::File file : {TaskFilesLoad::Store, TaskFilesLoad::Todos}) {
        QVERIFY(!load.result(file));
        QCOMPARE(load.grid(file).cell(1, 1), QString());
    }
    QCOMPARE(leftoverCommitFiles(m_folder->path()),
             (QStringList{"commit.journal", "grid.grd.pending"}));
}

KESTRANE_CORE_TEST_MAIN(TestTaskFilesLoad)
#include "test_taskfilesload.moc"
