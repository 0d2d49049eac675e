#include "store/archiveset.h"
#include "store/gridtextfile.h"
#include "testfiles.h"
#include "testmain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

void fill(TextGrid &grid, const QList<QStringList> &rows)
{
    grid.setRowCountTotal(int(rows.size()));
    for (int row = 0; row < rows.size(); ++row)
        grid.setRowCells(row, rows[row]);
}

} // namespace

class TestArchiveSet : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void dailyBackupNameByWeekday_data();
    void dailyBackupNameByWeekday();
    void writesEveryFileOfTheSet();
    void missingSourcesRemoveTheirPartsFromTheSet();
    void failedWriteLeavesTheOldSetWhole();
    void readsBackWhatWasWritten();
    void extensionsAreFoundInAnyCase();
    void missingOrCorruptFileFailsTheRead_data();
    void missingOrCorruptFileFailsTheRead();
    void installWritesOnlyWhatTheSetHas();

private:
    QString path(const QString &name) const { return m_dir->filePath(name); }
    ArchiveSet::Sources sources() const
    {
        return {
            m_store, m_todos, m_completed, m_holidays, path("abbrev.grd"), path("gridPass.grd")};
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    TextGrid m_store{6, 1};
    TextGrid m_todos{3, 1};
    TextGrid m_completed{6, 1};
    TextGrid m_holidays{3, 1};
};

void TestArchiveSet::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    fill(m_store, {{"Key", "Time", "Category", "What", "Done", "Alarm"},
                   {"46012.100", "9:00 AM", "Work", "Two\r\nlines", "No", "Yes"}});
    fill(m_todos, {{"Category", "What", "Done?"}, {"Home", "Paint, the fence", "No"}});
    fill(m_completed, {{"Date", "Time", "Category", "What", "Orig Date", "Orig Time"},
                       {"12/1/2026", "", "Work", "Done it", "", ""}});
    fill(m_holidays, {{"Holiday name", "Month", "Day of month"}, {"New Year", "1", "1"}});
    writeFile(path("abbrev.grd"), "2,2\r\n0,1,btw\r\n1,1,by the way\r\n");
    writeFile(path("gridPass.grd"), QByteArray("\x01\x02secret\xff", 9));
}

void TestArchiveSet::dailyBackupNameByWeekday_data()
{
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QString>("name");
    QTest::newRow("Sunday") << QDate(2026, 12, 20) << "/p/Backup1.arb";
    QTest::newRow("Wednesday") << QDate(2026, 12, 23) << "/p/Backup4.arb";
    QTest::newRow("Saturday") << QDate(2026, 12, 26) << "/p/Backup7.arb";
}

void TestArchiveSet::dailyBackupNameByWeekday()
{
    QFETCH(QDate, day);
    QTEST(ArchiveSet::dailyBackupName("/p", day), "name");
}

void TestArchiveSet::writesEveryFileOfTheSet()
{
    const ArchiveSet set(path("Backup4.arb"));
    QVERIFY(set.write(sources()));
    const QStringList files = QDir(m_dir->path()).entryList({"Backup4.*"}, QDir::Files, QDir::Name);
    QCOMPARE(files, (QStringList{"Backup4.AR2", "Backup4.AR3", "Backup4.AR4", "Backup4.AR5",
                                 "Backup4.AR6", "Backup4.arb"}));
    QCOMPARE(readFile(path("Backup4.AR6")), readFile(path("gridPass.grd")));
    TextGrid store;
    QVERIFY(LoadGridText(store, path("Backup4.arb")));
    QCOMPARE(store.rowCells(1), m_store.rowCells(1));
}

void TestArchiveSet::missingSourcesRemoveTheirPartsFromTheSet()
{
    const ArchiveSet set(path("set.arb"));
    QVERIFY(set.write(sources()));
    QFile::remove(path("abbrev.grd"));
    QFile::remove(path("gridPass.grd"));
    QVERIFY(set.write(sources()));
    // A week-old abbreviation or password copy would not belong to this set.
    QVERIFY(!QFile::exists(path("set.AR5")));
    QVERIFY(!QFile::exists(path("set.AR6")));
    QVERIFY(QFile::exists(path("set.AR4")));
}

void TestArchiveSet::failedWriteLeavesTheOldSetWhole()
{
    const ArchiveSet set(path("set.arb"));
    QVERIFY(set.write(sources()));
    const QByteArray oldStore = readFile(path("set.arb"));
    // The holiday file cannot be replaced: a folder stands in its way.
    QFile::remove(path("set.AR4"));
    QVERIFY(QDir(m_dir->path()).mkpath("set.AR4.pending/x"));
    m_store.setCell(3, 1, "Changed");
    const GridIoResult result = set.write(sources());
    QVERIFY(!result);
    QCOMPARE(result.message, "Cannot Create " + path("set.AR4"));
    QCOMPARE(readFile(path("set.arb")), oldStore);
    QVERIFY(!QFile::exists(path("set.arb.pending")));
}

void TestArchiveSet::readsBackWhatWasWritten()
{
    const ArchiveSet set(path("set.arb"));
    QVERIFY(set.write(sources()));
    QString message;
    const std::unique_ptr<ArchiveSet::Contents> contents = set.read(message);
    QVERIFY2(contents, qPrintable(message));
    QCOMPARE(contents->store.rowCells(1), m_store.rowCells(1));
    QCOMPARE(contents->todos.rowCells(1), m_todos.rowCells(1));
    QCOMPARE(contents->completed.rowCells(1), m_completed.rowCells(1));
    QVERIFY(contents->hasHolidays);
    QCOMPARE(contents->holidays.rowCells(1), m_holidays.rowCells(1));
    QVERIFY(contents->hasAbbreviations);
    QCOMPARE(contents->abbreviations.cell(1, 1), QStringLiteral("by the way"));
    QVERIFY(contents->hasPasswords);
    QCOMPARE(contents->passwords, readFile(path("gridPass.grd")));
}

void TestArchiveSet::extensionsAreFoundInAnyCase()
{
    const ArchiveSet set(path("set.arb"));
    QVERIFY(set.write(sources()));
    QVERIFY(QFile::rename(path("set.AR2"), path("set.ar2")));
    QVERIFY(QFile::rename(path("set.AR6"), path("set.Ar6")));
    QCOMPARE(set.fileName(ArchiveSet::Todos), path("set.ar2"));
    QString message;
    const auto contents = set.read(message);
    QVERIFY2(contents, qPrintable(message));
    QVERIFY(contents->hasPasswords);
}

void TestArchiveSet::missingOrCorruptFileFailsTheRead_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("bytes"); // empty: the file is removed
    QTest::addColumn<QString>("message");
    const QString missing = "Could not restore ... there seems to be a missing file. Looking "
                            "for ARB, AR2 and AR3 file extensions";
    const QString corrupt = "Could not load up the archive ... must be corrupt";
    QTest::newRow("no AR2") << "set.AR2" << QByteArray() << missing;
    QTest::newRow("no AR3") << "set.AR3" << QByteArray() << missing;
    QTest::newRow("huge store") << "set.arb" << QByteArray("6,2000000000\r\n")
                                << corrupt + " (set.arb)";
    QTest::newRow("narrow to-do list")
        << "set.AR2" << QByteArray("1,2\r\n0,1,x\r\n") << corrupt + " (set.AR2)";
    QTest::newRow("corrupt holidays")
        << "set.AR4" << QByteArray("3,2000000000\r\n") << corrupt + " (set.AR4)";
}

void TestArchiveSet::missingOrCorruptFileFailsTheRead()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, bytes);
    const ArchiveSet set(path("set.arb"));
    QVERIFY(set.write(sources()));
    if (bytes.isEmpty())
        QFile::remove(path(file));
    else
        writeFile(path(file), bytes);
    QString message;
    QVERIFY(!set.read(message));
    QTEST(message, "message");
}

void TestArchiveSet::installWritesOnlyWhatTheSetHas()
{
    QFile::remove(path("abbrev.grd"));
    QFile::remove(path("gridPass.grd"));
    const ArchiveSet set(path("set.arb"));
    QVERIFY(set.write(sources()));
    QFile::remove(path("set.AR4"));
    QString message;
    const auto contents = set.read(message);
    QVERIFY2(contents, qPrintable(message));
    QVERIFY(!contents->hasHolidays);

    QDir(m_dir->path()).mkdir("data");
    const QString data = path("data/");
    writeFile(data + "holiday.grd", "old holidays");
    writeFile(data + "gridPass.grd", "old passwords");
    const ArchiveSet::Targets targets = {data + "grid.grd",     data + "gridNon.grd",
                                         data + "gridComp.grd", data + "holiday.grd",
                                         data + "abbrev.grd",   data + "gridPass.grd"};
    QVERIFY(ArchiveSet::install(*contents, targets));
    QCOMPARE(readFile(data + "grid.grd"), readFile(path("set.arb")));
    QCOMPARE(readFile(data + "gridNon.grd"), readFile(path("set.AR2")));
    QCOMPARE(readFile(data + "gridComp.grd"), readFile(path("set.AR3")));
    QCOMPARE(readFile(data + "holiday.grd"), QByteArray("old holidays"));
    QCOMPARE(readFile(data + "gridPass.grd"), QByteArray("old passwords"));
    QVERIFY(!QFile::exists(data + "abbrev.grd"));
}

KESTRANE_CORE_TEST_MAIN(TestArchiveSet)
#include "test_archiveset.moc"
