#include "app/findwiring.h"
#include "calendar/finddialog.h"
#include "calendartestwindow.h"
#include "testmain.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>

namespace {

const QDateTime Now0(QDate(2026, 3, 10), QTime(10, 0));
const QDate PlantDay(2026, 4, 3);
const QDate BankDay(2026, 5, 20);

// A store searched in slices: 30,000 tasks, 100 a day from LargeFirstDay.
const int LargeTasks = 30000;
const QDate LargeFirstDay(2025, 1, 1);

QDate largeDayOf(int row)
{
    return LargeFirstDay.addDays((row - 1) / 100);
}

} // namespace

class TestFindDialog : public QObject
{
    Q_OBJECT

private slots:
    void findSelectsEachOfTwoEqualTasksInTurn();
    void notFoundShowsTheMessageAndResets();
    void staleHitNeverSelectsAnotherTask();
    void closingTheDialogDropsTheHit();
    void aLargeStoreIsSearchedInSlices();
    void aStoreChangedDuringTheSearchIsSearchedAgain();
    void theLastSearchAskedForWins();
    void closingTheDialogDropsTheSearch();

private:
    // Opens Find on a window with two equal tasks on PlantDay, one other
    // there and one task on BankDay.
    FindWiring *openFind(CalendarTestWindow &window);
    void find(FindWiring &wiring, const QString &text, bool down = true);
    // The day view's current row; 0 when none is current.
    int currentDayRow(CalendarTestWindow &window) const;
    // Opens Find on a window with LargeTasks tasks, each noted "Task n", and
    // "Needle" in the note of row 29,550.
    FindWiring *openLargeFind(CalendarTestWindow &window);
    // The note of the day view's current row.
    QString currentNote(CalendarTestWindow &window) const;
};

FindWiring *TestFindDialog::openFind(CalendarTestWindow &window)
{
    window.addTask(PlantDay, QStringLiteral("8:00 AM"), QStringLiteral("Home"),
                   QStringLiteral("Water plants"));
    window.addTask(PlantDay, QStringLiteral("8:00 AM"), QStringLiteral("Home"),
                   QStringLiteral("Water plants"));
    window.addTask(PlantDay, QStringLiteral("9:00 AM"), QStringLiteral("Home"),
                   QStringLiteral("Sweep"));
    window.addTask(BankDay, QStringLiteral("9:00 AM"), QStringLiteral("Work"),
                   QStringLiteral("Call the bank"));
    FindWiring *wiring = window.main->findWiring();
    QAction *search = window.main->action(QStringLiteral("Search1"));
    if (!search->isEnabled())
        return nullptr;
    search->trigger();
    return wiring;
}

void TestFindDialog::find(FindWiring &wiring, const QString &text, bool down)
{
    wiring.findDialog()->findChild<QLineEdit *>(QStringLiteral("edFind"))->setText(text);
    wiring.findDialog()->setDown(down);
    wiring.findDialog()->findChild<QPushButton *>(QStringLiteral("btFindNext"))->click();
}

int TestFindDialog::currentDayRow(CalendarTestWindow &window) const
{
    const QModelIndex current = window.main->gridDayView()->currentIndex();
    return current.isValid() ? current.row() + 1 : 0;
}

void TestFindDialog::findSelectsEachOfTwoEqualTasksInTurn()
{
    CalendarTestWindow window(Now0);
    FindWiring *wiring = openFind(window);
    QVERIFY(wiring);
    QVERIFY(wiring->findDialog()->isVisible());
    QVERIFY(!wiring->findDialog()->isModal());

    find(*wiring, QStringLiteral("plants"));
    QCOMPARE(window.main->document().activeDate(), PlantDay);
    QCOMPARE(currentDayRow(window), 1);
    QVERIFY(wiring->foundRow() > 0);

    find(*wiring, QStringLiteral("plants"));
    QCOMPARE(window.main->document().activeDate(), PlantDay);
    QCOMPARE(currentDayRow(window), 2);

    // Upward from there: the first of the two again.
    find(*wiring, QStringLiteral("plants"), false);
    QCOMPARE(currentDayRow(window), 2);
    find(*wiring, QStringLiteral("plants"), false);
    QCOMPARE(currentDayRow(window), 1);
    QVERIFY(window.messages.shown.isEmpty());
}

void TestFindDialog::notFoundShowsTheMessageAndResets()
{
    CalendarTestWindow window(Now0);
    FindWiring *wiring = openFind(window);
    QVERIFY(wiring);
    find(*wiring, QStringLiteral("bank"));
    QCOMPARE(window.main->document().activeDate(), BankDay);
    window.messages.shown.clear();

    find(*wiring, QStringLiteral("bank"));
    QCOMPARE(window.messages.shown.size(), 1);
    QCOMPARE(window.messages.shown.first().kind, MessageSink::Kind::Error);
    QCOMPARE(window.messages.shown.first().text,
             QStringLiteral("Could not find \"bank\" in any calendar task. "
                            "Search reset to first task date"));
    // The day stays; switching to up starts from the last task.
    QCOMPARE(window.main->document().activeDate(), BankDay);
    window.main->showDay(PlantDay);
    find(*wiring, QStringLiteral("plants"), false);
    QCOMPARE(window.main->document().activeDate(), PlantDay);
    QCOMPARE(currentDayRow(window), 2);
}

void TestFindDialog::staleHitNeverSelectsAnotherTask()
{
    CalendarTestWindow window(Now0);
    FindWiring *wiring = openFind(window);
    QVERIFY(wiring);
    find(*wiring, QStringLiteral("sweep"));
    QCOMPARE(currentDayRow(window), 3);

    // Back on the day later, the hit is selected again.
    window.main->showDay(BankDay);
    window.main->showDay(PlantDay);
    QCoreApplication::processEvents();
    QCOMPARE(currentDayRow(window), 3);

    // The task is edited: its old place now holds another task.
    TextGrid &store = window.main->document().tasks();
    for (int r = 1; r < store.rowCountTotal(); ++r) {
        if (store.cell(StoreColumn::What, r) == QLatin1String("Sweep"))
            store.setCell(StoreColumn::What, r, QStringLiteral("Mop"));
    }
    window.main->showDay(BankDay);
    window.main->showDay(PlantDay);
    QCoreApplication::processEvents();
    QCOMPARE(currentDayRow(window), 0);
}

void TestFindDialog::closingTheDialogDropsTheHit()
{
    CalendarTestWindow window(Now0);
    FindWiring *wiring = openFind(window);
    QVERIFY(wiring);
    find(*wiring, QStringLiteral("bank"));
    QVERIFY(wiring->foundRow() > 0);
    wiring->findDialog()->reject();
    QCOMPARE(wiring->foundRow(), -1);
    // Opening again starts at the first task.
    window.main->action(QStringLiteral("ToolButton2"))->trigger();
    QVERIFY(wiring->findDialog()->isVisible());
    find(*wiring, QStringLiteral("bank"));
    QCOMPARE(window.main->document().activeDate(), BankDay);
    QVERIFY(window.messages.shown.isEmpty());
}

FindWiring *TestFindDialog::openLargeFind(CalendarTestWindow &window)
{
    TextGrid &store = window.main->document().tasks();
    store.setRowCountTotal(LargeTasks + 1);
    for (int r = 1; r <= LargeTasks; ++r) {
        const QString note =
            r == 29550 ? QStringLiteral("Needle") : QStringLiteral("Task %1").arg(r);
        store.setRowCells(r, {StoreKey(DayNumber(largeDayOf(r)), 100 + (r - 1) % 100),
                              QStringLiteral("9:00 AM"), QStringLiteral("Work"), note,
                              QStringLiteral("No"), QStringLiteral("No")});
    }
    window.main->readFromStore(DayNumber(window.main->document().activeDate()));
    FindWiring *wiring = window.main->findWiring();
    window.main->action(QStringLiteral("Search1"))->trigger();
    return wiring->findDialog() && wiring->findDialog()->isVisible() ? wiring : nullptr;
}

QString TestFindDialog::currentNote(CalendarTestWindow &window) const
{
    return window.main->gridDay().cell(DayColumn::What, currentDayRow(window));
}

void TestFindDialog::aLargeStoreIsSearchedInSlices()
{
    CalendarTestWindow window(Now0);
    FindWiring *wiring = openLargeFind(window);
    QVERIFY(wiring);
    QSignalSpy searched(wiring, &FindWiring::searched);
    find(*wiring, QStringLiteral("needle"));
    // The first slice did not reach the hit: the rest comes from the event loop.
    QVERIFY(wiring->searching());
    QVERIFY(searched.wait());
    QCOMPARE(window.main->document().activeDate(), largeDayOf(29550));
    QCOMPARE(currentNote(window), QStringLiteral("Needle"));
    QVERIFY(wiring->findDialog()->isVisible());

    // The next step, within one slice, finds nothing, says so once and
    // resets; the one after searches in slices again.
    find(*wiring, QStringLiteral("needle"));
    QVERIFY(!wiring->searching());
    QCOMPARE(window.messages.shown.size(), 1);
    QCOMPARE(window.messages.shown.first().text,
             QStringLiteral("Could not find \"needle\" in any calendar task. "
                            "Search reset to first task date"));
    find(*wiring, QStringLiteral("needle"));
    QVERIFY(wiring->searching());
    QVERIFY(searched.wait());
    QCOMPARE(currentNote(window), QStringLiteral("Needle"));
    QCOMPARE(window.messages.shown.size(), 1);
}

void TestFindDialog::aStoreChangedDuringTheSearchIsSearchedAgain()
{
    CalendarTestWindow window(Now0);
    FindWiring *wiring = openLargeFind(window);
    QVERIFY(wiring);
    QSignalSpy searched(wiring, &FindWiring::searched);
    find(*wiring, QStringLiteral("needle"));
    QVERIFY(wiring->searching());
    // The needle moves to a row the first slice already passed.
    TextGrid &store = window.main->document().tasks();
    store.setCell(StoreColumn::What, 29550, QStringLiteral("Task 29550"));
    store.setCell(StoreColumn::What, 250, QStringLiteral("Needle moved"));
    QVERIFY(searched.wait());
    QCOMPARE(searched.size(), 1);
    QVERIFY(window.messages.shown.isEmpty());
    QCOMPARE(window.main->document().activeDate(), largeDayOf(250));
    QCOMPARE(currentNote(window), QStringLiteral("Needle moved"));
}

void TestFindDialog::theLastSearchAskedForWins()
{
    CalendarTestWindow window(Now0);
    FindWiring *wiring = openLargeFind(window);
    QVERIFY(wiring);
    QSignalSpy searched(wiring, &FindWiring::searched);
    // A search that would fail is dropped for the next one asked for.
    find(*wiring, QStringLiteral("no such task"));
    QVERIFY(wiring->searching());
    find(*wiring, QStringLiteral("needle"));
    QVERIFY(searched.wait());
    QCOMPARE(searched.size(), 1);
    QVERIFY(window.messages.shown.isEmpty());
    QCOMPARE(currentNote(window), QStringLiteral("Needle"));
    // The dropped search left the position alone: the next step goes on
    // from the hit and finds nothing more.
    find(*wiring, QStringLiteral("needle"));
    QVERIFY(!wiring->searching());
    QCOMPARE(window.messages.shown.size(), 1);
}

void TestFindDialog::closingTheDialogDropsTheSearch()
{
    CalendarTestWindow window(Now0);
    FindWiring *wiring = openLargeFind(window);
    QVERIFY(wiring);
    const QDate shown = window.main->document().activeDate();
    find(*wiring, QStringLiteral("needle"));
    QVERIFY(wiring->searching());
    wiring->findDialog()->reject();
    QVERIFY(!wiring->searching());
    QCoreApplication::processEvents();
    QCOMPARE(window.main->document().activeDate(), shown);
    QVERIFY(window.messages.shown.isEmpty());
}

KESTRANE_TEST_MAIN(TestFindDialog)
#include "test_finddialog.moc"
