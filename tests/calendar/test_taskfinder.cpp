#include "calendar/taskfinder.h"
#include "store/taskfilter.h"
#include "store/taskstore.h"
#include "store/textgrid.h"
#include "testmain.h"

namespace {

// Hides the tasks of the category "Hidden".
class HiddenFilter : public TaskFilter
{
public:
    bool taskPassesFilter(const QString &, const QString &category) const override
    {
        return category != QLatin1String("Hidden");
    }
};

// Store rows 1 to 5, sorted on their keys: day 45000 holds two equal tasks.
void fillStore(TextGrid &store)
{
    // The text "bank" is a word of its own in row 1, is hidden by the filter in row 4 and begins
    // "Bankruptcy" in row 5. One search text can thus test the filter, whole words and case.
    const QList<QStringList> rows = {
        {"44999.101", "9:00 AM", "Work", "Call the bank", "No", "No"},
        {"45000.101", "8:00 AM", "Home", "Water plants", "No", "No"},
        {"45000.102", "8:00 AM", "Home", "Water plants", "No", "No"},
        {"45001.101", "7:00 AM", "Hidden", "Secret bank visit", "No", "No"},
        {"45002.101", "6:00 PM", "Work", "Bankruptcy meeting\r\nsecond line", "Yes", "No"},
    };
    // Row 0 holds no task, so the grid has one row more than the list and the tasks go in at r +
    // 1.
    store.setSize(StoreColumn::Count, int(rows.size()) + 1);
    for (int r = 0; r < rows.size(); ++r)
        store.setRowCells(r + 1, rows.at(r));
}

} // namespace

class TestTaskFinder : public QObject
{
    Q_OBJECT

private slots:
    void findSteps_data();
    void findSteps();
    void notFoundMessages();
    void secondOfTwoEqualTasksHasItsOwnPosition();
};

// Steps: "D text" searches down, "U text" up, "W text" down by whole word,
// "C text" down with match case. Results: the store row of the hit, or "-"
// and the ending of the not-found message ("first" or "last").
void TestTaskFinder::findSteps_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("results");

    QTest::newRow("down finds the last task of the store")
        << QStringList{"D meeting"} << QStringList{"5"};
    // Row 4 is passed over because it is hidden. The third search runs off the end, and the fourth
    // finds row 1 again.
    QTest::newRow("down walks every hit, then fails and restarts from the first")
        << QStringList{"D bank", "D bank", "D bank", "D bank"}
        << QStringList{"1", "5", "-first", "1"};
    QTest::newRow("no match down, then up starts at the last task")
        << QStringList{"D nothing", "U bank"} << QStringList{"-first", "5"};
    // After Restart() nothing lies above the starting point, so the first step up fails. That
    // failure moves the start to the end, from where rows 5 and 1 follow.
    QTest::newRow("up from the start finds nothing, then starts at the last task")
        << QStringList{"U bank", "U bank", "U bank", "U bank"}
        << QStringList{"-last", "5", "1", "-last"};
    // If the miss did not reset the position, the last search would go on after row 3 and find
    // nothing.
    QTest::newRow("up failure makes the next down search start at the first task")
        << QStringList{"D plants", "D plants", "U zzz", "D plants"}
        << QStringList{"2", "3", "-last", "2"};
    QTest::newRow("a task hidden by the filter is never found")
        << QStringList{"D secret"} << QStringList{"-first"};
    QTest::newRow("whole word does not match inside a word")
        << QStringList{"W bank", "W bank"} << QStringList{"1", "-first"};
    // Row 5 has only "Bank" with a capital, so row 1 is the single hit.
    QTest::newRow("match case") << QStringList{"C bank", "C bank"} << QStringList{"1", "-first"};
    QTest::newRow("the second line of a note is searched too")
        << QStringList{"D second"} << QStringList{"5"};
}

void TestTaskFinder::findSteps()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, results);
    TextGrid store(StoreColumn::Count, 1);
    fillStore(store);
    const HiddenFilter filter;
    TaskFinder finder;
    finder.restart();
    for (int i = 0; i < steps.size(); ++i) {
        const QString step = steps.at(i);
        TaskFinder::Request request;
        request.text = step.mid(2);
        request.down = step.at(0) != QLatin1Char('U');
        request.wholeWord = step.at(0) == QLatin1Char('W');
        request.matchCase = step.at(0) == QLatin1Char('C');
        const TaskFinder::Hit hit = finder.findStep(store, filter, request);
        const QString expected = results.at(i);
        if (expected.startsWith(QLatin1Char('-'))) {
            QVERIFY2(!hit.found, qPrintable(step));
            QVERIFY2(hit.message.endsWith(QStringLiteral("Search reset to ") + expected.mid(1) +
                                          QStringLiteral(" task date")),
                     qPrintable(hit.message));
        } else {
            QVERIFY2(hit.found, qPrintable(step));
            QCOMPARE(hit.storeRow, expected.toInt());
            QCOMPARE(hit.day, KeyDay(store.cell(StoreColumn::Key, hit.storeRow)));
            QVERIFY(hit.message.isEmpty());
        }
    }
}

void TestTaskFinder::notFoundMessages()
{
    QCOMPARE(TaskFinder::notFoundMessage(QStringLiteral("x y"), true),
             QStringLiteral("Could not find \"x y\" in any calendar task. "
                            "Search reset to first task date"));
    QCOMPARE(TaskFinder::notFoundMessage(QStringLiteral("x y"), false),
             QStringLiteral("Could not find \"x y\" in any calendar task. "
                            "Search reset to last task date"));
}

void TestTaskFinder::secondOfTwoEqualTasksHasItsOwnPosition()
{
    TextGrid store(StoreColumn::Count, 1);
    fillStore(store);
    const HiddenFilter filter;
    TaskFinder finder;
    TaskFinder::Request request;
    request.text = QStringLiteral("plants");
    const TaskFinder::Hit first = finder.findStep(store, filter, request);
    const TaskFinder::Hit second = finder.findStep(store, filter, request);
    QCOMPARE(first.dayPosition, 1);
    QCOMPARE(second.dayPosition, 2);
    QCOMPARE(first.day, second.day);
    // A task hidden by the filter has no place in the day view.
    QCOMPARE(TaskFinder::dayPosition(store, filter, 4), 0);
}

KESTRANE_CORE_TEST_MAIN(TestTaskFinder)
#include "test_taskfinder.moc"
