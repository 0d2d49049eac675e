#include "app/mainwindow.h"
#include "base/clock.h"
#include "base/dateformats.h"
#include "base/programfolder.h"
#include "base/programoptions.h"
#include "base/settings.h"
#include "controls/abbreviationtextedit.h"
#include "dialogs/categories.h"
#include "dialogs/completedlog.h"
#include "dialogs/recurdialog.h"
#include "dialogs/reschedule.h"
#include "dialogs/taskeditor.h"
#include "modaldialogs.h"
#include "recordingmessages.h"
#include "store/taskfilter.h"
#include "testfiles.h"
#include "testmain.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimeEdit>
#include <QTimer>

#include <functional>

namespace {
const QDate Day0(2026, 3, 10); // a Tuesday
const QString FilterNotice = QStringLiteral(
    "Note that since you have filters turned on it may look like the new task has disappeared. "
    "Turn the filters off and it will re-appear.");

// Gives null when the dialog has no push button of that object name. Callers click the result
// directly, so the names used here must match those set in the dialog.
QPushButton *button(const QWidget *dialog, const char *name)
{
    return dialog->findChild<QPushButton *>(QString::fromLatin1(name));
}

class HideCategory : public TaskFilter
{
public:
    bool taskPassesFilter(const QString &, const QString &category) const override
    {
        return category != QLatin1String("Hidden");
    }
    bool isFilterOn() const override { return true; }
};

// Row 0 holds the headings, so the first entry is row 1. This does not wait for a background save:
// for grid.grd, call it after storedDay() has done so.
QStringList loadRow(const QString &path, int row)
{
    TextGrid grid;
    LoadGridText(grid, path);
    return grid.rowCells(row);
}
} // namespace

class TestTaskEditing : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void addSortsTheDayAndSavesIt();
    void addToDoTakesTheFirstFreeRowUnsaved();
    void addOnAPastDayWarnsInTheTitle();
    void editChangesTheRowAndWritesTheDayBack();
    void editAndCompleteRefuseRowsWithoutATask_data();
    void editAndCompleteRefuseRowsWithoutATask();
    void markAsCompletedLogsNewestFirst();
    void editAndCompleteKeepTheTime_data();
    void editAndCompleteKeepTheTime();
    void rescheduleMovesTheTaskToItsDay();
    void yearlyCopiesAreStoredOnceUnderAFilter();
    void repeatAddsItsDatesAndTheTaskOnce_data();
    void repeatAddsItsDatesAndTheTaskOnce();
    void doubleClickEditsTheToDo();

private:
    QString path(const char *name) const { return m_folder->filePath(QString::fromLatin1(name)); }
    std::unique_ptr<MainWindow> makeWindow(const TaskFilter &filter);
    // The window last made: its store is written in the background, so
    // reading grid.grd waits for it.
    QPointer<MainWindow> m_window;
    // The store rows of a day: time, category, note, done, alarm per row.
    QList<QStringList> storedDay(const QDate &day) const;

    std::unique_ptr<QTemporaryDir> m_folder;
    // At 10:00 on Day0. No seeded task has that time, so a cell wrongly filled from the clock
    // would stand out.
    FixedClock m_clock{QDateTime(Day0, QTime(10, 0))};
    ProgramOptions m_options;
    TaskFilter m_passAll;
};

void TestTaskEditing::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    SetProgramFolder(m_folder->path());
    Clock::install(&m_clock);
    IniSettings().eraseSection(QStringLiteral("Options"));
    IniSettings().writeInteger(QStringLiteral("Options"), QStringLiteral("Days"), DayNumber(Day0));
    TextGrid store(6, 4);
    store.setRowCells(0, {"Key", "Time", "Category", "What", "Done", "Alarm"});
    store.setRowCells(1,
                      {StoreKey(DayNumber(Day0), 101), "9:00 AM", "Work", "Report", "No", "Yes"});
    store.setRowCells(2, {StoreKey(DayNumber(Day0), 102), "11:00 AM", "Home", "Call", "Yes", "No"});
    store.setRowCells(
        3, {StoreKey(DayNumber(Day0) + 1, 101), "9:00 AM", "Work", "Report", "No", "No"});
    QVERIFY(SaveGridText(store, path("grid.grd")));
    TextGrid todo(3, 2);
    todo.setRowCells(0, {"Category", "What", "Done?"});
    todo.setRowCells(1, {"", "Buy paint", "No"});
    QVERIFY(SaveGridText(todo, path("gridNon.grd")));
}

void TestTaskEditing::cleanup()
{
    // The clock is a member of this object, so the global pointer must not outlive it. This also
    // runs after a failed test.
    Clock::install(nullptr);
}

// The caller owns the window. m_window only watches it and turns null by itself when the window is
// destroyed, so storedDay() cannot reach a dead one.
std::unique_ptr<MainWindow> TestTaskEditing::makeWindow(const TaskFilter &filter)
{
    auto window = std::make_unique<MainWindow>(m_options, filter);
    window->show();
    m_window = window.get();
    return window;
}

QList<QStringList> TestTaskEditing::storedDay(const QDate &day) const
{
    if (m_window)
        m_window->document().store().waitForSaves();
    TextGrid grid;
    LoadGridText(grid, path("grid.grd"));
    QList<QStringList> rows;
    for (int row = 1; row < grid.rowCountTotal(); ++row) {
        if (KeyDay(grid.cell(StoreColumn::Key, row)) == DayNumber(day))
            rows << grid.rowCells(row).mid(1);
    }
    return rows;
}

// The new 8:00 task has to land ahead of the seeded 9:00 and 11:00 ones, in the grid as well as in
// the file.
void TestTaskEditing::addSortsTheDayAndSavesIt()
{
    RecordingMessages messages;
    auto main = makeWindow(m_passAll);
    bool seen = false;
    QString title;
    whenModal<TaskEditorDialog>(seen, [&title](TaskEditorDialog &editor) {
        title = editor.lblTitle()->text();
        QVERIFY(!editor.btComplete()->isEnabled());
        editor.setTime(QTime(8, 0));
        editor.setCategory(QStringLiteral("Garden"));
        editor.setNote(QStringLiteral("Walk\r\nthe dog"));
        button(&editor, "btOK")->click();
    });
    main->action(QStringLiteral("tbAdd1"))->trigger();

    QVERIFY(seen);
    QCOMPARE(title, QStringLiteral("Tue 3/10/2026 Today"));
    // A note of several lines is kept with a line end after its last line, although the text
    // entered had none. One-line notes such as Report stay without it.
    QCOMPARE(main->gridDay().cell(DayColumn::What, 1), QStringLiteral("Walk\r\nthe dog\r\n"));
    const QList<QStringList> day = storedDay(Day0);
    QCOMPARE(day.size(), 3);
    QCOMPARE(day.at(0), (QStringList{"8:00 AM", "Garden", "Walk\r\nthe dog\r\n", "No", "No"}));
    QCOMPARE(day.at(1).at(2), QStringLiteral("Report"));
    QCOMPARE(day.at(2).at(2), QStringLiteral("Call"));
    // The day's keys are numbered afresh in time order: the new first task takes 101, the number
    // Report was seeded with, and Call moves from 102 to 103.
    QCOMPARE(loadRow(path("grid.grd"), 1).at(0), StoreKey(DayNumber(Day0), 101));
    QCOMPARE(loadRow(path("grid.grd"), 3).at(0), StoreKey(DayNumber(Day0), 103));
    // Only the category typed in the editor is listed. Work and Home, which occur in the seeded
    // store, are not collected from there.
    QCOMPARE(readFile(CategoryListFileName()), QByteArray("Garden\r\n"));
    QVERIFY(messages.shown.isEmpty());
}

void TestTaskEditing::addToDoTakesTheFirstFreeRowUnsaved()
{
    RecordingMessages messages;
    auto main = makeWindow(m_passAll);
    const QByteArray todoFile = readFile(path("gridNon.grd"));
    bool seen = false;
    QString title;
    bool timeShown = true;
    whenModal<TaskEditorDialog>(seen, [&](TaskEditorDialog &editor) {
        title = editor.lblTitle()->text();
        timeShown = !editor.dtTime()->isHidden();
        editor.setNote(QStringLiteral("Fix the gate"));
        button(&editor, "btOK")->click();
    });
    main->action(QStringLiteral("Insertnewtodo1"))->trigger();

    QVERIFY(seen);
    QCOMPARE(title, QStringLiteral("To-do task"));
    QVERIFY(!timeShown);
    QCOMPARE(main->document().todos().rowCountTotal(), 3);
    QCOMPARE(main->document().todos().rowCells(1), (QStringList{"", "Buy paint", "No"}));
    QCOMPARE(main->document().todos().rowCells(2), (QStringList{"", "Fix the gate", "No"}));
    QCOMPARE(readFile(path("gridNon.grd")), todoFile);
}

void TestTaskEditing::addOnAPastDayWarnsInTheTitle()
{
    RecordingMessages messages;
    auto main = makeWindow(m_passAll);
    main->showDay(Day0.addDays(-1));
    const QByteArray storeFile = readFile(path("grid.grd"));
    bool seen = false;
    QString title;
    QColor colour;
    whenModal<TaskEditorDialog>(seen, [&](TaskEditorDialog &editor) {
        title = editor.lblTitle()->text();
        colour = editor.lblTitle()->palette().color(QPalette::WindowText);
        editor.reject();
    });
    main->action(QStringLiteral("Add1"))->trigger();

    QVERIFY(seen);
    QCOMPARE(title, QStringLiteral("PAST Mon 3/9/2026 Yesterday"));
    // Red, darkened to read at 4.5:1 on the light window.
    QCOMPARE(colour, QColor(0xdc, 0, 0));
    QCOMPARE(readFile(path("grid.grd")), storeFile);
}

// Changes the note and switches the alarm off, then compares the whole stored row, which also
// proves that the time and category were left alone.
void TestTaskEditing::editChangesTheRowAndWritesTheDayBack()
{
    RecordingMessages messages;
    auto main = makeWindow(m_passAll);
    main->setCurrentRow(main->gridDay(), 1);
    bool seen = false;
    QString caption;
    QTime time;
    bool alarm = false;
    whenModal<TaskEditorDialog>(seen, [&](TaskEditorDialog &editor) {
        caption = editor.windowTitle();
        time = editor.time();
        alarm = editor.alarm();
        // The same dialog serves editing and completing. Opened by tbEdit1 it must not show its
        // completion part, while markAsCompletedLogsNewestFirst() expects the opposite for
        // tbDone1.
        QVERIFY(!editor.completionShown());
        editor.setNote(QStringLiteral("Report, final"));
        editor.setAlarm(false);
        button(&editor, "btOK")->click();
    });
    main->action(QStringLiteral("tbEdit1"))->trigger();

    QVERIFY(seen);
    QCOMPARE(caption, QStringLiteral("Task: Report ..."));
    QCOMPARE(time, QTime(9, 0));
    QVERIFY(alarm);
    QCOMPARE(storedDay(Day0).at(0), (QStringList{"9:00 AM", "Work", "Report, final", "No", "No"}));
    // The later copy is another task.
    QCOMPARE(storedDay(Day0.addDays(1)).at(0).at(2), QStringLiteral("Report"));
}

void TestTaskEditing::editAndCompleteRefuseRowsWithoutATask_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QDate>("day");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("message");
    const QString nothing =
        QStringLiteral("There is nothing to edit.  Click the plus symbol to add a new item.");
    // Day0 plus five has no task in the seeded store, so row 1 has nothing to edit. On Day0, row 2
    // is Call, which is seeded as done.
    QTest::newRow("edit on an empty day") << "tbEdit1" << Day0.addDays(5) << 1 << nothing;
    QTest::newRow("complete on an empty day") << "tbDone1" << Day0.addDays(5) << 1 << nothing;
    QTest::newRow("complete a done task")
        << "Markascompleted2" << Day0 << 2 << "The task is already marked as complete.";
}

void TestTaskEditing::editAndCompleteRefuseRowsWithoutATask()
{
    QFETCH(QString, item);
    QFETCH(QDate, day);
    QFETCH(int, row);
    RecordingMessages messages;
    auto main = makeWindow(m_passAll);
    main->showDay(day);
    main->setCurrentRow(main->gridDay(), row);
    bool seen = false;
    // No editor is expected, but the handler is registered all the same: one that did open would
    // be closed again and fail the test through seen, instead of blocking it.
    whenModal<TaskEditorDialog>(seen, [](TaskEditorDialog &editor) { editor.reject(); });
    main->action(item)->trigger();
    // Lets events still in the queue run before the test concludes that no editor was opened.
    QCoreApplication::processEvents();
    QVERIFY(!seen);
    QFETCH(QString, message);
    QCOMPARE(messages.texts(), QStringList{message});
}

void TestTaskEditing::markAsCompletedLogsNewestFirst()
{
    RecordingMessages messages;
    auto main = makeWindow(m_passAll);
    main->setCurrentRow(main->gridDay(), 1);
    bool seen = false;
    bool openedOnCompletion = false;
    whenModal<TaskEditorDialog>(seen, [&](TaskEditorDialog &editor) {
        openedOnCompletion = editor.completionShown();
        editor.memComplete()->setPlainText(QStringLiteral("Sent on time"));
        button(&editor, "btOK2")->click();
    });
    main->action(QStringLiteral("tbDone1"))->trigger();
    QVERIFY(seen);
    QVERIFY(openedOnCompletion);
    QCOMPARE(storedDay(Day0).at(0), (QStringList{"9:00 AM", "Work", "Report", "Yes", "No"}));
    QCOMPARE(
        loadRow(path("gridComp.grd"), 1),
        (QStringList{"3/10/2026", "9:00 AM", "Work", "Tue 3/10/2026", "Report", "Sent on time"}));

    main->setCurrentRow(main->document().todos(), 1);
    whenModal<TaskEditorDialog>(
        seen, [](TaskEditorDialog &editor) { button(&editor, "btOK2")->click(); });
    main->action(QStringLiteral("tbDone2"))->trigger();
    QVERIFY(seen);
    QCOMPARE(main->document().todos().rowCells(1), (QStringList{"", "Buy paint", "Yes"}));

    // A new to-do completed from the editor.
    whenModal<TaskEditorDialog>(seen, [](TaskEditorDialog &editor) {
        editor.setNote(QStringLiteral("Oil the hinge"));
        editor.btComplete()->setEnabled(true);
        button(&editor, "btComplete")->click();
        button(&editor, "btOK2")->click();
    });
    main->action(QStringLiteral("tbAdd2"))->trigger();
    QVERIFY(seen);
    QCOMPARE(main->document().todos().rowCells(2), (QStringList{"", "Oil the hinge", "Yes"}));

    TextGrid log;
    QVERIFY(LoadGridText(log, path("gridComp.grd")));
    QCOMPARE(log.rowCountTotal(), 4);
    QCOMPARE(log.cell(CompletedColumn::OrigDate, 1), QStringLiteral("To-do task"));
    QCOMPARE(log.cell(CompletedColumn::OrigDate, 2), QStringLiteral("Non date task"));
    QCOMPARE(log.cell(CompletedColumn::What, 2), QStringLiteral("Buy paint"));
    QCOMPARE(log.cell(CompletedColumn::OrigDate, 3), QStringLiteral("Tue 3/10/2026"));
    QVERIFY(messages.shown.isEmpty());
}

void TestTaskEditing::editAndCompleteKeepTheTime_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<bool>("twentyFourHour");
    QTest::addColumn<bool>("complete");
    // The expected text follows the clock in use, not the cell: "7:00" becomes "7:00 AM" on the
    // 12-hour clock and "07:00" on the 24-hour one, while "19:00:00" becomes "7:00 PM".
    QTest::addColumn<QString>("kept");
    QTest::newRow("12-hour text") << "7:00 PM" << false << true << "7:00 PM";
    QTest::newRow("24-hour text, one-digit hour") << "7:00" << false << true << "7:00 AM";
    QTest::newRow("24-hour text with seconds") << "19:00:00" << false << true << "7:00 PM";
    QTest::newRow("narrow space before AM")
        << QString::fromUtf8("7:00\u202fAM") << false << true << "7:00 AM";
    QTest::newRow("24-hour clock, own text") << "07:00" << true << true << "07:00";
    QTest::newRow("24-hour clock, one-digit hour") << "7:00" << true << true << "07:00";
    QTest::newRow("24-hour clock, 12-hour text") << "7:00 PM" << true << true << "19:00";
    QTest::newRow("edit, one-digit hour") << "7:00" << true << false << "07:00";
}

// A time cell written in another form than the current locale's still gives
// the task's own time, never the time of the edit.
void TestTaskEditing::editAndCompleteKeepTheTime()
{
    QFETCH(QString, cell);
    QFETCH(bool, twentyFourHour);
    QFETCH(bool, complete);
    QFETCH(QString, kept);
    const QLocale before;
    const QStringList formats{DateFormats::shortDate(), DateFormats::longDate(),
                              DateFormats::shortTime(), DateFormats::longTime()};
    // The default locale and the date formats apply to the whole process. The guard puts them back
    // on every way out, including the early return of a failed check.
    const auto restore = qScopeGuard([&] {
        QLocale::setDefault(before);
        DateFormats::set(formats.at(0), formats.at(1), formats.at(2), formats.at(3));
    });
    if (twentyFourHour) {
        const QLocale british(QLocale::English, QLocale::UnitedKingdom);
        QLocale::setDefault(british);
        // DateFormats keeps its own copy of the formats, so changing the default locale is not
        // enough and both are switched together.
        DateFormats::set(
            british.dateFormat(QLocale::ShortFormat), british.dateFormat(QLocale::LongFormat),
            british.timeFormat(QLocale::ShortFormat), british.timeFormat(QLocale::LongFormat));
    }
    TextGrid store;
    QVERIFY(LoadGridText(store, path("grid.grd")));
    // Row 1 is the Report task of Day0. The cell is replaced on disk before the window is built,
    // so the window reads the odd text as if it had been stored that way.
    store.setCell(StoreColumn::Time, 1, cell);
    QVERIFY(SaveGridText(store, path("grid.grd")));

    RecordingMessages messages;
    auto main = makeWindow(m_passAll);
    // The new time can move Report behind Call, as 7:00 PM comes after 11:00 AM, so its row is
    // looked up. The loop stops only at that note, which init() puts on Day0.
    int row = 1;
    while (main->gridDay().cell(DayColumn::What, row) != QLatin1String("Report"))
        ++row;
    main->setCurrentRow(main->gridDay(), row);
    bool seen = false;
    whenModal<TaskEditorDialog>(seen, [complete](TaskEditorDialog &editor) {
        button(&editor, complete ? "btOK2" : "btOK")->click();
    });
    main->action(QString::fromLatin1(complete ? "tbDone1" : "tbEdit1"))->trigger();
    QVERIFY(seen);
    QCOMPARE(main->gridDay().cell(DayColumn::Time, row), kept);
    QStringList stored;
    for (const QStringList &task : storedDay(Day0)) {
        if (task.at(2) == QLatin1String("Report"))
            stored = task;
    }
    // value() gives an empty string when no stored Report was found, so the comparison fails
    // cleanly where at() would stop the program.
    QCOMPARE(stored.value(0), kept);
    QCOMPARE(stored.value(3), BoolToYesNo(complete));
    if (complete)
        QCOMPARE(loadRow(path("gridComp.grd"), 1).at(CompletedColumn::Time), kept);
    QVERIFY(messages.shown.isEmpty());
}

void TestTaskEditing::rescheduleMovesTheTaskToItsDay()
{
    RecordingMessages messages;
    auto main = makeWindow(m_passAll);
    main->setCurrentRow(main->gridDay(), 1);
    bool seen = false;
    bool rescheduled = false;
    whenModal<TaskEditorDialog>(seen, [&rescheduled](TaskEditorDialog &editor) {
        whenModal<RescheduleDialog>(rescheduled, [](RescheduleDialog &dialog) {
            dialog.setDate(Day0.addDays(3));
            dialog.accept();
        });
        button(&editor, "btReschedule")->click();
    });
    main->action(QStringLiteral("tbEdit1"))->trigger();

    QVERIFY(seen);
    QVERIFY(rescheduled);
    QCOMPARE(storedDay(Day0).size(), 1);
    QCOMPARE(storedDay(Day0).at(0).at(2), QStringLiteral("Call"));
    QCOMPARE(storedDay(Day0.addDays(3)),
             (QList<QStringList>{{"9:00 AM", "Work", "Report", "No", "Yes"}}));
    main->document().store().waitForSaves();
    TextGrid store;
    LoadGridText(store, path("grid.grd"));
    QCOMPARE(store.cell(StoreColumn::Key, store.rowCountTotal() - 1),
             StoreKey(DayNumber(Day0) + 3, 100));
    QCOMPARE(main->gridDay().rowCountTotal(), 2);
    QVERIFY(messages.questions.isEmpty());
}

void TestTaskEditing::yearlyCopiesAreStoredOnceUnderAFilter()
{
    RecordingMessages messages;
    HideCategory filter;
    auto main = makeWindow(filter);
    bool seen = false;
    whenModal<TaskEditorDialog>(seen, [](TaskEditorDialog &editor) {
        editor.setCategory(QStringLiteral("Hidden"));
        editor.setNote(QStringLiteral("Dues"));
        editor.repeatAnnuallyItem()->trigger();
    });
    main->action(QStringLiteral("tbAdd1"))->trigger();
    QVERIFY(seen);

    main->document().store().waitForSaves();
    TextGrid store;
    QVERIFY(LoadGridText(store, path("grid.grd")));
    QList<int> years;
    for (int row = 1; row < store.rowCountTotal(); ++row) {
        if (store.cell(StoreColumn::What, row) == QLatin1String("Dues"))
            years << DateOfDayNumber(KeyDay(store.cell(StoreColumn::Key, row))).year();
    }
    QCOMPARE(years, (QList<int>{2026, 2027, 2028, 2029, 2030, 2031, 2032, 2033, 2034, 2035, 2036}));
    QCOMPARE(messages.texts(), QStringList{FilterNotice});

    // The notice comes once a run.
    whenModal<TaskEditorDialog>(seen, [](TaskEditorDialog &editor) { editor.reject(); });
    main->action(QStringLiteral("tbAdd1"))->trigger();
    QVERIFY(seen);
    QCOMPARE(messages.texts(), QStringList{FilterNotice});
}

void TestTaskEditing::repeatAddsItsDatesAndTheTaskOnce_data()
{
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("rows");
    // Cancelling the repeat does not cancel the task: it is still stored once, on its own day.
    QTest::newRow("cancelled") << false << 1;
    // The default range: each of the 31 days from the day after the task's.
    QTest::newRow("accepted") << true << 32;
}

void TestTaskEditing::repeatAddsItsDatesAndTheTaskOnce()
{
    QFETCH(bool, accepted);
    RecordingMessages messages;
    messages.answers = {true};
    auto main = makeWindow(m_passAll);
    bool seenEditor = false;
    bool seenRecur = false;
    whenModal<TaskEditorDialog>(seenEditor, [&seenRecur, accepted](TaskEditorDialog &editor) {
        editor.setNote(QStringLiteral("Stretch"));
        whenModal<RecurDialog>(seenRecur, [accepted](RecurDialog &recur) {
            if (accepted) {
                recur.findChild<QRadioButton *>(QStringLiteral("rbDaily"))->click();
                recur.showPreview();
                recur.addEvents();
            } else {
                recur.reject();
            }
        });
        editor.repeatItem()->trigger();
    });
    main->action(QStringLiteral("tbAdd1"))->trigger();
    QVERIFY(seenEditor);
    QVERIFY(seenRecur);

    main->document().store().waitForSaves();
    TextGrid store;
    QVERIFY(LoadGridText(store, path("grid.grd")));
    int stored = 0;
    int onItsDay = 0;
    for (int row = 1; row < store.rowCountTotal(); ++row) {
        if (store.cell(StoreColumn::What, row) != QLatin1String("Stretch"))
            continue;
        ++stored;
        onItsDay += KeyDay(store.cell(StoreColumn::Key, row)) == DayNumber(Day0) ? 1 : 0;
    }
    QCOMPARE(onItsDay, 1);
    QFETCH(int, rows);
    QCOMPARE(stored, rows);
}

void TestTaskEditing::doubleClickEditsTheToDo()
{
    RecordingMessages messages;
    auto main = makeWindow(m_passAll);
    QTableView *view = main->gridNondayView();
    const QRect cell = view->visualRect(view->model()->index(0, NondayColumn::What));
    bool seen = false;
    QString origin;
    whenModal<TaskEditorDialog>(seen, [&origin](TaskEditorDialog &editor) {
        origin = editor.origin();
        editor.setCategory(QStringLiteral("Home"));
        button(&editor, "btOK")->click();
    });
    // A double click as the system delivers it: a click, then the second press.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, cell.center());
    QVERIFY(seen);
    QCOMPARE(origin, QStringLiteral("Non date task"));
    QCOMPARE(main->document().todos().rowCells(1), (QStringList{"Home", "Buy paint", "No"}));
}

KESTRANE_TEST_MAIN(TestTaskEditing)
#include "test_taskediting.moc"
