#include "base/clock.h"
#include "base/programfolder.h"
#include "store/organiserdocument.h"
#include "store/taskfilesload.h"
#include "store/taskfilter.h"
#include "store/textgrid.h"
#include "testfiles.h"
#include "testmain.h"

#include <QSignalSpy>
#include <QTemporaryDir>

namespace {
const QByteArray StoreFile = "6,3\r\n0,1,46012.100\r\n1,1,9:00 AM\r\n2,1,Work\r\n3,1,Dentist\r\n"
                             "4,1,No\r\n0,2,46013.100\r\n3,2,Gym\r\n";
const QByteArray TodoFile = "3,2\r\n0,1,Home\r\n1,1,Paint\r\n2,1,No\r\n";

// The first day of the store file, 2025-12-21.
const QDate Day(2025, 12, 21);

QStringList task(const QString &what)
{
    return {QStringLiteral("10:00 AM"), QStringLiteral("Work"), what, QStringLiteral("No"),
            QStringLiteral("No")};
}
} // namespace

class TestOrganiserDocument : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void takesTheTaskFiles();
    void failedFileIsToldAndNeverSavedOver();
    void editsAreSavedAndToldByTheirDays();
    void laterRepeatsAreCountedAndRemoved();
    void failedSaveIsTold();
    void activeDateIsTodayUntilChosen();
    void toDoEditsAreTold();
    void highlightedDaysAreFoundBothWays_data();
    void highlightedDaysAreFoundBothWays();

private:
    QString path(const QString &name) const { return m_folder->filePath(name); }
    void load(OrganiserDocument &document);

    std::unique_ptr<QTemporaryDir> m_folder;
};

void TestOrganiserDocument::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    SetProgramFolder(m_folder->path());
    writeFile(path("grid.grd"), StoreFile);
    writeFile(path("gridNon.grd"), TodoFile);
}

void TestOrganiserDocument::load(OrganiserDocument &document)
{
    TaskFilesLoad files(path("commit.journal"));
    QVERIFY(!document.takeTaskFiles(files));
}

void TestOrganiserDocument::takesTheTaskFiles()
{
    OrganiserDocument document(TaskFilter::passAll());
    load(document);
    QCOMPARE(document.tasks().cell(StoreColumn::What, 1), QStringLiteral("Dentist"));
    QCOMPARE(document.todos().rowCells(1), (QStringList{"Home", "Paint", "No"}));
    QCOMPARE(document.store().fileName(), DataFile("grid.grd"));
    // Nothing changed: neither file needs writing.
    QVERIFY(document.saveTodos());
    QCOMPARE(readFile(path("gridNon.grd")), TodoFile);
}

void TestOrganiserDocument::failedFileIsToldAndNeverSavedOver()
{
    writeFile(path("gridNon.grd"), "3,2000000000\r\n");
    OrganiserDocument document(TaskFilter::passAll());
    TaskFilesLoad files(path("commit.journal"));
    const auto failure = document.takeTaskFiles(files);
    QVERIFY(failure);
    QCOMPARE(failure->fileName, QStringLiteral("gridNon.grd"));
    QVERIFY(!failure->message.isEmpty());
    QVERIFY(document.store().fileName().isEmpty());
}

void TestOrganiserDocument::editsAreSavedAndToldByTheirDays()
{
    OrganiserDocument document(TaskFilter::passAll());
    load(document);
    QSignalSpy changed(&document, &OrganiserDocument::tasksChanged);
    QSignalSpy failed(&document, &OrganiserDocument::saveFailed);
    const int day = DayNumber(Day);

    QVERIFY(document.addTask({Day.addDays(3), task("Call")}));
    QCOMPARE(changed.takeFirst(), (QVariantList{day + 3, day + 3}));

    QVERIFY(document.insertTasks({{Day.addDays(9), task("Late")}, {Day.addDays(5), task("Mid")}}));
    QCOMPARE(changed.takeFirst(), (QVariantList{day + 5, day + 9}));

    TextGrid dayView(DayColumn::Count, 2);
    dayView.setRowCells(1, task("Only this"));
    QVERIFY(document.replaceDay(day, dayView));
    QCOMPARE(changed.takeFirst(), (QVariantList{day, day}));
    QVERIFY(failed.isEmpty());

    // Every edit is on disk, sorted on the key.
    document.store().waitForSaves();
    TextGrid saved;
    QVERIFY(LoadGridText(saved, path("grid.grd")));
    QStringList notes;
    for (int row = 1; row < saved.rowCountTotal(); ++row)
        notes << saved.cell(StoreColumn::What, row);
    QCOMPARE(notes, (QStringList{"Only this", "Gym", "Call", "Mid", "Late"}));
}

void TestOrganiserDocument::laterRepeatsAreCountedAndRemoved()
{
    OrganiserDocument document(TaskFilter::passAll());
    load(document);
    QVERIFY(document.insertTasks({{Day.addDays(7), task("Weekly")},
                                  {Day.addDays(14), task("Weekly")},
                                  {Day.addDays(14), task("Other")}}));
    const QStringList weekly = {QStringLiteral("Work"), QStringLiteral("Weekly"),
                                QStringLiteral("No")};
    const int day = DayNumber(Day);
    QCOMPARE(document.countLaterRepeats(day, weekly), 2);
    QCOMPARE(document.countLaterRepeats(day + 7, weekly), 1);
    QSignalSpy changed(&document, &OrganiserDocument::tasksChanged);
    document.removeLaterRepeats(day, weekly);
    QCOMPARE(document.countLaterRepeats(day, weekly), 0);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.first().first().toInt(), day + 1);
    QCOMPARE(document.tasks().cell(StoreColumn::What, document.tasks().rowCountTotal() - 1),
             QStringLiteral("Other"));
}

void TestOrganiserDocument::failedSaveIsTold()
{
    OrganiserDocument document(TaskFilter::passAll());
    load(document);
    const QByteArray before = readFile(path("grid.grd"));
    document.store().setFileName(path("missing-folder/grid.grd"));
    QSignalSpy failed(&document, &OrganiserDocument::saveFailed);
    QVERIFY(!document.addTask({Day, task("Lost?")}));
    QCOMPARE(failed.size(), 1);
    QVERIFY(!failed.first().first().toString().isEmpty());
    QCOMPARE(readFile(path("grid.grd")), before);
}

void TestOrganiserDocument::activeDateIsTodayUntilChosen()
{
    OrganiserDocument document(TaskFilter::passAll());
    QCOMPARE(document.activeDate(), Today());
    QSignalSpy changed(&document, &OrganiserDocument::activeDateChanged);
    document.setActiveDate(Day);
    document.setActiveDate(Day);
    QCOMPARE(document.activeDate(), Day);
    QCOMPARE(changed.size(), 1);
}

void TestOrganiserDocument::toDoEditsAreTold()
{
    OrganiserDocument document(TaskFilter::passAll());
    load(document);
    QSignalSpy changed(&document, &OrganiserDocument::todosChanged);
    document.todos().setCell(NondayColumn::Done, 1, QStringLiteral("Yes"));
    QVERIFY(!changed.isEmpty());
    QVERIFY(document.saveTodos());
    TextGrid saved;
    QVERIFY(LoadGridText(saved, path("gridNon.grd")));
    QCOMPARE(saved.cell(NondayColumn::Done, 1), QStringLiteral("Yes"));
}

void TestOrganiserDocument::highlightedDaysAreFoundBothWays_data()
{
    QTest::addColumn<bool>("forward");
    QTest::addColumn<int>("from");
    QTest::addColumn<bool>("done");
    QTest::addColumn<bool>("notDone");
    QTest::addColumn<int>("found");
    // Not done on day 0 and 6, done on day 3.
    QTest::newRow("next, both") << true << 0 << true << true << 3;
    QTest::newRow("next, not done") << true << 0 << false << true << 6;
    QTest::newRow("next, done") << true << 0 << true << false << 3;
    QTest::newRow("next, none later") << true << 6 << true << true << 6;
    QTest::newRow("prior, done") << false << 6 << true << false << 3;
    QTest::newRow("prior, not done") << false << 6 << false << true << 0;
    QTest::newRow("prior, between") << false << 2 << true << true << 0;
    QTest::newRow("neither coloured") << true << 0 << false << false << 0;
}

void TestOrganiserDocument::highlightedDaysAreFoundBothWays()
{
    QFETCH(bool, forward);
    QFETCH(int, from);
    QFETCH(bool, done);
    QFETCH(bool, notDone);
    QFETCH(int, found);
    OrganiserDocument document(TaskFilter::passAll());
    load(document);
    TextGrid empty(DayColumn::Count, 2);
    QVERIFY(document.replaceDay(DayNumber(Day), empty));
    QVERIFY(document.replaceDay(DayNumber(Day) + 1, empty));
    QStringList doneTask = task("Done");
    doneTask[DayColumn::Done] = QStringLiteral("Yes");
    QVERIFY(document.insertTasks(
        {{Day, task("Open")}, {Day.addDays(3), doneTask}, {Day.addDays(6), task("Open later")}}));
    const OrganiserDocument::Highlights highlights{done, notDone};
    const QDate start = Day.addDays(from);
    QCOMPARE(forward ? document.nextHighlightedDay(start, highlights)
                     : document.priorHighlightedDay(start, highlights),
             Day.addDays(found));
}

KESTRANE_CORE_TEST_MAIN(TestOrganiserDocument)
#include "test_organiserdocument.moc"
