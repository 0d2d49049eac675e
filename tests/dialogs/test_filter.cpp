#include "app/filterwiring.h"
#include "app/mainwindow.h"
#include "base/clock.h"
#include "base/programfolder.h"
#include "base/programoptions.h"
#include "base/settings.h"
#include "dialogs/categories.h"
#include "dialogs/categoryeditor.h"
#include "dialogs/filterstate.h"
#include "dialogs/filterwindow.h"
#include "recordingmessages.h"
#include "testfiles.h"
#include "testmain.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// Both the clock and the day numbers in storeFile use this moment, so the stored tasks fall on the
// program's today.
const QDateTime Now0(QDate(2026, 3, 10), QTime(10, 0));

QByteArray crlf(const QByteArray &lines)
{
    // Works on a copy, as the parameter is constant and replace changes the array in place.
    QByteArray out = lines;
    out.replace('\n', "\r\n");
    return out;
}

// Today's tasks: a done Home task, a not-done Work task and one without a category.
QByteArray storeFile()
{
    // A key is the day number followed by a point and a number that differs per task. One arg call
    // fills in all three %1 marks.
    const int today = DayNumber(Now0.date());
    // The first line gives columns and rows, the others column, row and text. Row 3 has no line
    // for column 2, which leaves that task without a category.
    return crlf(QStringLiteral("6,4\n0,0,Key\n1,0,Time\n2,0,Category\n3,0,What\n4,0,Done\n"
                               "5,0,Alarm\n"
                               "0,1,%1.101\n1,1,8:00 AM\n2,1,Home\n3,1,Dishes\n4,1,Yes\n5,1,No\n"
                               "0,2,%1.102\n1,2,9:00 AM\n2,2,Work\n3,2,Report\n4,2,No\n5,2,No\n"
                               "0,3,%1.103\n1,3,10:00 AM\n3,3,Call\n4,3,No\n5,3,No\n")
                    .arg(today)
                    .toUtf8());
}

// A grid of three columns and two rows: the headers and a single to-do item.
const QByteArray TodoFile = crlf("3,2\n0,0,Category\n1,0,What\n2,0,Done?\n0,1,Home\n"
                                 "1,1,Paint the fence\n2,1,No\n");

// Runs once the next modal dialog is open.
void whenModal(std::function<void(QWidget *)> act)
{
    // The timer fires inside the dialog's own modal loop, so this must be called before the action
    // that opens the dialog. The function gets a null pointer when no modal window is open.
    QTimer::singleShot(0, [act] { act(QApplication::activeModalWidget()); });
}

// Finds a button by its object name; the result is null if there is none, and callers use it
// without checking.
QPushButton *button(QWidget *window, const char *name)
{
    return window->findChild<QPushButton *>(QString::fromLatin1(name));
}

} // namespace

// The fixtures combine real files, settings and a fixed clock; helpers write the files and start a
// state with chosen check marks.
class TestFilter : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void taskPassesFilter_data();
    void taskPassesFilter();
    void isFilterOn_data();
    void isFilterOn();
    void nothingPassesBeforeTheStart();
    void startChecksFromTheCheckedList_data();
    void startChecksFromTheCheckedList();
    void showingOnlyAddsCheckMarks();
    void updateFilterListAppliesAnEdit();
    void joinCategoryAddsANewNameChecked();
    void lookUpsFollowEveryEditOfTheList();
    void noneHidesListedCategoriesAndTellsTheViews();
    void filtersOffChecksEverythingAndSaves();
    void okWarnsWhenBothDoneStatesAreHidden();
    void everyCloseKeepsTheDoneChoices();
    void outsideChangesWaitForTheOpenDialog();
    void mainWindowFollowsTheFilterWindow();
    void categoriesItemRunsTheEditorOnTheList();
    void taskEditorEditsTheChoicesThroughTheWiring();

private:
    QString path(const QString &name) const { return m_folder->filePath(name); }
    // Without a checked list no such file is written, and the state then starts with the names
    // checked.
    void writeCategories(const QStringList &names, const QStringList *checked = nullptr);
    // Starts the state on the names, checked as marks says ('1' checked).
    void startWith(FilterState &state, const QStringList &names, const QString &marks);

    std::unique_ptr<QTemporaryDir> m_folder;
    // Installed by address, so it has to outlive the tests' use of the clock; as a member it does.
    FixedClock m_clock{Now0};
};

void TestFilter::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    SetProgramFolder(m_folder->path());
    Clock::install(&m_clock);
    IniSettings().eraseSection(QString::fromLatin1(FilterState::Section));
    IniSettings().eraseSection(QStringLiteral("Options"));
}

void TestFilter::cleanup()
{
    Clock::install(nullptr);
}

void TestFilter::writeCategories(const QStringList &names, const QStringList *checked)
{
    // A failing QVERIFY leaves only this helper; the calling test runs on but is already marked as
    // failed.
    QVERIFY(WriteCategoryFile(CategoryListFileName(), names));
    if (checked)
        QVERIFY(WriteCategoryFile(CheckedCategoryFileName(), *checked));
}

void TestFilter::startWith(FilterState &state, const QStringList &names, const QString &marks)
{
    writeCategories(names);
    state.start(IniSettings());
    for (int i = 0; i < marks.size(); ++i)
        state.setChecked(i, marks.at(i) == QLatin1Char('1'));
}

// The rows are built so that either the Done choice or the category decides the result; the other
// part lets the task through.
void TestFilter::taskPassesFilter_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("marks");
    QTest::addColumn<bool>("showDone");
    QTest::addColumn<bool>("showNotDone");
    QTest::addColumn<QString>("done");
    QTest::addColumn<QString>("category");
    QTest::addColumn<bool>("passes");

    const QStringList homeWork{"Home", "Work"};
    // Both parts must agree: the category is checked, yet the done state alone hides the task.
    QTest::newRow("done hidden: done fails") << homeWork << "11" << false << true << "Yes"
                                             << "Home" << false;
    QTest::newRow("done hidden: not done passes") << homeWork << "11" << false << true << "No"
                                                  << "Home" << true;
    // Only the exact text "Yes" counts as done. An empty text, or "yes" in the next row, counts as
    // not done and so still passes.
    QTest::newRow("done hidden: empty done text passes") << homeWork << "11" << false << true << ""
                                                         << "Home" << true;
    QTest::newRow("done text is exact") << homeWork << "11" << false << true << "yes"
                                        << "Home" << true;
    QTest::newRow("not done hidden: not done fails") << homeWork << "11" << true << false << "No"
                                                     << "Home" << false;
    QTest::newRow("checked category in another case") << homeWork << "10" << true << true << "No"
                                                      << "home" << true;
    QTest::newRow("unchecked category in another case") << homeWork << "10" << true << true << "No"
                                                        << "WORK" << false;
    // A blank category is treated like an unlisted one: it fails as soon as the list is partly
    // checked.
    QTest::newRow("blank category, some checked") << homeWork << "10" << true << true << "No"
                                                  << "" << false;
    QTest::newRow("unlisted category, some checked") << homeWork << "10" << true << true << "No"
                                                     << "Play" << false;
    // With the whole list checked the category does not restrict anything, so even unlisted names
    // pass.
    QTest::newRow("unlisted category, all checked") << homeWork << "11" << true << true << "No"
                                                    << "Play" << true;
    // With nothing checked, unlisted names pass while listed ones are hidden, as the next row
    // shows.
    QTest::newRow("unlisted category, none checked") << homeWork << "00" << true << true << "No"
                                                     << "Play" << true;
    QTest::newRow("listed category, none checked") << homeWork << "00" << true << true << "No"
                                                   << "Home" << false;
    QTest::newRow("empty list") << QStringList() << "" << true << true << "Yes"
                                << "Any" << true;
    // When two entries fold to the same name, the mark of the first one counts: "01" hides home
    // although the second entry is checked.
    QTest::newRow("name twice: first unchecked decides")
        << QStringList{"Home", "HOME"} << "01" << true << true << "No"
        << "home" << false;
    QTest::newRow("name twice: first checked decides")
        << QStringList{"Home", "HOME"} << "10" << true << true << "No"
        << "home" << true;
    // Ärger is unchecked, and ÄRGER has to match it. If folding stopped at ASCII the name would be
    // unlisted, so this row alone would not tell the two apart; sorting and comparing names are
    // checked in the category tests.
    QTest::newRow("case folding beyond ASCII")
        << QStringList{"Ärger", "Work"} << "01" << true << true << "No"
        << "ÄRGER" << false;
}

void TestFilter::taskPassesFilter()
{
    QFETCH(QStringList, names);
    QFETCH(QString, marks);
    QFETCH(bool, showDone);
    QFETCH(bool, showNotDone);
    QFETCH(QString, done);
    QFETCH(QString, category);
    QFETCH(bool, passes);
    FilterState state;
    startWith(state, names, marks);
    state.setShowDone(showDone);
    state.setShowNotDone(showNotDone);
    QCOMPARE(state.taskPassesFilter(done, category), passes);
    if (!state.isFilterOn())
        QVERIFY(passes);
}

void TestFilter::isFilterOn_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("marks");
    QTest::addColumn<bool>("showDone");
    QTest::addColumn<bool>("showNotDone");
    QTest::addColumn<bool>("on");
    const QStringList homeWork{"Home", "Work"};
    QTest::newRow("everything shown") << homeWork << "11" << true << true << false;
    // No entry is unchecked, so an empty list does not switch the filter on.
    QTest::newRow("empty list counts as all checked")
        << QStringList() << "" << true << true << false;
    QTest::newRow("one category unchecked") << homeWork << "10" << true << true << true;
    QTest::newRow("done hidden") << homeWork << "11" << false << true << true;
    QTest::newRow("not done hidden") << homeWork << "11" << true << false << true;
}

void TestFilter::isFilterOn()
{
    QFETCH(QStringList, names);
    QFETCH(QString, marks);
    QFETCH(bool, showDone);
    QFETCH(bool, showNotDone);
    QFETCH(bool, on);
    FilterState state;
    startWith(state, names, marks);
    state.setShowDone(showDone);
    state.setShowNotDone(showNotDone);
    QCOMPARE(state.isFilterOn(), on);
}

void TestFilter::nothingPassesBeforeTheStart()
{
    const FilterState state;
    QVERIFY(!state.taskPassesFilter(QStringLiteral("No"), QStringLiteral("Home")));
    QVERIFY(!state.isFilterOn());
}

void TestFilter::startChecksFromTheCheckedList_data()
{
    QTest::addColumn<bool>("withList");
    QTest::addColumn<bool>("withChecked");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("checked");
    QTest::newRow("both files") << true << true << QStringList{"Home", "Work", "Play"}
                                << QStringList{"Home", "Play"};
    QTest::newRow("no checked list: all checked")
        << true << false << QStringList{"Home", "Work", "Play"}
        << QStringList{"Home", "Work", "Play"};
    QTest::newRow("no checked list, a name twice: its first entry checked")
        << true << false << QStringList{"Home", "HOME", "Work"} << QStringList{"Home", "Work"};
    QTest::newRow("no files") << false << false << QStringList() << QStringList();
}

void TestFilter::startChecksFromTheCheckedList()
{
    QFETCH(bool, withList);
    QFETCH(bool, withChecked);
    QFETCH(QStringList, names);
    QFETCH(QStringList, checked);
    if (withList)
        writeCategories(names);
    if (withChecked)
        writeFile(CheckedCategoryFileName(), "home\r\nPLAY\r\nGone\r\n");
    IniSettings ini;
    ini.writeBool(QString::fromLatin1(FilterState::Section), QStringLiteral("Done"), false);
    FilterState state;
    state.start(ini);
    QCOMPARE(state.categoryNames(), names);
    QCOMPARE(state.checkedNames(), checked);
    QVERIFY(!state.showDone());
    QVERIFY(state.showNotDone());
}

void TestFilter::showingOnlyAddsCheckMarks()
{
    const QStringList checked{"Home"};
    writeCategories({"Home", "Work", "Play"}, &checked);
    FilterState state;
    state.start(IniSettings());
    state.setChecked(0, false);
    state.setChecked(2, true);
    state.checkSavedCategories();
    QCOMPARE(state.checkedNames(), QStringList({"Home", "Play"}));
}

void TestFilter::updateFilterListAppliesAnEdit()
{
    const QStringList checked{"Home"};
    writeCategories({"Work", "Home", "Play"}, &checked);
    FilterState state;
    state.start(IniSettings());
    state.updateFilterList({"garden", "HOME", "Play"}, {"WORK"});
    QCOMPARE(state.categoryNames(), QStringList({"Home", "Play", "garden"}));
    QCOMPARE(state.checkedNames(), QStringList({"Home", "garden"}));
    QCOMPARE(readFile(CategoryListFileName()), QByteArray("garden\r\nHOME\r\nPlay\r\n"));
    QCOMPARE(readFile(CheckedCategoryFileName()), QByteArray("Home\r\ngarden\r\n"));
}

void TestFilter::joinCategoryAddsANewNameChecked()
{
    const QStringList checked{"Home"};
    writeCategories({"Home", "Work"}, &checked);
    FilterState state;
    state.start(IniSettings());
    QVERIFY(state.joinCategory(QStringLiteral("Garden")));
    QVERIFY(!state.joinCategory(QStringLiteral("WORK")));
    QVERIFY(!state.joinCategory(QString()));
    QCOMPARE(state.categoryNames(), QStringList({"Home", "Work", "Garden"}));
    QCOMPARE(readFile(CheckedCategoryFileName()), QByteArray("Home\r\nGarden\r\n"));
}

// The filter answers from look-ups kept beside the list: each edit of the
// list or of a check mark must show in the next answer, as a walk would.
void TestFilter::lookUpsFollowEveryEditOfTheList()
{
    writeCategories({"Home", "Work", "home", "Play"});
    FilterState state;
    state.start(IniSettings());
    // Only the first of the two "home" entries takes the file's check mark.
    QVERIFY(state.isFilterOn());
    QVERIFY(state.taskPassesFilter("No", "HOME"));
    state.setChecked(0, false);
    QVERIFY(!state.taskPassesFilter("No", "HOME"));
    QVERIFY(state.taskPassesFilter("No", "work"));
    QVERIFY(!state.taskPassesFilter("No", "Garden")); // unlisted, some checked
    // Deleting "HOME" takes the first entry; the second "home" now decides.
    state.updateFilterList({"Home", "Play", "Work"}, {"HOME"});
    QCOMPARE(state.categoryNames(), QStringList({"Work", "home", "Play"}));
    QVERIFY(!state.taskPassesFilter("No", "HOME"));
    state.setChecked(1, true);
    QVERIFY(state.taskPassesFilter("No", "HOME"));
    QVERIFY(!state.isFilterOn());
    state.setAllChecked(false);
    QVERIFY(!state.taskPassesFilter("No", "HOME"));
    QVERIFY(state.taskPassesFilter("No", "Garden")); // unlisted, none checked
    QVERIFY(state.joinCategory("Garden"));
    QVERIFY(state.taskPassesFilter("No", "garden"));
    QVERIFY(!state.taskPassesFilter("No", "Other")); // unlisted, one checked
}

void TestFilter::noneHidesListedCategoriesAndTellsTheViews()
{
    writeCategories({"Home", "Work"});
    FilterState state;
    FilterWindow window(state);
    QSignalSpy changed(&window, &FilterWindow::filterChanged);
    window.uncheckAllCategories();
    QCOMPARE(window.titleLabel()->text(), QStringLiteral("Task Filters : On"));
    QVERIFY(!state.taskPassesFilter(QStringLiteral("No"), QStringLiteral("Home")));
    QVERIFY(state.taskPassesFilter(QStringLiteral("No"), QStringLiteral("Play")));
    QVERIFY(state.taskPassesFilter(QStringLiteral("No"), QString()));
    QCOMPARE(changed.count(), 1);

    // A check mark clicked in the list is live too.
    auto *list = window.findChild<QListWidget *>(QStringLiteral("cbWhat"));
    list->item(1)->setCheckState(Qt::Checked);
    QCOMPARE(state.checkedNames(), QStringList({"Work"}));
    QCOMPARE(changed.count(), 2);
}

void TestFilter::filtersOffChecksEverythingAndSaves()
{
    const QStringList checked{"Home"};
    writeCategories({"Home", "Work"}, &checked);
    FilterState state;
    FilterWindow window(state);
    window.findChild<QCheckBox *>(QStringLiteral("cbDone"))->setChecked(false);
    QVERIFY(state.isFilterOn());
    window.open();
    button(&window, "btOff")->click();
    QCOMPARE(window.result(), int(QDialog::Accepted));
    QVERIFY(!state.isFilterOn());
    QCOMPARE(window.titleLabel()->text(), QStringLiteral("Task Filters : Off"));
    QCOMPARE(readFile(CheckedCategoryFileName()), QByteArray("Home\r\nWork\r\n"));
}

void TestFilter::okWarnsWhenBothDoneStatesAreHidden()
{
    RecordingMessages messages;
    writeCategories({"Home"});
    FilterState state;
    FilterWindow window(state);
    window.open();
    window.findChild<QCheckBox *>(QStringLiteral("cbDone"))->setChecked(false);
    // Flips the choice from shown to hidden; with Done unchecked above, no task can pass any more.
    window.toggleNotDone();
    QVERIFY(!state.showNotDone());
    button(&window, "btOK")->click();
    // The warning informs but does not hold the dialog back.
    QCOMPARE(window.result(), int(QDialog::Accepted));
    QCOMPARE(messages.texts(),
             QStringList(QStringLiteral(
                 "By un-checking both DONE and NOTDONE items you have effectively eliminated "
                 "ALL tasks from appearing on the calendar.  New events will seem to disappear!")));
    QCOMPARE(readFile(CheckedCategoryFileName()), QByteArray("Home\r\n"));
}

void TestFilter::everyCloseKeepsTheDoneChoices()
{
    FilterState state;
    FilterWindow window(state);
    window.open();
    window.findChild<QCheckBox *>(QStringLiteral("cbNotDone"))->setChecked(false);
    window.reject();
    const IniSettings ini;
    const QString section = QString::fromLatin1(FilterState::Section);
    QVERIFY(!ini.readBool(section, QStringLiteral("NotDone"), true));
    QVERIFY(ini.readBool(section, QStringLiteral("Done"), false));
    // Escape keeps the change for the run, without writing the checked list.
    QVERIFY(!state.showNotDone());
    QVERIFY(!QFile::exists(CheckedCategoryFileName()));
}

void TestFilter::outsideChangesWaitForTheOpenDialog()
{
    writeCategories({"Home"});
    FilterState state;
    FilterWindow window(state);
    QSignalSpy changed(&window, &FilterWindow::filterChanged);
    QDialog editor;
    editor.setWindowModality(Qt::ApplicationModal);
    editor.show();
    window.joinCategory(QStringLiteral("Garden"));
    QCoreApplication::processEvents();
    QCOMPARE(state.categoryNames(), QStringList({"Home"}));
    QCOMPARE(changed.count(), 0);

    editor.accept();
    QCoreApplication::processEvents();
    QCOMPARE(state.categoryNames(), QStringList({"Home", "Garden"}));
    QCOMPARE(state.checkedNames(), QStringList({"Home", "Garden"}));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(window.findChild<QListWidget *>(QStringLiteral("cbWhat"))->count(), 2);

    // Asked for by a dialog that then ends: the caller's code after the
    // dialog still runs under the old filter.
    QDialog taskEditor;
    QTimer::singleShot(0, &taskEditor, [&] {
        window.joinCategory(QStringLiteral("Roof"));
        taskEditor.accept();
    });
    taskEditor.exec();
    QCOMPARE(state.categoryCount(), 2);
    QCoreApplication::processEvents();
    QCOMPARE(state.categoryCount(), 3);
}

void TestFilter::mainWindowFollowsTheFilterWindow()
{
    RecordingMessages messages;
    writeFile(path("grid.grd"), storeFile());
    writeFile(path("gridNon.grd"), TodoFile);
    writeCategories({"Home", "Work"});
    ProgramOptions options;
    FilterState state;
    MainWindow main(options, state);
    QVERIFY(!main.loadFailed());
    FilterWiring wiring(main, state);
    QCOMPARE(main.filterWiring(), &wiring);
    main.show();
    QCOMPARE(main.gridDay().rowCountTotal(), 4);
    QCOMPARE(main.action(QStringLiteral("Filters1"))->text(), QStringLiteral("Fi&lters"));
    for (const char *name : {"Filters1", "btFilter", "Categories1"})
        QVERIFY(main.action(QString::fromLatin1(name))->isEnabled());

    bool shown = false;
    whenModal([&shown](QWidget *dialog) {
        shown = dialog && dialog->objectName() == QStringLiteral("frmFilter");
        if (!shown)
            return;
        auto *list = dialog->findChild<QListWidget *>(QStringLiteral("cbWhat"));
        list->item(1)->setCheckState(Qt::Unchecked);
        button(dialog, "btOK")->click();
    });
    main.action(QStringLiteral("btFilter"))->trigger();
    QVERIFY(shown);
    QCOMPARE(main.action(QStringLiteral("Filters1"))->text(), QStringLiteral("FI&LTERS ON"));
    QCOMPARE(main.gridDay().rowCountTotal(), 2);
    QCOMPARE(main.gridDay().cell(DayColumn::Category, 1), QStringLiteral("Home"));
    QCOMPARE(readFile(CheckedCategoryFileName()), QByteArray("Home\r\n"));

    whenModal([](QWidget *dialog) { button(dialog, "btOff")->click(); });
    main.action(QStringLiteral("Filters1"))->trigger();
    QCOMPARE(main.action(QStringLiteral("Filters1"))->text(), QStringLiteral("Fi&lters"));
    QCOMPARE(main.gridDay().rowCountTotal(), 4);
    QVERIFY(messages.shown.isEmpty());
}

void TestFilter::categoriesItemRunsTheEditorOnTheList()
{
    RecordingMessages messages;
    writeFile(path("grid.grd"), storeFile());
    writeFile(path("gridNon.grd"), TodoFile);
    const QStringList checked{"Home"};
    writeCategories({"Work", "Old", "Home"}, &checked);
    ProgramOptions options;
    FilterState state;
    MainWindow main(options, state);
    FilterWiring wiring(main, state);

    // Filled inside the dialog and compared afterwards, because a failing check in the queued
    // function would leave only that function and the dialog would stay open.
    QStringList listed;
    whenModal([&listed](QWidget *dialog) {
        auto *editor = qobject_cast<CategoryEditorDialog *>(dialog);
        if (!editor)
            return;
        listed = editor->names();
        // Puts the title in front, so that one comparison covers both the title and the names.
        listed.prepend(editor->windowTitle());
        // Row 1 is Old, since the editor lists the names sorted. No stored task uses it, so it may
        // be deleted.
        editor->listBox()->item(1)->setSelected(true);
        editor->deleteSelectedNames();
        editor->acceptNames();
    });
    main.action(QStringLiteral("Categories1"))->trigger();
    QCOMPARE(listed, QStringList({"Edit Category Choices", "Home", "Old", "Work"}));
    // Lets the queued filter update run before the files and the state are compared.
    QCoreApplication::processEvents();
    QCOMPARE(readFile(CategoryListFileName()), QByteArray("Home\r\nWork\r\n"));
    // The filter keeps its original order without Old, whereas the list file now holds the sorted
    // names.
    QCOMPARE(state.categoryNames(), QStringList({"Work", "Home"}));
    QCOMPARE(readFile(CheckedCategoryFileName()), QByteArray("Home\r\n"));
    QVERIFY(messages.shown.isEmpty());
}

void TestFilter::taskEditorEditsTheChoicesThroughTheWiring()
{
    writeFile(path("grid.grd"), storeFile());
    writeFile(path("gridNon.grd"), TodoFile);
    writeCategories({"Home", "Work"});
    ProgramOptions options;
    FilterState state;
    MainWindow main(options, state);
    FilterWiring wiring(main, state);

    QStringList names{"Work", "Home"};
    QString current = QStringLiteral("work");
    QStringList selected;
    whenModal([&selected](QWidget *dialog) {
        auto *editor = qobject_cast<CategoryEditorDialog *>(dialog);
        selected = editor->selectedNames();
        editor->listBox()->clearSelection();
        editor->selectName(QStringLiteral("Home"));
        editor->acceptNames();
    });
    QVERIFY(wiring.editCategoryChoices(&main, names, current));
    QCOMPARE(selected, QStringList({"Work"}));
    QCOMPARE(names, QStringList({"Home", "Work"}));
    QCOMPARE(current, QStringLiteral("Home"));

    wiring.joinCategory(QStringLiteral("Garden"));
    QCoreApplication::processEvents();
    QCOMPARE(state.checkedNames(), QStringList({"Home", "Work", "Garden"}));
    QVERIFY(!state.isFilterOn());
}

KESTRANE_TEST_MAIN(TestFilter)
#include "test_filter.moc"
