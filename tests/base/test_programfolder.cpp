#include "base/programfolder.h"
#include "testfiles.h"
#include "testmain.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {
const QByteArray FirstStore("6,1\r\n0,0,Key\r\n");
const QByteArray FirstTodo("3,2\r\n0,1,Home\r\n");

// An install under root(): bin/ for the programs, share/kestrane/ for what it ships.
void makeInstall(const QString &root)
{
    QVERIFY(QDir(root).mkpath("bin") && QDir(root).mkpath("share/kestrane"));
    writeFile(root + "/share/kestrane/grid.grd", FirstStore);
    writeFile(root + "/share/kestrane/gridNon.grd", FirstTodo);
    writeFile(root + "/share/kestrane/kestrane.htm", "<html></html>");
}
} // namespace

class TestProgramFolder : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void layoutFollowsTheProgramFolder_data();
    void layoutFollowsTheProgramFolder();
    void firstStartFillsTheUsersDataFolder();
    void firstStartKeepsTheUsersFiles();
    void eachUserHasOwnData();
    void portableCopyWritesNothingAtStart();
    void dataFolderThatCannotBeMadeIsReported();

private:
    std::unique_ptr<QTemporaryDir> m_root;
};

void TestProgramFolder::init()
{
    m_root = std::make_unique<QTemporaryDir>();
    QVERIFY(m_root->isValid());
}

void TestProgramFolder::layoutFollowsTheProgramFolder_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<bool>("writable");
    QTest::addColumn<bool>("buildFolder");
    QTest::addColumn<bool>("portable");
    const QStringList both{"grid.grd", "gridNon.grd"};
    QTest::newRow("copy holding the task files") << both << true << false << true;
    QTest::newRow("the build's own folder") << QStringList() << true << true << true;
    QTest::newRow("writable, without task files") << QStringList() << true << false << false;
    QTest::newRow("writable, one task file only")
        << QStringList{"grid.grd"} << true << false << false;
    QTest::newRow("read-only, holding the task files") << both << false << false << false;
}

void TestProgramFolder::layoutFollowsTheProgramFolder()
{
    QFETCH(QStringList, files);
    QFETCH(bool, writable);
    QFETCH(bool, buildFolder);
    QFETCH(bool, portable);
#ifdef Q_OS_UNIX
    if (!writable && ::geteuid() == 0)
        QSKIP("root writes into every folder");
#endif
    makeInstall(m_root->path());
    const QString bin = m_root->filePath("bin");
    for (const QString &name : files)
        writeFile(bin + "/" + name, "6,1\r\n");
    if (!writable)
        QVERIFY(QFile::setPermissions(bin, QFile::ReadOwner | QFile::ExeOwner));
    const QString userData = m_root->filePath("home/.local/share/kestrane");

    const ProgramLayout layout =
        ProgramLayout::choose(bin, buildFolder ? bin : m_root->filePath("build/bin"), userData);
    QFile::setPermissions(bin, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    QCOMPARE(layout.programFolder, bin);
    QCOMPARE(layout.isPortable(), portable);
    QCOMPARE(layout.dataFolder, portable ? bin : userData);
    QCOMPARE(layout.shippedFolder, portable ? bin : m_root->filePath("share/kestrane"));
}

void TestProgramFolder::firstStartFillsTheUsersDataFolder()
{
    makeInstall(m_root->path());
    const QString userData = m_root->filePath("home/.local/share/kestrane");
    SetProgramLayout(ProgramLayout::choose(m_root->filePath("bin"), QString(), userData));

    QCOMPARE(PrepareDataFolder(), QString());
    QCOMPARE(DataFolder(), userData);
    QCOMPARE(DataFile("grid.grd"), userData + "/grid.grd");
    QCOMPARE(readFile(DataFile("grid.grd")), FirstStore);
    QCOMPARE(readFile(DataFile("gridNon.grd")), FirstTodo);
    // The password list lives here too: the folder is its owner's only.
    QCOMPARE(QFileInfo(userData).permissions() & (QFile::ReadOther | QFile::ReadGroup),
             QFileDevice::Permissions());
    // Read-only parts stay where the install put them.
    QCOMPARE(ShippedFile("kestrane.htm"), m_root->filePath("share/kestrane/kestrane.htm"));
    QVERIFY(!QFile::exists(DataFile("kestrane.htm")));
}

void TestProgramFolder::firstStartKeepsTheUsersFiles()
{
    makeInstall(m_root->path());
    const QString userData = m_root->filePath("data/kestrane");
    QVERIFY(QDir().mkpath(userData));
    writeFile(userData + "/grid.grd", "the user's tasks");
    SetProgramLayout(ProgramLayout::choose(m_root->filePath("bin"), QString(), userData));

    QCOMPARE(PrepareDataFolder(), QString());
    QCOMPARE(readFile(DataFile("grid.grd")), QByteArray("the user's tasks"));
    QCOMPARE(readFile(DataFile("gridNon.grd")), FirstTodo);
}

void TestProgramFolder::eachUserHasOwnData()
{
    makeInstall(m_root->path());
    const QString bin = m_root->filePath("bin");
    const QString first = m_root->filePath("first/.local/share/kestrane");
    const QString second = m_root->filePath("second/.local/share/kestrane");

    SetProgramLayout(ProgramLayout::choose(bin, QString(), first));
    QCOMPARE(PrepareDataFolder(), QString());
    writeFile(DataFile("grid.grd"), "first user's tasks");
    SetProgramLayout(ProgramLayout::choose(bin, QString(), second));
    QCOMPARE(PrepareDataFolder(), QString());

    QCOMPARE(readFile(DataFile("grid.grd")), FirstStore);
    QCOMPARE(readFile(first + "/grid.grd"), QByteArray("first user's tasks"));
    QCOMPARE(readFile(m_root->filePath("share/kestrane/grid.grd")), FirstStore);
}

void TestProgramFolder::portableCopyWritesNothingAtStart()
{
    const QString folder = m_root->filePath("copy");
    QVERIFY(QDir().mkpath(folder));
    writeFile(folder + "/grid.grd", "6,1\r\n");
    writeFile(folder + "/gridNon.grd", "3,2\r\n");
    SetProgramLayout(ProgramLayout::choose(folder, QString(), m_root->filePath("data/kestrane")));

    QCOMPARE(PrepareDataFolder(), QString());
    QCOMPARE(DataFile("holiday.grd"), folder + "/holiday.grd");
    QCOMPARE(ShippedFile("kestrane.htm"), folder + "/kestrane.htm");
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList({"grid.grd", "gridNon.grd"}));
    QVERIFY(!QFile::exists(m_root->filePath("data")));
}

void TestProgramFolder::dataFolderThatCannotBeMadeIsReported()
{
    makeInstall(m_root->path());
    writeFile(m_root->filePath("home"), "a file where a folder should be");
    const QString userData = m_root->filePath("home/.local/share/kestrane");
    SetProgramLayout(ProgramLayout::choose(m_root->filePath("bin"), QString(), userData));

    QCOMPARE(PrepareDataFolder(), "Cannot Create " + QDir::toNativeSeparators(userData));
}

KESTRANE_CORE_TEST_MAIN(TestProgramFolder)
#include "test_programfolder.moc"
