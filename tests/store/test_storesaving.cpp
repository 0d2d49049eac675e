// Saves of a loaded store: the bytes made from the loaded file's own bytes,
// and their write on the background saver's thread.

#include "heldwriter.h"
#include "store/backgroundsaver.h"
#include "store/gridtextfile.h"
#include "store/taskfilter.h"
#include "store/taskstore.h"
#include "store/textgrid.h"
#include "testfiles.h"
#include "testmain.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <atomic>

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/resource.h>
#endif

namespace {

// Rows 1 to 11 of a store, so that an insert moves rows 9 to 10 and beyond.
QByteArray storeFile()
{
    // The first line gives 6 columns and 12 rows, the header among them. Then come the six column
    // widths and the six header cells, each cell line being column, row and text.
    QByteArray bytes =
        "6,12\r\ncw 0,64\r\ncw 1,64\r\ncw 2,64\r\ncw 3,64\r\ncw 4,64\r\ncw 5,64\r\n"
        "0,0,Key\r\n1,0,Time\r\n2,0,Category\r\n3,0,What\r\n4,0,Done\r\n5,0,Alarm\r\n";
    // Keys rise with the row, 45001.101 to 45011.101, so the loaded store is already in order.
    // Rows 3, 6 and 9 get a note of two lines, joined by TAB and BS within one line of the file.
    for (int r = 1; r <= 11; ++r) {
        const QByteArray row = QByteArray::number(r);
        bytes += "0," + row + "," + QByteArray::number(45000 + r) + ".101\r\n1," + row +
                 ",9:00 AM\r\n2," + row + ",Work\r\n3," + row + ",Note " + row +
                 (r % 3 ? QByteArray() : QByteArray(" line one\t\bline two")) + "\r\n4," + row +
                 ",No\r\n5," + row + ",No\r\n";
    }
    return bytes;
}

QByteArray savedBytes(const TextGrid &grid, const QString &fileName)
{
    if (!SaveGridText(grid, fileName))
        return "not saved";
    return readFile(fileName);
}

// The same cells and widths in a grid that holds every cell as its own
// string: its save writes cell by cell.
QByteArray cellByCell(const TextGrid &grid, const QString &fileName)
{
    // The new grid is built from cell texts alone and so has no tie to the loaded file's bytes.
    // Widths are copied too because they are part of the saved file.
    TextGrid own(grid.colCount(), grid.rowCountTotal());
    for (int r = 0; r < grid.rowCountTotal(); ++r)
        own.setRowCells(r, grid.rowCells(r));
    for (int c = 0; c < grid.colCount(); ++c)
        own.setColumnWidth(c, grid.columnWidth(c));
    return savedBytes(own, fileName);
}

// Collects what writeTo sends to a device in one array, so that it can be compared with a file's
// content.
QByteArray joined(const GridFileBytes &bytes)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    bytes.writeTo(buffer);
    return buffer.data();
}

// The grid file as its format describes it, made line by line from the
// cells' texts (with no surrogate left alone): what the writer writes, on
// however many threads.
QByteArray lineByLine(const TextGrid &grid)
{
    QByteArray bytes = QByteArray::number(grid.colCount()) + ',' +
                       QByteArray::number(grid.rowCountTotal()) + "\r\n";
    for (int c = 0; c < grid.colCount(); ++c)
        bytes +=
            "cw " + QByteArray::number(c) + ',' + QByteArray::number(grid.columnWidth(c)) + "\r\n";
    for (int r = 0; r < grid.rowCountTotal(); ++r) {
        for (int c = 0; c < grid.colCount(); ++c) {
            const QString text = grid.cell(c, r);
            if (!text.isEmpty())
                bytes += QByteArray::number(c) + ',' + QByteArray::number(r) + ',' +
                         EncodeGridCell(text).toUtf8() + "\r\n";
        }
    }
    return bytes;
}

// A cell text of up to a few dozen parts: words, accented and CJK text,
// emoji, quotes, commas, tabs, BS, line breaks and lone LFs, runs of ASCII
// long and short.
QString randomText(QRandomGenerator &random)
{
    static const QStringList parts = {"a",
                                      "word ",
                                      "9:00 AM",
                                      "12",
                                      ",",
                                      "\"",
                                      "\t",
                                      "\b",
                                      "\r\n",
                                      "\r",
                                      "\nz",
                                      "caf\u00e9",
                                      "\u00fcber",
                                      "\u65e5\u672c\u8a9e",
                                      "\U0001F600",
                                      "\U0001F44D\U0001F3FD",
                                      "The quick brown fox jumps over the lazy dog, twice. ",
                                      "x"};
    QString text;
    const int count = int(random.bounded(40));
    for (int i = 0; i < count; ++i)
        text += parts[int(random.bounded(qsizetype(parts.size())))];
    return text;
}

// Rows enough for the writer to make them on several threads, some cells
// empty, some rows empty.
void fillRandomly(TextGrid &grid, int rows, quint32 seed)
{
    QRandomGenerator random(seed);
    grid.setSize(6, rows);
    for (int c = 0; c < grid.colCount(); ++c)
        grid.setColumnWidth(c, int(random.bounded(200)));
    for (int r = 0; r < rows; ++r) {
        if (random.bounded(20) == 0)
            continue;
        for (int c = 0; c < grid.colCount(); ++c) {
            if (random.bounded(4) != 0)
                grid.setCell(c, r, randomText(random));
        }
    }
}

// Hides the tasks of the category "Hidden".
class HidingFilter : public TaskFilter
{
public:
    bool taskPassesFilter(const QString &, const QString &category) const override
    {
        return category != QLatin1String("Hidden");
    }
    bool isFilterOn() const override { return true; }
};

GridFileBytes bytesOf(const QByteArray &text)
{
    GridFileBytes bytes;
    bytes.append(text, 0, text.size());
    return bytes;
}

} // namespace

class TestStoreSaving : public QObject
{
    Q_OBJECT

private slots:
    void loadedGridSavesAsCellByCell_data();
    void loadedGridSavesAsCellByCell();
    void largeGridIsWrittenLineByLine_data();
    void largeGridIsWrittenLineByLine();
    void surrogateWithoutItsHalfStaysInItsCell_data();
    void surrogateWithoutItsHalfStaysInItsCell();
    void failedWriteOfALargeGridLeavesTheOldFileWhole();
    void storeIsSortedAfterEveryChange_data();
    void storeIsSortedAfterEveryChange();
    void lastOfSeveralSavesIsOnDisk();
    void failedWriteIsToldOnce();
    void failedWriteTakenByAWaiterIsNotToldAgain();
    void laterWriteOfTheFileClearsItsFailure();
    void failedWriteLeavesTheOldFileWhole();
    void storeSavesInTheBackgroundOnceAsked();
    void backgroundSaveWritesTheStoreAsHandedOver_data();
    void backgroundSaveWritesTheStoreAsHandedOver();
    void unchangedStoreIsWrittenOnlyAfterAFailedWrite();
    void workRunsInTurnWithTheWrites();
};

void TestStoreSaving::loadedGridSavesAsCellByCell_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("change");
    const QByteArray store = storeFile();
    // These strings are matched again in loadedGridSavesAsCellByCell. A name without a branch
    // there would run as if it were "none".
    const QStringList changes = {"none",        "insert first",  "insert middle",
                                 "insert last", "remove row",    "edit cell",
                                 "move row",    "fewer columns", "more columns"};
    for (const QString &change : changes)
        QTest::newRow(qPrintable(change)) << store << change;
    // The stored file with one text put in place of another.
    const auto with = [&store](const char *from, const QByteArray &to) {
        // Replaces all occurrences, in a copy. The search texts below include a row number or the
        // neighbouring lines so that they hit a single place; only the line ends are meant to
        // change throughout.
        return QByteArray(store).replace(from, to);
    };
    // Files that load but are not written the usual way. The expected bytes come from the cells
    // alone, so an oddity of the loaded text, such as 05 for row 5, must not pass into the save
    // merely because the loaded bytes are used again.
    const QList<std::pair<const char *, QByteArray>> forms = {
        {"LF line ends", with("\r\n", "\n")},
        {"leading zero", with("\r\n0,5,", "\r\n0,05,")},
        {"line read twice", with("\r\n3,4,", "\r\n3,4,dropped\r\n3,4,")},
        {"cells out of order", with("1,2,9:00 AM\r\n2,2,Work\r\n", "2,2,Work\r\n1,2,9:00 AM\r\n")},
        {"empty cell line", with("\r\n4,7,No", "\r\n2,7,\r\n4,7,No")},
        {"BS without TAB", with("Note 4", "Note\b4")},
        {"LF in a cell", with("Note 6 line one\t\b", "Note 6 line one\t\b\n")},
        {"width line between rows", with("\r\n0,6,", "\r\ncw 3,80\r\n0,6,")},
        {"Windows-1252 byte", with("Note 2", "Not\xe9 2")},
        {"no line end at the end", store.chopped(2)}};
    for (const auto &[name, bytes] : forms) {
        // Each form is saved once as loaded and once after an insert above all tasks, which moves
        // the loaded rows down by one and so changes the row number on their lines. With the nine
        // changes above this makes 9 + 2 * 10 = 29 cases.
        QTest::newRow(qPrintable(QString::fromLatin1(name) + ", none")) << bytes << "none";
        QTest::newRow(qPrintable(QString::fromLatin1(name) + ", insert first"))
            << bytes << "insert first";
    }
}

void TestStoreSaving::loadedGridSavesAsCellByCell()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, change);
    QTemporaryDir dir;
    const QString name = dir.filePath("grid.grd");
    writeFile(name, file);
    TextGrid grid;
    QVERIFY(LoadGridText(grid, name));
    TaskStore store(grid, TaskFilter::passAll());
    // Saved once before the change: what the writer notes of the loaded rows
    // must still hold after it.
    QCOMPARE(savedBytes(grid, dir.filePath("first.grd")),
             cellByCell(grid, dir.filePath("own.grd")));

    // The cells after the key: insertTask gets the day on its own and makes the key from it.
    const QStringList task = {"8:00 AM", "Home", "New", "No", "No"};
    // The loaded days run from 45001 to 45011, so 44000 goes above them, 45005 meets a day that
    // has a task already, and 46000 goes below them.
    if (change == "insert first")
        store.insertTask(44000, task);
    else if (change == "insert middle")
        store.insertTask(45005, task);
    else if (change == "insert last")
        store.insertTask(46000, task);
    else if (change == "remove row")
        grid.removeGridRow(3);
    else if (change == "edit cell")
        grid.setCell(3, 2, "Edited");
    else if (change == "move row")
        grid.moveGridRow(2, 10);
    else if (change == "fewer columns")
        grid.setSize(4, grid.rowCountTotal());
    else if (change == "more columns")
        grid.setSize(8, grid.rowCountTotal());

    // Worked out anew after the change, from the cells as they are now.
    const QByteArray expected = cellByCell(grid, dir.filePath("own.grd"));
    // Writes over the file the grid was loaded from. The checks that follow then show that the
    // grid still yields the right bytes once that file has been replaced.
    QCOMPARE(savedBytes(grid, name), expected);
    QCOMPARE(joined(GridTextBytes(grid)), expected);
    QVERIFY(SaveGridBytes(GridTextBytes(grid), dir.filePath("later.grd")));
    QCOMPARE(readFile(dir.filePath("later.grd")), expected);
}

void TestStoreSaving::largeGridIsWrittenLineByLine_data()
{
    QTest::addColumn<QString>("change");
    for (const char *change :
         {"built in memory", "a cell longer than the writer's buffer", "loaded", "cells edited",
          "rows inserted first", "rows moved and removed", "columns added"})
        QTest::newRow(change) << QString::fromLatin1(change);
}

// The rows of a large grid are made in ranges on several threads: the file
// must be the one the format describes, whatever the rows hold and however
// the loaded rows moved.
void TestStoreSaving::largeGridIsWrittenLineByLine()
{
    QFETCH(QString, change);
    QTemporaryDir dir;
    const QString name = dir.filePath("grid.grd");
    TextGrid grid;
    fillRandomly(grid, 12000, 25);
    if (change == "a cell longer than the writer's buffer")
        grid.setCell(3, 7000, QString(300000, QLatin1Char('y')) + "\r\n\u00e9");
    if (!change.startsWith("built") && !change.startsWith("a cell")) {
        writeFile(name, lineByLine(grid));
        QVERIFY(LoadGridText(grid, name));
        // Saved once before the change, as the program does.
        QCOMPARE(savedBytes(grid, dir.filePath("first.grd")), lineByLine(grid));
    }
    QRandomGenerator random(26);
    if (change == "cells edited") {
        // Stretches of edited rows between long runs of loaded ones.
        for (int r = 1; r < grid.rowCountTotal(); r += 1 + int(random.bounded(3))) {
            if (r / 500 % 2 == 0)
                grid.setCell(int(random.bounded(6)), r, randomText(random));
        }
    } else if (change == "rows inserted first") {
        // Rows 9,999 and up gain a digit, the others keep their count of digits.
        grid.insertEmptyRows(1, 3);
        grid.setCell(2, 2, "Inserted");
    } else if (change == "rows moved and removed") {
        for (int i = 0; i < 40; ++i) {
            const int rows = grid.rowCountTotal();
            grid.moveGridRow(1 + int(random.bounded(rows - 1)), 1 + int(random.bounded(rows - 1)));
            grid.removeGridRow(1 + int(random.bounded(rows - 1)));
        }
    } else if (change == "columns added") {
        grid.setSize(8, grid.rowCountTotal());
        grid.setCell(7, 5000, "New column");
    }

    const QByteArray expected = lineByLine(grid);
    QCOMPARE(savedBytes(grid, name), expected);
    QCOMPARE(joined(GridTextBytes(grid)), expected);
    QVERIFY(SaveGridBytes(GridTextBytes(grid), dir.filePath("later.grd")));
    QCOMPARE(readFile(dir.filePath("later.grd")), expected);
    QBuffer stream;
    stream.open(QIODevice::WriteOnly);
    QVERIFY(SaveGridStream(grid, stream));
    QCOMPARE(stream.data(), expected);
}

void TestStoreSaving::surrogateWithoutItsHalfStaysInItsCell_data()
{
    QTest::addColumn<QString>("alone");
    QTest::addColumn<QString>("read");
    const QChar high(0xD83D);
    const QChar low(0xDE00);
    const QString replaced(QChar::ReplacementCharacter);
    QTest::newRow("high one last") << QString("a") + high << QString("a") + replaced;
    QTest::newRow("high one before a letter")
        << QString("a") + high + "b" << QString("a") + replaced + "b";
    QTest::newRow("low one first") << QString(low) + "b" << replaced + "b";
    QTest::newRow("two high ones") << QString(high) + high << replaced + replaced;
}

// A surrogate without its other half is written as U+FFFD in its own cell;
// nothing of it reaches the cells written after it.
void TestStoreSaving::surrogateWithoutItsHalfStaysInItsCell()
{
    QFETCH(QString, alone);
    QFETCH(QString, read);
    QTemporaryDir dir;
    const QString name = dir.filePath("grid.grd");
    const QString emoji = QStringLiteral("\U0001F600 smile");
    for (const int rows : {3, 12000}) {
        TextGrid grid(2, rows);
        for (int r = 0; r < rows; ++r)
            grid.setCell(1, r, "plain");
        grid.setCell(0, 1, alone);
        grid.setCell(0, rows - 1, emoji);
        grid.setCell(1, rows - 1, QString(QChar(0xDE00)) + "end");
        QVERIFY(SaveGridText(grid, name));
        TextGrid loaded;
        QVERIFY(LoadGridText(loaded, name));
        QCOMPARE(loaded.cell(0, 1), read);
        QCOMPARE(loaded.cell(1, 1), QString("plain"));
        QCOMPARE(loaded.cell(0, rows - 1), emoji);
        QCOMPARE(loaded.cell(1, rows - 1), QString(QChar::ReplacementCharacter) + "end");
    }
}

void TestStoreSaving::failedWriteOfALargeGridLeavesTheOldFileWhole()
{
#ifdef Q_OS_LINUX
    QTemporaryDir dir;
    const QString name = dir.filePath("grid.grd");
    writeFile(name, "old store");
    TextGrid grid;
    fillRandomly(grid, 12000, 27);
    // Files may not grow beyond 64 kB: the write fails among the rows made on
    // other threads.
    rlimit before{};
    QVERIFY(getrlimit(RLIMIT_FSIZE, &before) == 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = before;
    small.rlim_cur = 65536;
    QVERIFY(setrlimit(RLIMIT_FSIZE, &small) == 0);
    const GridIoResult saved = SaveGridText(grid, name);
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldHandler);
    QVERIFY(!saved);
    QCOMPARE(saved.message, "Cannot Create " + name);
    QCOMPARE(readFile(name), QByteArray("old store"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"grid.grd"});
#else
    QSKIP("needs a file size limit");
#endif
}

void TestStoreSaving::storeIsSortedAfterEveryChange_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("insert, then a change the store did not make") << "outside change";
    QTest::newRow("insert into a store not sorted yet") << "unsorted insert";
    QTest::newRow("day written back with a row without time") << "keyless day row";
    QTest::newRow("day written back above its hidden task") << "day out of order";
}

void TestStoreSaving::storeIsSortedAfterEveryChange()
{
    QFETCH(QString, change);
    QTemporaryDir dir;
    const QString name = dir.filePath("grid.grd");
    writeFile(name, storeFile());
    TextGrid grid;
    QVERIFY(LoadGridText(grid, name));
    const HidingFilter filter;
    TaskStore store(grid, filter);
    // The store needs a file name because writeToStore also saves.
    store.setFileName(name);
    const QStringList task = {"8:00 AM", "Home", "New", "No", "No"};
    if (change == "unsorted insert") {
        // Row 1 goes from 45001.101 to 45999.101, past the last key 45011.101, so the store is out
        // of order when the insert comes, with no sort before it.
        grid.setCell(StoreColumn::Key, 1, "45999.101");
        store.insertTask(45003, task);
    } else {
        // From here the store has sorted its rows once. The changes that follow must not leave it
        // relying on that.
        store.sortInMemory();
        if (change == "outside change") {
            store.insertTask(45003, task);
            // Set on the grid itself, without the store taking part, after the store has sorted
            // and inserted.
            grid.setCell(StoreColumn::Key, 1, "45999.101");
        } else {
            TextGrid view(DayColumn::Count, 2);
            view.setRowCells(1, task);
            if (change == "keyless day row") {
                view.setRowCountTotal(3);
                // With no time, this row must not end up in the store without a key; the loop at
                // the end checks for empty keys.
                view.setRowCells(2, {"", "Home", "no time", "No", "No"});
            } else {
                // A hidden task of the day keeps its key, below the new ones.
                grid.setCell(StoreColumn::Key, 4, "45005.05");
                // Row 4 becomes a visible task of day 45005 and row 5 a hidden one. The day is
                // numbered from .101 when written back, so the new task gets 45005.101, which
                // sorts after the hidden 45005.1 although the visible task stood above it.
                grid.setCell(StoreColumn::Key, 5, "45005.1");
                grid.setCell(StoreColumn::Category, 5, "Hidden");
                store.sortInMemory();
            }
            QVERIFY(store.writeToStore(45005, view));
        }
    }
    store.sortInMemory();
    // Starts below the header row. Equal keys are allowed; only a falling key or an empty one
    // fails.
    for (int r = 1; r < grid.rowCountTotal(); ++r) {
        QVERIFY(!grid.cell(StoreColumn::Key, r).isEmpty());
        if (r > 1)
            QVERIFY2(KeyValue(grid.cell(StoreColumn::Key, r - 1)) <=
                         KeyValue(grid.cell(StoreColumn::Key, r)),
                     qPrintable(grid.cell(StoreColumn::Key, r)));
    }
}

void TestStoreSaving::lastOfSeveralSavesIsOnDisk()
{
    QTemporaryDir dir;
    const QString name = dir.filePath("grid.grd");
    // Declared before the saver and so destroyed after it: the saver uses this object's writer.
    HeldWriter held(5000);
    BackgroundSaver saver;
    // Set before the first save, so that no write gets past the held writer.
    saver.setWriter(held.writer());
    for (int i = 1; i <= 5; ++i)
        saver.save(name, bytesOf("save " + QByteArray::number(i)));
    // Two releases, for the at most two writes expected below.
    held.release();
    held.release();
    saver.waitForWrites();
    QCOMPARE(readFile(name), QByteArray("save 5"));
    // The first was being written; the later ones waited and only the last
    // of them was written, after it.
    const QList<QByteArray> written = held.written();
    QCOMPARE(written.last(), QByteArray("save 5"));
    // There is just one write if save 5 arrives before the saver's thread has taken up the first.
    QVERIFY(written.size() <= 2);
    QVERIFY(saver.takeFailures().isEmpty());
}

void TestStoreSaving::failedWriteIsToldOnce()
{
    QTemporaryDir dir;
    // A folder where the file should be: no write can replace it.
    const QString name = dir.filePath("grid.grd");
    // The folder inside keeps this one from being empty, so it cannot be removed to make way for
    // the file either.
    QVERIFY(QDir().mkpath(name + "/inside"));
    BackgroundSaver saver;
    QSignalSpy failed(&saver, &BackgroundSaver::saveFailed);
    saver.save(name, bytesOf("new"));
    saver.waitForWrites();
    // Waiting does not emit the signal. It comes with the events posted to this thread, which are
    // delivered by the next call.
    QCOMPARE(failed.size(), 0);
    QCoreApplication::sendPostedEvents();
    QCOMPARE(failed.size(), 1);
    QCOMPARE(failed.at(0).at(0).toString(), "Cannot Create " + name);
    // A second round of events must not bring the same failure again.
    QCoreApplication::sendPostedEvents();
    QCOMPARE(failed.size(), 1);
    QVERIFY(QFileInfo(name + "/inside").isDir());
    // No partly written file may stay behind beside the target.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());
}

void TestStoreSaving::failedWriteTakenByAWaiterIsNotToldAgain()
{
    QTemporaryDir dir;
    const QString name = dir.filePath("grid.grd");
    QVERIFY(QDir().mkpath(name));
    BackgroundSaver saver;
    QSignalSpy failed(&saver, &BackgroundSaver::saveFailed);
    saver.save(name, bytesOf("new"));
    saver.waitForWrites();
    // Must come before the events are delivered: taking the failure here leaves nothing for the
    // signal to tell.
    QCOMPARE(saver.takeFailures(), QStringList{"Cannot Create " + name});
    QCoreApplication::sendPostedEvents();
    QCOMPARE(failed.size(), 0);
}

void TestStoreSaving::laterWriteOfTheFileClearsItsFailure()
{
    QTemporaryDir dir;
    const QString name = dir.filePath("grid.grd");
    QVERIFY(QDir().mkpath(name));
    BackgroundSaver saver;
    saver.save(name, bytesOf("first"));
    saver.waitForWrites();
    // The folder is empty, so rmdir can remove it and the second write can succeed. The first
    // failure has not been taken yet; the later success must drop it.
    QVERIFY(QDir().rmdir(name));
    saver.save(name, bytesOf("second"));
    saver.waitForWrites();
    QVERIFY(saver.takeFailures().isEmpty());
    QCOMPARE(readFile(name), QByteArray("second"));
}

void TestStoreSaving::failedWriteLeavesTheOldFileWhole()
{
#ifdef Q_OS_LINUX
    QTemporaryDir dir;
    const QString name = dir.filePath("grid.grd");
    writeFile(name, "old store");
    // Files may not grow beyond 4 kB: the write fails halfway, for root too.
    rlimit before{};
    QVERIFY(getrlimit(RLIMIT_FSIZE, &before) == 0);
    // By default this signal ends the process. Ignored, it lets the write return an error that the
    // saver can report.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = before;
    // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
    // again without special rights.
    small.rlim_cur = 4096;
    QVERIFY(setrlimit(RLIMIT_FSIZE, &small) == 0);
    BackgroundSaver saver;
    saver.save(name, bytesOf(QByteArray(100000, 'x')));
    saver.waitForWrites();
    // The limit and the signal handler hold for the whole process. Both are put back before the
    // checks, since a failed check leaves the function at once.
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldHandler);
    QCOMPARE(saver.takeFailures(), QStringList{"Cannot Create " + name});
    QCOMPARE(readFile(name), QByteArray("old store"));
    // The old file is the only one left: what was written of the 100000 bytes before the limit is
    // gone.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"grid.grd"});
#else
    QSKIP("needs a file size limit");
#endif
}

void TestStoreSaving::storeSavesInTheBackgroundOnceAsked()
{
    QTemporaryDir dir;
    const QString name = dir.filePath("grid.grd");
    writeFile(name, storeFile());
    TextGrid grid;
    QVERIFY(LoadGridText(grid, name));
    TaskStore store(grid, TaskFilter::passAll());
    store.setFileName(name);
    store.saveInBackground();
    HeldWriter held(5000);
    store.saver()->setWriter(held.writer());
    store.insertTask(45003, {"8:00 AM", "Home", "New", "No", "No"});
    QVERIFY(store.sortGridStore());
    // Handed over: the file is written once the writer goes on.
    QCOMPARE(readFile(name), storeFile());
    held.release();
    store.waitForSaves();
    QCOMPARE(readFile(name), cellByCell(grid, dir.filePath("own.grd")));
}

void TestStoreSaving::backgroundSaveWritesTheStoreAsHandedOver_data()
{
    QTest::addColumn<QString>("change");
    const QStringList changes = {"edit the row changed before",
                                 "edit a loaded row",
                                 "insert first",
                                 "remove row",
                                 "fewer columns",
                                 "more columns",
                                 "sort",
                                 "clear",
                                 "load another file"};
    for (const QString &change : changes)
        QTest::newRow(qPrintable(change)) << change;
}

void TestStoreSaving::backgroundSaveWritesTheStoreAsHandedOver()
{
    QFETCH(QString, change);
    QTemporaryDir dir;
    const QString name = dir.filePath("grid.grd");
    writeFile(name, storeFile());
    TextGrid grid;
    QVERIFY(LoadGridText(grid, name));
    TaskStore store(grid, TaskFilter::passAll());
    store.setFileName(name);
    store.saveInBackground();
    // The saver's thread waits until the grid changed after the hand-off, and
    // only then makes the bytes.
    QSemaphore changed;
    store.saver()->runInTurn([&changed] { changed.acquire(); });
    grid.setCell(StoreColumn::What, 2, "Changed before");
    store.insertTask(45003, {"8:00 AM", "Home", "New", "No", "No"});
    QVERIFY(store.sortGridStore());
    const QByteArray handedOver = savedBytes(grid, dir.filePath("sync.grd"));
    writeFile(dir.filePath("other.grd"), storeFile().replace("Note", "Other"));

    if (change == "edit the row changed before")
        grid.setCell(StoreColumn::What, 2, "Changed after");
    else if (change == "edit a loaded row")
        grid.setCell(StoreColumn::What, 6, "Changed after");
    else if (change == "insert first")
        store.insertTask(44000, {"7:00 AM", "Home", "Later", "No", "No"});
    else if (change == "remove row")
        grid.removeGridRow(2);
    else if (change == "fewer columns")
        grid.setSize(4, grid.rowCountTotal());
    else if (change == "more columns")
        grid.setSize(8, grid.rowCountTotal());
    else if (change == "sort")
        grid.sortDataRows([](const QStringList &a, const QStringList &b) { return a[3] < b[3]; });
    else if (change == "clear")
        grid.clearAll();
    else if (change == "load another file")
        QVERIFY(LoadGridText(grid, dir.filePath("other.grd")));
    changed.release();
    store.waitForSaves();
    QCOMPARE(readFile(name), handedOver);
}

void TestStoreSaving::unchangedStoreIsWrittenOnlyAfterAFailedWrite()
{
    QTemporaryDir dir;
    const QString name = dir.filePath("grid.grd");
    writeFile(name, storeFile());
    TextGrid grid;
    QVERIFY(LoadGridText(grid, name));
    TaskStore store(grid, TaskFilter::passAll());
    store.setFileName(name);
    store.fileMark().noteFileHolds(grid);
    store.saveInBackground();
    // The first write fails and leaves the old file; the others write.
    std::atomic<int> writes = 0;
    store.saver()->setWriter([&writes](const GridFileBytes &bytes, const QString &fileName) {
        if (++writes == 1)
            return GridIoResult::failure("Cannot Create " + fileName);
        return SaveGridBytes(bytes, fileName);
    });
    QVERIFY(store.sortGridStore());
    store.waitForSaves();
    QCOMPARE(writes, 0);

    store.insertTask(45003, {"8:00 AM", "Home", "New", "No", "No"});
    QVERIFY(store.sortGridStore());
    store.waitForSaves();
    QCOMPARE(store.saver()->takeFailures(), QStringList{"Cannot Create " + name});
    QCOMPARE(readFile(name), storeFile());
    // Unchanged since, but the file does not hold it.
    QVERIFY(store.save());
    store.waitForSaves();
    QCOMPARE(writes, 2);
    QCOMPARE(readFile(name), cellByCell(grid, dir.filePath("own.grd")));
    QVERIFY(store.save());
    store.waitForSaves();
    QCOMPARE(writes, 2);
}

void TestStoreSaving::workRunsInTurnWithTheWrites()
{
    QTemporaryDir dir;
    const QString name = dir.filePath("grid.grd");
    BackgroundSaver saver;
    HeldWriter held(5000);
    saver.setWriter(held.writer());
    // The first write is held, so the next ones wait in the queue.
    saver.save(dir.filePath("other.grd"), bytesOf("other"));
    saver.save(name, bytesOf("first"));
    QByteArray seen;
    QThread *ranOn = nullptr;
    saver.runInTurn([&] {
        seen = readFile(name);
        ranOn = QThread::currentThread();
    });
    // Newer bytes may not pass the work: they are a write of their own.
    saver.save(name, bytesOf("second"));
    held.release();
    held.release();
    held.release();
    saver.waitForWrites();
    QCOMPARE(seen, QByteArray("first"));
    QVERIFY(ranOn && ranOn != QThread::currentThread());
    QCOMPARE(readFile(name), QByteArray("second"));
    QCOMPARE(held.written().size(), 3);
}

KESTRANE_CORE_TEST_MAIN(TestStoreSaving)
#include "test_storesaving.moc"
