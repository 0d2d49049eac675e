#include "dialogs/printdialog.h"

#include "app/mainwindow.h"
#include "app/printwiring.h"
#include "base/clock.h"
#include "base/dateformats.h"
#include "base/programfolder.h"
#include "base/programoptions.h"
#include "base/settings.h"
#include "desktop/shell.h"
#include "dialogs/completedwindow.h"
#include "dialogs/printrange.h"
#include "dialogs/savefiledialog.h"
#include "recordingmessages.h"
#include "store/gridtextfile.h"
#include "store/taskfilter.h"
#include "store/taskstore.h"

#include "testmain.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QFile>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <memory>

namespace {

// Shows the tasks of one category only (all while the name is empty).
class OneCategoryFilter : public TaskFilter
{
public:
    bool taskPassesFilter(const QString &, const QString &category) const override
    {
        return only.isEmpty() || category == only;
    }
    bool isFilterOn() const override { return !only.isEmpty(); }
    QString only;
};

// Takes the place of the desktop while it exists, so an exported page is noted in a list instead
// of being opened in a browser.
class RecordingShell : public Shell
{
public:
    RecordingShell() { Shell::install(this); }
    ~RecordingShell() override { Shell::install(nullptr); }
    bool open(const QUrl &address) override
    {
        opened << address;
        return true;
    }
    bool start(const QString &, const QStringList &) override { return true; }
    QList<QUrl> opened;
};

// The test data lies in March 2026; the fixed clock stands on the 2nd, which makes that the active
// day.
QDate march(int day)
{
    return QDate(2026, 3, day);
}

// Store rows (key, time, category, what, done, alarm), in key order, and one keyless row.
void fillStore(TextGrid &store)
{
    // Columns come first, then rows: the header and six tasks.
    store.setSize(6, 7);
    store.setRowCells(0, {"Key", "Time", "Category", "What", "Done", "Alarm"});
    // A row without a key is not staged, and it is gone once the main window has loaded the file:
    // six of the seven rows are left there.
    store.setRowCells(1, {"", "7:00 AM", "Work", "keyless", "No", "No"});
    // The second argument numbers the rows within a day, so h2 (101) sorts before w2 (102) on the
    // 2nd.
    store.setRowCells(2, {StoreKey(DayNumber(march(1)), 101), "8:00 AM", "Work", "w1", "No", "No"});
    store.setRowCells(3,
                      {StoreKey(DayNumber(march(2)), 101), "9:00 AM", "Home", "h2", "Yes", "No"});
    store.setRowCells(4,
                      {StoreKey(DayNumber(march(2)), 102), "10:00 AM", "Work", "w2", "No", "Yes"});
    store.setRowCells(5, {StoreKey(DayNumber(march(3)), 101), "", "Home", "h3", "No", "No"});
    // Nothing falls on the 4th to the 8th; the "empty range" case relies on that gap.
    store.setRowCells(6, {StoreKey(DayNumber(march(9)), 101), "", "Work", "w9", "No", "No"});
}

void fillTodos(TextGrid &todos)
{
    // Row 2 has a text but no category and row 4 is wholly empty, so the tests can tell which of
    // them a filter or a clear leaves alone.
    todos.setSize(3, 5);
    todos.setRowCells(0, {"Category", "What", "Done?"});
    todos.setRowCells(1, {"Home", "paint", "No"});
    todos.setRowCells(2, {"", "no category", "No"});
    todos.setRowCells(3, {"Work", "report", "Yes"});
    todos.setRowCells(4, {"", "", ""});
}

QStringList whatColumn(const TextGrid &grid, int column)
{
    QStringList texts;
    // Starts below the header, so a grid holding just its header gives an empty list.
    for (int r = 1; r < grid.rowCountTotal(); ++r)
        texts << grid.cell(column, r);
    return texts;
}

} // namespace

class TestPrintDialog : public QObject
{
    Q_OBJECT

private:
    QString path(const QString &name) const { return m_folder->filePath(name); }
    std::unique_ptr<MainWindow> makeMain();
    // Answers the next range dialog with a choice (and OK) from the event loop.
    void answerRange(PrintWiring &wiring, const PrintRange &range, bool ok = true);

    std::unique_ptr<QTemporaryDir> m_folder;
    FixedClock m_clock{QDateTime(march(2), QTime(10, 0))};
    ProgramOptions m_options;
    // The window goes on asking this object, so a test may set the category after makeMain() and
    // still have it apply.
    OneCategoryFilter m_filter;

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void stagesChosenTasks_data();
    void stagesChosenTasks();
    void titlesAndCaptions_data();
    void titlesAndCaptions();
    void clearWithFilterShowingOneCategory();
    void clearEverythingLeavesHeaderAndOneRow();
    void clearTellsTheViewsEveryClearedDay();
    void reversedRangeIsRefused();
    void printStagesTitlesAndEmptiesTheStagingGrid();
    void exportsOfRangesAndTodos();
    void printFontSettings();
    void completedLogOpensModallyAndSavesAtClose();
};

void TestPrintDialog::initTestCase()
{
    // Pins the short date and the times, because expected texts such as "3/2/2026" and "10:00 AM"
    // would otherwise depend on the system's locale.
    DateFormats::set("M/d/yyyy", DateFormats::longDate(), "h:mm AP", "h:mm AP");
}

void TestPrintDialog::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    SetProgramFolder(m_folder->path());
    Clock::install(&m_clock);
    IniSettings().eraseSection(QStringLiteral("Options"));
    m_options = ProgramOptions();
    m_filter.only.clear();
    TextGrid store;
    fillStore(store);
    TextGrid todos;
    fillTodos(todos);
    QVERIFY(SaveGridText(store, path("grid.grd")).ok);
    QVERIFY(SaveGridText(todos, path("gridNon.grd")).ok);
}

void TestPrintDialog::cleanup()
{
    Clock::install(nullptr);
    // The runners are lambdas that capture locals of a test by reference, so they must not stay
    // installed after it has returned.
    InstallSaveFileRunner(nullptr);
    GridPrinter::installDialogRunner(nullptr);
    PrintFont::installChooser(nullptr);
}

std::unique_ptr<MainWindow> TestPrintDialog::makeMain()
{
    return std::make_unique<MainWindow>(m_options, m_filter);
}

void TestPrintDialog::answerRange(PrintWiring &wiring, const PrintRange &range, bool ok)
{
    // The timer fires once an event loop runs, which is the one of the dialog the next action
    // opens. The range is captured by value, so the caller's copy need not last until then.
    QTimer::singleShot(0, &wiring, [&wiring, range, ok] {
        PrintDialog &dialog = wiring.frmPrint();
        // A PrintRange carries a mode of its own. The mode the action gave the dialog is therefore
        // read first and put back after setRange(), or a clear or an export could be answered in
        // the wrong mode.
        const PrintRange::Mode mode = dialog.mode();
        dialog.setRange(range);
        dialog.setMode(mode);
        if (ok)
            dialog.acceptRange();
        else
            dialog.reject();
    });
}

void TestPrintDialog::stagesChosenTasks_data()
{
    QTest::addColumn<bool>("byDate");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("through");
    QTest::addColumn<QString>("category");
    QTest::addColumn<bool>("withTodos");
    QTest::addColumn<QStringList>("staged");

    QTest::newRow("all") << false << 0 << 0 << "" << false
                         << QStringList{"w1", "h2", "w2", "h3", "w9"};
    // Without a filter all to-do rows follow the tasks, even the empty one.
    QTest::newRow("all with to-dos")
        << false << 0 << 0 << "" << true
        << QStringList{"w1", "h2", "w2", "h3", "w9", "paint", "no category", "report", ""};
    QTest::newRow("filtered") << false << 0 << 0 << "Work" << false
                              << QStringList{"w1", "w2", "w9"};
    // Only "paint" is added: the two rows without a category do not pass the filter.
    QTest::newRow("filtered with to-dos")
        << false << 0 << 0 << "Home" << true << QStringList{"h2", "h3", "paint"};
    // Both ends belong to the range: the 2nd through the 3rd gives h2, w2 and h3.
    QTest::newRow("range") << true << 2 << 3 << "" << false << QStringList{"h2", "w2", "h3"};
    QTest::newRow("one day") << true << 2 << 2 << "" << false << QStringList{"h2", "w2"};
    // The dates limit the tasks alone. A to-do has no date, so "report" comes along if its
    // category passes.
    QTest::newRow("filtered range with to-dos")
        << true << 1 << 3 << "Work" << true << QStringList{"w1", "w2", "report"};
    QTest::newRow("empty range") << true << 4 << 8 << "" << false << QStringList{};
}

void TestPrintDialog::stagesChosenTasks()
{
    QFETCH(bool, byDate);
    QFETCH(int, from);
    QFETCH(int, through);
    QFETCH(QString, category);
    QFETCH(bool, withTodos);
    QFETCH(QStringList, staged);

    TextGrid store;
    fillStore(store);
    TextGrid todos;
    fillTodos(todos);
    m_filter.only = category;
    PrintRange range;
    range.byDate = byDate;
    range.fromDate = march(std::max(1, from));
    range.throughDate = march(std::max(1, through));
    range.withTodos = withTodos;

    TextGrid staging(6, 1);
    range.transfertoGridPrint(store, staging, m_filter);
    range.appendTodos(todos, staging, m_filter);
    QCOMPARE(staging.rowCells(0), PrintRange::stagingHeaders());
    QCOMPARE(whatColumn(staging, StoreColumn::What), staged);
    QCOMPARE(staging.columnWidth(3), 231);
    for (int r = 1; r < staging.rowCountTotal(); ++r) {
        const QString date = staging.cell(0, r);
        QVERIFY2(date == "To-do" || date.startsWith("3/"), qPrintable(date));
    }
    if (!byDate && category.isEmpty()) {
        QCOMPARE(staging.rowCells(3),
                 QStringList({"3/2/2026", "10:00 AM", "Work", "w2", "No", "Yes"}));
        if (withTodos)
            QCOMPARE(staging.rowCells(6), QStringList({"To-do", "", "Home", "paint", "No", ""}));
    }
}

void TestPrintDialog::titlesAndCaptions_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("byDate");
    QTest::addColumn<bool>("withTodos");
    QTest::addColumn<bool>("filterOn");
    QTest::addColumn<QString>("allCaption");
    QTest::addColumn<QString>("title");

    QTest::newRow("print all") << int(PrintRange::Mode::Print) << false << false << false
                               << "Print all tasks"
                               << "All tasks";
    // Without dates the title has two spaces before "including"; with dates there is one, as the
    // print test expects.
    QTest::newRow("print filtered")
        << int(PrintRange::Mode::Print) << false << true << true << "Print filtered tasks"
        << "All tasks (filtered)  including the To-do list";
    // The mode changes the captions, not the title: a clear has the same title a print would have.
    QTest::newRow("range") << int(PrintRange::Mode::Clear) << true << false << false
                           << "Clear all tasks"
                           << "Tasks from 3/1/2026 through 3/31/2026";
    QTest::newRow("filtered range")
        << int(PrintRange::Mode::Export) << true << false << true << "Export filtered tasks"
        << "Tasks (filtered) from 3/1/2026 through 3/31/2026";
}

void TestPrintDialog::titlesAndCaptions()
{
    QFETCH(int, mode);
    QFETCH(bool, byDate);
    QFETCH(bool, withTodos);
    QFETCH(bool, filterOn);
    QFETCH(QString, allCaption);
    QFETCH(QString, title);
    PrintRange range;
    range.mode = PrintRange::Mode(mode);
    range.byDate = byDate;
    range.fromDate = march(1);
    range.throughDate = march(31);
    range.withTodos = withTodos;
    QCOMPARE(range.allCaption(filterOn), allCaption);
    QCOMPARE(range.dateCaption(filterOn), allCaption + " within a range of dates");
    QCOMPARE(range.printTitle(filterOn), title);
}

void TestPrintDialog::clearWithFilterShowingOneCategory()
{
    RecordingMessages messages;
    std::unique_ptr<MainWindow> main = makeMain();
    QVERIFY(!main->loadFailed());
    PrintWiring &wiring = *main->printWiring();
    m_filter.only = "Work";

    PrintRange range;
    range.byDate = true;
    range.fromDate = march(2);
    range.throughDate = march(9);
    range.withTodos = true;
    answerRange(wiring, range);
    messages.answers << true;
    main->action("ClearAll1")->trigger();
    QCOMPARE(messages.questions, QStringList{"Really clear tasks?"});
    QVERIFY(messages.shown.isEmpty());

    // Only Work tasks within the range went; the first row, outside the range, stays.
    main->document().store().waitForSaves();
    TextGrid store;
    QVERIFY(LoadGridText(store, path("grid.grd")).ok);
    QCOMPARE(whatColumn(store, StoreColumn::What), QStringList({"w1", "h2", "h3"}));
    TextGrid todos;
    QVERIFY(LoadGridText(todos, path("gridNon.grd")).ok);
    QCOMPARE(whatColumn(todos, NondayColumn::What), QStringList({"paint", "no category", ""}));
    // The day view shows the active day's remaining Work tasks: none.
    QCOMPARE(whatColumn(main->gridDay(), DayColumn::What), QStringList({""}));
}

void TestPrintDialog::clearEverythingLeavesHeaderAndOneRow()
{
    RecordingMessages messages;
    std::unique_ptr<MainWindow> main = makeMain();
    PrintWiring &wiring = *main->printWiring();
    PrintRange range;
    range.withTodos = true;

    answerRange(wiring, range);
    messages.answers << false;
    main->action("ClearAll1")->trigger();
    QCOMPARE(main->document().tasks().rowCountTotal(), 6);

    answerRange(wiring, range);
    messages.answers << true;
    main->action("ClearAll1")->trigger();
    main->document().store().waitForSaves();
    TextGrid store;
    QVERIFY(LoadGridText(store, path("grid.grd")).ok);
    QCOMPARE(store.rowCountTotal(), 2);
    QCOMPARE(store.rowCells(1), QStringList(6));
    TextGrid todos;
    QVERIFY(LoadGridText(todos, path("gridNon.grd")).ok);
    // Every to-do holding a category or a note went.
    QCOMPARE(whatColumn(todos, NondayColumn::What), QStringList({"", ""}));
    QCOMPARE(todos.rowCells(1), QStringList(3));

    // After a clear the next print shows the font button again.
    bool fontShown = false;
    QTimer::singleShot(0, &wiring, [&] {
        fontShown = wiring.frmPrint().btFont()->isVisible();
        wiring.frmPrint().reject();
    });
    main->action("Print1")->trigger();
    QVERIFY(fontShown);
}

void TestPrintDialog::clearTellsTheViewsEveryClearedDay()
{
    RecordingMessages messages;
    std::unique_ptr<MainWindow> main = makeMain();
    PrintWiring &wiring = *main->printWiring();
    QSignalSpy changed(&main->document(), &OrganiserDocument::tasksChanged);
    PrintRange range;
    range.byDate = true;
    range.fromDate = march(2);
    range.throughDate = march(9);
    answerRange(wiring, range);
    messages.answers << true;
    main->action("ClearAll1")->trigger();

    // The calendars repaint the days they show from this.
    QCOMPARE(changed.size(), 1);
    QVERIFY(changed.first().at(0).toInt() <= DayNumber(march(2)));
    QVERIFY(changed.first().at(1).toInt() >= DayNumber(march(9)));
}

void TestPrintDialog::reversedRangeIsRefused()
{
    RecordingMessages messages;
    PrintFont font;
    PrintDialog dialog(m_filter, font);
    dialog.setMode(PrintRange::Mode::Export);
    dialog.open();
    QVERIFY(!dialog.cbNonDate()->isVisible());
    QVERIFY(!dialog.btFont()->isVisible());
    QCOMPARE(dialog.windowTitle(), "Export all tasks");
    dialog.rbDate()->setChecked(true);
    QVERIFY(dialog.pnlDate()->isVisible());
    dialog.fromDateEdit()->setDate(march(5));
    dialog.throughDateEdit()->setDate(march(4));
    dialog.acceptRange();
    QCOMPARE(messages.texts(), QStringList{"The second date must be AFTER the first date!"});
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.mode(), PrintRange::Mode::Export);
    dialog.throughDateEdit()->setDate(march(5));
    dialog.acceptRange();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.mode(), PrintRange::Mode::Print);
}

void TestPrintDialog::printStagesTitlesAndEmptiesTheStagingGrid()
{
    RecordingMessages messages;
    std::unique_ptr<MainWindow> main = makeMain();
    PrintWiring &wiring = *main->printWiring();
    m_filter.only = "Home";
    PrintRange range;
    range.byDate = true;
    range.fromDate = march(1);
    range.throughDate = march(31);
    range.withTodos = true;

    QStringList staged;
    GridPrinter::installDialogRunner([&](QPrinter &printer, QWidget *) {
        staged = whatColumn(main->gridPrint(), StoreColumn::What);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path("range.pdf"));
        return true;
    });
    answerRange(wiring, range);
    main->action("ToolButton4")->trigger();
    QCOMPARE(staged, QStringList({"h2", "h3", "paint"}));
    QCOMPARE(wiring.stagingPrintSettings().title,
             "Tasks (filtered) from 3/1/2026 through 3/31/2026 including the To-do list");
    QCOMPARE(wiring.stagingPrintSettings().strikeDoneColumn, int(StoreColumn::Done));
    QVERIFY(QFile::exists(path("range.pdf")));
    QCOMPARE(main->gridPrint().rowCountTotal(), 1);
    // The range dialog ended with OK: the print font of the moment was saved.
    QVERIFY(IniSettings().valueExists("Options", "PrintFontName"));

    // A cancelled range dialog prints nothing.
    staged.clear();
    answerRange(wiring, range, false);
    main->action("Print1")->trigger();
    QVERIFY(staged.isEmpty());
    QVERIFY(messages.shown.isEmpty());
}

void TestPrintDialog::exportsOfRangesAndTodos()
{
    RecordingMessages messages;
    RecordingShell shell;
    std::unique_ptr<MainWindow> main = makeMain();
    PrintWiring &wiring = *main->printWiring();
    QStringList titles;
    // Answers as if the offered name had been accepted, but inside the temporary folder.
    InstallSaveFileRunner([&](const SaveFileRequest &request) {
        titles << request.title;
        return path(request.defaultName);
    });

    PrintRange range;
    range.withTodos = true; // never part of an export
    answerRange(wiring, range);
    main->action("CommaDelimitedFormat1")->trigger();
    QFile csv(path("tasks.txt"));
    QVERIFY(csv.open(QIODevice::ReadOnly));
    // Splitting at the line feed leaves the carriage return at the end of each line.
    const QList<QByteArray> lines = csv.readAll().split('\n');
    QCOMPARE(lines.value(0), "Date,Time,Category,What,Done,Alarm\r");
    QCOMPARE(lines.size(), 7); // header, five tasks, the end of the last line
    // Closed here because the to-do export below writes the same tasks.txt, which is then opened
    // again.
    csv.close();

    answerRange(wiring, range);
    main->action("HTMLFormat3")->trigger();
    // The page is opened after the export; the comma-delimited file before it was not, or the list
    // would hold two addresses.
    QCOMPARE(shell.opened, QList<QUrl>{QUrl::fromLocalFile(path("tasks.htm"))});

    // The to-do list has no range to choose, so no answer is queued for this export or the next
    // one.
    main->action("HTMLFormat4")->trigger();
    QCOMPARE(shell.opened.size(), 2);
    QFile html(path("tasks.htm"));
    QVERIFY(html.open(QIODevice::ReadOnly));
    QVERIFY(html.readAll().contains("<td><br></td>")); // the empty to-do row, unfiltered
    html.close();

    main->action("CSVFormat2")->trigger();
    QVERIFY(csv.open(QIODevice::ReadOnly));
    QCOMPARE(csv.readLine(), "Category,What,Done?\r\n");
    csv.close();
    QCOMPARE(titles, QStringList({"Save as comma-delimited", "Save as an HTML file",
                                  "Save as an HTML file", "Save as comma-delimited"}));
    QVERIFY(messages.shown.isEmpty());
}

void TestPrintDialog::printFontSettings()
{
    IniSettings ini;
    PrintFont font;
    font.readFontSettings(ini);
    QCOMPARE(font.font().family(), "Arial");
    QCOMPARE(font.font().pointSize(), 10);
    QVERIFY(!font.font().bold());

    ini.writeString("Options", "PrintFontName", "DejaVu Serif");
    ini.writeInteger("Options", "PrintFontSize", 14);
    ini.writeBool("Options", "PrintFontItalic", true);
    QFont bold = font.font();
    bold.setBold(true);
    font.setFont(bold);
    // A style stored false is not taken away.
    font.readFontSettings(ini);
    QCOMPARE(font.font().family(), "DejaVu Serif");
    QCOMPARE(font.font().pointSize(), 14);
    QVERIFY(font.font().italic());
    QVERIFY(font.font().bold());

    font.saveFontSettings(ini);
    QCOMPARE(ini.readBool("Options", "PrintFontBold", false), true);

    // The day view's print: font dialog first; a cancel prints nothing.
    RecordingMessages messages;
    std::unique_ptr<MainWindow> main = makeMain();
    PrintWiring &wiring = *main->printWiring();
    int printed = 0;
    GridPrinter::installDialogRunner([&](QPrinter &, QWidget *) {
        ++printed;
        return false;
    });
    PrintFont::installChooser([](QFont &) { return false; });
    main->action("Print3")->trigger();
    QCOMPARE(printed, 0);
    PrintFont::installChooser([](QFont &chosen) {
        chosen = QFont("DejaVu Sans", 12);
        return true;
    });
    main->action("tbPrint2")->trigger();
    QCOMPARE(printed, 1);
    QCOMPARE(ini.readString("Options", "PrintFontName", ""), "DejaVu Sans");
}

void TestPrintDialog::completedLogOpensModallyAndSavesAtClose()
{
    RecordingMessages messages;
    std::unique_ptr<MainWindow> main = makeMain();
    PrintWiring &wiring = *main->printWiring();
    CompletedWindow &log = wiring.frmComplete();
    QVERIFY(!QFile::exists(path(CompletedLog::FileName)));
    bool shown = false;
    // Runs while the log is open, as its visible and modal state would be lost after closing.
    // close() both lets trigger() return and makes the log write its file, which did not exist
    // before.
    QTimer::singleShot(0, &wiring, [&] {
        shown = log.isVisible() && log.isModal();
        log.grid().setCell(CompletedColumn::What, 1, "entry");
        log.close();
    });
    main->action("ToolButton7")->trigger();
    QVERIFY(shown);
    TextGrid saved;
    QVERIFY(LoadGridText(saved, path(CompletedLog::FileName)).ok);
    QCOMPARE(saved.rowCells(0), CompletedLog::headers());
    QCOMPARE(saved.cell(CompletedColumn::What, 1), "entry");
}

KESTRANE_TEST_MAIN(TestPrintDialog)
#include "test_printdialog.moc"
