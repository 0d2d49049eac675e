#include "dialogs/completedwindow.h"

#include "base/dateformats.h"
#include "base/programfolder.h"
#include "base/programoptions.h"
#include "controls/gridprinter.h"
#include "dialogs/savefiledialog.h"
#include "recordingmessages.h"
#include "store/gridtextfile.h"

#include "testmain.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QScopeGuard>
#include <QTableView>
#include <QTemporaryDir>

#include <memory>

class TestCompletedWindow : public QObject
{
    Q_OBJECT

private:
    // The dates can be varied for the sort test and for the width test; the notes follow from the
    // text.
    static CompletedRow task(const QString &what, const QString &compDate = "3/5/2024",
                             const QString &origDate = "Mon 3/4/2024")
    {
        return {compDate, "2:07 PM", "Work", origDate, what, "notes of " + what};
    }

    // As the user types: the memo's text is replaced and marked as edited.
    static void type(QPlainTextEdit *memo, const QString &text)
    {
        memo->selectAll();
        // Inserting text marks the document as modified, as typing does, whereas setPlainText
        // would reset that mark and the edit would look like freshly loaded text.
        memo->insertPlainText(text);
    }

    // Valid only while a test runs, since init creates the folder.
    QString path(const QString &name) const { return m_folder->filePath(name); }

    std::unique_ptr<TextGrid> savedLog() const
    {
        // Loads the file afresh instead of looking at the window's grid, so it shows only what has
        // really been saved.
        auto grid = std::make_unique<TextGrid>();
        const GridIoResult loaded = LoadGridText(*grid, path(CompletedLog::FileName));
        if (!loaded)
            qWarning() << loaded.message;
        return grid;
    }

    std::unique_ptr<QTemporaryDir> m_folder;
    ProgramOptions m_options;

private slots:
    void initTestCase()
    {
        DateFormats::set("M/d/yyyy", DateFormats::longDate(), "h:mm AP", "h:mm AP");
    }

    void init()
    {
        m_folder = std::make_unique<QTemporaryDir>();
        // Comes before a window is built, because the window looks for its log in the program
        // folder.
        SetProgramFolder(m_folder->path());
        // A test may change an option, so the next one starts from the defaults again.
        m_options = ProgramOptions();
    }

    void cleanup()
    {
        // The runners are installed for the whole process and hold references to locals of the
        // test that set them. Left in place, they would point to variables that no longer exist.
        InstallSaveFileRunner(nullptr);
        GridPrinter::installDialogRunner(nullptr);
    }

    void fileAfterCompletionsDeleteAndClear()
    {
        RecordingMessages messages;
        CompletedWindow window(m_options);
        QCOMPARE(window.grid().rowCells(0), CompletedLog::headers());
        QVERIFY(window.log().addCompleted(task("first")).ok);
        QVERIFY(window.log().addCompleted(task("second")).ok);
        QCOMPARE(savedLog()->rowCountTotal(), 3);
        QCOMPARE(savedLog()->rowCells(1), task("second").cells());

        window.open();
        // Row 1 is "second": the newest completion stands directly below the header.
        window.setCurrentRow(1);
        // Queued first, because the question is asked and answered inside the next call.
        messages.answers << true;
        window.deleteCurrentRow();
        QCOMPARE(messages.questions, QStringList{"Really delete?"});
        QCOMPARE(window.grid().rowCountTotal(), 2);
        // The row below moved up into the deleted one's place, and the memo has followed it.
        QCOMPARE(window.memWhat()->toPlainText(), "first");
        // Deletions reach the file when the window closes.
        QCOMPARE(savedLog()->rowCountTotal(), 3);
        window.close();
        std::unique_ptr<TextGrid> saved = savedLog();
        QCOMPARE(saved->rowCountTotal(), 2);
        QCOMPARE(saved->rowCells(1), task("first").cells());

        QVERIFY(window.log().addCompleted(task("third")).ok);
        window.open();
        // Answering no leaves the header, "third" and "first", hence three rows.
        messages.answers << false;
        window.clearAllRows();
        QCOMPARE(window.grid().rowCountTotal(), 3);
        messages.answers << true;
        window.clearAllRows();
        QCOMPARE(messages.questions.last(), "Really clear out ALL completed tasks?");
        window.close();
        saved = savedLog();
        QCOMPARE(saved->rowCountTotal(), 2);
        QCOMPARE(saved->rowCells(0), CompletedLog::headers());
        QCOMPARE(saved->rowCells(1), QStringList(6));
        // The questions are recorded apart from shown messages, so this means that no error came
        // up.
        QVERIFY(messages.shown.isEmpty());
    }

    void deleteWithoutConfirmationOption()
    {
        RecordingMessages messages;
        m_options.confirmDeletes = false;
        CompletedWindow window(m_options);
        QVERIFY(window.log().addCompleted(task("only")).ok);
        window.open();
        window.deleteCurrentRow();
        QVERIFY(messages.questions.isEmpty());
        QCOMPARE(window.grid().rowCountTotal(), 2);
        QCOMPARE(window.grid().rowCells(1), QStringList(6));
        window.close();
    }

    void memoEditGoesToTheRowItWasLoadedFrom()
    {
        RecordingMessages messages;
        CompletedWindow window(m_options);
        QVERIFY(window.log().addCompleted(task("one")).ok);
        QVERIFY(window.log().addCompleted(task("two")).ok);
        window.open();
        // Row 1 holds "two" and row 2 holds "one", since the later completion goes on top.
        window.setCurrentRow(1);
        QCOMPARE(window.memWhat()->toPlainText(), "two");
        // The line feed typed here is stored as CR LF, and the last line gets an ending as well.
        type(window.memPurpose(), "amended\nnotes");
        // Selecting another row commits the edit to the row selected before.
        window.setCurrentRow(2);
        QCOMPARE(window.memPurpose()->toPlainText(), "notes of one");
        QCOMPARE(window.grid().cell(CompletedColumn::CompNotes, 1), "amended\r\nnotes\r\n");
        QCOMPARE(window.grid().cell(CompletedColumn::CompNotes, 2), "notes of one");
        // A repaint does not reload the memos.
        type(window.memWhat(), "still typing");
        // Painting must not load the memos again, or the uncommitted text would be lost while the
        // user types.
        window.gridView()->viewport()->repaint();
        QCOMPARE(window.memWhat()->toPlainText(), "still typing");
        // Closing commits the memos before the save.
        window.close();
        // A single line is stored without a line ending.
        QCOMPARE(savedLog()->cell(CompletedColumn::What, 2), "still typing");
        QCOMPARE(savedLog()->cell(CompletedColumn::CompNotes, 1), "amended\r\nnotes\r\n");
    }

    void unreadableLogIsNeverOverwritten()
    {
        // The first line gives the grid's size, here 100000 by 100000, which the loader refuses.
        // The cell line after it looks normal, so a loader that went on regardless would lose it
        // at the next save.
        const QByteArray bad("100000,100000\r\n0,0,kept\r\n");
        QFile file(path(CompletedLog::FileName));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bad);
        file.close();

        RecordingMessages messages;
        CompletedWindow window(m_options);
        // The failed load is reported while the window is being built, before it is opened.
        QCOMPARE(messages.shown.size(), 1);
        QCOMPARE(messages.shown[0].kind, MessageSink::Kind::Error);
        window.open();
        window.close();
        // Opening and closing bring exactly one more message.
        QCOMPARE(messages.shown.size(), 2);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Compared byte for byte: the close must not have written an empty log over the file.
        QCOMPARE(file.readAll(), bad);
    }

    void failedSaveAtCloseAsksBeforeClosing()
    {
        RecordingMessages messages;
        CompletedWindow window(m_options);
        // This save creates the file that is then swapped for a folder, so the load at the start
        // went well and only the save fails.
        QVERIFY(window.log().addCompleted(task("kept")).ok);
        window.open();
        // A folder in the file's place makes the save fail, also for root.
        QVERIFY(QFile::remove(path(CompletedLog::FileName)));
        QVERIFY(QDir(m_folder->path()).mkdir(CompletedLog::FileName));
        // Answering no keeps the window open, so the unsaved log is not lost.
        messages.answers << false;
        window.close();
        QVERIFY(window.isVisible());
        QCOMPARE(messages.questions,
                 QStringList{"Close the completed-task log without saving it?"});
        // The message names the file that could not be written.
        QVERIFY(messages.texts().first().contains(CompletedLog::FileName));

        messages.answers << true;
        // The save fails again, and this time the answer yes lets the window close without it.
        window.close();
        QVERIFY(!window.isVisible());
    }

    void sortsDateColumnsAsDates_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QStringList>("ascending");
        // As dates, 1/15 comes before 2/1 and 10/1. As text, 10/1/2024 would come before 2/1/2024
        // and the order would be b, a, c.
        QTest::newRow("Comp Date") << int(CompletedColumn::CompDate) << QStringList{"b", "c", "a"};
        // The original dates are 9/1, 12/4 and 12/30 of 2023 for a, b and c.
        QTest::newRow("Orig Date") << int(CompletedColumn::OrigDate) << QStringList{"a", "b", "c"};
        QTest::newRow("What") << int(CompletedColumn::What) << QStringList{"a", "b", "c"};
    }

    void sortsDateColumnsAsDates()
    {
        QFETCH(int, column);
        QFETCH(QStringList, ascending);
        TextGrid grid;
        CompletedLog log(grid, QString());
        grid.setRowCountTotal(4);
        // The rows start as c, a, b, which matches none of the expected orders, so a sort that did
        // nothing would fail.
        grid.setRowCells(1, task("c", "2/1/2024", "Sat 12/30/2023").cells());
        grid.setRowCells(2, task("a", "10/1/2024", "Fri 9/1/2023").cells());
        grid.setRowCells(3, task("b", "1/15/2024", "Mon 12/4/2023").cells());
        log.sortOn(column, true);
        QStringList order;
        // Starts at 1, as the header in row 0 takes no part in the sort.
        for (int r = 1; r <= 3; ++r)
            order << grid.cell(CompletedColumn::What, r);
        QCOMPARE(order, ascending);
        log.sortOn(column, false);
        // Descending order brings the name that was last to the top.
        QCOMPARE(grid.cell(CompletedColumn::What, 1), ascending.last());
    }

    void exportsTheWholeLog()
    {
        RecordingMessages messages;
        CompletedWindow window(m_options);
        QVERIFY(window.log().addCompleted(task("a <b> & c")).ok);
        QList<SaveFileRequest> asked;
        // Takes the place of the save dialog: it notes the request and answers with the suggested
        // name in the test folder, so the exports go to output.htm and output.txt.
        InstallSaveFileRunner([&](const SaveFileRequest &request) {
            asked << request;
            return path(request.defaultName);
        });
        window.exportAsHtml();
        window.exportAsCsv();
        QCOMPARE(asked.size(), 2);
        QCOMPARE(asked[0].title, "Save as an HTML file");
        QCOMPARE(asked[1].title, "Save as comma-delimited");
        // The HTML request does not ask for a question before an existing file is replaced.
        QVERIFY(!asked[0].confirmOverwrite);
        QFile html(path("output.htm"));
        QVERIFY(html.open(QIODevice::ReadOnly));
        const QByteArray page = html.readAll();
        QVERIFY(page.contains("<B>Comp Date</B>"));
        // Characters with a meaning in HTML are escaped: <b> in the task text becomes &lt;b&gt;,
        // so it shows as text and does not turn bold.
        QVERIFY(page.contains("a &lt;b&gt; &amp; c"));
        QFile csv(path("output.txt"));
        QVERIFY(csv.open(QIODevice::ReadOnly));
        // The header row is exported as the first line, ending in CR LF.
        QCOMPARE(csv.readLine(), "Comp Date,Time,Category,Orig Date,What,Comp Notes\r\n");

        // A cancelled dialog writes nothing.
        InstallSaveFileRunner([](const SaveFileRequest &) { return QString(); });
        // Removes the first export, so that a file found afterwards could come only from the
        // cancelled one.
        QFile::remove(path("output.htm"));
        window.exportAsHtml();
        QVERIFY(!QFile::exists(path("output.htm")));
        QVERIFY(messages.shown.isEmpty());
    }

    void printsTitleAndRows()
    {
        RecordingMessages messages;
        CompletedWindow window(m_options);
        QVERIFY(window.log().addCompleted(task("printed task")).ok);
        // Stays empty if the runner is never called, and the check at the end then fails.
        QString printedTo;
        // Returning true counts as the user's OK. PDF output to a file means that no printer is
        // needed.
        GridPrinter::installDialogRunner([&](QPrinter &printer, QWidget *) {
            printedTo = path("log.pdf");
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(printedTo);
            return true;
        });
        window.printLog();
        QVERIFY(QFile::exists(printedTo));
    }

    void resizeGivesNoteColumnsTheRest()
    {
        RecordingMessages messages;
        CompletedWindow window(m_options);
        window.resize(900, 500);
        window.show();
        // Waits until the window is really on screen, so the widths are read after the layout has
        // run.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const int dpi = window.logicalDpiX();
        // The widths are given for 96 dpi and scaled: 70 becomes 105 at 144 dpi, and 128 becomes
        // 192.
        QVERIFY(window.gridView()->columnWidth(0) >= 70 * dpi / 96);
        QVERIFY(window.gridView()->columnWidth(3) >= 128 * dpi / 96);
        // Columns 4 and 5 are What and Comp Notes, which share the remaining width equally.
        QCOMPARE(window.gridView()->columnWidth(4), window.gridView()->columnWidth(5));
        QVERIFY(window.gridView()->columnWidth(4) > 100);
        window.close();
    }

    void datesTimesAndHeadersAreNeverClipped()
    {
        RecordingMessages messages;
        // A desktop font larger than the one the widths were chosen for.
        const QFont original = QApplication::font();
        QFont large = original;
        large.setPointSize(14);
        QApplication::setFont(large);
        // Restores the font even when a failed check returns early; otherwise the later tests
        // would run with the large one.
        const auto restore = qScopeGuard([&] { QApplication::setFont(original); });
        CompletedWindow window(m_options);
        // Two-digit months and days make the date texts long.
        QVERIFY(window.log().addCompleted(task("one", "12/26/2026", "Sat 12/26/2026")).ok);
        // A narrow window tempts the layout to squeeze the fixed columns.
        window.resize(500, 400);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QTableView *view = window.gridView();
        const QFontMetrics cells = view->fontMetrics();
        // Covers the date, time and category columns; the two note columns take what is left and
        // may be cut.
        for (int c = 0; c < 4; ++c) {
            const QString header = view->model()->headerData(c, Qt::Horizontal).toString();
            // The header has its own font metrics, so it is measured apart from the cells. The
            // column must be wider than the text, not just equal.
            QVERIFY2(view->columnWidth(c) >
                         view->horizontalHeader()->fontMetrics().horizontalAdvance(header),
                     qPrintable(header));
            const QString text = view->model()->index(1, c).data().toString();
            QVERIFY2(view->columnWidth(c) > cells.horizontalAdvance(text), qPrintable(text));
        }
        window.close();
    }
};

KESTRANE_TEST_MAIN(TestCompletedWindow)
#include "test_completedwindow.moc"
