#include "app/mainwindow.h"
#include "app/taskrowdelegate.h"
#include "base/clock.h"
#include "base/programfolder.h"
#include "base/programoptions.h"
#include "base/settings.h"
#include "calendar/monthcalendar.h"
#include "recordingmessages.h"
#include "store/taskfilter.h"
#include "testmain.h"

#include <QAction>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTableView>
#include <QTemporaryDir>

#include <functional>

namespace {
// A Tuesday. The expected day titles spell out the weekday and date, so changing this date means
// changing those strings too.
const QDate Day0(2026, 3, 10);

// A store row: day offset from Day0, sequence, time, category, note, done.
struct Row
{
    // Added to the day number of Day0. Offset 1 with sequence 101 gives the key of the first task
    // on March 11.
    int offset;
    int sequence;
    const char *time;
    const char *category;
    const char *note;
    const char *done;
};

// Replaces the file with a title row and the given rows in the order listed, each with its alarm
// off. An empty list gives a store with titles alone.
void writeStore(const QString &path, std::initializer_list<Row> rows)
{
    TextGrid grid(6, int(rows.size()) + 1);
    grid.setRowCells(0, {"Key", "Time", "Category", "What", "Done", "Alarm"});
    int r = 1;
    for (const Row &row : rows) {
        // The column order here is what the numeric indexes in the tests refer to: value(0) is the
        // key, value(3) the note and value(5) the alarm.
        grid.setRowCells(r++, {StoreKey(DayNumber(Day0) + row.offset, row.sequence), row.time,
                               row.category, row.note, row.done, "No"});
    }
    QVERIFY(SaveGridText(grid, path));
}

const QString Typed = QStringLiteral(" - typed, never left by focus");

// One way of leaving the note panel while it still has the focus.
struct LeavePath
{
    // Also used as the name of the test's data row, so it should stay distinct within the table.
    const char *name;
    // Becomes the opposite of the rbExit option, which decides whether closing the window ends the
    // program or hides it.
    bool closeMinimises;
    std::function<void(MainWindow &)> leave;
};

// Triggering the action directly does not move the keyboard focus as a mouse click could. The note
// panel therefore keeps its focus, and a save hung on losing it would not be set off here.
void trigger(MainWindow &window, const char *item)
{
    window.action(QString::fromLatin1(item))->trigger();
}

// The data function loops over this table, so a new entry becomes a new test row without further
// changes. Whatever an entry does, the typed note must end up in the first store row, even when
// the window has moved to another day.
const LeavePath Paths[] = {
    {"File > Exit", false, [](MainWindow &w) { trigger(w, "Exit1"); }},
    {"tray Exit Kestrane", false, [](MainWindow &w) { trigger(w, "Exit2"); }},
    {"close", false, [](MainWindow &w) { w.close(); }},
    {"close to the tray", true, [](MainWindow &w) { w.close(); }},
    {"File > Hide", false, [](MainWindow &w) { trigger(w, "Hide1"); }},
    {"end of session", false, [](MainWindow &w) { w.endSession(); }},
    {"PgDn", false, [](MainWindow &w) { trigger(w, "NextMonth1"); }},
    {"PgUp", false, [](MainWindow &w) { trigger(w, "PriorMonth1"); }},
    {"Ctrl+PgDn", false, [](MainWindow &w) { trigger(w, "NextYear1"); }},
    {"Ctrl+PgUp", false, [](MainWindow &w) { trigger(w, "PriorYear1"); }},
    {"Ctrl+N", false, [](MainWindow &w) { trigger(w, "NextTask1"); }},
    {"Ctrl+P", false, [](MainWindow &w) { trigger(w, "PriorTask1"); }},
    {"calendar click", false, [](MainWindow &w) { w.selectCalendar(w.calendar(3)); }},
    {"calendar date", false, [](MainWindow &w) { w.calendar(2)->setDate(Day0.addDays(5)); }},
    {"found day", false, [](MainWindow &w) { w.showDay(Day0.addDays(1)); }},
    {"toggle alarm", false, [](MainWindow &w) { trigger(w, "ToolButton15"); }},
    {"a command that keeps the day", false,
     [](MainWindow &w) { trigger(w, "Maximizedailyevents1"); }},
};

class HideDone : public TaskFilter
{
public:
    bool taskPassesFilter(const QString &done, const QString &) const override
    {
        return done != QLatin1String("Yes");
    }
    bool isFilterOn() const override { return true; }
};
} // namespace

class TestDayEditing : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void deleteAsksAndCountsLaterRepeats_data();
    void deleteAsksAndCountsLaterRepeats();
    void deletingTheOnlyTaskLeavesOneBlankRow();
    void hugeNoteIsShownBounded();
    void todoDeleteNeverAsksAboutRepeats();
    void nothingToDeleteOrClone();
    void listItemsActOnTheirList_data();
    void listItemsActOnTheirList();
    void timedTaskWithoutNoteCanBeDeleted();
    void cloneCopiesTheRowAndWritesTheDayBack();
    void toggleAlarmFlipsAndSaves();
    void dropBetweenGridsMovesTheTask_data();
    void dropBetweenGridsMovesTheTask();
    void dropWithinTheDayReordersKeys();
    void dropOnCalendarDayMovesTaskToThatDay();
    void titlesCountTasksFromTwo_data();
    void titlesCountTasksFromTwo();
    void hiddenDoneTasksSurviveAnEdit();
    void timeColumnSortsEmptyAndUnreadableLast();
    void typedNoteIsKeptOnEveryPath_data();
    void typedNoteIsKeptOnEveryPath();

private:
    // The filter is passed by reference, so a caller with its own filter declares it before the
    // window and thereby keeps it alive longer.
    std::unique_ptr<MainWindow> makeWindow(const TaskFilter &filter);
    // The window last made: its store is written in the background, so
    // reading grid.grd waits for it.
    QPointer<MainWindow> m_window;
    QString path(const char *name) const { return m_folder->filePath(QString::fromLatin1(name)); }
    // Row 0 is the title row and row 1 the first task in the file.
    QStringList storeRow(int row) const;
    int storeRows() const;

    // Held by pointer so that init can give each test a new folder; replacing it destroys the
    // previous QTemporaryDir, which removes its files.
    std::unique_ptr<QTemporaryDir> m_folder;
    // Ten o'clock matters: a to-do dropped on the day grid is expected to get "10:00 AM" as its
    // time.
    FixedClock m_clock{QDateTime(Day0, QTime(10, 0))};
    ProgramOptions m_options;
    TaskFilter m_passAll;
};

void TestDayEditing::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    SetProgramFolder(m_folder->path());
    Clock::install(&m_clock);
    IniSettings().eraseSection(QStringLiteral("Options"));
    IniSettings().writeInteger(QStringLiteral("Options"), QStringLiteral("Days"), DayNumber(Day0));
    m_options = ProgramOptions();
    m_options.confirmDrops = false;
    writeStore(path("grid.grd"), {{0, 101, "9:00 AM", "Work", "Report", "No"},
                                  {0, 102, "11:00 AM", "Home", "Call", "No"},
                                  {1, 101, "9:00 AM", "Work", "Report", "No"},
                                  {7, 101, "9:30 AM", "Work", "Report", "No"},
                                  {8, 101, "9:00 AM", "Work", "report", "No"},
                                  {9, 101, "9:00 AM", "Work", "Report", "Yes"}});
    TextGrid todo(3, 3);
    todo.setRowCells(0, {"Category", "What", "Done?"});
    todo.setRowCells(1, {"", "Buy paint", "No"});
    todo.setRowCells(2, {"Home", "Fix the gate", "No"});
    QVERIFY(SaveGridText(todo, path("gridNon.grd")));
}

// The installed clock is a member of this object, so the pointer is taken back before the object
// can go away.
void TestDayEditing::cleanup()
{
    Clock::install(nullptr);
}

// Options must be set before this call. The window is remembered in a QPointer, which turns null
// when the window is destroyed, so the store helpers never wait on a dead window.
std::unique_ptr<MainWindow> TestDayEditing::makeWindow(const TaskFilter &filter)
{
    auto window = std::make_unique<MainWindow>(m_options, filter);
    window->show();
    m_window = window.get();
    return window;
}

void TestDayEditing::timeColumnSortsEmptyAndUnreadableLast()
{
    writeStore(path("grid.grd"), {{0, 101, "", "A", "no time", "No"},
                                  {0, 102, "2:00 PM", "B", "afternoon", "No"},
                                  {0, 103, "soon", "C", "unreadable", "No"},
                                  {0, 104, "9:00 AM", "D", "first nine", "No"},
                                  {0, 105, "9:00 AM", "E", "second nine", "No"}});
    RecordingMessages messages;
    auto window = makeWindow(m_passAll);
    QHeaderView *header = window->gridDayView()->horizontalHeader();
    // Reads the grid itself rather than the view, so the test expects a header click to reorder
    // the rows of the grid.
    auto notes = [&window] {
        QStringList shown;
        for (int row = 1; row < window->gridDay().rowCountTotal(); ++row)
            shown << window->gridDay().cell(DayColumn::What, row);
        return shown;
    };
    // The view starts sorted up on the time, so the first click turns it down;
    // equal times keep their order both ways.
    emit header->sectionClicked(DayColumn::Time);
    // Not simply the upward order reversed: the groups are turned round, but the two 9:00 AM tasks
    // stay as first and second.
    QCOMPARE(notes(),
             (QStringList{"no time", "unreadable", "afternoon", "first nine", "second nine"}));
    emit header->sectionClicked(DayColumn::Time);
    QCOMPARE(notes(),
             (QStringList{"first nine", "second nine", "afternoon", "unreadable", "no time"}));
}

QStringList TestDayEditing::storeRow(int row) const
{
    if (m_window)
        m_window->document().store().waitForSaves();
    TextGrid grid;
    LoadGridText(grid, m_folder->filePath("grid.grd"));
    return grid.rowCells(row);
}

int TestDayEditing::storeRows() const
{
    if (m_window)
        m_window->document().store().waitForSaves();
    TextGrid grid;
    LoadGridText(grid, m_folder->filePath("grid.grd"));
    return grid.rowCountTotal() - 1;
}

void TestDayEditing::deleteAsksAndCountsLaterRepeats_data()
{
    // Answers are listed in the order of the questions: first the deletion itself, then the
    // repeats.
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<int>("rowsLeft");
    // Rows on strictly later days with equal category, note and done: days +1 and +7.
    QTest::newRow("confirmed with repeats") << QList<bool>{true, true} << 3;
    // The store starts with 6 rows. Deleting the task alone leaves 5; deleting its 2 repeats as
    // well leaves 3.
    QTest::newRow("repeats kept") << QList<bool>{true, false} << 5;
    // A refusal ends the matter, so no second answer is queued and all 6 rows stay.
    QTest::newRow("not confirmed") << QList<bool>{false} << 6;
}

void TestDayEditing::deleteAsksAndCountsLaterRepeats()
{
    QFETCH(QList<bool>, answers);
    QFETCH(int, rowsLeft);
    RecordingMessages messages;
    messages.answers = answers;
    auto window = makeWindow(m_passAll);
    window->setCurrentRow(window->gridDay(), 1);
    window->deleteTask(TaskList::Dated);
    // value(0) is empty when nothing was asked, which makes this comparison fail without reading
    // past the end of the list.
    QCOMPARE(messages.questions.value(0), QStringLiteral("Really delete \"Report ... \"?"));
    if (answers.size() > 1)
        QCOMPARE(messages.questions.value(1),
                 QStringLiteral("This event appears to be repeated 2 times in the future.  "
                                "Delete all repeats?"));
    QCOMPARE(storeRows(), rowsLeft);
}

void TestDayEditing::deletingTheOnlyTaskLeavesOneBlankRow()
{
    writeStore(path("grid.grd"), {{0, 101, "9:00 AM", "Work", "Only", "No"}});
    RecordingMessages messages;
    messages.answers = {true};
    auto window = makeWindow(m_passAll);
    // No row is selected beforehand, so this relies on the window starting with the day's first
    // task as the current one.
    window->deleteTask(TaskList::Dated);
    // The title row plus one blank row: the grid keeps a line to type in even when the day has no
    // tasks.
    QCOMPARE(window->gridDay().rowCountTotal(), 2);
    QVERIFY(window->gridDay().rowCells(1).join(QString()).isEmpty());
    // The blank row exists on screen alone and must not be written as a task.
    QCOMPARE(storeRows(), 0);
    QCOMPARE(window->findChild<QLabel *>("lblDate")->text(),
             QStringLiteral("Tuesday 3/10/2026  Today"));
}

void TestDayEditing::todoDeleteNeverAsksAboutRepeats()
{
    RecordingMessages messages;
    messages.answers = {true};
    auto window = makeWindow(m_passAll);
    window->setCurrentRow(window->document().todos(), 2);
    window->deleteTask(TaskList::Todo);
    QCOMPARE(messages.questions, QStringList{"Really delete \"Fix the gate ... \"?"});
    QCOMPARE(window->document().todos().rowCountTotal(), 2);
    QCOMPARE(window->document().todos().cell(1, 1), QStringLiteral("Buy paint"));
}

void TestDayEditing::nothingToDeleteOrClone()
{
    // A store with titles alone, so the day grid has no task to act on.
    writeStore(path("grid.grd"), {});
    RecordingMessages messages;
    auto window = makeWindow(m_passAll);
    window->deleteTask(TaskList::Dated);
    window->gridDayView()->setFocus();
    window->cloneTask(TaskList::Dated);
    window->toggleTaskAlarm();
    // Two messages for three commands: switching the alarm without a task is expected to stay
    // silent.
    QCOMPARE(messages.texts(), (QStringList{"There is nothing selected to delete.",
                                            "There is nothing selected to clone."}));
}

void TestDayEditing::listItemsActOnTheirList_data()
{
    // The object name by which the window looks up its action.
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("asked");
    const QString day = QStringLiteral("Really delete \"Report ... \"?");
    const QString todo = QStringLiteral("Really delete \"Buy paint ... \"?");
    // Menu, pop-up and tool bar items, also with the other list focused.
    QTest::newRow("Edit menu, task") << "Deleteexistingtask1" << day;
    QTest::newRow("day pop-up") << "Del1" << day;
    QTest::newRow("day tool bar") << "tbDel1" << day;
    QTest::newRow("Edit menu, to-do") << "Deleteexistingtodo1" << todo;
    QTest::newRow("to-do pop-up") << "Del2" << todo;
    QTest::newRow("to-do tool bar") << "tbDel2" << todo;
}

void TestDayEditing::listItemsActOnTheirList()
{
    QFETCH(QString, item);
    QFETCH(QString, asked);
    RecordingMessages messages;
    messages.answers = {false};
    auto window = makeWindow(m_passAll);
    window->setCurrentRow(window->gridDay(), 1);
    window->setCurrentRow(window->document().todos(), 1);
    for (QTableView *focused : {window->gridDayView(), window->gridNondayView()}) {
        focused->setFocus();
        messages.questions.clear();
        window->action(item)->trigger();
        QCOMPARE(messages.questions, QStringList{asked});
    }
}

void TestDayEditing::timedTaskWithoutNoteCanBeDeleted()
{
    // A time is enough to make the row a task. With an empty note the question simply has nothing
    // before the dots.
    writeStore(path("grid.grd"), {{0, 101, "9:00 AM", "", "", "No"}});
    RecordingMessages messages;
    messages.answers = {true};
    auto window = makeWindow(m_passAll);
    window->setCurrentRow(window->gridDay(), 1);
    window->deleteTask(TaskList::Dated);
    QCOMPARE(messages.questions, QStringList{"Really delete \" ... \"?"});
    QCOMPARE(storeRows(), 0);
}

void TestDayEditing::cloneCopiesTheRowAndWritesTheDayBack()
{
    auto window = makeWindow(m_passAll);
    window->setCurrentRow(window->gridDay(), 2);
    window->cloneTask(TaskList::Dated);
    const int day = DayNumber(Day0);
    // The day is numbered afresh from 101: "Report" keeps 101, and the two "Call" rows take 102
    // and 103, ahead of the rows of later days.
    QCOMPARE(storeRow(1).value(0), StoreKey(day, 101));
    QCOMPARE(storeRow(2).value(3), QStringLiteral("Call"));
    QCOMPARE(storeRow(3).value(0), StoreKey(day, 103));
    QCOMPARE(storeRow(3).value(3), QStringLiteral("Call"));
}

void TestDayEditing::toggleAlarmFlipsAndSaves()
{
    auto window = makeWindow(m_passAll);
    window->setCurrentRow(window->gridDay(), 1);
    window->toggleTaskAlarm();
    // There is no save call in between; switching the alarm must store the day by itself.
    QCOMPARE(storeRow(1).value(5), QStringLiteral("Yes"));
    window->toggleTaskAlarm();
    QCOMPARE(storeRow(1).value(5), QStringLiteral("No"));
}

void TestDayEditing::dropBetweenGridsMovesTheTask_data()
{
    QTest::addColumn<bool>("fromDay");
    QTest::addColumn<QString>("question");
    // The to-do grid has three columns, none of them for time or alarm, which is why this
    // direction alone carries the warning.
    QTest::newRow("day to to-do") << true
                                  << "Really move task between grids?  You will lose the Time "
                                     "and Alarm fields.";
    QTest::newRow("to-do to day") << false << "Really move task between grids?";
}

void TestDayEditing::dropBetweenGridsMovesTheTask()
{
    QFETCH(bool, fromDay);
    QFETCH(QString, question);
    m_options.confirmDrops = true;
    RecordingMessages messages;
    messages.answers = {true};
    auto window = makeWindow(m_passAll);
    TextGrid &source = fromDay ? window->gridDay() : window->document().todos();
    TextGrid &target = fromDay ? window->document().todos() : window->gridDay();
    window->setCurrentRow(source, 1);
    window->dropOnGrid(source, target, 1);
    QCOMPARE(messages.questions, QStringList{question});
    if (fromDay) {
        QCOMPARE(target.rowCells(1), (QStringList{"Work", "Report", "No"}));
        QCOMPARE(window->gridDay().cell(2, 1), QStringLiteral("Call"));
    } else {
        QCOMPARE(target.rowCells(1), (QStringList{"10:00 AM", "", "Buy paint", "No", "No"}));
        QCOMPARE(window->document().todos().cell(1, 1), QStringLiteral("Fix the gate"));
        QCOMPARE(storeRow(1).value(3), QStringLiteral("Buy paint"));
    }
}

void TestDayEditing::dropWithinTheDayReordersKeys()
{
    auto window = makeWindow(m_passAll);
    window->setCurrentRow(window->gridDay(), 2);
    window->dropOnGrid(window->gridDay(), window->gridDay(), 1);
    QCOMPARE(storeRow(1).value(3), QStringLiteral("Call"));
    // Keys follow the position on screen: "Call" had 102 and takes 101 once it stands first.
    QCOMPARE(storeRow(1).value(0), StoreKey(DayNumber(Day0), 101));
    // The selection moves along with the dropped task.
    QCOMPARE(window->currentRow(window->gridDay()), 1);
}

void TestDayEditing::dropOnCalendarDayMovesTaskToThatDay()
{
    auto window = makeWindow(m_passAll);
    window->setCurrentRow(window->gridDay(), 2);
    const QDate target = Day0.addDays(1);
    window->dropOnCalendarDay(window->gridDay(), target);
    QCOMPARE(window->document().activeDate(), target);
    // The moved task comes first on its new day (sequence 100).
    QCOMPARE(window->gridDay().cell(2, 1), QStringLiteral("Call"));
    QCOMPARE(window->gridDay().cell(2, 2), QStringLiteral("Report"));
}

void TestDayEditing::titlesCountTasksFromTwo_data()
{
    QTest::addColumn<int>("dayOffset");
    QTest::addColumn<QString>("title");
    // With a count in front the weekday is shortened; a single task gets the full weekday and no
    // count.
    QTest::newRow("two tasks") << 0 << "2 tasks Tue 3/10/2026  Today";
    QTest::newRow("one task") << 1 << "Wednesday 3/11/2026  Tomorrow";
}

void TestDayEditing::titlesCountTasksFromTwo()
{
    QFETCH(int, dayOffset);
    QFETCH(QString, title);
    auto window = makeWindow(m_passAll);
    window->showDay(Day0.addDays(dayOffset));
    QCOMPARE(window->findChild<QLabel *>("lblDate")->text(), title);
    // The to-do list belongs to no day, so its count is the same for both rows.
    QCOMPARE(window->findChild<QLabel *>("EsLabel1")->text(), QStringLiteral("2 To-do Tasks"));
}

void TestDayEditing::hiddenDoneTasksSurviveAnEdit()
{
    writeStore(path("grid.grd"), {{0, 101, "8:00 AM", "", "Done one", "Yes"},
                                  {0, 102, "9:00 AM", "", "Open one", "No"}});
    HideDone filter;
    auto window = makeWindow(filter);
    // Titles and the open task; the done one is filtered out of the grid.
    QCOMPARE(window->gridDay().rowCountTotal(), 2);
    // Row 1 on screen is row 2 in the store, so writing the day back by screen position would
    // change or lose the hidden task.
    window->setCurrentRow(window->gridDay(), 1);
    window->toggleTaskAlarm();
    QCOMPARE(storeRows(), 2);
    QCOMPARE(storeRow(1).value(3), QStringLiteral("Done one"));
    QCOMPARE(storeRow(2).value(3), QStringLiteral("Open one"));
    QCOMPARE(storeRow(2).value(5), QStringLiteral("Yes"));
}

void TestDayEditing::typedNoteIsKeptOnEveryPath_data()
{
    QTest::addColumn<int>("index");
    // Passes the index rather than the entry, because a struct holding a std::function is not a
    // registered type for test data.
    for (int i = 0; i < int(std::size(Paths)); ++i)
        QTest::newRow(Paths[i].name) << i;
}

void TestDayEditing::typedNoteIsKeptOnEveryPath()
{
    QFETCH(int, index);
    const LeavePath &leavePath = Paths[index];
    RecordingMessages messages;
    m_options.closeExits = !leavePath.closeMinimises;
    MainWindow window(m_options, m_passAll);
    window.show();
    m_window = &window;
    auto *memo = window.findChild<QPlainTextEdit *>(QStringLiteral("memWhat"));
    QVERIFY(memo);
    QCOMPARE(memo->toPlainText(), QStringLiteral("Report"));
    memo->moveCursor(QTextCursor::End);
    QTest::keyClicks(memo, Typed);

    leavePath.leave(window);

    QCOMPARE(storeRow(1).value(StoreColumn::What), QStringLiteral("Report") + Typed);
    QVERIFY(messages.shown.isEmpty());
}

// A note of a million letters without a blank: the note panel wraps it
// anywhere and the day view lays out no more than a cell shows, so the
// window comes up at once.
void TestDayEditing::hugeNoteIsShownBounded()
{
    const QString huge(1'000'000, 'x');
    writeStore(path("grid.grd"), {{0, 101, "9:00 AM", "Work", "", "No"}});
    TextGrid store(6, 2);
    QVERIFY(LoadGridText(store, path("grid.grd")));
    store.setCell(StoreColumn::What, 1, huge);
    QVERIFY(SaveGridText(store, path("grid.grd")));
    RecordingMessages messages;
    MainWindow window(m_options, m_passAll);
    window.show();
    auto *memo = window.findChild<QPlainTextEdit *>(QStringLiteral("memWhat"));
    QCOMPARE(memo->toPlainText().size(), huge.size());
    QCOMPARE(memo->wordWrapMode(), QTextOption::WrapAnywhere);

    auto *view = window.findChild<QTableView *>(QStringLiteral("gridDay"));
    auto *delegate = qobject_cast<TaskRowDelegate *>(view->itemDelegate());
    QVERIFY(delegate);
    QStyleOptionViewItem option;
    delegate->initStyleOption(&option, window.gridDay().index(0, DayColumn::What));
    QVERIFY(option.text.size() <= 4096);
    QVERIFY(huge.startsWith(option.text));
    QCOMPARE(window.gridDay().cell(DayColumn::What, 1), huge);
}

// The class with Q_OBJECT is declared in a source file, so its generated moc code has to be
// included after it.
KESTRANE_TEST_MAIN(TestDayEditing)
#include "test_dayediting.moc"
