#include "dialogs/recurrence.h"

#include "base/clock.h"
#include "base/dateformats.h"
#include "base/utility.h"
#include "store/taskfilter.h"
#include "store/taskstore.h"

#include "testmain.h"

#include <QFileInfo>
#include <QTemporaryDir>

// Qt Test stores table values as meta types, so a column of rules needs this. It has to stand
// outside the unnamed namespace and before the first use.
Q_DECLARE_METATYPE(RecurrenceRule)

namespace {

// A mistyped date gives an invalid QDate without failing here; it shows up only in the comparison
// that uses it.
QDate D(const char *iso)
{
    return QDate::fromString(QLatin1String(iso), Qt::ISODate);
}

// The order is kept as written, and it matters: lists are compared position by position, and some
// rules yield dates out of calendar order.
QList<QDate> Dates(std::initializer_list<const char *> isoDates)
{
    QList<QDate> dates;
    for (const char *iso : isoDates)
        dates << D(iso);
    return dates;
}

// Weekdays 1 (Sunday) .. 7 (Saturday).
enum
{
    // QDate::dayOfWeek() counts from Monday as 1 to Sunday as 7, so its numbers can't be used in
    // place of these.
    Sun = 1,
    Mon,
    Tue,
    Wed,
    Thu,
    Fri,
    Sat
};

RecurrenceRule Rule(RecurrenceKind kind, int every)
{
    RecurrenceRule rule;
    rule.kind = kind;
    rule.every = every;
    return rule;
}

// Every ordinal applies to every weekday: {2} with {Sun, Sat} asks for the second Sunday and the
// second Saturday.
RecurrenceRule WeekOfMonth(int every, std::initializer_list<int> ordinals,
                           std::initializer_list<int> weekdays)
{
    RecurrenceRule rule = Rule(RecurrenceKind::WeekOfMonth, every);
    for (int ordinal : ordinals)
        rule.setOrdinal(ordinal, true);
    for (int weekday : weekdays)
        rule.setWeekday(weekday, true);
    return rule;
}

// lastDay adds the month's final day whatever its number, and works with an empty day list too.
// The flags are plain bools in a row, so a swapped pair still compiles.
RecurrenceRule DaysOfMonth(int every, std::initializer_list<int> days, bool lastDay,
                           bool avoidSaturdays = false, bool avoidSundays = false)
{
    RecurrenceRule rule = Rule(RecurrenceKind::DaysOfMonth, every);
    for (int day : days)
        rule.setDay(day, true);
    rule.lastDayOfMonth = lastDay;
    rule.avoidSaturdays = avoidSaturdays;
    rule.avoidSundays = avoidSundays;
    return rule;
}

RecurrenceRule Weekly(int every, std::initializer_list<int> weekdays)
{
    RecurrenceRule rule = Rule(RecurrenceKind::Weekly, every);
    for (int weekday : weekdays)
        rule.setWeekday(weekday, true);
    return rule;
}

RecurrenceRule Daily(int every, bool avoidSaturdays, bool avoidSundays)
{
    RecurrenceRule rule = Rule(RecurrenceKind::Daily, every);
    rule.avoidSaturdays = avoidSaturdays;
    rule.avoidSundays = avoidSundays;
    return rule;
}

} // namespace

class TestRecurrence : public QObject
{
    Q_OBJECT

private slots:
    void generate_data()
    {
        QTest::addColumn<RecurrenceRule>("rule");
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QDate>("end");
        QTest::addColumn<QList<QDate>>("dates");

        QTest::newRow("week of month: 1st and last Monday")
            << WeekOfMonth(1, {1, RecurrenceRule::Last}, {Mon}) << D("2024-01-01")
            << D("2024-03-31")
            << Dates({"2024-01-01", "2024-01-29", "2024-02-05", "2024-02-26", "2024-03-04",
                      "2024-03-25"});
        QTest::newRow("week of month: 5th Thursday only where there is one")
            << WeekOfMonth(1, {5}, {Thu}) << D("2024-01-01") << D("2024-12-31")
            << Dates({"2024-02-29", "2024-05-30", "2024-08-29", "2024-10-31"});
        // 29 February 2024 is both the fifth and the last Thursday and must come once. March has
        // four Thursdays, so only Last matches there.
        QTest::newRow("week of month: 5th and last on the same day once")
            << WeekOfMonth(1, {5, RecurrenceRule::Last}, {Thu}) << D("2024-02-01")
            << D("2024-03-31") << Dates({"2024-02-29", "2024-03-28"});
        // Within a month the dates follow the weekday numbers, Sunday (1) before Saturday (7), so
        // 14 January comes before 13 January.
        QTest::newRow("week of month: every 3 months, Sunday before Saturday")
            << WeekOfMonth(3, {2}, {Sun, Sat}) << D("2024-01-01") << D("2024-12-31")
            << Dates({"2024-01-14", "2024-01-13", "2024-04-14", "2024-04-13", "2024-07-14",
                      "2024-07-13", "2024-10-13", "2024-10-12"});
        // January's first Monday is the 1st, before the start, and is dropped rather than moved. 4
        // March equals the end date, which is included.
        QTest::newRow("week of month: days before the start fall out")
            << WeekOfMonth(1, {1}, {Mon}) << D("2024-01-10") << D("2024-03-04")
            << Dates({"2024-02-05", "2024-03-04"});

        QTest::newRow("days of month: 31st skips short months")
            << DaysOfMonth(1, {31}, false) << D("2024-01-01") << D("2024-12-31")
            << Dates({"2024-01-31", "2024-03-31", "2024-05-31", "2024-07-31", "2024-08-31",
                      "2024-10-31", "2024-12-31"});
        QTest::newRow("days of month: 30th skips February")
            << DaysOfMonth(1, {30}, false) << D("2024-01-15") << D("2024-03-31")
            << Dates({"2024-01-30", "2024-03-30"});
        // Months are counted from the one holding the start, even though 1 January is too early:
        // January, March, May.
        QTest::newRow("days of month: every 2 months from mid-month")
            << DaysOfMonth(2, {1, 15}, false) << D("2024-01-10") << D("2024-05-20")
            << Dates({"2024-01-15", "2024-03-01", "2024-03-15", "2024-05-01", "2024-05-15"});
        QTest::newRow("days of month: 31st and last day once")
            << DaysOfMonth(1, {31}, true) << D("2023-01-01") << D("2023-04-30")
            << Dates({"2023-01-31", "2023-02-28", "2023-03-31", "2023-04-30"});
        QTest::newRow("days of month: last day in a leap February")
            << DaysOfMonth(1, {}, true) << D("2024-02-01") << D("2024-02-29")
            << Dates({"2024-02-29"});
        // 6 and 7 January are a Saturday and a Sunday and fall out. The last day follows the same
        // rule: 31 March is a Sunday, so March stops at the 8th.
        QTest::newRow("days of month: weekends avoided, last day too")
            << DaysOfMonth(1, {6, 7, 8}, true, true, true) << D("2024-01-01") << D("2024-03-31")
            << Dates({"2024-01-08", "2024-01-31", "2024-02-06", "2024-02-07", "2024-02-08",
                      "2024-02-29", "2024-03-06", "2024-03-07", "2024-03-08"});

        // Weeks are counted from the one holding the start. Its Monday, 1 January, has passed, so
        // the next turn is the 15th, not the 8th.
        QTest::newRow("weekly: every 2 weeks on Monday from a Wednesday")
            << Weekly(2, {Mon}) << D("2024-01-03") << D("2024-02-15")
            << Dates({"2024-01-15", "2024-01-29", "2024-02-12"});
        QTest::newRow("weekly: Sunday first in each week")
            << Weekly(1, {Sat, Sun}) << D("2024-01-03") << D("2024-01-14")
            << Dates({"2024-01-06", "2024-01-07", "2024-01-13", "2024-01-14"});

        QTest::newRow("daily: weekdays only")
            << Daily(1, true, true) << D("2024-01-05") << D("2024-01-09")
            << Dates({"2024-01-05", "2024-01-08", "2024-01-09"});
        QTest::newRow("daily: every 3 days over a leap day")
            << Daily(3, false, false) << D("2024-02-27") << D("2024-03-05")
            << Dates({"2024-02-27", "2024-03-01", "2024-03-04"});
        // Steps of 7 days from a Saturday land on Saturdays only, so nothing is left.
        QTest::newRow("daily: avoided days are skipped, not moved")
            << Daily(7, true, false) << D("2024-01-06") << D("2024-03-01") << QList<QDate>();

        // Each year is worked out from the start day, which brings back the 29th in 2028. Stepping
        // from the previous result would stay on the 28th.
        QTest::newRow("annually: 29 February")
            << Rule(RecurrenceKind::Annually, 1) << D("2024-02-29") << D("2029-02-28")
            << Dates({"2024-02-29", "2025-02-28", "2026-02-28", "2027-02-28", "2028-02-29",
                      "2029-02-28"});
        QTest::newRow("annually: end the day before the anniversary")
            << Rule(RecurrenceKind::Annually, 1) << D("2024-06-15") << D("2026-06-14")
            << Dates({"2024-06-15", "2025-06-15"});

        // generate() answers a reversed range with an empty list; the message for it comes from
        // preview(), see rangeLimit_data().
        QTest::newRow("end before start")
            << Daily(1, false, false) << D("2024-01-10") << D("2024-01-09") << QList<QDate>();
        QTest::newRow("start and end on one day") << Daily(1, false, false) << D("2024-01-10")
                                                  << D("2024-01-10") << Dates({"2024-01-10"});
    }

    void generate()
    {
        // QFETCH looks a value up by the variable's name, so these names must match the column
        // names.
        QFETCH(RecurrenceRule, rule);
        QFETCH(QDate, start);
        QFETCH(QDate, end);
        QFETCH(QList<QDate>, dates);
        QCOMPARE(RecurrenceGenerator::generate(rule, start, end), dates);
    }

    void rangeLimit_data()
    {
        QTest::addColumn<int>("days");
        QTest::addColumn<QString>("error");
        // The limit is a number of days, not calendar years: 7400 pass and 7401 don't, while 20
        // years from 1 January 2000 are 7305 days.
        QTest::newRow("20 years") << 7400 << QString();
        QTest::newRow("one day more") << 7401 << "Date range exceeds 20 years!";
        QTest::newRow("end before start")
            << -1 << "No dates were generated.  Check your starting/ending dates and selections.";
    }

    void rangeLimit()
    {
        QFETCH(int, days);
        QFETCH(QString, error);
        const QDate start = D("2000-01-01");
        const auto result =
            RecurrenceGenerator::preview(Daily(1, false, false), start, start.addDays(days));
        QCOMPARE(result.error, error);
        if (error.isEmpty()) {
            // Both ends count, so 7400 days apart means 7401 dates.
            QCOMPARE(result.dates.size(), days + 1);
            QCOMPARE(result.dates.last(), start.addDays(days));
        } else {
            QVERIFY(result.dates.isEmpty());
        }
    }

    void nthWeekdayOfMonth_data()
    {
        QTest::addColumn<int>("ordinal");
        QTest::addColumn<int>("weekday");
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<QDate>("date");
        // The columns are int and Qt Test checks the type of each value, so the enum values need
        // the casts.
        QTest::newRow("1st on the 1st") << 1 << int(Mon) << 2024 << 1 << D("2024-01-01");
        QTest::newRow("4th Sunday") << 4 << int(Sun) << 2024 << 3 << D("2024-03-24");
        QTest::newRow("5th on a leap day") << 5 << int(Thu) << 2024 << 2 << D("2024-02-29");
        // The Fridays are the 2nd, 9th, 16th and 23rd; a missing fifth gives a null date, not the
        // last Friday.
        QTest::newRow("no 5th") << 5 << int(Fri) << 2024 << 2 << QDate();
        QTest::newRow("last on the last day")
            << int(RecurrenceRule::Last) << int(Wed) << 2024 << 1 << D("2024-01-31");
        QTest::newRow("last, counted down")
            << int(RecurrenceRule::Last) << int(Sat) << 2023 << 12 << D("2023-12-30");
        QTest::newRow("last in a common February")
            << int(RecurrenceRule::Last) << int(Tue) << 2023 << 2 << D("2023-02-28");
    }

    void nthWeekdayOfMonth()
    {
        QFETCH(int, ordinal);
        QFETCH(int, weekday);
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(QDate, date);
        QCOMPARE(RecurrenceGenerator::nthWeekdayOfMonth(ordinal, weekday, year, month), date);
    }

    void dateFormat_data()
    {
        QTest::addColumn<QString>("shortDate");
        QTest::addColumn<QString>("format");
        QTest::newRow("two-digit year") << "M/d/yy"
                                        << "M/d/yyyy";
        QTest::newRow("four-digit year") << "dd.MM.yyyy"
                                         << "dd.MM.yyyy";
        // The cut comes after 25 characters even inside quotes: 11 up to the quote, then 14 more.
        QTest::newRow("cut to 25") << "dd MM yyyy 'and a long text'"
                                   << "dd MM yyyy 'and a long te";
    }

    void dateFormat()
    {
        QFETCH(QString, shortDate);
        QFETCH(QString, format);
        const QString oldShort = DateFormats::shortDate();
        DateFormats::set(shortDate, DateFormats::longDate(), DateFormats::shortTime(),
                         DateFormats::longTime());
        const QString made = RecurrenceDateFormat();
        // Restored before the comparison, because a failing QCOMPARE leaves the function at once
        // and later tests would get this test's format.
        DateFormats::set(oldShort, DateFormats::longDate(), DateFormats::shortTime(),
                         DateFormats::longTime());
        QCOMPARE(made, format);
    }

    void previewLine()
    {
        const QDateTime now(D("2024-01-03"), QTime(10, 0));
        // The expected text calls RelativeDateText() too, so this fixes the date, the weekday and
        // the tabs, but not the relative wording.
        QCOMPARE(RecurrencePreviewLine(D("2024-01-15"), "M/d/yyyy", now),
                 "1/15/2024\tMon\t" + RelativeDateText(D("2024-01-15"), now));
    }

    void insertsOneRowPerDate()
    {
        QTemporaryDir dir;
        OrganiserDocument document(TaskFilter::passAll());
        TextGrid &grid = document.tasks();
        grid.setRowCountTotal(2);
        grid.setRowCells(1, {StoreKey(DayNumber(D("2024-01-20")), 101), "8:00 AM", "Home",
                             "Existing", "Yes", "No"});
        document.store().setFileName(dir.filePath("grid.grd"));

        const QList<QDate> dates = Dates({"2024-02-01", "2024-01-10", "2024-03-05"});
        QVERIFY(document.insertTasks(
            RecurringTasks(dates, {"9:30 AM", "Work", "Report\r\nDraft\r\n", "Yes"})));
        QVERIFY(QFileInfo::exists(document.store().fileName()));

        const QStringList keys{
            StoreKey(DayNumber(D("2024-01-10")), 100), StoreKey(DayNumber(D("2024-01-20")), 101),
            StoreKey(DayNumber(D("2024-02-01")), 100), StoreKey(DayNumber(D("2024-03-05")), 100)};
        QCOMPARE(grid.rowCountTotal(), 1 + keys.size());
        for (int i = 0; i < keys.size(); ++i)
            QCOMPARE(grid.cell(StoreColumn::Key, i + 1), keys[i]);
        QCOMPARE(grid.rowCells(3),
                 QStringList({keys[2], "9:30 AM", "Work", "Report\r\nDraft\r\n", "No", "Yes"}));
    }
};

// The Q_OBJECT class is defined in a .cpp, so its moc code has to be included after it, or linking
// fails.
KESTRANE_CORE_TEST_MAIN(TestRecurrence)
#include "test_recurrence.moc"
