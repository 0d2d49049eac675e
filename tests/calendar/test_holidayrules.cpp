/*
 * Checks how a holiday's day rule becomes a date, from the bottom up: repairing a day past the
 * month's end, finding the n-th weekday, reading a whole rule, and finally looking up the name for
 * a date in a grid of holidays. Rules come in three kinds: a one-time yyyymmdd date, a floating
 * "ordinal : weekday", and a fixed day number. Failure is reported by value, as an invalid QDate
 * or as 0 for a day, ordinal or weekday. Where several rows fit a date, the upper one gives the
 * name, so row order is part of the result.
 */
#include "calendar/holidayrules.h"
#include "store/textgrid.h"

#include "testmain.h"

#include <QTest>

class TestHolidayRules : public QObject
{
    Q_OBJECT

private slots:
    void safeEncodeDate_data();
    void safeEncodeDate();
    void nthWeekdayOfMonth_data();
    void nthWeekdayOfMonth();
    void holidayDateFor_data();
    void holidayDateFor();
    void dateFromYyyymmdd_data();
    void dateFromYyyymmdd();
    void holidayNameForDate_data();
    void holidayNameForDate();
    void upperRowWinsAfterReordering();
    void ruleWithoutBlanksMatchesWhenAlone();
    void floatingRuleParts_data();
    void floatingRuleParts();
};

void TestHolidayRules::safeEncodeDate_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<QDate>("expected");

    QTest::newRow("valid") << 2001 << 4 << 13 << QDate(2001, 4, 13);
    // A day exactly one past the month's end falls back to the last day. This lets a rule for the
    // 29th or 31st work in a month one day shorter.
    QTest::newRow("31 April falls back") << 2001 << 4 << 31 << QDate(2001, 4, 30);
    QTest::newRow("29 Feb common year") << 2001 << 2 << 29 << QDate(2001, 2, 28);
    QTest::newRow("29 Feb leap year") << 2004 << 2 << 29 << QDate(2004, 2, 29);
    QTest::newRow("32 January") << 2001 << 1 << 32 << QDate(2001, 1, 31);
    // There is a single step back and no more: 32 April would become 31 April, which is no date
    // either.
    QTest::newRow("two days past the end") << 2001 << 4 << 32 << QDate();
    // One less than 0 wraps to 65535 in an unsigned 16-bit number, so stepping back doesn't
    // produce a date here.
    QTest::newRow("day 0 wraps to 65535") << 2001 << 4 << 0 << QDate();
    QTest::newRow("month 13") << 2001 << 13 << 1 << QDate();
    QTest::newRow("month 0") << 2001 << 0 << 1 << QDate();
    QTest::newRow("year 0") << 0 << 1 << 1 << QDate();
    // QDate itself accepts the year 10000, so this limit is kept by SafeEncodeDate().
    QTest::newRow("year 10000") << 10000 << 1 << 1 << QDate();
}

void TestHolidayRules::safeEncodeDate()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(QDate, expected);
    QCOMPARE(SafeEncodeDate(quint16(year), quint16(month), quint16(day)), expected);
}

// Weekdays count from 1 for Sunday to 7 for Saturday, unlike QDate, where 1 is Monday. The result
// is a day of the month, or 0 if there is none.
void TestHolidayRules::nthWeekdayOfMonth_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("weekday");
    QTest::addColumn<int>("expected");

    // N = 5 means the last one, even in a month with only four: the Mondays of May 2001 are 7, 14,
    // 21 and 28.
    QTest::newRow("last Monday of May 2001") << 2001 << 5 << 5 << 2 << 28;
    QTest::newRow("first Sunday of April 2001") << 2001 << 4 << 1 << 1 << 1;
    QTest::newRow("fourth Thursday of November 2001") << 2001 << 11 << 4 << 5 << 22;
    // February 2004 begins on a Sunday and has 29 days, so it has four Saturdays, ending on the
    // 28th, but five Sundays, ending on the 29th. Together the two rows cover both lengths of
    // "last".
    QTest::newRow("last Saturday of February 2004") << 2004 << 2 << 5 << 7 << 28;
    QTest::newRow("last Sunday of February 2004") << 2004 << 2 << 5 << 1 << 29;
    QTest::newRow("any N of 5 or more is the last") << 2001 << 5 << 9 << 2 << 28;
    // 1 January 2002 is itself a Tuesday and counts as the first, so the second is the 8th.
    QTest::newRow("second Tuesday of January 2002") << 2002 << 1 << 2 << 3 << 8;
    QTest::newRow("no weekday 8") << 2001 << 5 << 1 << 8 << 0;
    QTest::newRow("N of 0 finds none") << 2001 << 5 << 0 << 2 << 0;
    QTest::newRow("no month 13") << 2001 << 13 << 1 << 2 << 0;
}

void TestHolidayRules::nthWeekdayOfMonth()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, n);
    QFETCH(int, weekday);
    QFETCH(int, expected);
    QCOMPARE(NthWeekdayOfMonth(year, month, n, weekday), expected);
}

void TestHolidayRules::holidayDateFor_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<QString>("daySpec");
    QTest::addColumn<QDate>("expected");

    // November 2001 begins on a Thursday, so its Thursdays are 1, 8, 15 and 22.
    QTest::newRow("fourth Thursday") << 2001 << 11 << "Fourth : Thursday" << QDate(2001, 11, 22);
    QTest::newRow("last Monday") << 2001 << 5 << "Last : Monday" << QDate(2001, 5, 28);
    QTest::newRow("last Monday, no blanks") << 2001 << 5 << "Last:Monday" << QDate(2001, 5, 28);
    QTest::newRow("lower case") << 2001 << 5 << "last : monday" << QDate(2001, 5, 28);
    QTest::newRow("capitals") << 2001 << 5 << "LAST : MONDAY" << QDate(2001, 5, 28);
    QTest::newRow("third Monday") << 2002 << 1 << "Third : Monday" << QDate(2002, 1, 21);
    // A rule with a colon whose words aren't known still gives a date, the 1st of the month. A
    // rule that is neither floating, a number nor a date, such as "sometime" below, gives none.
    QTest::newRow("unknown ordinal gives the 1st")
        << 2001 << 5 << "Fifth : Monday" << QDate(2001, 5, 1);
    QTest::newRow("unknown day name gives the 1st")
        << 2001 << 5 << "First : Funday" << QDate(2001, 5, 1);
    QTest::newRow("fixed day") << 2001 << 7 << "4" << QDate(2001, 7, 4);
    QTest::newRow("29 in February, common year") << 2001 << 2 << "29" << QDate(2001, 2, 28);
    QTest::newRow("29 in February, leap year") << 2004 << 2 << "29" << QDate(2004, 2, 29);
    QTest::newRow("31 in June") << 2001 << 6 << "31" << QDate(2001, 6, 30);
    QTest::newRow("32 in a month of 31 days") << 2001 << 1 << "32" << QDate(2001, 1, 31);
    // Two days past 28 February 2001, so the fallback that serves 29 doesn't reach it.
    QTest::newRow("30 in February") << 2001 << 2 << "30" << QDate();
    QTest::newRow("day 0") << 2001 << 5 << "0" << QDate();
    QTest::newRow("negative day") << 2001 << 5 << "-3" << QDate();
    // A one-time rule carries its own year and month, so the 1999 and 12 passed in have no effect.
    QTest::newRow("one-time ignores year and month")
        << 1999 << 12 << "20010413" << QDate(2001, 4, 13);
    QTest::newRow("one-time 31 Feb") << 2001 << 2 << "20010231" << QDate();
    // Only the plain eight-digit form is read as a one-time date.
    QTest::newRow("one-time with separators") << 2001 << 4 << "2001-04-13" << QDate();
    QTest::newRow("empty rule") << 2001 << 5 << "" << QDate();
    QTest::newRow("unreadable rule") << 2001 << 5 << "sometime" << QDate();
}

void TestHolidayRules::holidayDateFor()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(QString, daySpec);
    QFETCH(QDate, expected);
    QCOMPARE(HolidayDateFor(year, month, daySpec), expected);
}

void TestHolidayRules::dateFromYyyymmdd_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("expected");

    QTest::newRow("13 April 2001") << "20010413" << QDate(2001, 4, 13);
    // The fallback by one day applies here too: 31 April becomes 30 April.
    QTest::newRow("day past the month's end") << "20010431" << QDate(2001, 4, 30);
    QTest::newRow("month 00") << "20010013" << QDate();
    // Eight characters long, but with a letter O and a small L where digits belong.
    QTest::newRow("letters") << "2001O4l3" << QDate();
    QTest::newRow("empty") << "" << QDate();
}

void TestHolidayRules::dateFromYyyymmdd()
{
    QFETCH(QString, text);
    QFETCH(QDate, expected);
    QCOMPARE(DateFromYyyymmdd(text), expected);
}

namespace {

// The tests below rely on the order of these rows: the first is grid row 1, so Memorial Day is row
// 2, Same day A row 6 and Same day B row 7. The parent owns the grid and deletes it.
TextGrid *holidayFixture(QObject *parent)
{
    const QList<HolidayRow> rows{
        {"Thanksgiving", "11", "November", "Fourth : Thursday"},
        {"Memorial Day", "05", "May", "Last : Monday"},
        {"Leap", "02", "February", "29"},
        {"Good Friday", "04", "April", "20010413"},
        {"Broken", "04", "April", "sometime"},
        {"Same day A", "07", "July", "4"},
        {"Same day B", "07", "July", "4"},
        {"Other locale", "07", "Juli", "14"},
        {"Name decides", "12", "march", "17"},
        {"Bank holiday", "05", "May", "last:monday"},
        {"Short month", "06", "June", "31"},
    };
    // One row more than there are holidays, as row 0 holds the headers.
    auto *grid = new TextGrid(HolidayRow::ColumnCount, int(rows.size()) + 1, parent);
    grid->setRowCells(0, {"Holiday name", "Mo #", "Month", "Day of month"});
    for (int i = 0; i < rows.size(); ++i)
        grid->setRowCells(i + 1, rows[i].cells());
    return grid;
}

} // namespace

void TestHolidayRules::holidayNameForDate_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("expected");

    QTest::newRow("floating") << QDate(2001, 11, 22) << "Thanksgiving";
    // The third Thursday of that month, while the rule asks for the fourth.
    QTest::newRow("floating, other week") << QDate(2001, 11, 15) << "";
    QTest::newRow("last weekday") << QDate(2001, 5, 28) << "Memorial Day";
    QTest::newRow("29 falls back in a common year") << QDate(2001, 2, 28) << "Leap";
    QTest::newRow("29 in a leap year") << QDate(2004, 2, 29) << "Leap";
    // In a leap year the rule for the 29th falls on the 29th itself, so the 28th is no longer a
    // match.
    QTest::newRow("28 in a leap year") << QDate(2004, 2, 28) << "";
    QTest::newRow("one-time on its date") << QDate(2001, 4, 13) << "Good Friday";
    QTest::newRow("one-time in another year") << QDate(2002, 4, 13) << "";
    // The 1st is the day that would match if an unreadable rule fell back as unknown words in a
    // floating rule do.
    QTest::newRow("unreadable rule matches nothing") << QDate(2001, 4, 1) << "";
    QTest::newRow("upper of two rows wins") << QDate(2001, 7, 4) << "Same day A";
    // The row has month number 07, but its month name "Juli" isn't recognised, and the number
    // isn't used in its place.
    QTest::newRow("month name of another locale") << QDate(2001, 7, 14) << "";
    // The row's number says 12 and its name "march"; the name wins, whatever its case.
    QTest::newRow("month name, not number, decides") << QDate(2001, 3, 17) << "Name decides";
    // 27 May 2002 is the last Monday of the month, so both Memorial Day and Bank holiday fit, and
    // row 2 is above row 10.
    QTest::newRow("rule without blanks, upper row wins") << QDate(2002, 5, 27) << "Memorial Day";
    QTest::newRow("day 31 in a 30-day month") << QDate(2001, 6, 30) << "Short month";
    QTest::newRow("invalid date") << QDate() << "";
}

void TestHolidayRules::holidayNameForDate()
{
    QFETCH(QDate, date);
    QFETCH(QString, expected);
    TextGrid *grid = holidayFixture(this);
    QCOMPARE(HolidayNameForDate(*grid, date), expected);
}

void TestHolidayRules::upperRowWinsAfterReordering()
{
    TextGrid *grid = holidayFixture(this);
    // Moves Same day B from row 7 to row 6, which pushes Same day A down. The answer must follow
    // the present order of the grid.
    grid->moveGridRow(7, 6);
    QCOMPARE(HolidayNameForDate(*grid, QDate(2001, 7, 4)), QString("Same day B"));
}

void TestHolidayRules::ruleWithoutBlanksMatchesWhenAlone()
{
    TextGrid *grid = holidayFixture(this);
    // Takes out Memorial Day, which hid Bank holiday in the lookup test. "last:monday" now has to
    // match by itself, without blanks or capitals.
    grid->removeGridRow(2);
    QCOMPARE(HolidayNameForDate(*grid, QDate(2002, 5, 27)), QString("Bank holiday"));
}

void TestHolidayRules::floatingRuleParts_data()
{
    QTest::addColumn<QString>("daySpec");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("ordinal");
    QTest::addColumn<int>("weekday");
    QTest::addColumn<QString>("word");

    const int oneTime = int(DaySpecKind::OneTime);
    const int floating = int(DaySpecKind::Floating);
    const int fixedDay = int(DaySpecKind::FixedDay);
    QTest::newRow("as written") << "Third : Monday" << floating << 3 << 2 << "Third";
    // Last is ordinal 5 and Saturday weekday 7. The word comes back as "Last", since it is made
    // from the number and not copied from the rule.
    QTest::newRow("no blanks") << "last:saturday" << floating << 5 << 7 << "Last";
    // The colon alone makes a rule floating; each word that isn't known then gives 0.
    QTest::newRow("unknown words") << "Fifth : Funday" << floating << 0 << 0 << "";
    QTest::newRow("one-time") << "20010413" << oneTime << 0 << 0 << "";
    QTest::newRow("fixed day") << "25" << fixedDay << 0 << 0 << "";
}

void TestHolidayRules::floatingRuleParts()
{
    QFETCH(QString, daySpec);
    QFETCH(int, kind);
    QFETCH(int, ordinal);
    QFETCH(int, weekday);
    QCOMPARE(int(DaySpecKindOf(daySpec)), kind);
    // Ordinal and weekday have a meaning only for floating rules; for the other kinds those
    // columns are just fillers.
    if (kind != int(DaySpecKind::Floating))
        return;
    QCOMPARE(HolidayOrdinalOf(daySpec), ordinal);
    QCOMPARE(HolidayWeekdayOf(daySpec), weekday);
    QFETCH(QString, word);
    QCOMPARE(HolidayOrdinalWord(ordinal), word);
}

KESTRANE_CORE_TEST_MAIN(TestHolidayRules)
#include "test_holidayrules.moc"
