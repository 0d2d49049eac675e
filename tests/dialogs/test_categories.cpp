#include "base/programfolder.h"
#include "base/settings.h"
#include "dialogs/categories.h"
#include "dialogs/categorychoices.h"
#include "dialogs/categoryeditor.h"
#include "dialogs/filterstate.h"
#include "dialogs/filterwindow.h"
#include "recordingmessages.h"
#include "store/taskstore.h"
#include "testfiles.h"
#include "testmain.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QInputDialog>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// A store whose tasks use Home and Work (and one blank category).
void fillStore(TextGrid &store)
{
    // Row 0 holds the headers, so four rows leave room for three tasks. Cells are given in
    // StoreColumn order.
    store.setSize(StoreColumn::Count, 4);
    store.setRowCells(0, {"Key", "Time", "Category", "What", "Done", "Alarm"});
    // The lower-case spelling matters: tests ask for Home or HOME, so a hit needs case folding,
    // and rebuild reports the name exactly as it is stored here.
    store.setRowCells(1, {"46000.101", "8:00 AM", "home", "Dishes", "Yes", "No"});
    store.setRowCells(2, {"46001.101", "9:00 AM", "Work", "Report", "No", "No"});
    // The category is a single space, not an empty cell. A rebuild must not offer it as a name.
    store.setRowCells(3, {"46002.101", "9:00 AM", " ", "Call", "No", "No"});
}

// Answers the next name prompt with the text.
void answerPrompt(const QString &text)
{
    // The zero timer fires when an event loop next runs, which is the prompt's own modal loop. So
    // this has to be called before the code that opens the prompt; called afterwards, it would
    // come too late. The text is captured by value because the caller's argument may be gone by
    // then.
    QTimer::singleShot(0, [text] {
        auto *prompt = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
        // With no prompt open the answer is dropped, and the test then fails on its comparisons
        // instead of crashing here.
        if (!prompt)
            return;
        prompt->setTextValue(text);
        // Ends the modal loop, so that the addName call waiting on it can return.
        prompt->accept();
    });
}

} // namespace

// Qt Test runs a slot once for each row of the _data slot of the same name, and calls init before
// each such run.
class TestCategories : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void fileLines_data();
    void fileLines();
    void writtenFileReadsBack();
    void failedWriteIsShownAndKeepsTheOldFile();
    void namesCompareByOneFoldingRule();
    void categoryInUseLooksAtDatedTasksOnly();
    void sortingAllAtOnceMatchesInsertingOneByOne();
    void refusalText_data();
    void refusalText();
    void deleteRefusesNamesInUse();
    void rebuildAddsTheStoresCategories();
    void editorAddsNewNamesOnly();
    void editorDeletesFreeNamesAndRefusesOthers();
    void editorOkBringsTheFilterInStep();
    void editorCancelLeavesEverything();
    void editorRebuildAsksFirst();

private:
    // Owns the folder of the running test; its files live until init replaces it.
    std::unique_ptr<QTemporaryDir> m_folder;
};

void TestCategories::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    SetProgramFolder(m_folder->path());
    IniSettings().eraseSection(QString::fromLatin1(FilterState::Section));
}

void TestCategories::fileLines_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");
    // The end after the last name closes that line and does not open another: two ends give two
    // names, not three.
    QTest::newRow("CR LF") << QByteArray("Home\r\nWork\r\n") << QStringList{"Home", "Work"};
    QTest::newRow("LF only") << QByteArray("Home\nWork\n") << QStringList{"Home", "Work"};
    QTest::newRow("CR only") << QByteArray("Home\rWork\r") << QStringList{"Home", "Work"};
    QTest::newRow("no end after the last line")
        << QByteArray("Home\r\nWork") << QStringList{"Home", "Work"};
    // An empty line between names becomes an empty name; the reader does not filter it out.
    QTest::newRow("empty line kept")
        << QByteArray("Home\r\n\r\nWork\r\n") << QStringList{"Home", "", "Work"};
    // The first three bytes are the UTF-8 byte order mark, which must not become part of the first
    // name.
    QTest::newRow("UTF-8 with mark")
        << QByteArray("\xEF\xBB\xBF\xC3\x84rger\r\n") << QStringList{"Ärger"};
    // A lone E9 byte followed by CR is not valid UTF-8, so the reader has to take the bytes as
    // Windows-1252, where it is é.
    QTest::newRow("Windows-1252") << QByteArray("Caf\xE9\r\n") << QStringList{"Café"};
    // No bytes give no names, as opposed to a single empty one.
    QTest::newRow("empty file") << QByteArray() << QStringList();
}

void TestCategories::fileLines()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    writeFile(CategoryListFileName(), bytes);
    QCOMPARE(ReadCategoryFile(CategoryListFileName()), lines);
}

void TestCategories::writtenFileReadsBack()
{
    const QStringList names{"Home", "Ärger", "Work"};
    // The names are written in the order given, without sorting: Ärger stays between Home and
    // Work.
    QVERIFY(WriteCategoryFile(CheckedCategoryFileName(), names));
    // The writer uses UTF-8 without a mark and ends the last line too.
    QCOMPARE(readFile(CheckedCategoryFileName()), QByteArray("Home\r\n\xC3\x84rger\r\nWork\r\n"));
    QCOMPARE(ReadCategoryFile(CheckedCategoryFileName()), names);
    // A missing file reads as an empty list, so callers cannot tell it from an empty file by the
    // result.
    QVERIFY(ReadCategoryFile(m_folder->filePath("missing.xxx")).isEmpty());
    QVERIFY(CategoryListFileName().endsWith(QStringLiteral("/category.xxx")));
    QVERIFY(CheckedCategoryFileName().endsWith(QStringLiteral("/category.yyy")));
}

void TestCategories::failedWriteIsShownAndKeepsTheOldFile()
{
    // Has to exist before the write, so that the error raised by WriteCategoryFile is recorded
    // here.
    RecordingMessages messages;
    writeFile(CategoryListFileName(), "Home\r\n");
    // A folder in the file's way makes the save fail.
    const QString blocked = m_folder->filePath("category.xxx.blocked");
    QVERIFY(QDir().mkdir(blocked));
    QVERIFY(!WriteCategoryFile(blocked, {"Work"}));
    // The writer reports the failure itself, once, besides returning false.
    QCOMPARE(messages.shown.size(), 1);
    QCOMPARE(readFile(CategoryListFileName()), QByteArray("Home\r\n"));
}

void TestCategories::namesCompareByOneFoldingRule()
{
    QVERIFY(SameCategory(QStringLiteral("Home"), QStringLiteral("HOME")));
    QVERIFY(SameCategory(QStringLiteral("Ärger"), QStringLiteral("äRGER")));
    // Folding covers case only; a trailing space makes a different name.
    QVERIFY(!SameCategory(QStringLiteral("Home"), QStringLiteral("Home ")));
    const QStringList names{"Home", "Work"};
    QCOMPARE(IndexOfCategory(names, QStringLiteral("wORK")), 1);
    QCOMPARE(IndexOfCategory(names, QStringLiteral("Play")), -1);
    QStringList sorted{"apple", "Cherry"};
    // The result is the index of the new name: banana goes between apple at 0 and Cherry, so 1.
    QCOMPARE(InsertCategorySorted(sorted, QStringLiteral("banana")), 1);
    // Duplicates are accepted, and a name equal under folding goes after the one already there:
    // apple stays at 0, APPLE gets 1 and banana moves to 2.
    QCOMPARE(InsertCategorySorted(sorted, QStringLiteral("APPLE")), 1);
    QCOMPARE(sorted, QStringList({"apple", "APPLE", "banana", "Cherry"}));
}

void TestCategories::sortingAllAtOnceMatchesInsertingOneByOne()
{
    // The mix holds an empty name and several spellings that fold to the same name, so the
    // comparison below also depends on how ties are ordered.
    const QStringList names{"pear",  "Apple", "",       "apple",  "Äpfel", "banana",
                            "APPLE", "Pear",  "cherry", "Banana", "äpfel"};
    QStringList inserted;
    QStringList distinct;
    for (const QString &name : names) {
        InsertCategorySorted(inserted, name);
        // Keeps the first spelling met and drops later ones: Apple wins over apple and APPLE.
        if (!name.isEmpty() && IndexOfCategory(distinct, name) < 0)
            InsertCategorySorted(distinct, name);
    }
    QStringList sorted = names;
    // Insertion puts later equals behind earlier ones, so the sort has to be stable to give the
    // same list.
    SortCategories(sorted);
    QCOMPARE(sorted, inserted);
    QCOMPARE(DistinctSortedCategories(names), distinct);
    // The ten non-empty names fold to five. Äpfel comes after pear, so the order is not a
    // dictionary order that files Ä under A.
    QCOMPARE(distinct, QStringList({"Apple", "banana", "cherry", "pear", "Äpfel"}));
    TextGrid store(StoreColumn::Count, 3);
    store.setCell(StoreColumn::Category, 1, "Home");
    store.setCell(StoreColumn::Category, 2, "WORK");
    // The keys are the folded names, hence work for the stored WORK. The blank header cell in row
    // 0 adds no key.
    QCOMPARE(CategoryKeysInUse(store), (QSet<QString>{"home", "work"}));
}

// Asks with other spellings than the stored home and Work, so the hits depend on folding.
void TestCategories::categoryInUseLooksAtDatedTasksOnly()
{
    TextGrid store;
    fillStore(store);
    QVERIFY(IsCategoryInUse(store, QStringLiteral("HOME")));
    QVERIFY(IsCategoryInUse(store, QStringLiteral("work")));
    // The header row is no task.
    QVERIFY(!IsCategoryInUse(store, QStringLiteral("Category")));
    QVERIFY(!IsCategoryInUse(store, QStringLiteral("Play")));
}

void TestCategories::refusalText_data()
{
    QTest::addColumn<QStringList>("inUse");
    QTest::addColumn<QStringList>("deletable");
    QTest::addColumn<QString>("text");
    // With nothing left to delete the second sentence is dropped, but the space that ends the
    // first one stays.
    QTest::newRow("one in use")
        << QStringList{"Home"} << QStringList()
        << "The following category: \"Home\" is in use and cannot be deleted. ";
    // Singular and plural are chosen for each sentence by its own list: two in use give
    // "categories ... are", one free gives "category".
    QTest::newRow("two in use, one free")
        << QStringList{"Home", "Work"} << QStringList{"Play"}
        << "The following categories: \"Home, Work\" are in use and cannot be deleted. \n\nThe "
           "following category may be deleted: \"Play\". Try reselecting.";
    QTest::newRow("one in use, two free")
        << QStringList{"Home"} << QStringList{"Old", "Play"}
        << "The following category: \"Home\" is in use and cannot be deleted. \n\nThe following "
           "categories may be deleted: \"Old, Play\". Try reselecting.";
}

void TestCategories::refusalText()
{
    QFETCH(QStringList, inUse);
    QFETCH(QStringList, deletable);
    QFETCH(QString, text);
    QCOMPARE(CategoryChoices::refusalText(inUse, deletable), text);
}

void TestCategories::deleteRefusesNamesInUse()
{
    TextGrid store;
    fillStore(store);
    CategoryChoices choices(store);
    // The names are sorted on the way in, so the row numbers used below count in Home, Old, Play,
    // Work.
    choices.setNames({"Work", "Play", "Home", "Old"});
    QCOMPARE(choices.names(), QStringList({"Home", "Old", "Play", "Work"}));
    // Rows 0, 2 and 3 are Home, Play and Work. Two of them are in use, so the whole request is
    // refused, and Play is only named as deletable.
    QCOMPARE(choices.deleteNames({0, 2, 3}),
             CategoryChoices::refusalText({"Home", "Work"}, {"Play"}));
    QCOMPARE(choices.names().size(), 4);
    // An empty text means that the deletion was done. The rows may come in any order; here Play is
    // named before Old.
    QVERIFY(choices.deleteNames({2, 1}).isEmpty());
    QCOMPARE(choices.names(), QStringList({"Home", "Work"}));
    // What was removed is remembered, because the filter later needs the deleted names.
    QCOMPARE(choices.deleted(), QStringList({"Old", "Play"}));
}

void TestCategories::rebuildAddsTheStoresCategories()
{
    TextGrid store;
    fillStore(store);
    CategoryChoices choices(store);
    choices.setNames({"Play"});
    // The names come in sorted order in the store's own spelling, after a space inside the quote.
    // The category of a single space is skipped.
    QCOMPARE(choices.rebuild(),
             QStringLiteral("The following categories were added: \" home, Work\"."));
    QCOMPARE(choices.names(), QStringList({"home", "Play", "Work"}));
    // The second run finds home and Work already listed.
    QCOMPARE(choices.rebuild(), QStringLiteral("No existing categories were added."));
}

void TestCategories::editorAddsNewNamesOnly()
{
    TextGrid store;
    // The editor also works without a filter window to keep in step.
    CategoryEditorDialog editor(store, nullptr);
    editor.setNames({"Work", "Home"});
    answerPrompt(QStringLiteral("Garden"));
    editor.addName();
    // Equal to Garden under folding, so it is not added a second time.
    answerPrompt(QStringLiteral("GARDEN"));
    editor.addName();
    // An accepted but empty prompt adds nothing.
    answerPrompt(QString());
    editor.addName();
    QCOMPARE(editor.names(), QStringList({"Garden", "Home", "Work"}));
    // The added name is left selected, and the two refused entries do not change that.
    QCOMPARE(editor.selectedNames(), QStringList({"Garden"}));
    QCOMPARE(editor.listBox()->count(), 3);
}

void TestCategories::editorDeletesFreeNamesAndRefusesOthers()
{
    RecordingMessages messages;
    TextGrid store;
    fillStore(store);
    CategoryEditorDialog editor(store, nullptr);
    editor.setNames({"Home", "Old", "Work"});
    editor.deleteSelectedNames();
    QCOMPARE(messages.texts(), QStringList({"Select one or more items"}));

    editor.selectName(QStringLiteral("Home"));
    // Adds to the selection and does not replace it, so the deletion below asks for Home and Old
    // together.
    editor.selectName(QStringLiteral("Old"));
    editor.deleteSelectedNames();
    QCOMPARE(messages.texts().last(), CategoryChoices::refusalText({"Home"}, {"Old"}));
    QCOMPARE(editor.names().size(), 3);

    // Home would otherwise still be selected and the deletion would be refused again.
    editor.listBox()->clearSelection();
    editor.selectName(QStringLiteral("Old"));
    editor.deleteSelectedNames();
    QCOMPARE(editor.names(), QStringList({"Home", "Work"}));
    QCOMPARE(editor.deleted(), QStringList({"Old"}));
    // Only the two failed attempts gave a message; the successful deletion is silent.
    QCOMPARE(messages.shown.size(), 2);
}

void TestCategories::editorOkBringsTheFilterInStep()
{
    writeFile(CategoryListFileName(), "Work\r\nOld\r\nHome\r\n");
    writeFile(CheckedCategoryFileName(), "Home\r\n");
    TextGrid store;
    FilterState state;
    // The test never calls Start itself: the state gets its names through this window, so the
    // files are written first.
    FilterWindow filter(state);
    CategoryEditorDialog editor(store, &filter);
    editor.setNames(ReadCategoryFile(CategoryListFileName()));
    // Shows the dialog without blocking, so the test can go on driving it.
    editor.open();
    answerPrompt(QStringLiteral("Garden"));
    editor.addName();
    // Garden is still selected after being added and would be deleted along with Old.
    editor.listBox()->clearSelection();
    editor.selectName(QStringLiteral("Old"));
    editor.deleteSelectedNames();
    editor.acceptNames();
    QCOMPARE(editor.result(), int(QDialog::Accepted));
    // The filter takes the new list from the event loop, not inside acceptNames.
    QCoreApplication::processEvents();
    // The filter keeps its own order: Old drops out, Work and Home stay where they were, and
    // Garden is appended, checked. The list file gets the editor's sorted order instead.
    QCOMPARE(state.categoryNames(), QStringList({"Work", "Home", "Garden"}));
    QCOMPARE(state.checkedNames(), QStringList({"Home", "Garden"}));
    QCOMPARE(readFile(CategoryListFileName()), QByteArray("Garden\r\nHome\r\nWork\r\n"));
    QCOMPARE(readFile(CheckedCategoryFileName()), QByteArray("Home\r\nGarden\r\n"));
}

void TestCategories::editorCancelLeavesEverything()
{
    writeFile(CategoryListFileName(), "Work\r\nHome\r\n");
    TextGrid store;
    FilterState state;
    FilterWindow filter(state);
    CategoryEditorDialog editor(store, &filter);
    editor.setNames(ReadCategoryFile(CategoryListFileName()));
    editor.open();
    answerPrompt(QStringLiteral("Garden"));
    editor.addName();
    editor.reject();
    QCOMPARE(editor.result(), int(QDialog::Rejected));
    // Gives a queued change the chance to arrive, so the comparisons below would notice one.
    QCoreApplication::processEvents();
    QCOMPARE(state.categoryNames(), QStringList({"Work", "Home"}));
    // Still unsorted, which shows that the file was not rewritten.
    QCOMPARE(readFile(CategoryListFileName()), QByteArray("Work\r\nHome\r\n"));
    QVERIFY(!QFile::exists(CheckedCategoryFileName()));
}

void TestCategories::editorRebuildAsksFirst()
{
    RecordingMessages messages;
    TextGrid store;
    fillStore(store);
    CategoryEditorDialog editor(store, nullptr);
    editor.setNames({"Home"});
    // No answer is queued, and the names stay as they were.
    editor.rebuildFromTasks();
    QCOMPARE(messages.questions.size(), 1);
    QVERIFY(messages.shown.isEmpty());
    QCOMPARE(editor.names(), QStringList({"Home"}));

    messages.answers = {true};
    editor.rebuildFromTasks();
    // The store's home matches Home by folding, so only Work is added and the listed spelling
    // stays.
    QCOMPARE(editor.names(), QStringList({"Home", "Work"}));
    QCOMPARE(editor.listBox()->count(), 2);
    QCOMPARE(messages.texts(), QStringList({"The following categories were added: \" Work\"."}));
}

// The moc file is included below because the Q_OBJECT class is declared in this source file and
// not in a header.
KESTRANE_TEST_MAIN(TestCategories)
#include "test_categories.moc"
