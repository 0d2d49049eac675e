/*
 * Checks that a note typed into the main window's note panel reaches grid.grd however the user
 * leaves it, with no focus change made beforehand. Each way of leaving becomes one data row: the
 * test seeds a store around a fixed day, opens the window, types into memWhat, runs the way out
 * and reads the file back from disk. The clock, the program folder and the Options settings are
 * shared by the whole process, so init() sets them before a window is built.
 */
#include "app/clock.h"
#include "app/mainwindow.h"
#include "app/programfolder.h"
#include "app/settings.h"
#include "calendar/monthcalendar.h"
#include "dialogs/programoptions.h"
#include "recordingmessages.h"
#include "store/taskfilter.h"
#include "testmain.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <functional>

namespace {
const QDate Day0(2026, 3, 10);
const QString Typed = QStringLiteral(" - typed, never left by focus");

// One way of leaving the note panel while it still has the focus.
struct LeavePath
{
    const char *name;
    // The test sets rbExit to the opposite of this before it builds the window, which is how the
    // same w.close() serves two entries.
    bool closeMinimises;
    std::function<void(TfrmMain &)> leave;
};

void trigger(TfrmMain &window, const char *item)
{
    window.action(QString::fromLatin1(item))->trigger();
}

const LeavePath Paths[] = {
    {"File > Exit", false, [](TfrmMain &w) { trigger(w, "Exit1"); }},
    {"tray Exit Kestrane", false, [](TfrmMain &w) { trigger(w, "Exit2"); }},
    {"close", false, [](TfrmMain &w) { w.close(); }},
    {"close to the tray", true, [](TfrmMain &w) { w.close(); }},
    {"File > Hide", false, [](TfrmMain &w) { trigger(w, "Hide1"); }},
    {"end of session", false, [](TfrmMain &w) { w.endSession(); }},
    {"PgDn", false, [](TfrmMain &w) { trigger(w, "NextMonth1"); }},
    {"PgUp", false, [](TfrmMain &w) { trigger(w, "PriorMonth1"); }},
    {"Ctrl+PgDn", false, [](TfrmMain &w) { trigger(w, "NextYear1"); }},
    {"Ctrl+PgUp", false, [](TfrmMain &w) { trigger(w, "PriorYear1"); }},
    {"Ctrl+N", false, [](TfrmMain &w) { trigger(w, "NextTask1"); }},
    {"Ctrl+P", false, [](TfrmMain &w) { trigger(w, "PriorTask1"); }},
    {"calendar click", false, [](TfrmMain &w) { w.cal1Click(w.cal3); }},
    {"calendar date", false, [](TfrmMain &w) { w.cal2->setDate(Day0.addDays(5)); }},
    {"found day", false, [](TfrmMain &w) { w.showDay(Day0.addDays(1)); }},
    {"toggle alarm", false, [](TfrmMain &w) { trigger(w, "ToolButton15"); }},
    {"a command that keeps the day", false,
     [](TfrmMain &w) { trigger(w, "Maximizedailyevents1"); }},
};
} // namespace

class TestNotePanel : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void typedNoteIsKeptOnEveryPath_data();
    void typedNoteIsKeptOnEveryPath();

private:
    QString path(const char *name) const { return m_folder->filePath(QString::fromLatin1(name)); }
    // The note of a day's first task in the saved grid.grd.
    QString savedNote(const QDate &day) const;

    std::unique_ptr<QTemporaryDir> m_folder;
    FixedClock m_clock{QDateTime(Day0, QTime(10, 0))};
    ProgramOptions m_options;
    TaskFilter m_passAll;
};

void TestNotePanel::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    SetProgramFolder(m_folder->path());
    Clock::install(&m_clock);
    IniSettings().EraseSection(QStringLiteral("Options"));
    // Days is kept level with the fixed clock's day, since an old value brings up the version
    // reminder and the test expects no message.
    IniSettings().WriteInteger(QStringLiteral("Options"), QStringLiteral("Days"), DayNumber(Day0));
    m_options = ProgramOptions();
    TextGrid store(6, 4);
    store.setRowCells(0, {"Key", "Time", "Category", "What", "Done", "Alarm"});
    // Tasks three days before and four days after Day0 give the moves between tasks somewhere to
    // go, and make Report row 2 of the file.
    store.setRowCells(
        1, {StoreKey(DayNumber(Day0) - 3, 101), "9:00 AM", "Home", "Earlier", "No", "No"});
    store.setRowCells(2, {StoreKey(DayNumber(Day0), 101), "9:00 AM", "Work", "Report", "No", "No"});
    store.setRowCells(3,
                      {StoreKey(DayNumber(Day0) + 4, 101), "9:00 AM", "Home", "Later", "No", "No"});
    QVERIFY(SaveGridText(store, path("grid.grd")));
    TextGrid todo(3, 2);
    todo.setRowCells(0, {"Category", "What", "Done?"});
    QVERIFY(SaveGridText(todo, path("gridNon.grd")));
}

void TestNotePanel::cleanup()
{
    // The installed pointer refers to a member of this object, so it is dropped after each data
    // row, also after a failed one.
    Clock::install(nullptr);
}

// Scans from row 1, as row 0 holds the headings. An unreadable file and a day without tasks give
// different results, so a failed comparison shows which it was.
QString TestNotePanel::savedNote(const QDate &day) const
{
    TextGrid saved(6, 1);
    if (!LoadGridText(saved, path("grid.grd")))
        return QStringLiteral("(unreadable)");
    for (int row = 1; row < saved.rowCountTotal(); ++row) {
        if (KeyDay(saved.cell(StoreColumn::Key, row)) == DayNumber(day))
            return saved.cell(StoreColumn::What, row);
    }
    return QString();
}

void TestNotePanel::typedNoteIsKeptOnEveryPath_data()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < int(std::size(Paths)); ++i)
        QTest::newRow(Paths[i].name) << i;
}

void TestNotePanel::typedNoteIsKeptOnEveryPath()
{
    QFETCH(int, index);
    const LeavePath &leavePath = Paths[index];
    RecordingMessages messages;
    m_options.rbExit = !leavePath.closeMinimises;
    TfrmMain window(m_options, m_passAll);
    window.show();
    auto *memo = window.findChild<QPlainTextEdit *>(QStringLiteral("memWhat"));
    QVERIFY(memo);
    QCOMPARE(memo->toPlainText(), QStringLiteral("Report"));
    memo->moveCursor(QTextCursor::End);
    QTest::keyClicks(memo, Typed);

    leavePath.leave(window);

    // The window still exists at this point, so its destructor cannot be what wrote the note.
    QCOMPARE(savedNote(Day0), QStringLiteral("Report") + Typed);
    QVERIFY(messages.shown.isEmpty());
}

KESTRANE_TEST_MAIN(TestNotePanel)
#include "test_notepanel.moc"
