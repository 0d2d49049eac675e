#include "app/filterwiring.h"
#include "app/mainwindow.h"
#include "base/clock.h"
#include "base/programfolder.h"
#include "base/programoptions.h"
#include "base/settings.h"
#include "controls/abbreviationtextedit.h"
#include "controls/abbreviationwindow.h"
#include "controls/timepopup.h"
#include "dialogs/categories.h"
#include "dialogs/categoryeditor.h"
#include "dialogs/completedlog.h"
#include "dialogs/filterstate.h"
#include "dialogs/reschedule.h"
#include "dialogs/spellchecker.h"
#include "dialogs/spelldialog.h"
#include "dialogs/taskeditor.h"
#include "modaldialogs.h"
#include "recordingmessages.h"
#include "store/taskfilter.h"
#include "testfiles.h"
#include "testmain.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimeEdit>
#include <QTimer>
#include <QToolButton>

#include <functional>

namespace {
// Expected texts such as "Tuesday : Today" and "Tue 3/10/2026" are written out for this date and
// have to change with it.
const QDate Day0(2026, 3, 10); // a Tuesday

// Searches all levels below the dialog by object name and returns null if no QPushButton has it.
// Callers use the result unchecked, so a renamed button crashes the test instead of failing it.
// Tool buttons such as btTime aren't found this way.
QPushButton *button(const QWidget *dialog, const char *name)
{
    return dialog->findChild<QPushButton *>(QString::fromLatin1(name));
}

// The dialog's control that has the focus, not its inner line edit.
QString focusedControl()
{
    QWidget *widget = QApplication::focusWidget();
    while (widget && (widget->objectName().isEmpty() || widget->objectName().startsWith("qt_")))
        widget = widget->parentWidget();
    return widget ? widget->objectName() : QString();
}

// isHidden() asks about the widget itself and not its parents, so a button on a hidden panel still
// counts as shown. Where the panel matters, completionPanelShowsOnlyItsOwnButtons() uses
// isVisibleTo() instead.
bool shownIn(const QWidget *widget)
{
    return widget && !widget->isHidden();
}

// A two-file dictionary for the spelling tests.
void writeDictionary(const QString &folder)
{
    writeFile(QDir(folder).filePath("american.aff"), "SET UTF-8\nTRY esianrtolcdugmfphbyvkw\n");
    // The first line is the word count and goes with the list. "on" isn't among the words, and
    // spellCheckChangesAddsAndIgnores() depends on that.
    writeFile(QDir(folder).filePath("american.dic"), "4\nthe\ncat\nsat\nmat\n");
}
} // namespace

class TestTaskEditor : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void buttonsFollowTheTask_data();
    void buttonsFollowTheTask();
    void typingANoteOffersRepeatAndCompletion();
    void blankNotesAreRefused_data();
    void blankNotesAreRefused();
    void escapeInTheNoteGoesToCancel();
    void lengthsAreLimitedForTypingOnly();
    void rescheduleClosesOnlyForAnotherDay_data();
    void rescheduleClosesOnlyForAnotherDay();
    void completionPanelLogsNewestFirst();
    void completionPanelShowsOnlyItsOwnButtons_data();
    void completionPanelShowsOnlyItsOwnButtons();
    void tenYearlyCopiesFrom29February();
    void categoriesAreSortedAndNewOnesJoinOnOK_data();
    void categoriesAreSortedAndNewOnesJoinOnOK();
    void categoryButtonEditsTheList();
    void timeBarSetsTheTime();
    void typedHalfOfTheDayIsStored_data();
    void typedHalfOfTheDayIsStored();
    void tabWalksInReadingOrder_data();
    void tabWalksInReadingOrder();
    void controlTabLeavesTheNote();
    void wordsOfSkipDigitsAndKeepApostrophes_data();
    void wordsOfSkipDigitsAndKeepApostrophes();
    void spellingButtonsNeedTheDictionary();
    void spellCheckChangesAddsAndIgnores();
    void abbrevButtonReloadsBothMemos();

private:
    // Files are looked up in the folder of the current test; init() replaces it, and the old
    // folder is deleted with its QTemporaryDir.
    QString path(const char *name) const { return m_folder->filePath(QString::fromLatin1(name)); }
    std::unique_ptr<TaskEditorDialog> makeEditor(bool editing, bool dated, bool done,
                                                 const QString &note, bool completeMode = false);
    int storeRows() const;

    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<QTemporaryDir> m_noSystemData;
    // Installed by address, so a test can move the time while the editor is open, as
    // completionPanelLogsNewestFirst() does.
    FixedClock m_clock{QDateTime(Day0, QTime(10, 0))};
    // These two are passed to m_main and stand before it, so they are destroyed after it.
    ProgramOptions m_options;
    TaskFilter m_passAll;
    std::unique_ptr<MainWindow> m_main;
    std::unique_ptr<TextGrid> m_logGrid;
    std::unique_ptr<CompletedLog> m_log;
    std::unique_ptr<RecordingMessages> m_messages;
};

void TestTaskEditor::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    SetProgramFolder(m_folder->path());
    // No system dictionary: only the program folder's counts.
    m_noSystemData = std::make_unique<QTemporaryDir>();
    qputenv("XDG_DATA_DIRS", m_noSystemData->path().toUtf8());
    m_clock.set(QDateTime(Day0, QTime(10, 0)));
    Clock::install(&m_clock);
    IniSettings().eraseSection(QStringLiteral("Options"));
    IniSettings().writeInteger(QStringLiteral("Options"), QStringLiteral("Days"), DayNumber(Day0));
    m_messages = std::make_unique<RecordingMessages>();

    TextGrid store(6, 2);
    store.setRowCells(0, {"Key", "Time", "Category", "What", "Done", "Alarm"});
    store.setRowCells(1, {StoreKey(DayNumber(Day0), 101), "9:00 AM", "Work", "Report", "No", "No"});
    QVERIFY(SaveGridText(store, path("grid.grd")));
    TextGrid todo(3, 2);
    todo.setRowCells(0, {"Category", "What", "Done?"});
    QVERIFY(SaveGridText(todo, path("gridNon.grd")));

    m_main = std::make_unique<MainWindow>(m_options, m_passAll);
    QVERIFY(!m_main->loadFailed());
    m_main->show();
    m_logGrid = std::make_unique<TextGrid>(6, 2);
    m_log = std::make_unique<CompletedLog>(*m_logGrid, path("gridComp.grd"));
}

void TestTaskEditor::cleanup()
{
    // The window goes while the clock and the message recorder are still there. The clock is
    // uninstalled last, since m_clock belongs to this object and must not stay in use after it.
    m_main.reset();
    m_messages.reset();
    Clock::install(nullptr);
}

std::unique_ptr<TaskEditorDialog> TestTaskEditor::makeEditor(bool editing, bool dated, bool done,
                                                             const QString &note, bool completeMode)
{
    std::optional<EditPurpose> purpose;
    if (editing)
        purpose = completeMode ? EditPurpose::Complete : EditPurpose::Edit;
    const TaskEditorDialog::Subject subject{dated ? TaskList::Dated : TaskList::Todo, purpose,
                                            dated ? CompletedRow::origDateOf(Day0)
                                                  : QStringLiteral("Non date task")};
    auto editor = std::make_unique<TaskEditorDialog>(m_main->taskEditorNeeds(), subject, *m_log,
                                                     m_main.get());
    editor->setDone(done);
    editor->setNote(note);
    if (dated)
        editor->setTime(QTime(9, 0));
    if (!dated || done)
        editor->hideTimeAndAlarm();
    if (!editing)
        editor->btComplete()->setEnabled(false);
    return editor;
}

int TestTaskEditor::storeRows() const
{
    m_main->document().store().waitForSaves();
    TextGrid grid;
    LoadGridText(grid, path("grid.grd"));
    return grid.rowCountTotal() - 1;
}

void TestTaskEditor::buttonsFollowTheTask_data()
{
    QTest::addColumn<bool>("editing");
    QTest::addColumn<bool>("dated");
    QTest::addColumn<bool>("done");
    QTest::addColumn<bool>("reschedule");
    QTest::addColumn<bool>("repeat");
    QTest::addColumn<bool>("complete");
    QTest::addColumn<QString>("state");
    const QString open = QStringLiteral("Task is not yet completed");
    const QString closed = QStringLiteral("Completed Task");
    // A new task keeps the complete button in view but disabled; the test compares the enabled
    // state with editing. Rescheduling and repeating are offered at once only for an existing
    // dated task that is still open.
    QTest::newRow("new dated") << false << true << false << false << false << true << open;
    QTest::newRow("edited dated") << true << true << false << true << true << true << open;
    QTest::newRow("edited dated done") << true << true << true << false << false << false << closed;
    QTest::newRow("new to-do") << false << false << false << false << false << true << open;
    QTest::newRow("edited to-do") << true << false << false << false << false << true << open;
    QTest::newRow("edited to-do done")
        << true << false << true << false << false << false << closed;
}

void TestTaskEditor::buttonsFollowTheTask()
{
    QFETCH(bool, editing);
    QFETCH(bool, dated);
    QFETCH(bool, done);
    // The markup in the note goes with the PlainText checks below: labels must show tags as typed
    // instead of rendering them.
    auto editor = makeEditor(editing, dated, done, QStringLiteral("<b>Report</b>"));
    // Each kind of line break becomes one space, and a break followed by a space gives one space,
    // not two: "more\r\n ..." turns into "more ...".
    editor->setWindowTitle(QStringLiteral("Task: two\r\nlines\nand\rmore\r\n ..."));
    editor->show();

    QTEST(shownIn(button(editor.get(), "btReschedule")), "reschedule");
    QTEST(shownIn(button(editor.get(), "btRepeat")), "repeat");
    QTEST(shownIn(button(editor.get(), "btComplete")), "complete");
    const auto *state = editor->findChild<QLabel *>(QStringLiteral("lblComplete"));
    QTEST(state->text(), "state");
    QCOMPARE(state->textFormat(), Qt::PlainText);
    QCOMPARE(editor->lblTitle()->textFormat(), Qt::PlainText);
    QCOMPARE(editor->windowTitle(), QStringLiteral("Task: two lines and more ..."));
    QCOMPARE(shownIn(editor->dtTime()), dated && !done);
    QCOMPARE(editor->findChild<QPushButton *>("btComplete")->isEnabled(), editing);
    QCOMPARE(editor->taskDate(), Day0);

    QVERIFY(!editor->completionShown());
    QVERIFY(button(editor.get(), "btOK")->isEnabled());
    // Each panel has its own OK, and the one on the panel not in view is disabled.
    QVERIFY(!button(editor.get(), "btOK2")->isEnabled());
    // No dictionary, no spelling.
    QVERIFY(!shownIn(button(editor.get(), "btSpell1")));
    QVERIFY(button(editor.get(), "btAbbrev1")->isEnabled());
    QVERIFY(editor->repeatItem()->isEnabled());
    QVERIFY(editor->repeatAnnuallyItem()->isEnabled());
    // Nothing is connected to edit the category list here. categoryButtonEditsTheList() creates a
    // FilterWiring, and there the button is enabled.
    QVERIFY(!button(editor.get(), "btCategory")->isEnabled());
}

void TestTaskEditor::typingANoteOffersRepeatAndCompletion()
{
    auto editor = makeEditor(false, true, false, QString());
    editor->show();
    QVERIFY(!shownIn(button(editor.get(), "btRepeat")));
    QVERIFY(!button(editor.get(), "btComplete")->isEnabled());
    // Real key presses, because the buttons have to react to typing. Repeat appears, but a task
    // not yet stored still can't be rescheduled.
    QTest::keyClicks(editor->memMain(), QStringLiteral("Call"));
    QVERIFY(shownIn(button(editor.get(), "btRepeat")));
    QVERIFY(!shownIn(button(editor.get(), "btReschedule")));
    QVERIFY(button(editor.get(), "btComplete")->isEnabled());
    QCOMPARE(editor->note(), QStringLiteral("Call"));
}

void TestTaskEditor::blankNotesAreRefused_data()
{
    QTest::addColumn<QString>("command");
    for (const char *command : {"btOK", "btComplete", "btReschedule", "annually"})
        QTest::newRow(command) << QString::fromLatin1(command);
}

void TestTaskEditor::blankNotesAreRefused()
{
    QFETCH(QString, command);
    auto editor = makeEditor(true, true, false, QString());
    // This category is not in any list yet. That no category file exists at the end shows that the
    // refusal comes before the name is saved.
    editor->setCategory(QStringLiteral("Garden"));
    editor->show();
    bool dialogOpened = false;
    // No dialog is expected; the handler closes one that does open, so the test fails on
    // dialogOpened instead of waiting for input.
    whenModal<QDialog>(dialogOpened, [](QDialog &dialog) { dialog.reject(); });
    if (command == QLatin1String("annually"))
        editor->repeatAnnuallyItem()->trigger();
    else
        button(editor.get(), command.toLatin1().constData())->click();
    // Gives queued events their turn, so that something opened a little later is noticed too.
    QCoreApplication::processEvents();

    QVERIFY(!dialogOpened);
    QCOMPARE(m_messages->texts(), QStringList{QStringLiteral("The Notes are blank!")});
    QVERIFY(editor->isVisible());
    // Rejected is also the value before any closing, so this means "not accepted" only together
    // with the visibility check above.
    QCOMPARE(editor->result(), int(QDialog::Rejected));
    QVERIFY(!editor->completionShown());
    QCOMPARE(storeRows(), 1);
    QVERIFY(!QFile::exists(CategoryListFileName()));
}

void TestTaskEditor::escapeInTheNoteGoesToCancel()
{
    auto editor = makeEditor(true, true, false, QStringLiteral("Report"));
    editor->show();
    // An Escape that reaches a QDialog closes it by default. From the note it must neither close
    // the editor nor change the text.
    QTest::keyClick(editor->memMain(), Qt::Key_Escape);
    QVERIFY(editor->isVisible());
    QCOMPARE(editor->note(), QStringLiteral("Report"));
}

void TestTaskEditor::lengthsAreLimitedForTypingOnly()
{
    // 2048 characters fill the note, so the two typed at its end are dropped.
    const QString full(2048, QLatin1Char('a'));
    auto editor = makeEditor(true, true, false, full);
    editor->show();
    editor->memMain()->moveCursor(QTextCursor::End);
    QTest::keyClicks(editor->memMain(), QStringLiteral("bc"));
    QCOMPARE(editor->note(), full);

    const QString longer(3000, QLatin1Char('z'));
    // Text set by code may be longer than what can be typed, so a long stored note isn't cut just
    // by opening it.
    editor->setNote(longer);
    QCOMPARE(editor->note(), longer);

    editor->setCategory(QStringLiteral("Garden"));
    // Typing stops at 20 characters: "Garden" has 6, which leaves room for " and greenhous".
    QTest::keyClicks(editor->cbCategory()->lineEdit(), QStringLiteral(" and greenhouse works"));
    QCOMPARE(editor->category(), QStringLiteral("Garden and greenhous"));
    // 30 characters, all kept. A plain QLineEdit maximum length would cut text set by code as
    // well.
    const QString imported = QStringLiteral("Imported from the old calendar");
    editor->setCategory(imported);
    QCOMPARE(editor->category(), imported);
}

void TestTaskEditor::rescheduleClosesOnlyForAnotherDay_data()
{
    QTest::addColumn<int>("days");
    QTest::addColumn<bool>("closes");
    QTest::newRow("same day") << 0 << false;
    QTest::newRow("three days on") << 3 << true;
}

void TestTaskEditor::rescheduleClosesOnlyForAnotherDay()
{
    QFETCH(int, days);
    QFETCH(bool, closes);
    auto editor = makeEditor(true, true, false, QStringLiteral("Report"));
    editor->show();
    bool seen = false;
    QDate offered;
    QString dayText;
    QString title;
    // The handler runs while the click below is still waiting for the dialog, so it may use the
    // local variables by reference. Values are only collected here and compared afterwards,
    // because a failing QCOMPARE would leave just the lambda.
    whenModal<RescheduleDialog>(seen, [&](RescheduleDialog &dialog) {
        offered = dialog.date();
        dayText = dialog.dayLabel()->text();
        title = dialog.titleLabel()->text();
        dialog.setDate(Day0.addDays(days));
        button(&dialog, "btOK")->click();
    });
    button(editor.get(), "btReschedule")->click();

    QVERIFY(seen);
    QCOMPARE(offered, Day0);
    QCOMPARE(dayText, QStringLiteral("Tuesday : Today"));
    QCOMPARE(title, QStringLiteral("Reschedule Task"));
    // Choosing the same day changes nothing and keeps the editor open. Another day becomes the
    // task's date and closes the editor as accepted.
    QCOMPARE(editor->taskDate(), Day0.addDays(days));
    QCOMPARE(editor->isVisible(), !closes);
    QCOMPARE(editor->result(), int(closes ? QDialog::Accepted : QDialog::Rejected));
}

void TestTaskEditor::completionPanelLogsNewestFirst()
{
    auto first = makeEditor(true, true, false, QStringLiteral("Report\r\nto the board"));
    first->setCategory(QStringLiteral("Work"));
    // Switched on so that the check after completing can show that it is turned off.
    first->setAlarm(true);
    first->show();
    button(first.get(), "btComplete")->click();
    QVERIFY(first->completionShown());
    QVERIFY(!button(first.get(), "btOK")->isEnabled());
    QVERIFY(button(first.get(), "btOK2")->isEnabled());
    // Leaving the panel with its own Cancel returns to the main panel and keeps the editor open,
    // with the main OK enabled again.
    button(first.get(), "btCancel2")->click();
    QVERIFY(!first->completionShown());
    QVERIFY(first->isVisible());
    QVERIFY(button(first.get(), "btOK")->isEnabled());

    button(first.get(), "btComplete")->click();
    QTest::keyClicks(first->memComplete(), QStringLiteral("Sent"));
    // The clock moves to 12 March with the editor already open, so "today" has to be read at the
    // click and not when the editor was made.
    m_clock.set(QDateTime(Day0.addDays(2), QTime(16, 0)));
    button(first.get(), "btToday")->click();
    QCOMPARE(first->dtComplete()->date(), Day0.addDays(2));
    button(first.get(), "btOK2")->click();
    QCOMPARE(first->result(), int(QDialog::Accepted));
    QVERIFY(first->done());
    QVERIFY(!first->alarm());

    TextGrid saved;
    QVERIFY(LoadGridText(saved, path("gridComp.grd")));
    QCOMPARE(saved.rowCountTotal(), 2);
    // Completion day, time, category, day of the task, note and completion note. The note gets a
    // line break at its end; the short completion note doesn't.
    QCOMPARE(saved.rowCells(1), (QStringList{"3/12/2026", "9:00 AM", "Work", "Tue 3/10/2026",
                                             "Report\r\nto the board\r\n", "Sent"}));

    // A to-do completed on its origin date goes above it.
    auto second = makeEditor(true, false, false, QStringLiteral("Paint"));
    second->show();
    QVERIFY(second->completionShown() == false);
    button(second.get(), "btComplete")->click();
    // The clock still says 12 March, so the 10 March checked below isn't today's date.
    button(second.get(), "btOrigin")->click();
    QCOMPARE(second->dtComplete()->date(), Day0);
    button(second.get(), "btOK2")->click();
    QVERIFY(LoadGridText(saved, path("gridComp.grd")));
    QCOMPARE(saved.rowCountTotal(), 3);
    // The second entry has the earlier completion day, 10 March against 12 March, and still stands
    // first: the log is ordered by when a task was entered, not by its date.
    QCOMPARE(saved.cell(CompletedColumn::OrigDate, 1), QStringLiteral("Non date task"));
    QCOMPARE(saved.cell(CompletedColumn::CompDate, 1), QStringLiteral("3/10/2026"));
    QCOMPARE(saved.cell(CompletedColumn::What, 2), QStringLiteral("Report\r\nto the board\r\n"));
    QVERIFY(m_messages->shown.isEmpty());
}

void TestTaskEditor::completionPanelShowsOnlyItsOwnButtons_data()
{
    QTest::addColumn<bool>("completeMode");
    QTest::addColumn<bool>("backByEscape");
    QTest::newRow("Mark complete, panel Cancel") << false << false;
    QTest::newRow("complete mode, Esc") << true << true;
}

// One set of OK and Cancel at a time: the main panel's buttons leave with the
// main panel and come back with it.
void TestTaskEditor::completionPanelShowsOnlyItsOwnButtons()
{
    QFETCH(bool, completeMode);
    QFETCH(bool, backByEscape);
    auto editor = makeEditor(true, true, false, QStringLiteral("Report"), completeMode);
    editor->show();
    // In complete mode the editor shows the panel from the start, so there is nothing to click.
    if (!completeMode)
        button(editor.get(), "btComplete")->click();
    QVERIFY(editor->completionShown());
    const QStringList mainButtons{"btReschedule", "btRepeat", "btComplete", "btOK", "btCancel"};
    const auto shown = [&editor](const QString &name) {
        // Unlike shownIn(), this takes the panels between button and editor into account, so a
        // button on a hidden panel counts as not shown.
        return editor->findChild<QPushButton *>(name)->isVisibleTo(editor.get());
    };
    for (const QString &name : mainButtons)
        QVERIFY2(!shown(name), qPrintable(name));
    for (const char *name : {"btAbbrev2", "btOK2", "btCancel2"})
        QVERIFY2(shown(QString::fromLatin1(name)), name);
    // Enter follows the panel in view: the default button is btOK2 here and btOK after going back.
    QVERIFY(button(editor.get(), "btOK2")->isDefault());

    // Escape in the completion note only leaves the panel, even when the editor was opened in
    // complete mode.
    if (backByEscape)
        QTest::keyClick(editor->memComplete(), Qt::Key_Escape);
    else
        button(editor.get(), "btCancel2")->click();
    QVERIFY(editor->isVisible());
    QVERIFY(!editor->completionShown());
    for (const QString &name : mainButtons)
        QVERIFY2(shown(name), qPrintable(name));
    QVERIFY(!shown(QStringLiteral("btOK2")));
    QVERIFY(button(editor.get(), "btOK")->isDefault());
}

void TestTaskEditor::tenYearlyCopiesFrom29February()
{
    const QDate leapDay(2028, 2, 29);
    m_main->showDay(leapDay);
    auto editor = makeEditor(false, true, false, QStringLiteral("Birthday"));
    editor->setCategory(QStringLiteral("Home"));
    editor->setTime(QTime(8, 0));
    editor->setAlarm(true);
    editor->show();
    editor->repeatAnnuallyItem()->trigger();
    QCOMPARE(editor->result(), int(QDialog::Accepted));

    m_main->document().store().waitForSaves();
    TextGrid store;
    QVERIFY(LoadGridText(store, path("grid.grd")));
    QList<QDate> dates;
    for (int row = 1; row < store.rowCountTotal(); ++row) {
        if (store.cell(StoreColumn::What, row) != QLatin1String("Birthday"))
            continue;
        dates << DateOfDayNumber(KeyDay(store.cell(StoreColumn::Key, row)));
        QCOMPARE(store.rowCells(row).mid(1),
                 (QStringList{"8:00 AM", "Home", "Birthday", "No", "Yes"}));
    }
    QList<QDate> expected;
    for (int year = 2029; year <= 2038; ++year)
        expected << QDate(year, 2, QDate::isLeapYear(year) ? 29 : 28);
    QCOMPARE(dates, expected);
    QCOMPARE(expected.at(3), QDate(2032, 2, 29));
}

void TestTaskEditor::categoriesAreSortedAndNewOnesJoinOnOK_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QByteArray>("file");
    // Unsorted on purpose of the check: the combo box must sort it without regard to case, while
    // the file stays in this order unless a name is added.
    const QByteArray before("Work\r\nhome\r\nAdmin\r\n");
    QTest::newRow("new, cancelled") << "Garden" << false << before;
    // Saving writes the sorted names and puts the new one at the end, so "Garden" follows "Work"
    // until the list is sorted again.
    QTest::newRow("new, OK") << "Garden" << true
                             << QByteArray("Admin\r\nhome\r\nWork\r\nGarden\r\n");
    // Names are compared without regard to case, so "WORK" counts as listed and the file isn't
    // written. An empty category isn't added either.
    QTest::newRow("listed in another case") << "WORK" << true << before;
    QTest::newRow("empty") << "" << true << before;
}

void TestTaskEditor::categoriesAreSortedAndNewOnesJoinOnOK()
{
    QFETCH(QString, typed);
    QFETCH(bool, ok);
    writeFile(CategoryListFileName(), "Work\r\nhome\r\nAdmin\r\n");
    auto editor = makeEditor(true, true, false, QStringLiteral("Report"));
    editor->setCategory(typed);
    editor->show();
    QStringList items;
    for (int i = 0; i < editor->cbCategory()->count(); ++i)
        items << editor->cbCategory()->itemText(i);
    QCOMPARE(items, (QStringList{"Admin", "home", "Work"}));
    // Filling the list must not replace the text in the edit field, even when that text isn't in
    // the list.
    QCOMPARE(editor->category(), typed);
    button(editor.get(), ok ? "btOK" : "btCancel")->click();
    QCOMPARE(editor->result(), int(ok ? QDialog::Accepted : QDialog::Rejected));
    QTEST(readFile(CategoryListFileName()), "file");
}

void TestTaskEditor::categoryButtonEditsTheList()
{
    writeFile(CategoryListFileName(), "Work\r\nHome\r\n");
    FilterState state;
    // Makes the category button work; it must exist while the editor is in use.
    FilterWiring wiring(*m_main, state);
    auto editor = makeEditor(true, true, false, QStringLiteral("Report"));
    editor->setCategory(QStringLiteral("Work"));
    editor->show();
    QVERIFY(button(editor.get(), "btCategory")->isEnabled());
    bool seen = false;
    QStringList listed;
    whenModal<CategoryEditorDialog>(seen, [&listed](CategoryEditorDialog &list) {
        listed = list.names();
        QCOMPARE(list.selectedNames(), QStringList{QStringLiteral("Work")});
        // "Work" is preselected from the editor's category, so the selection is emptied first and
        // "Home" is the only name accepted.
        list.listBox()->clearSelection();
        list.selectName(QStringLiteral("Home"));
        list.acceptNames();
    });
    button(editor.get(), "btCategory")->click();
    QVERIFY(seen);
    QCOMPARE(listed, (QStringList{"Home", "Work"}));
    QCOMPARE(editor->category(), QStringLiteral("Home"));
    // Accepting the list saves it in sorted order, although no name was added or removed.
    QCOMPARE(readFile(CategoryListFileName()), QByteArray("Home\r\nWork\r\n"));
}

void TestTaskEditor::timeBarSetsTheTime()
{
    auto editor = makeEditor(true, true, false, QStringLiteral("Report"));
    editor->show();
    bool seen = false;
    QTime preset;
    // The popup must open with the 9:00 that makeEditor() set, and its new time must reach the
    // editor once it is accepted.
    whenModal<TimePopup>(seen, [&preset](TimePopup &popup) {
        preset = popup.returnedTime();
        popup.timeEdit()->setTime(QTime(14, 30));
        popup.accept();
    });
    // btTime is a QToolButton, which button() doesn't look for.
    editor->findChild<QToolButton *>(QStringLiteral("btTime"))->click();
    QVERIFY(seen);
    QCOMPARE(preset, QTime(9, 0));
    QCOMPARE(editor->time(), QTime(14, 30));
}

void TestTaskEditor::typedHalfOfTheDayIsStored_data()
{
    QTest::addColumn<QTime>("start");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QTime>("stored");
    const QTime afternoon(15, 0);
    const QTime morning(9, 0);
    QTest::newRow("A") << afternoon << "10:30A"
                       << "10:30 AM" << QTime(10, 30);
    QTest::newRow("a") << afternoon << "10:30a"
                       << "10:30 AM" << QTime(10, 30);
    QTest::newRow("blank and A") << afternoon << "10:30 A"
                                 << "10:30 AM" << QTime(10, 30);
    QTest::newRow("AM") << afternoon << "10:30AM"
                        << "10:30 AM" << QTime(10, 30);
    QTest::newRow("P") << morning << "10:30P"
                       << "10:30 PM" << QTime(22, 30);
    QTest::newRow("midnight hour") << afternoon << "12:15A"
                                   << "12:15 AM" << QTime(0, 15);
    QTest::newRow("noon hour") << morning << "12:15p"
                               << "12:15 PM" << QTime(12, 15);
    QTest::newRow("P changed to A") << morning << "10:30PA"
                                    << "10:30 AM" << QTime(10, 30);
}

void TestTaskEditor::typedHalfOfTheDayIsStored()
{
    QFETCH(QTime, start);
    QFETCH(QString, typed);
    auto editor = makeEditor(true, true, false, QStringLiteral("Report"));
    editor->setTime(start);
    editor->show();
    QTest::keyClicks(editor->dtTime(), typed);
    QTEST(editor->dtTime()->text(), "shown");
    QTest::keyClick(editor->dtTime(), Qt::Key_Return);
    QCOMPARE(editor->result(), int(QDialog::Accepted));
    QTEST(editor->dtTime()->text(), "shown");
    QTEST(editor->time(), "stored");
}

void TestTaskEditor::tabWalksInReadingOrder_data()
{
    QTest::addColumn<bool>("completion");
    QTest::addColumn<QStringList>("order");
    // No dictionary, no spelling buttons; no filter, no category editor.
    QTest::newRow("main panel") << false << QStringList{"dtTime",       "btTime",   "cbAlarm",
                                                        "cbCategory",   "memMain",  "btAbbrev1",
                                                        "btReschedule", "btRepeat", "btComplete",
                                                        "btOK",         "btCancel"};
    QTest::newRow("completion panel")
        << true << QStringList{"memComplete", "dtComplete", "btOrigin", "btToday",
                               "btAbbrev2",   "btOK2",      "btCancel2"};
}

void TestTaskEditor::tabWalksInReadingOrder()
{
    QFETCH(bool, completion);
    QFETCH(QStringList, order);
    auto editor = makeEditor(true, true, false, QStringLiteral("Report"));
    editor->show();
    QApplication::setActiveWindow(editor.get());
    if (completion)
        editor->btComplete()->click();
    else
        editor->dtTime()->setFocus();
    QStringList walked;
    for (int step = 0; step < 30 && walked.size() < order.size(); ++step) {
        // A date or time field's Tab goes through its sections first.
        if (walked.isEmpty() || walked.last() != focusedControl())
            walked << focusedControl();
        const Qt::KeyboardModifiers leave =
            walked.last().startsWith("mem") ? Qt::ControlModifier : Qt::NoModifier;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, leave);
    }
    QCOMPARE(walked, order);
    // The last control leads back to the first.
    QCOMPARE(focusedControl(), order.first());
}

void TestTaskEditor::controlTabLeavesTheNote()
{
    auto editor = makeEditor(true, true, false, QStringLiteral("Report"));
    editor->show();
    QApplication::setActiveWindow(editor.get());
    editor->memMain()->setFocus();
    editor->memMain()->moveCursor(QTextCursor::End);
    QTest::keyClick(editor->memMain(), Qt::Key_Tab);
    QCOMPARE(editor->note(), QStringLiteral("Report\t"));
    QCOMPARE(focusedControl(), QStringLiteral("memMain"));
    QTest::keyClick(editor->memMain(), Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(focusedControl(), QStringLiteral("btAbbrev1"));
    editor->memMain()->setFocus();
    QTest::keyClick(editor->memMain(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(focusedControl(), QStringLiteral("cbCategory"));
    QCOMPARE(editor->note(), QStringLiteral("Report\t"));
}

void TestTaskEditor::wordsOfSkipDigitsAndKeepApostrophes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("words");
    QTest::newRow("plain") << "the cat, sat." << QStringList{"the", "cat", "sat"};
    // An apostrophe inside a word belongs to it; one at either end is a quotation mark and stays
    // out, so "cats'" gives "cats".
    QTest::newRow("apostrophes") << "don't 'quote' cats'" << QStringList{"don't", "quote", "cats"};
    // A word with a digit is skipped whole: "3rd" doesn't leave "rd" behind.
    QTest::newRow("digits") << "3rd floor at 10" << QStringList{"floor", "at"};
    QTest::newRow("lines") << "one\ntwo" << QStringList{"one", "two"};
}

void TestTaskEditor::wordsOfSkipDigitsAndKeepApostrophes()
{
    QFETCH(QString, text);
    QStringList words;
    // A word is a start and a length in the text, so the positions must fit the text passed in,
    // line breaks included.
    for (const TextWord &word : WordsOf(text))
        words << text.mid(word.start, word.length);
    QTEST(words, "words");
}

void TestTaskEditor::spellingButtonsNeedTheDictionary()
{
    // Holds only because init() points the system data folders at an empty one.
    QVERIFY(SpellChecker::findDictionary().isEmpty());
    writeDictionary(m_folder->path());
    // The result is the path without an ending, shared by the .aff and .dic files.
    QCOMPARE(SpellChecker::findDictionary(), path("american"));
    auto editor = makeEditor(true, true, false, QStringLiteral("Report"));
    editor->show();
    QVERIFY(shownIn(button(editor.get(), "btSpell1")));
    // This button sits on the completion panel; shownIn() doesn't look at the panel, so it needn't
    // be open.
    QVERIFY(shownIn(editor->findChild<QPushButton *>(QStringLiteral("btSpell2"))));
}

void TestTaskEditor::spellCheckChangesAddsAndIgnores()
{
    writeDictionary(m_folder->path());
    auto editor = makeEditor(true, true, false, QStringLiteral("teh cat sat on teh mat"));
    editor->show();
    bool seen = false;
    QStringList offered;
    QStringList suggestions;
    whenModal<SpellCheckDialog>(seen, [&](SpellCheckDialog &dialog) {
        offered << dialog.currentWord();
        for (int i = 0; i < dialog.suggestionList()->count(); ++i)
            suggestions << dialog.suggestionList()->item(i)->text();
        dialog.changeTo()->setText(QStringLiteral("the"));
        // Replaces both copies of "teh" and moves the same dialog to the next unknown word, which
        // is why currentWord() is read again. The second "teh" is never offered; "on" comes next.
        button(&dialog, "btChangeAll")->click();
        offered << dialog.currentWord();
        button(&dialog, "btAdd")->click();
    });
    button(editor.get(), "btSpell1")->click();
    QVERIFY(seen);
    QCOMPARE(offered, (QStringList{"teh", "on"}));
    QVERIFY(suggestions.contains(QStringLiteral("the")));
    QCOMPARE(editor->note(), QStringLiteral("the cat sat on the mat"));
    // An added word is saved in a user dictionary in the program folder, apart from the main word
    // list.
    QCOMPARE(readFile(path("default.udt")), QByteArray("on\r\n"));
    QCOMPARE(m_messages->texts(), QStringList{QStringLiteral("The spelling check is complete.")});

    // A new editor reads the user dictionary; "Ignore All" passes every copy.
    auto next = makeEditor(true, true, false, QString());
    next->show();
    // Enabled by hand because the note is filled only in the next step.
    button(next.get(), "btComplete")->setEnabled(true);
    QTest::keyClicks(next->memMain(), QStringLiteral("on xyzzy xyzzy"));
    button(next.get(), "btComplete")->click();
    // The two notes hold different unknown words, so the word offered tells which note was
    // checked.
    QTest::keyClicks(next->memComplete(), QStringLiteral("cat zork"));
    offered.clear();
    whenModal<SpellCheckDialog>(seen, [&](SpellCheckDialog &dialog) {
        offered << dialog.currentWord();
        button(&dialog, "btIgnore")->click();
    });
    next->findChild<QPushButton *>(QStringLiteral("btSpell2"))->click();
    QVERIFY(seen);
    QCOMPARE(offered, QStringList{QStringLiteral("zork")});
    // offered isn't cleared this time and goes on after "zork". "xyzzy" stands twice in the note
    // but is added once, since ignoring all skips the second copy; "on" is known from the user
    // dictionary.
    whenModal<SpellCheckDialog>(seen, [&](SpellCheckDialog &dialog) {
        offered << dialog.currentWord();
        button(&dialog, "btIgnoreAll")->click();
    });
    // The main note's spelling button belongs to the main panel, so that panel has to come back
    // first.
    button(next.get(), "btCancel2")->click();
    button(next.get(), "btSpell1")->click();
    QVERIFY(seen);
    QCOMPARE(offered, (QStringList{"zork", "xyzzy"}));
    QCOMPARE(next->note(), QStringLiteral("on xyzzy xyzzy"));
}

void TestTaskEditor::abbrevButtonReloadsBothMemos()
{
    auto editor = makeEditor(false, true, false, QString());
    editor->show();
    bool seen = false;
    whenModal<AbbreviationWindow>(seen, [](AbbreviationWindow &list) {
        list.list().add(1, QStringLiteral("btw"), QStringLiteral("by the way"));
        list.accept();
    });
    button(editor.get(), "btAbbrev1")->click();
    QVERIFY(seen);
    for (AbbreviationTextEdit *memo : {editor->memMain(), editor->memComplete()}) {
        memo->clear();
        QTest::keyClicks(memo, QStringLiteral("ok btw "));
        QCOMPARE(memo->toPlainText(), QStringLiteral("ok by the way "));
    }
}

KESTRANE_TEST_MAIN(TestTaskEditor)
#include "test_taskeditor.moc"
