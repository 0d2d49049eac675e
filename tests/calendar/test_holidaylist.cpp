/*
 * Checks the holiday list, which keeps its rows in a text grid it is given: the headers are in row
 * 0, holidays start at row 1, and at least one row remains even when there are no holidays. The
 * tests compare the list with its grid after placing, deleting, cloning and sorting rows, then
 * after a round trip through a file. A missing file counts as an empty list, whereas a file that
 * can't be read blocks saving, so its content is kept. The last test covers how a day rule is
 * shown to the user.
 */
#include "base/dateformats.h"
#include "calendar/holidaylist.h"
#include "store/textgrid.h"

#include "testfiles.h"
#include "testmain.h"

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The three rows cover the three kinds of day rule: a one-time date as yyyymmdd, a floating
// weekday, and a fixed day of the month.
const HolidayRow Easter{"Easter", "04", "April", "20010415"};
const HolidayRow Labour{"Labour Day", "10", "October", "First : Monday"};
const HolidayRow Yule{"Yule", "12", "December", "21"};

// Gives the names from top to bottom, so a comparison checks order and row count together; an
// empty row would show up as an empty string.
QStringList names(const HolidayList &list)
{
    QStringList all;
    for (int row = 1; row <= list.lastRow(); ++row)
        all << list.row(row).holidayName;
    return all;
}

} // namespace

class TestHolidayList : public QObject
{
    Q_OBJECT

private slots:
    void missingFileGivesOneEmptyRow();
    void placeFillsEmptyRowThenInsertsAbove();
    void deleteKeepsOneEmptyRow();
    void cloneGoesAbove();
    void sortNumbersAsNumbers();
    void saveAndLoadKeepOrderAndHeaders();
    void failedLoadKeepsTargetAndFile();
    void oneTimeRuleShownAsDate_data();
    void oneTimeRuleShownAsDate();
};

void TestHolidayList::missingFileGivesOneEmptyRow()
{
    QTemporaryDir dir;
    TextGrid grid;
    HolidayList list(grid, dir.filePath("holiday.grd"));
    // Loading succeeds although there is no file; only a file that exists and can't be read is a
    // failure, as failedLoadKeepsTargetAndFile() shows.
    QVERIFY(list.load());
    QCOMPARE(grid.rowCells(0), HolidayList::headers());
    QCOMPARE(list.lastRow(), 1);
    QVERIFY(list.nameEmpty(1));
    QCOMPARE(grid.columnWidth(0), 286);
}

void TestHolidayList::placeFillsEmptyRowThenInsertsAbove()
{
    TextGrid grid;
    HolidayList list(grid, QString());
    // Easter fills the empty row 1. Labour Day is then inserted at 1 and moves Easter to 2, and
    // Yule at 2 moves Easter to 3. The return value is the row where the new holiday landed.
    QCOMPARE(list.placeAt(1, Easter), 1);
    QCOMPARE(list.placeAt(1, Labour), 1);
    QCOMPARE(list.placeAt(2, Yule), 2);
    QCOMPARE(names(list), QStringList({"Labour Day", "Yule", "Easter"}));
    QCOMPARE(list.row(3).cells(), Easter.cells());
}

void TestHolidayList::deleteKeepsOneEmptyRow()
{
    TextGrid grid;
    HolidayList list(grid, QString());
    list.placeAt(1, Easter);
    list.placeAt(1, Labour);
    list.deleteRow(1);
    QCOMPARE(names(list), QStringList({"Easter"}));
    list.deleteRow(1);
    QCOMPARE(list.lastRow(), 1);
    // Deleting the last holiday clears its row to four empty cells instead of removing it.
    // placeAt() then treats that row as free and fills it, so no blank row stays below Yule.
    QCOMPARE(grid.rowCells(1), QStringList(4));
    QCOMPARE(list.placeAt(1, Yule), 1);
    QCOMPARE(names(list), QStringList({"Yule"}));
}

void TestHolidayList::cloneGoesAbove()
{
    TextGrid grid;
    HolidayList list(grid, QString());
    list.placeAt(1, Easter);
    list.placeAt(1, Labour);
    // The copy takes row 2 and the original moves to row 3.
    QCOMPARE(list.cloneRow(2), 2);
    QCOMPARE(names(list), QStringList({"Labour Day", "Easter", "Easter"}));
}

void TestHolidayList::sortNumbersAsNumbers()
{
    TextGrid grid;
    HolidayList list(grid, QString());
    list.placeAt(1, {"b", "02", "February", "10"});
    list.placeAt(1, {"C", "01", "January", "9"});
    list.placeAt(1, {"a", "03", "March", "2"});
    // Compared as text, the rules would sort "10", "2", "9" and give b, a, C; as numbers, 2, 9, 10
    // give a, C, b.
    list.sortOn(HolidayRow::DaySpec, true);
    QCOMPARE(names(list), QStringList({"a", "C", "b"}));
    // Descending and without regard to case: by character code the capital C would come last,
    // after b and a.
    list.sortOn(HolidayRow::HolidayName, false);
    QCOMPARE(names(list), QStringList({"C", "b", "a"}));
}

void TestHolidayList::saveAndLoadKeepOrderAndHeaders()
{
    QTemporaryDir dir;
    const QString file = dir.filePath("holiday.grd");
    {
        TextGrid grid;
        HolidayList list(grid, file);
        list.placeAt(1, Easter);
        list.placeAt(1, Labour);
        // A changed header shows that loading takes row 0 from the file and doesn't put the
        // standard headers over it. The inner scope ends the first grid, so the second one has
        // only the file to draw on.
        grid.setCell(0, 0, "Name");
        QVERIFY(list.save());
    }
    TextGrid grid;
    HolidayList list(grid, file);
    QVERIFY(list.load());
    QCOMPARE(grid.cell(0, 0), QString("Name"));
    QCOMPARE(names(list), QStringList({"Labour Day", "Easter"}));
    QCOMPARE(list.row(1).cells(), Labour.cells());
}

void TestHolidayList::failedLoadKeepsTargetAndFile()
{
    QTemporaryDir dir;
    const QString file = dir.filePath("holiday.grd");
    const QByteArray unreadable = "100000,100000\r\n";
    writeFile(file, unreadable);

    // Three columns, unlike the four of a holiday list, so a target that was resized or reset
    // before the failure would be noticed.
    TextGrid target(3, 1);
    target.setRowCells(0, {"Holiday name", "Month", "Day of month"});
    QVERIFY(!LoadHolidayGrid(target, file));
    QCOMPARE(target.colCount(), 3);
    QCOMPARE(target.rowCountTotal(), 1);
    QCOMPARE(target.cell(2, 0), QString("Day of month"));

    TextGrid grid;
    HolidayList list(grid, file);
    QVERIFY(!list.load());
    QVERIFY(list.loadFailed());
    QCOMPARE(grid.rowCells(0), HolidayList::headers());
    // After the failed load the list still has headers and accepts rows, but save() refuses.
    // Otherwise this single row would replace everything in the unread file.
    list.placeAt(1, Easter);
    QVERIFY(!list.save());
    QFile read(file);
    QVERIFY(read.open(QIODevice::ReadOnly));
    QCOMPARE(read.readAll(), unreadable);
}

void TestHolidayList::oneTimeRuleShownAsDate_data()
{
    QTest::addColumn<QString>("daySpec");
    QTest::addColumn<QString>("shown");

    // Built with the current locale and the program's own date format, so the expected text is
    // right on whatever system runs the test.
    const QString date = QLocale().toString(QDate(2001, 4, 13), DateFormats::shortDate());
    QTest::newRow("one-time") << "20010413" << date;
    // Eight digits but month 13, so it isn't a date and is shown as it stands.
    QTest::newRow("not a date") << "20011313"
                                << "20011313";
    QTest::newRow("floating") << "Last : Monday"
                              << "Last : Monday";
    QTest::newRow("fixed") << "25"
                           << "25";
}

void TestHolidayList::oneTimeRuleShownAsDate()
{
    QFETCH(QString, daySpec);
    QFETCH(QString, shown);
    QCOMPARE(DaySpecDisplayText(daySpec), shown);
}

KESTRANE_CORE_TEST_MAIN(TestHolidayList)
#include "test_holidaylist.moc"
