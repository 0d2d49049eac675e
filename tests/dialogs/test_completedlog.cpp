/*
 * Checks the completed-task log without a window: how a row is built from a task, and how
 * CompletedLog keeps its TextGrid and its file in step. Adding a row saves at once, while deleting
 * and clearing change only the grid until save is called. The tests therefore read the file back
 * into a separate grid through fileGrid and compare that. Row 0 is the header and at least one
 * row, blank if need be, stays below it.
 */
#include "dialogs/completedlog.h"

#include "base/dateformats.h"
#include "store/gridtextfile.h"
#include "store/textgrid.h"

#include "testmain.h"

#include <QDir>
#include <QTemporaryDir>

#include <memory>

class TestCompletedLog : public QObject
{
    Q_OBJECT

private:
    // The notes are derived from the text, "notes of first" for "first", so a row whose memos were
    // mixed up would not compare equal.
    static CompletedRow task(const QString &what)
    {
        return {"3/5/2024", "2:07 PM", "Work", "Mon 3/4/2024", what, "notes of " + what};
    }

    // The grid that the file holds.
    static std::unique_ptr<TextGrid> fileGrid(const QString &fileName)
    {
        auto grid = std::make_unique<TextGrid>();
        const GridIoResult result = LoadGridText(*grid, fileName);
        // The grid is returned even so; the warning explains the mismatch that the caller then
        // reports.
        if (!result.ok)
            qWarning() << result.message;
        return grid;
    }

private slots:
    void initTestCase()
    {
        // Fixes the date and time texts, so the expected cells do not depend on the machine's
        // locale.
        DateFormats::set("M/d/yyyy", DateFormats::longDate(), "h:mm AP", "h:mm AP");
    }

    void makesRowFromTask()
    {
        // 14:07:30 becomes 2:07 PM, without the seconds, and the original date gets its weekday in
        // front. Memo lines are joined with CR LF after each line, but a single line such as
        // "done" stays bare.
        const CompletedRow row = CompletedRow::make(QDate(2024, 3, 5), QTime(14, 7, 30), "Work",
                                                    CompletedRow::origDateOf(QDate(2024, 3, 4)),
                                                    {"Line 1", "Line 2"}, {"done"});
        QCOMPARE(row.cells(), QStringList({"3/5/2024", "2:07 PM", "Work", "Mon 3/4/2024",
                                           "Line 1\r\nLine 2\r\n", "done"}));
        QCOMPARE(CompletedRow::fromCells(row.cells()).cells(), row.cells());
    }

    void fileAfterCompletionsDeleteAndClear()
    {
        QTemporaryDir dir;
        const QString fileName = dir.filePath(CompletedLog::FileName);
        TextGrid grid;
        CompletedLog log(grid, fileName);
        // A missing file is no error: the grid gets the header and one empty row.
        QVERIFY(log.load().ok);
        QCOMPARE(grid.colCount(), 6);
        QCOMPARE(grid.rowCountTotal(), 2);
        QCOMPARE(grid.rowCells(0), CompletedLog::headers());

        // The first completion fills the empty row, the second goes above it.
        QVERIFY(log.addCompleted(task("first")).ok);
        QCOMPARE(fileGrid(fileName)->rowCountTotal(), 2);
        QVERIFY(log.addCompleted(task("second")).ok);
        std::unique_ptr<TextGrid> saved = fileGrid(fileName);
        QCOMPARE(saved->rowCountTotal(), 3);
        QCOMPARE(saved->rowCells(0), CompletedLog::headers());
        QCOMPARE(saved->rowCells(1), task("second").cells());
        QCOMPARE(saved->rowCells(2), task("first").cells());

        // Deletions reach the file at the next save only.
        log.deleteRow(1);
        QCOMPARE(fileGrid(fileName)->rowCountTotal(), 3);
        QVERIFY(log.save().ok);
        saved = fileGrid(fileName);
        QCOMPARE(saved->rowCountTotal(), 2);
        // Row 1 held the newest task, so the older one remains.
        QCOMPARE(saved->rowCells(1), task("first").cells());

        QVERIFY(log.addCompleted(task("third")).ok);
        log.clearAll();
        QVERIFY(log.save().ok);
        saved = fileGrid(fileName);
        QCOMPARE(saved->rowCountTotal(), 2);
        QCOMPARE(saved->rowCells(0), CompletedLog::headers());
        // Clearing leaves six empty cells below the header, the same shape as a new log.
        QCOMPARE(saved->rowCells(1), QStringList(6));
    }

    void deleteKeepsHeaderAndOneRow()
    {
        TextGrid grid;
        // With no file name and no load, the log still sets up the header on the grid.
        CompletedLog log(grid, QString());
        grid.setRowCells(1, task("only").cells());
        // A request for the header row is ignored.
        log.deleteRow(0);
        QCOMPARE(grid.rowCells(0), CompletedLog::headers());
        // The last remaining row is emptied, not removed, so the grid never drops below two rows
        // here.
        log.deleteRow(1);
        QCOMPARE(grid.rowCountTotal(), 2);
        QCOMPARE(grid.rowCells(1), QStringList(6));
        QCOMPARE(grid.rowCells(0), CompletedLog::headers());
    }

    void loadOverwritesFileHeaders()
    {
        QTemporaryDir dir;
        const QString fileName = dir.filePath(CompletedLog::FileName);
        TextGrid old(6, 3);
        old.setRowCells(0, {"a", "b", "c", "d", "e", "f"});
        old.setRowCells(1, task("kept").cells());
        QVERIFY(SaveGridText(old, fileName).ok);

        TextGrid grid;
        CompletedLog log(grid, fileName);
        QVERIFY(log.load().ok);
        // The empty third row counts too; loading does not trim it.
        QCOMPARE(grid.rowCountTotal(), 3);
        QCOMPARE(grid.rowCells(0), CompletedLog::headers());
        QCOMPARE(grid.rowCells(1), task("kept").cells());
    }

    void unreadableFileIsNeverReplaced()
    {
        QTemporaryDir dir;
        const QString fileName = dir.filePath(CompletedLog::FileName);
        QVERIFY(QDir().mkpath(fileName)); // exists, but cannot be read as a file

        TextGrid grid;
        CompletedLog log(grid, fileName);
        QVERIFY(!log.load().ok);
        QVERIFY(log.loadFailed());
        // The grid is usable even though the load failed.
        QCOMPARE(grid.rowCells(0), CompletedLog::headers());
        // The row enters the grid, but the save is refused, because writing now would replace
        // contents that were never read.
        const GridIoResult saved = log.addCompleted(task("new"));
        QVERIFY(!saved.ok);
        QCOMPARE(saved.message, "Cannot save " + fileName + ": it could not be read at start.");
        QCOMPARE(grid.rowCells(1), task("new").cells());

        QVERIFY(QDir(fileName).removeRecursively());
        // A later load that succeeds lifts the block on saving.
        QVERIFY(log.load().ok);
        QVERIFY(!log.loadFailed());
    }

    void memosGoBackToTheirRow()
    {
        TextGrid grid;
        CompletedLog log(grid, QString());
        grid.setRowCountTotal(3);
        grid.setRowCells(1, task("one").cells());
        grid.setRowCells(2, task("two").cells());
        // Only the two memo cells of the given row change. Two lines get CR LF endings, a single
        // one does not.
        log.setWhatAndNotes(2, {"new", "text"}, {"note"});
        QCOMPARE(grid.rowCells(1), task("one").cells());
        QCOMPARE(grid.cell(CompletedColumn::What, 2), "new\r\ntext\r\n");
        QCOMPARE(grid.cell(CompletedColumn::CompNotes, 2), "note");
        QCOMPARE(grid.cell(CompletedColumn::Category, 2), "Work");
    }
};

// Unlike the dialog tests, this one uses the core main.
KESTRANE_CORE_TEST_MAIN(TestCompletedLog)
#include "test_completedlog.moc"
