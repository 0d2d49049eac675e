#include "store/taskfilter.h"
#include "store/taskstore.h"

#include "testmain.h"

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Hides done tasks and/or one category, as the filter window can.
class TestFilter : public TaskFilter
{
public:
    explicit TestFilter(const QString &kind)
        : m_hideDone(kind == "hide done"), m_hiddenCategory(kind == "hide B" ? "B" : "")
    {
    }
    bool taskPassesFilter(const QString &done, const QString &category) const override
    {
        if (m_hideDone && done == "Yes")
            return false;
        return m_hiddenCategory.isEmpty() || category != m_hiddenCategory;
    }
    bool isFilterOn() const override { return m_hideDone || !m_hiddenCategory.isEmpty(); }

private:
    bool m_hideDone;
    QString m_hiddenCategory;
};

// Sorted by key, as the binary search for a day needs. Entry i lands in grid row i + 1, so day 200
// takes rows 2 to 4 and day 300 rows 5 and 6. Only rows 1, 2 and 7 are not done.
const QStringList Fixture{
    "100.101|9:00 AM|A|w100|No|No",   "200.101|8:00 AM|B|w200a|No|No",
    "200.102|9:00 AM|A|w200b|Yes|No", "200.103|10:00 AM|B|w200c|Yes|Yes",
    "300.101|7:00 AM|A|w300a|Yes|No", "300.102|8:00 AM|A|w300b|Yes|No",
    "400.101|6:00 AM|A|w400|No|No",
};

// An empty list leaves just the header row. Empty parts survive the split, so a row text starting
// with a bar gets an empty first cell.
void fill(TextGrid &grid, const QStringList &rows, int columns)
{
    grid.setSize(columns, int(rows.size()) + 1);
    // Takes the last titles of the list: six columns start at Key, the five of a day view at Time.
    grid.setRowCells(0, QStringList{"Key", "Time", "Category", "What", "Done", "Alarm"}.mid(
                            6 - columns, columns));
    for (int r = 0; r < rows.size(); ++r)
        grid.setRowCells(r + 1, rows[r].split('|'));
}

// Leaves out the header. An empty row of a day view reads as four bars, one fewer than its five
// cells.
QStringList dataRows(const TextGrid &grid)
{
    QStringList rows;
    for (int r = 1; r < grid.rowCountTotal(); ++r)
        rows << grid.rowCells(r).join('|');
    return rows;
}

QByteArray readBytes(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The write-back as an edit of single rows: each passing row of the day
// removed, then the view's rows inserted where the first of them was.
void writeBackRowByRow(TextGrid &grid, int day, const TextGrid &view, const TaskFilter &filter)
{
    int at = FindDayRow(grid, day, true, filter);
    if (at > 0) {
        for (int r = at; r < grid.rowCountTotal() && KeyDay(grid.cell(0, r)) == day;) {
            if (filter.taskPassesFilter(grid.cell(StoreColumn::Done, r),
                                        grid.cell(StoreColumn::Category, r)))
                grid.removeGridRow(r);
            else
                ++r;
        }
    } else {
        at = 1;
    }
    grid.insertEmptyRows(at, view.rowCountTotal() - 1);
    for (int i = 1; i < view.rowCountTotal(); ++i) {
        if (view.cell(DayColumn::Time, i).isEmpty())
            continue;
        grid.setCell(StoreColumn::Key, at + i - 1, StoreKey(day, i + 100));
        for (int c = 0; c < DayColumn::Count; ++c)
            grid.setCell(c + 1, at + i - 1, view.cell(c, i));
    }
}

} // namespace

class TestTaskStore : public QObject
{
    Q_OBJECT

private slots:
    // Runs after each test function, and after each of its data rows, even when a check has
    // failed. readsKeys changes the default locale and would leave it changed if a comparison
    // returned early.
    void cleanup() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void looksUpDays_data()
    {
        // The columns first and any hold the row that FindDayRow gives with its flag on and off.
        // In the status columns, -1 means no such visible task, 1 a done one and 2 one not done;
        // when both are asked for, 2 wins over 1.
        QTest::addColumn<QString>("filter");
        QTest::addColumn<int>("day");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("any");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("statusDone");
        QTest::addColumn<int>("statusNotDone");
        QTest::addColumn<int>("statusBoth");
        QTest::addColumn<QStringList>("dayView");

        // The binary search over the seven rows meets day 200 at row 4.
        QTest::newRow("every task visible")
            << "none" << 200 << 2 << 4 << 3 << 1 << 2 << 2
            << QStringList{"8:00 AM|B|w200a|No|No", "9:00 AM|A|w200b|Yes|No",
                           "10:00 AM|B|w200c|Yes|Yes"};
        // Rows 3 and 4 are done and thus hidden. The search meets the day at row 4 but has to
        // answer 2, the one row still visible.
        QTest::newRow("done hidden, met on a hidden row")
            << "hide done" << 200 << 2 << 2 << 1 << -1 << 2 << 2
            << QStringList{"8:00 AM|B|w200a|No|No"};
        // Row 4 is of category B and hidden, so the answer is the row before it, 3. Only a done
        // task is left visible, hence status 1 when both kinds are asked for.
        QTest::newRow("category hidden, found scanning back")
            << "hide B" << 200 << 3 << 3 << 1 << 1 << -1 << 1
            << QStringList{"9:00 AM|A|w200b|Yes|No"};
        // Both tasks of day 300 are done. The day then looks like one without tasks, and its view
        // gets a single empty row.
        QTest::newRow("whole day hidden")
            << "hide done" << 300 << -1 << -1 << 0 << -1 << -1 << -1 << QStringList{"||||"};
        QTest::newRow("day without tasks")
            << "none" << 250 << -1 << -1 << 0 << -1 << -1 << -1 << QStringList{"||||"};
        QTest::newRow("before the first day")
            << "none" << 50 << -1 << -1 << 0 << -1 << -1 << -1 << QStringList{"||||"};
        QTest::newRow("first day")
            << "none" << 100 << 1 << 1 << 1 << -1 << 2 << 2 << QStringList{"9:00 AM|A|w100|No|No"};
        QTest::newRow("last day") << "none" << 400 << 7 << 7 << 1 << -1 << 2 << 2
                                  << QStringList{"6:00 AM|A|w400|No|No"};
    }
    void looksUpDays()
    {
        QFETCH(QString, filter);
        QFETCH(int, day);
        QFETCH(int, first);
        QFETCH(int, any);
        QFETCH(int, count);
        QFETCH(int, statusDone);
        QFETCH(int, statusNotDone);
        QFETCH(int, statusBoth);
        QFETCH(QStringList, dayView);

        const TestFilter taskFilter(filter);
        TextGrid grid;
        fill(grid, Fixture, StoreColumn::Count);

        QCOMPARE(FindDayRow(grid, day, true, taskFilter), first);
        QCOMPARE(FindDayRow(grid, day, false, taskFilter), any);
        // CountDayRows starts from a row that was found, so it is called only when there is one.
        // Row 0 is the header and cannot be a result.
        QCOMPARE(first > 0 ? CountDayRows(grid, first, taskFilter) : 0, count);
        // A marker value, to show whether DayStatus sets the row.
        int row = 99;
        QCOMPARE(DayStatus(grid, day, true, row, false, taskFilter), statusDone);
        // The row is the first visible one of the day whatever the status: with done tasks hidden,
        // day 200 gives status -1 but row 2. For a day without visible tasks it becomes -1.
        QCOMPARE(row, first);
        QCOMPARE(DayStatus(grid, day, false, row, true, taskFilter), statusNotDone);
        QCOMPARE(DayStatus(grid, day, true, row, true, taskFilter), statusBoth);
        row = 99;
        QCOMPARE(DayStatus(grid, day, false, row, false, taskFilter), -1);
        // With neither kind asked for, the row is left untouched.
        QCOMPARE(row, 99);

        TextGrid view(DayColumn::Count, 9);
        view.setRowCells(0, {"Time", "Category", "What", "Done?", "Alarm?"});
        // Leftovers of an earlier day. readFromStore must clear them and fit the row count to the
        // day, keeping the header.
        view.setRowCells(3, {"stale", "stale", "stale", "No", "No"});
        TaskStore(grid, taskFilter).readFromStore(day, view);
        QCOMPARE(dataRows(view), dayView);
        QCOMPARE(view.cell(0, 0), QString("Time"));
    }

    void emptyStoreHasNoDays()
    {
        TextGrid grid;
        // Only a header row: the lookups must not take its Key text for day 0 or run past the end.
        fill(grid, {}, StoreColumn::Count);
        int row = 5;
        QCOMPARE(FindDayRow(grid, 200, true, TaskFilter::passAll()), -1);
        QCOMPARE(DayStatus(grid, 200, true, row, true, TaskFilter::passAll()), -1);
        TextGrid view(DayColumn::Count, 4);
        TaskStore(grid, TaskFilter::passAll()).readFromStore(200, view);
        QCOMPARE(dataRows(view), QStringList{"||||"});
    }

    void writesTheDayBack_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<int>("day");
        QTest::addColumn<QStringList>("dayView");
        QTest::addColumn<QStringList>("store");

        // The day gets the keys .101 to .103 in view order and goes between days 200 and 300,
        // after the fourth fixture row.
        QTest::newRow("three tasks on a new day")
            << "none" << 250
            << QStringList{"9:00 AM|A|one|No|No", "10:00 AM|B|two|No|Yes",
                           "11:00 AM|A|three|Yes|No"}
            << QStringList{Fixture.mid(0, 4)} +
                   QStringList{"250.101|9:00 AM|A|one|No|No", "250.102|10:00 AM|B|two|No|Yes",
                               "250.103|11:00 AM|A|three|Yes|No"} +
                   Fixture.mid(4);
        // The view shows just one of the three tasks. It is written back as 200.101, while the two
        // hidden ones keep their keys .102 and .103 and are not taken for deleted.
        QTest::newRow("hidden done tasks stay as they are")
            << "hide done" << 200 << QStringList{"8:30 AM|B|edited|No|No"}
            << QStringList{Fixture[0], "200.101|8:30 AM|B|edited|No|No",
                           Fixture[2], Fixture[3],
                           Fixture[4], Fixture[5],
                           Fixture[6]};
        // Only the time decides: a row with category and text but no time is not stored.
        QTest::newRow("row without a time is dropped")
            << "none" << 400 << QStringList{"7:00 AM|A|kept|No|No", "|A|no time|No|No"}
            << Fixture.mid(0, 6) + QStringList{"400.101|7:00 AM|A|kept|No|No"};
        // Numbers follow the order of the view, not the times: 8:00 AM stands first and so gets
        // .101.
        QTest::newRow("new order renumbers the day")
            << "none" << 300 << QStringList{"8:00 AM|A|w300b|Yes|No", "7:00 AM|A|w300a|Yes|No"}
            << Fixture.mid(0, 4) + QStringList{"300.101|8:00 AM|A|w300b|Yes|No",
                                               "300.102|7:00 AM|A|w300a|Yes|No", Fixture[6]};
        // A day view without tasks still has one empty row. It writes nothing, and the day's old
        // row is removed.
        QTest::newRow("emptied day leaves the store")
            << "none" << 100 << QStringList{"||||"} << Fixture.mid(1);
    }
    void writesTheDayBack()
    {
        QFETCH(QString, filter);
        QFETCH(int, day);
        QFETCH(QStringList, dayView);
        QFETCH(QStringList, store);

        QTemporaryDir dir;
        const TestFilter taskFilter(filter);
        TextGrid grid;
        fill(grid, Fixture, StoreColumn::Count);
        TaskStore tasks(grid, taskFilter);
        tasks.setFileName(dir.filePath("grid.grd"));
        TextGrid view;
        fill(view, dayView, DayColumn::Count);

        QVERIFY(tasks.writeToStore(day, view));
        QCOMPARE(dataRows(grid), store);

        // writeToStore also saves: the file read back must hold the same rows as the grid.
        TextGrid saved;
        QVERIFY(LoadGridText(saved, tasks.fileName()));
        QCOMPARE(dataRows(saved), store);
    }

    void writesBackACrowdedDayAsRowByRow_data()
    {
        QTest::addColumn<int>("added");
        QTest::addColumn<int>("dropped");
        QTest::newRow("edited") << 0 << 0;
        QTest::newRow("grown") << 7 << 0;
        QTest::newRow("shrunk") << 0 << 40;
    }
    void writesBackACrowdedDayAsRowByRow()
    {
        QFETCH(int, added);
        QFETCH(int, dropped);
        // Days 10 to 20 with two tasks each, day 15 with 300, every seventh
        // done and hidden; read from a file, as the program holds it.
        QStringList rows;
        for (int day = 10; day <= 20; ++day) {
            const int tasks = day == 15 ? 300 : 2;
            for (int i = 0; i < tasks; ++i)
                rows << QStringLiteral("%1.%2|9:00 AM|A|task %1 %3|%4|No")
                            .arg(day)
                            .arg(101 + i)
                            .arg(i)
                            .arg(i % 7 == 3 ? "Yes" : "No");
        }
        QTemporaryDir dir;
        const TestFilter filter("hide done");
        TextGrid written;
        fill(written, rows, StoreColumn::Count);
        QVERIFY(SaveGridText(written, dir.filePath("grid.grd")));
        TextGrid grid;
        QVERIFY(LoadGridText(grid, dir.filePath("grid.grd")));
        TextGrid expected;
        expected.assign(grid);
        TaskStore tasks(grid, filter);
        tasks.setFileName(dir.filePath("grid.grd"));

        TextGrid view;
        fill(view, {}, DayColumn::Count);
        tasks.readFromStore(15, view);
        QCOMPARE(view.rowCountTotal() - 1, 300 - 43);
        for (int r = 1; r < view.rowCountTotal(); r += 5)
            view.setCell(DayColumn::What, r, QStringLiteral("edited %1").arg(r));
        for (int r = 0; r < dropped; ++r)
            view.setCell(DayColumn::Time, 2 + r * 3, QString());
        view.insertEmptyRows(10, added);
        for (int r = 10; r < 10 + added; ++r)
            view.setRowCells(r, {"8:00 AM", "B", QStringLiteral("new %1").arg(r), "No", "No"});

        writeBackRowByRow(expected, 15, view, filter);
        TaskStore(expected, filter).sortInMemory();
        QVERIFY(tasks.writeToStore(15, view));
        QCOMPARE(dataRows(grid), dataRows(expected));
        for (int r = 2; r < grid.rowCountTotal(); ++r)
            QVERIFY(KeyValue(grid.cell(StoreColumn::Key, r - 1)) <=
                    KeyValue(grid.cell(StoreColumn::Key, r)));
    }

    void insertedTaskShowsFirst()
    {
        QTemporaryDir dir;
        TextGrid grid;
        fill(grid, Fixture, StoreColumn::Count);
        TaskStore tasks(grid, TaskFilter::passAll());
        tasks.setFileName(dir.filePath("grid.grd"));

        tasks.insertTask(200, {"11:00 AM", "C", "moved here", "No", "Yes"});
        // Placed where it sorts: the store needs no re-sort.
        const int at = FindDayRow(grid, 200, true, TaskFilter::passAll());
        QCOMPARE(grid.cell(StoreColumn::Key, at), QString("200.100"));
        for (int r = 2; r < grid.rowCountTotal(); ++r)
            QVERIFY(KeyValue(grid.cell(StoreColumn::Key, r - 1)) <=
                    KeyValue(grid.cell(StoreColumn::Key, r)));
        QVERIFY(tasks.sortGridStore());

        TextGrid view;
        fill(view, {}, DayColumn::Count);
        tasks.readFromStore(200, view);
        QCOMPARE(dataRows(view).first(), QString("11:00 AM|C|moved here|No|Yes"));
        QCOMPARE(view.rowCountTotal(), 5);
    }

    void sortsAnUnsortedFileInMemory()
    {
        QTemporaryDir dir;
        const QString name = dir.filePath("grid.grd");
        // Three columns, with rows out of order. Row 3 has no key and has to go. Keys must be
        // compared as numbers: as text, 99.101 would sort after 100.101.
        const QByteArray bytes("3,6\r\n0,0,Key\r\n"
                               "0,1,300.101\r\n1,1,9:00 AM\r\n"
                               "0,2,100.101\r\n"
                               "1,3,keyless\r\n"
                               "0,4,99.101\r\n"
                               "0,5,100.100\r\n2,5,new\r\n");
        QFile file(name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();

        TextGrid grid;
        QVERIFY(LoadGridText(grid, name));
        TaskStore tasks(grid, TaskFilter::passAll());
        tasks.setFileName(name);
        tasks.sortInMemory();

        // The grid is widened to the full set of columns, so the rows below end in empty cells.
        QCOMPARE(grid.colCount(), int(StoreColumn::Count));
        QCOMPARE(dataRows(grid), (QStringList{"99.101|||||", "100.100||new|||", "100.101|||||",
                                              "300.101|9:00 AM||||"}));
        QCOMPARE(FindDayRow(grid, 100, true, TaskFilter::passAll()), 2);
        QCOMPARE(FindDayRow(grid, 300, true, TaskFilter::passAll()), 4);
        // Sorting in memory does not write: the file keeps its old bytes.
        QCOMPARE(readBytes(name), bytes);
    }

    // A large store is checked in parts: a key out of order, or a row
    // without one, at any place where parts may meet is seen.
    void sortsALargeStoreOutOfOrderAnywhere_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("keyless");
        // Where 2, 4 or 8 parts of 100,000 rows meet, and the ends.
        for (int row : {2, 12501, 25001, 37501, 50001, 62501, 75001, 87501, 100000}) {
            QTest::addRow("row %d before the one above it", row) << row << false;
            QTest::addRow("row %d without a key", row) << row << true;
        }
    }

    void sortsALargeStoreOutOfOrderAnywhere()
    {
        QFETCH(int, row);
        QFETCH(bool, keyless);
        const int rows = 100000;
        TextGrid grid;
        grid.setSize(StoreColumn::Count, rows + 1);
        grid.setCell(StoreColumn::Key, 0, "Key");
        for (int r = 1; r <= rows; ++r)
            grid.setCell(StoreColumn::Key, r, StoreKey(1000 + r, 101));
        if (keyless)
            grid.setCell(StoreColumn::Key, row, QString());
        else
            grid.setCell(StoreColumn::Key, row, StoreKey(1000 + row - 2, 102));

        TaskStore(grid, TaskFilter::passAll()).sortInMemory();

        QCOMPARE(grid.rowCountTotal(), keyless ? rows : rows + 1);
        for (int r = 2; r < grid.rowCountTotal(); ++r) {
            if (KeyValue(grid.cell(StoreColumn::Key, r)) <
                KeyValue(grid.cell(StoreColumn::Key, r - 1)))
                QFAIL(qPrintable(QStringLiteral("row %1 comes before row %2").arg(r).arg(r - 1)));
        }
    }

    void failedSaveKeepsTheStore()
    {
        QTemporaryDir dir;
        TextGrid grid;
        fill(grid, Fixture, StoreColumn::Count);
        TaskStore tasks(grid, TaskFilter::passAll());
        tasks.setFileName(dir.filePath("missing/grid.grd"));
        const GridIoResult result = tasks.sortGridStore();
        QVERIFY(!result);
        QCOMPARE(result.message, "Cannot Create " + tasks.fileName());
        QCOMPARE(dataRows(grid), Fixture);
    }

    void readsKeys_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("day");
        QTest::addColumn<double>("value");
        QTest::newRow("written back") << "45123.102" << 45123 << 45123.102;
        QTest::newRow("no sequence") << "45123" << 45123 << 45123.0;
        // Days before day 0 are negative. The day is cut toward zero, so -5.100 is day -5 and not
        // -6.
        QTest::newRow("before 1899") << "-5.100" << -5 << -5.1;
        QTest::newRow("empty") << "" << 0 << 0.0;
        QTest::newRow("letters") << "abc" << 0 << 0.0;
        // The whole text has to be a number; there is no partial reading as 12.5.
        QTest::newRow("trailing letters") << "12.5x" << 0 << 0.0;
    }
    void readsKeys()
    {
        QFETCH(QString, key);
        QFETCH(int, day);
        QFETCH(double, value);
        // German uses a comma for decimals and a dot between thousands. Keys must read the same
        // under both locales, or a store would depend on the user's settings.
        for (const QLocale::Language language : {QLocale::English, QLocale::German}) {
            QLocale::setDefault(QLocale(language));
            QCOMPARE(KeyDay(key), day);
            QCOMPARE(KeyValue(key), value);
        }
    }

    void convertsDaysAndKeys()
    {
        // Day 0 is 30 December 1899, so dates before it get negative numbers.
        QCOMPARE(DayNumber(QDate(1899, 12, 30)), 0);
        QCOMPARE(DayNumber(QDate(2000, 1, 1)), 36526);
        QCOMPARE(DateOfDayNumber(36526), QDate(2000, 1, 1));
        QCOMPARE(StoreKey(36526, 101), QString("36526.101"));
        QCOMPARE(BoolToYesNo(true), QString("Yes"));
        QCOMPARE(BoolToYesNo(false), QString("No"));
    }

    void convertsMemos_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("firstLine");
        // The form depends on the number of lines: a single line has no break after it, while with
        // two or more lines the last one gets CR LF too. Both directions are checked for each row.
        QTest::newRow("no line") << QStringList{} << ""
                                 << "";
        QTest::newRow("one line") << QStringList{"a"} << "a"
                                  << "a";
        QTest::newRow("two lines") << QStringList{"a", "b"} << "a\r\nb\r\n"
                                   << "a";
        QTest::newRow("empty middle line") << QStringList{"a", "", "c"} << "a\r\n\r\nc\r\n"
                                           << "a";
    }
    void convertsMemos()
    {
        QFETCH(QStringList, lines);
        QFETCH(QString, text);
        QFETCH(QString, firstLine);
        QCOMPARE(MemoToString(lines), text);
        QCOMPARE(StringToMemo(text), lines);
        QCOMPARE(FirstLineOf(text), firstLine);
    }

    void splitsTextWithoutFinalLineBreak()
    {
        // The break after the last line may be missing: the last line is still found.
        QCOMPARE(StringToMemo("a\r\nb"), (QStringList{"a", "b"}));
        // Only CR LF separates lines; a lone LF stays part of its line.
        QCOMPARE(StringToMemo("one\nline"), QStringList{"one\nline"});
    }

    void findsOrAppendsTheFirstEmptyRow()
    {
        TextGrid todo;
        fill(todo, {"Home|paint|No", "|call|No", "Work||No"}, NondayColumn::Count);
        // All three rows hold something, even the one without a category and the one without a
        // text, so row 4 is added and the header makes it five rows.
        QCOMPARE(FirstEmptyRow(todo, true), 4);
        QCOMPARE(todo.rowCountTotal(), 5);
        // The added row is still empty, so it is found again and no second one is added.
        QCOMPARE(FirstEmptyRow(todo, true), 4);

        TextGrid day;
        fill(day, {"9:00 AM|A|x|No|No", "|A|no time|No|No"}, DayColumn::Count);
        // In a day view a row without a time counts as empty even with category and text filled
        // in. For the other kind of list, flag true, an empty first cell does not make a row
        // empty.
        QCOMPARE(FirstEmptyRow(day, false), 2);
        QVERIFY(RowHoldsTask(day, 1, false));
        QVERIFY(!RowHoldsTask(day, 2, false));
        QVERIFY(RowHoldsTask(todo, 2, true));
    }

    void clearsCellsBelowTheHeader()
    {
        TextGrid grid;
        fill(grid, Fixture, StoreColumn::Count);
        ClearGridCells(grid);
        // The rows stay and only their cells are emptied.
        QCOMPARE(grid.rowCountTotal(), int(Fixture.size()) + 1);
        QCOMPARE(grid.cell(0, 0), QString("Key"));
        QCOMPARE(dataRows(grid), QStringList(Fixture.size(), "|||||"));
    }
};

// The moc file is included below because the class with Q_OBJECT is declared in this source file,
// not in a header.
KESTRANE_CORE_TEST_MAIN(TestTaskStore)

#include "test_taskstore.moc"
