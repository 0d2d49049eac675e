#include "failingfiles.h"
#include "store/archiveset.h"
#include "store/gridtextfile.h"
#include "store/stagedfiles.h"
#include "testfiles.h"
#include "testmain.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

// The permission bits of a file, as ls -l shows them.
int modeOf(const QString &fileName)
{
    struct stat status = {};
    if (::stat(QFile::encodeName(fileName).constData(), &status) != 0)
        return -1;
    return int(status.st_mode & 0777);
}

// Row 0 holds the headings, so a grid with one entry has two rows. The column count is not touched
// here; it comes from the grid's construction.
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
    void setsCutShortAreRefused_data();
    void setsCutShortAreRefused();
    void wholeSetsOfOlderVersionsAreRead_data();
    void wholeSetsOfOlderVersionsAreRead();
    void staleManifestsAreSetAside_data();
    void staleManifestsAreSetAside();
    void taskFilesCanBeCopiedByteForByte();
    void taskFilesAreCopiedFromTheBytesAsRead();
    void installFailingHalfwayPutsEveryFileBack_data();
    void installFailingHalfwayPutsEveryFileBack();
    void commitCutOffAnywhereIsRecoveredWhole_data();
    void commitCutOffAnywhereIsRecoveredWhole();
    void journalsOfTheReleasedFormatAreRead();
    void passwordCopiesAreTheOwnersAlone();
    void unreadableJournalLeavesItsFiles();

private:
    void makeFolder(const QString &nameTemplate);
    QString path(const QString &name) const { return m_dir->filePath(name); }
    GridIoResult write(const ArchiveSet &set, FileOperations *files = nullptr) const
    {
        StagedFiles staged(path("commit.journal"), files);
        return set.write(sources(), staged);
    }
    QHash<QString, QByteArray> filesOf(const QStringList &names) const
    {
        QHash<QString, QByteArray> files;
        for (const QString &name : names)
            files.insert(name, QFile::exists(path(name)) ? readFile(path(name)) : "(none)");
        return files;
    }
    ArchiveSet::Targets dataTargets() const
    {
        return {path("grid.grd"),    path("gridNon.grd"), path("gridComp.grd"),
                path("holiday.grd"), path("abbrev.grd"),  path("gridPass.grd")};
    }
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
    makeFolder(QDir::tempPath() + "/test_archiveset-XXXXXX");
}

void TestArchiveSet::makeFolder(const QString &nameTemplate)
{
    m_dir = std::make_unique<QTemporaryDir>(nameTemplate);
    QVERIFY(m_dir->isValid());
    fill(m_store, {{"Key", "Time", "Category", "What", "Done", "Alarm"},
                   {"46012.100", "9:00 AM", "Work", "Two\r\nlines", "No", "Yes"}});
    fill(m_todos, {{"Category", "What", "Done?"}, {"Home", "Paint, the fence", "No"}});
    fill(m_completed, {{"Date", "Time", "Category", "What", "Orig Date", "Orig Time"},
                       {"12/1/2026", "", "Work", "Done it", "", ""}});
    fill(m_holidays, {{"Holiday name", "Month", "Day of month"}, {"New Year", "1", "1"}});
    writeFile(path("abbrev.grd"), "2,2\r\n0,1,btw\r\n1,1,by the way\r\n");
    writeFile(path("gridPass.grd"), QByteArray("\x01\x02secret\xff-sixteen", 16));
}

void TestArchiveSet::dailyBackupNameByWeekday_data()
{
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QString>("name");
    // Numbering runs from Sunday as 1 to Saturday as 7, whereas QDate::dayOfWeek() gives Monday 1
    // and Sunday 7. The name holds no date, so a backup takes the place of the one made on the
    // same weekday a week before.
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
    QVERIFY(write(set));
    // The sort is case-sensitive, so the upper-case extensions come before "arb".
    const QStringList files = QDir(m_dir->path()).entryList({"Backup4.*"}, QDir::Files, QDir::Name);
    QCOMPARE(files, (QStringList{"Backup4.AR2", "Backup4.AR3", "Backup4.AR4", "Backup4.AR5",
                                 "Backup4.AR6", "Backup4.ARM", "Backup4.arb"}));
    // A finished commit must leave no journal or pending file behind.
    QCOMPARE(leftoverCommitFiles(m_dir->path()), QStringList());
    // The manifest: every file of the set with its size and SHA-256.
    const QList<QByteArray> manifest = readFile(path("Backup4.ARM")).split('\n');
    // A heading, the count and six entries make eight lines, and the split adds an empty piece
    // after the last line end. Splitting at LF leaves the CR on each line. The manifest does not
    // count itself among the six.
    QCOMPARE(manifest.size(), 9);
    QCOMPARE(manifest[0], "Kestrane archive set\r");
    QCOMPARE(manifest[1], "6\r");
    const QByteArray arb = readFile(path("Backup4.arb"));
    QCOMPARE(manifest[2], "Backup4.arb\t" + QByteArray::number(arb.size()) + '\t' +
                              QCryptographicHash::hash(arb, QCryptographicHash::Sha256).toHex() +
                              '\r');
    QCOMPARE(readFile(path("Backup4.AR6")), readFile(path("gridPass.grd")));
    TextGrid store;
    QVERIFY(LoadGridText(store, path("Backup4.arb")));
    QCOMPARE(store.rowCells(1), m_store.rowCells(1));
}

void TestArchiveSet::missingSourcesRemoveTheirPartsFromTheSet()
{
    const ArchiveSet set(path("set.arb"));
    QVERIFY(write(set));
    QFile::remove(path("abbrev.grd"));
    QFile::remove(path("gridPass.grd"));
    // The second write must delete the parts whose sources are gone, not merely skip them.
    QVERIFY(write(set));
    // A week-old abbreviation or password copy would not belong to this set.
    QVERIFY(!QFile::exists(path("set.AR5")));
    QVERIFY(!QFile::exists(path("set.AR6")));
    QVERIFY(QFile::exists(path("set.AR4")));
}

void TestArchiveSet::failedWriteLeavesTheOldSetWhole()
{
    const ArchiveSet set(path("set.arb"));
    QVERIFY(write(set));
    const QByteArray oldStore = readFile(path("set.arb"));
    // The holiday file cannot be replaced: a folder stands in its way.
    QFile::remove(path("set.AR4"));
    // New content is first written beside its target under the name plus ".pending". A folder of
    // that name blocks this, and the entry inside it keeps the folder from being removed as an
    // empty one.
    QVERIFY(QDir(m_dir->path()).mkpath("set.AR4.pending/x"));
    // The store must differ from the archived one, or the comparison with oldStore would pass even
    // if the file had been replaced.
    m_store.setCell(3, 1, "Changed");
    const GridIoResult result = write(set);
    QVERIFY(!result);
    // The message names the final file, not the pending one that could not be made.
    QCOMPARE(result.message, "Cannot Create " + path("set.AR4"));
    QCOMPARE(readFile(path("set.arb")), oldStore);
    // The store's own pending file has to be cleared away as well when another part fails.
    QVERIFY(!QFile::exists(path("set.arb.pending")));
}

void TestArchiveSet::readsBackWhatWasWritten()
{
    const ArchiveSet set(path("set.arb"));
    QVERIFY(write(set));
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
    QVERIFY(!contents->staleManifest);
}

void TestArchiveSet::extensionsAreFoundInAnyCase()
{
    const ArchiveSet set(path("set.arb"));
    QVERIFY(write(set));
    // The manifest was written before these renames, so reading must match its entries to the
    // files regardless of case.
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
    // Only .arb, .AR2 and .AR3 are required; without the others a set can still be read, as
    // installWritesOnlyWhatTheSetHas() shows for .AR4 to .AR6.
    QTest::newRow("no AR2") << "set.AR2" << QByteArray() << missing;
    QTest::newRow("no AR3") << "set.AR3" << QByteArray() << missing;
    // A row count this large must end in a message, not in an attempt to build the grid.
    QTest::newRow("huge store") << "set.arb" << QByteArray("6,2000000000\r\n")
                                << corrupt + " (set.arb)";
    // One column, where a to-do list has three.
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
    QVERIFY(write(set));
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
    QVERIFY(write(set));
    // Removed after the write, so the manifest still lists it. An optional part that is absent
    // only clears its flag and does not fail the read.
    QFile::remove(path("set.AR4"));
    QString message;
    const auto contents = set.read(message);
    QVERIFY2(contents, qPrintable(message));
    QVERIFY(!contents->hasHolidays);

    QDir(m_dir->path()).mkdir("data");
    const QString data = path("data/");
    // Parts the set lacks must leave existing data alone: these two files keep their old bytes,
    // and no abbreviation file is created.
    writeFile(data + "holiday.grd", "old holidays");
    writeFile(data + "gridPass.grd", "old passwords");
    const ArchiveSet::Targets targets = {data + "grid.grd",     data + "gridNon.grd",
                                         data + "gridComp.grd", data + "holiday.grd",
                                         data + "abbrev.grd",   data + "gridPass.grd"};
    StagedFiles staged(path("commit.journal"));
    QVERIFY(ArchiveSet::install(*contents, targets, staged));
    // Installing what was read gives the same bytes as the archive, so a round trip does not alter
    // the grid text.
    QCOMPARE(readFile(data + "grid.grd"), readFile(path("set.arb")));
    QCOMPARE(readFile(data + "gridNon.grd"), readFile(path("set.AR2")));
    QCOMPARE(readFile(data + "gridComp.grd"), readFile(path("set.AR3")));
    QCOMPARE(readFile(data + "holiday.grd"), QByteArray("old holidays"));
    QCOMPARE(readFile(data + "gridPass.grd"), QByteArray("old passwords"));
    QVERIFY(!QFile::exists(data + "abbrev.grd"));
}

void TestArchiveSet::setsCutShortAreRefused_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("manifest");       // false: a set of an older version
    QTest::addColumn<int>("cut");             // bytes taken off the end
    QTest::addColumn<QByteArray>("bytes");    // else the file's new content
    QTest::addColumn<QByteArray>("replaced"); // or, when set, the text that bytes replaces
    QTest::newRow("store cut short") << "set.arb" << true << 5 << QByteArray() << QByteArray();
    QTest::newRow("log cut at a line end")
        << "set.AR3" << true << 2 << QByteArray() << QByteArray();
    QTest::newRow("passwords cut short") << "set.AR6" << true << 1 << QByteArray() << QByteArray();
    QTest::newRow("holidays changed, same size")
        << "set.AR4" << true << 0 << QByteArray("New Yeas") << QByteArray("New Year");
    QTest::newRow("manifest cut short") << "set.ARM" << true << 3 << QByteArray() << QByteArray();
    QTest::newRow("older store cut in a line")
        << "set.arb" << false << 5 << QByteArray() << QByteArray();
    QTest::newRow("older to-dos cut after CR")
        << "set.AR2" << false << 1 << QByteArray() << QByteArray();
    QTest::newRow("older log with cells beyond its counts")
        << "set.AR3" << false << 0 << QByteArray("6,2\r\n0,1,a\r\n0,7,spliced in\r\n")
        << QByteArray();
    QTest::newRow("older holidays, column beyond")
        << "set.AR4" << false << 0 << QByteArray("3,2\r\n0,1,a\r\n3,1,b\r\n") << QByteArray();
    QTest::newRow("older abbreviations, LF file cut")
        << "set.AR5" << false << 0 << QByteArray("2,2\n0,1,btw\n1,1,by the") << QByteArray();
    QTest::newRow("older passwords not whole blocks")
        << "set.AR6" << false << 0 << QByteArray(17, 'x') << QByteArray();
    QTest::newRow("older store empty") << "set.arb" << false << 0 << QByteArray("") << QByteArray();
}

void TestArchiveSet::setsCutShortAreRefused()
{
    QFETCH(QString, file);
    QFETCH(bool, manifest);
    QFETCH(int, cut);
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, replaced);
    const ArchiveSet set(path("set.arb"));
    QVERIFY(write(set));
    if (!manifest)
        QVERIFY(QFile::remove(path("set.ARM")));
    // Damage on the disk leaves the time the set was written.
    const QDateTime written = modifiedAt(path(file));
    if (cut > 0) {
        QByteArray whole = readFile(path(file));
        whole.chop(cut);
        writeFile(path(file), whole);
    } else if (!replaced.isEmpty()) {
        writeFile(path(file), readFile(path(file)).replace(replaced, bytes));
    } else {
        writeFile(path(file), bytes);
    }
    setModified(path(file), written);
    QString message;
    QVERIFY(!set.read(message));
    QCOMPARE(message, "Could not load up the archive ... must be corrupt (" + file + ")");
}

// Variations that must not be mistaken for damage when no manifest is there to compare with.
void TestArchiveSet::wholeSetsOfOlderVersionsAreRead_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("as written") << "" << QByteArray();
    // The mark follows a complete last line, so it is not taken for the start of a line cut short.
    QTest::newRow("old end-of-file mark") << "set.AR2" << QByteArray("3,2\r\n0,1,Home\r\n\x1a");
    QTest::newRow("LF line ends") << "set.AR4" << QByteArray("3,2\n0,1,New Year\n1,1,1\n");
    // The literal is split because a hex escape takes in all hex digits that follow, and the 6
    // would become part of \xBF.
    QTest::newRow("byte-order mark") << "set.AR3"
                                     << QByteArray("\xEF\xBB\xBF"
                                                   "6,2\r\n0,1,x\r\n");
    // Zero bytes are a valid password file, although an empty store is refused.
    QTest::newRow("empty password list") << "set.AR6" << QByteArray("");
}

void TestArchiveSet::wholeSetsOfOlderVersionsAreRead()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, bytes);
    const ArchiveSet set(path("set.arb"));
    QVERIFY(write(set));
    // Removing the manifest is what makes this a set of an older version.
    QVERIFY(QFile::remove(path("set.ARM")));
    if (!file.isEmpty())
        writeFile(path(file), bytes);
    QString message;
    QVERIFY2(set.read(message), qPrintable(message));
}

void TestArchiveSet::staleManifestsAreSetAside_data()
{
    QTest::addColumn<int>("later");        // seconds the store is written after the manifest
    QTest::addColumn<QByteArray>("store"); // empty: the set's own with one word changed
    QTest::addColumn<bool>("readable");
    QTest::addColumn<bool>("stale");
    const QByteArray other = "6,2\r\n0,1,46013.100\r\n3,1,Another day\r\n";
    QTest::newRow("written again later") << 60 << other << true << true;
    QTest::newRow("written again later, same size") << 60 << QByteArray() << true << true;
    QTest::newRow("other size, not later") << -60 << other << true << true;
    QTest::newRow("written again later, cut in a line") << 60 << other.chopped(3) << false << true;
    // A manifest that no file of the set is newer than, of the same sizes, is
    // current: a checksum that fails is damage.
    QTest::newRow("same size, not later") << 0 << QByteArray() << false << false;
}

void TestArchiveSet::staleManifestsAreSetAside()
{
    QFETCH(int, later);
    QFETCH(QByteArray, store);
    const ArchiveSet set(path("set.arb"));
    QVERIFY(write(set));
    if (store.isEmpty())
        store = readFile(path("set.arb")).replace("Work", "Play");
    const QDateTime manifestWritten = modifiedAt(path("set.ARM"));
    writeFile(path("set.arb"), store);
    setModified(path("set.arb"), manifestWritten.addSecs(later));

    QString message;
    const std::unique_ptr<ArchiveSet::Contents> contents = set.read(message);
    QFETCH(bool, readable);
    QCOMPARE(bool(contents), readable);
    if (!readable) {
        QCOMPARE(message, QStringLiteral("Could not load up the archive ... must be corrupt "
                                         "(set.arb)"));
        return;
    }
    QTEST(contents->staleManifest, "stale");
    TextGrid expected;
    writeFile(path("expected.grd"), store);
    QVERIFY(LoadGridText(expected, path("expected.grd")));
    QCOMPARE(contents->store.rowCells(1), expected.rowCells(1));
    QCOMPARE(contents->todos.rowCells(1), m_todos.rowCells(1));
    QVERIFY(contents->hasAbbreviations);
}

void TestArchiveSet::taskFilesCanBeCopiedByteForByte()
{
    writeFile(path("grid.grd"), "6,2\r\n0,1,46012.100\r\n3,1,caf\xc3\xa9\r\n");
    const ArchiveSet set(path("set.arb"));
    StagedFiles staged(path("commit.journal"));
    // The store is given as a path in place of a grid, so its bytes are copied as they stand and
    // not written anew from cells.
    QVERIFY(set.write({path("grid.grd"), m_todos, m_completed, m_holidays, path("abbrev.grd"),
                       path("gridPass.grd")},
                      staged));
    QCOMPARE(readFile(path("set.arb")), readFile(path("grid.grd")));
    QString message;
    const auto contents = set.read(message);
    QVERIFY2(contents, qPrintable(message));
    QCOMPARE(contents->store.cell(3, 1), QStringLiteral("caf\u00e9"));
}

void TestArchiveSet::taskFilesAreCopiedFromTheBytesAsRead()
{
    // The two texts differ so that the archive shows which one was used. Bytes handed over with
    // the path win over the file's present content.
    const QByteArray asRead("6,2\r\n0,1,46012.100\r\n3,1,caf\xc3\xa9\r\n");
    writeFile(path("grid.grd"), "6,2\r\n0,1,46013.100\r\n3,1,changed on disk since\r\n");
    const ArchiveSet set(path("set.arb"));
    StagedFiles staged(path("commit.journal"));
    QVERIFY(set.write({ArchiveSet::GridSource(path("grid.grd"), asRead), m_todos, m_completed,
                       m_holidays, path("abbrev.grd"), path("gridPass.grd")},
                      staged));
    QCOMPARE(readFile(path("set.arb")), asRead);
    QString message;
    QVERIFY2(set.read(message), qPrintable(message));
}

void TestArchiveSet::installFailingHalfwayPutsEveryFileBack_data()
{
    QTest::addColumn<int>("failingRename");
    // Each file is first set aside, then its new one put in its place.
    QTest::newRow("first file set aside") << 0;
    QTest::newRow("first file put in place") << 1;
    QTest::newRow("third file set aside") << 4;
    QTest::newRow("last file put in place") << 11;
}

void TestArchiveSet::installFailingHalfwayPutsEveryFileBack()
{
    QFETCH(int, failingRename);
    const ArchiveSet set(path("set.arb"));
    QVERIFY(write(set));
    QString message;
    const auto contents = set.read(message);
    QVERIFY2(contents, qPrintable(message));
    const QStringList data = {"grid.grd",    "gridNon.grd", "gridComp.grd",
                              "holiday.grd", "abbrev.grd",  "gridPass.grd"};
    // All six targets must exist beforehand, or there would be nothing to set aside and the rename
    // numbers would shift. Overwriting the abbreviation and password sources does no harm, as the
    // set has already been read.
    for (const QString &name : data)
        writeFile(path(name), "old " + name.toUtf8());
    const QHash<QString, QByteArray> before = filesOf(data);

    FailingFiles files(FailingFiles::Mode::FailOneRename, failingRename);
    StagedFiles staged(path("commit.journal"), &files);
    QVERIFY(!ArchiveSet::install(*contents, dataTargets(), staged));
    // Without this check, a number beyond the last rename would go unnoticed.
    QVERIFY(files.struck());
    QCOMPARE(filesOf(data), before);
    QCOMPARE(leftoverCommitFiles(m_dir->path()), QStringList());
}

void TestArchiveSet::commitCutOffAnywhereIsRecoveredWhole_data()
{
    QTest::addColumn<QString>("folder");
    QTest::newRow("plain name") << "kestrane-XXXXXX";
    QTest::newRow("TAB in the name") << "kes\ttrane-XXXXXX";
    QTest::newRow("line break in the name") << "kes\ntrane-XXXXXX";
    QTest::newRow("percent sign in the name") << "100%20kestrane-XXXXXX";
}

void TestArchiveSet::commitCutOffAnywhereIsRecoveredWhole()
{
    QFETCH(QString, folder);
    makeFolder(QDir::tempPath() + "/" + folder);
    const QStringList setFiles = {"set.arb", "set.AR2", "set.AR3", "set.AR4",
                                  "set.AR5", "set.AR6", "set.ARM"};
    const QByteArray abbreviations = readFile(path("abbrev.grd"));
    const QByteArray passwords = readFile(path("gridPass.grd"));
    // The new set differs in every file, and has no abbreviations.
    auto sourcesOf = [&](bool next) {
        for (TextGrid *grid : {&m_store, &m_todos, &m_completed, &m_holidays})
            grid->setCell(1, 1, next ? "New" : "Old");
        if (next)
            QFile::remove(path("abbrev.grd"));
        else
            writeFile(path("abbrev.grd"), abbreviations);
        writeFile(path("gridPass.grd"), next ? QByteArray(32, 'n') : passwords);
    };
    const ArchiveSet set(path("set.arb"));
    sourcesOf(true);
    QVERIFY(write(set));
    const QHash<QString, QByteArray> after = filesOf(setFiles);
    sourcesOf(false);
    QVERIFY(write(set));
    const QHash<QString, QByteArray> before = filesOf(setFiles);

    int finished = 0;
    for (int crashAt = 0;; ++crashAt) {
        sourcesOf(true);
        FailingFiles files(FailingFiles::Mode::StopDead, crashAt);
        write(set, &files);
        if (!files.struck())
            break;
        StagedFiles::recover(path("commit.journal"), m_dir->path());
        const QHash<QString, QByteArray> now = filesOf(setFiles);
        QVERIFY2(now == before || now == after, qPrintable(QString::number(crashAt)));
        QCOMPARE(leftoverCommitFiles(m_dir->path()), QStringList());
        if (now == after) {
            ++finished;
            sourcesOf(false);
            QVERIFY(write(set));
        }
    }
    // Cut off once the journal is written, a commit is finished, not undone.
    QVERIFY(finished > 0);
}

// A journal the released version wrote names its files as they are.
void TestArchiveSet::journalsOfTheReleasedFormatAreRead()
{
    writeFile(path("grid.grd"), "old");
    writeFile(path("grid.grd.pending"), "new");
    writeFile(path("gridNon.grd.previous"), "old to-dos");
    writeFile(path("gridNon.grd"), "new to-dos");
    writeFile(path("commit.journal"), "finish\nreplace\t1\t" + path("gridNon.grd").toUtf8() +
                                          "\nreplace\t1\t" + path("grid.grd").toUtf8() + "\n");

    QCOMPARE(StagedFiles::recover(path("commit.journal"), m_dir->path()), QString());
    QCOMPARE(readFile(path("grid.grd")), QByteArray("new"));
    QCOMPARE(readFile(path("gridNon.grd")), QByteArray("new to-dos"));
    QCOMPARE(leftoverCommitFiles(m_dir->path()), QStringList());
}

// Under the usual umask new files are readable by all; no copy of the
// password list may be, whether the set is written or restored.
void TestArchiveSet::passwordCopiesAreTheOwnersAlone()
{
    const mode_t umaskBefore = ::umask(022);
    const ArchiveSet set(path("Backup4.arb"));
    QFile::setPermissions(path("gridPass.grd"), QFile::ReadOwner | QFile::WriteOwner);
    const bool written = bool(write(set));
    QString message;
    const auto contents = set.read(message);
    auto restore = [&] {
        StagedFiles staged(path("commit.journal"));
        return contents && ArchiveSet::install(*contents, dataTargets(), staged);
    };
    QFile::remove(path("gridPass.grd"));
    const bool restoredNew = restore();
    const int newMode = modeOf(path("gridPass.grd"));
    QFile::setPermissions(path("gridPass.grd"), QFile::ReadOwner | QFile::WriteOwner |
                                                    QFile::ReadGroup | QFile::ReadOther);
    const bool restoredOver = restore();
    ::umask(umaskBefore);

    QVERIFY(written && restoredNew && restoredOver);
    QCOMPARE(modeOf(path("Backup4.AR6")), 0600);
    QCOMPARE(modeOf(path("Backup4.arb")), 0644);
    QCOMPARE(newMode, 0600);
    QCOMPARE(modeOf(path("gridPass.grd")), 0600);
    QCOMPARE(modeOf(path("grid.grd")), 0644);
}

// The files a journal names may be all that is left of the user's data.
void TestArchiveSet::unreadableJournalLeavesItsFiles()
{
    writeFile(path("grid.grd"), "new");
    writeFile(path("grid.grd.previous"), "old");
    writeFile(path("gridNon.grd.pending"), "new to-dos");
    writeFile(path("commit.journal"), "finish\nreplace\t1\n");
    const QStringList left = leftoverCommitFiles(m_dir->path());

    const QString message = StagedFiles::recover(path("commit.journal"), m_dir->path());
    QVERIFY(message.contains(QDir::toNativeSeparators(path("commit.journal"))));
    QVERIFY(message.contains(".pending"));
    QCOMPARE(leftoverCommitFiles(m_dir->path()), left);
    QCOMPARE(readFile(path("gridNon.grd.pending")), QByteArray("new to-dos"));
}

KESTRANE_CORE_TEST_MAIN(TestArchiveSet)
#include "test_archiveset.moc"
