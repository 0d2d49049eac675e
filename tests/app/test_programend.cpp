// The real program, run as a child process, ends on SIGTERM while a message
// box of its start-up is open.

#include "store/gridtextfile.h"
#include "store/taskstore.h"
#include "testfiles.h"
#include "testmain.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {
// A store with a row without key: the final save drops it, so a saved
// grid.grd no longer holds it.
const QByteArray Store("6,3\r\n0,0,Key\r\n1,0,Time\r\n2,0,Category\r\n3,0,What\r\n4,0,Done\r\n"
                       "5,0,Alarm\r\n0,1,46091.101\r\n1,1,9:00 AM\r\n3,1,Kept\r\n4,1,No\r\n"
                       "5,1,No\r\n1,2,8:00 AM\r\n3,2,Keyless\r\n4,2,No\r\n5,2,No\r\n");
const QByteArray Todo("3,2\r\n0,0,Category\r\n1,0,What\r\n2,0,Done?\r\n0,1,Home\r\n"
                      "1,1,Paint the fence\r\n2,1,No\r\n");
// Counts far beyond what the file holds: no reader takes this file.
const QByteArray Unreadable("100000,100000\r\n0,0,kept\r\n");
} // namespace

class TestProgramEnd : public QObject
{
    Q_OBJECT

private slots:
    void sigtermWhileAStartUpBoxIsOpenEnds_data();
    void sigtermWhileAStartUpBoxIsOpenEnds();
};

void TestProgramEnd::sigtermWhileAStartUpBoxIsOpenEnds_data()
{
    QTest::addColumn<QString>("damagedFile");
    QTest::addColumn<bool>("oldVersionCheck");
    QTest::addColumn<bool>("saves");
    QTest::newRow("unreadable holiday.grd") << "holiday.grd" << false << true;
    QTest::newRow("version reminder") << "" << true << true;
    QTest::newRow("unreadable grid.grd: nothing written") << "grid.grd" << false << false;
}

void TestProgramEnd::sigtermWhileAStartUpBoxIsOpenEnds()
{
    QFETCH(QString, damagedFile);
    QFETCH(bool, oldVersionCheck);
    QFETCH(bool, saves);

    QTemporaryDir root;
    QDir folder(root.path());
    QVERIFY(folder.mkpath("bin") && folder.mkpath("config/Brellwick Corporation") &&
            folder.mkpath("tmp") && folder.mkpath("runtime"));
    QFile::setPermissions(folder.filePath("runtime"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString program = folder.filePath("bin/kestrane");
    QVERIFY(QFile::copy(QStringLiteral(KESTRANE_PROGRAM), program));
    writeFile(folder.filePath("bin/grid.grd"), Store);
    writeFile(folder.filePath("bin/gridNon.grd"), Todo);
    if (!damagedFile.isEmpty())
        writeFile(folder.filePath("bin/" + damagedFile), Unreadable);
    const int today = DayNumber(QDate::currentDate());
    const int lastCheck = oldVersionCheck ? today - 60 : today;
    writeFile(folder.filePath("config/Brellwick Corporation/Task.conf"),
              "[Options]\nDays=" + QByteArray::number(lastCheck) + "\n");
    const QStringList before = QDir(folder.filePath("bin")).entryList(QDir::Files);

    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", root.path());
    environment.insert("XDG_CONFIG_HOME", folder.filePath("config"));
    environment.insert("XDG_RUNTIME_DIR", folder.filePath("runtime"));
    environment.insert("TMPDIR", folder.filePath("tmp"));
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(program, {});
    QVERIFY(child.waitForStarted());
    // The single-instance server listens once the handler is in place; the
    // box is the first event loop that runs, so the signal is read in it.
    QTRY_VERIFY_WITH_TIMEOUT(
        !QDir(folder.filePath("runtime")).entryList({"Kestrane"}, QDir::System).isEmpty(), 20000);
    child.terminate();
    const bool ended = child.waitForFinished(30000);
    if (!ended)
        child.kill();
    QVERIFY2(ended, "the program did not end");
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);

    const QByteArray store = readFile(folder.filePath("bin/grid.grd"));
    if (saves) {
        QVERIFY(store.contains("Kept"));
        QVERIFY(!store.contains("Keyless"));
    } else {
        QCOMPARE(store, Unreadable);
        QCOMPARE(readFile(folder.filePath("bin/gridNon.grd")), Todo);
        QCOMPARE(QDir(folder.filePath("bin")).entryList(QDir::Files), before);
    }
}

KESTRANE_CORE_TEST_MAIN(TestProgramEnd)
#include "test_programend.moc"
