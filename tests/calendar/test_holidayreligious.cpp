/*
 * Checks the dated religious holidays in the table against dates worked out independently:
 * Christian feasts from Easter Sunday, Jewish feasts by converting each date to the Hebrew
 * calendar with ICU. Both tests walk the records of one table entry with a running index, year by
 * year and feast by feast, so they check the order of the records as well as their dates. A record
 * added, dropped or moved shifts the records after it and fails the test.
 */
#include "calendar/holidaytable.h"

#include "testmain.h"

#include <QTest>

#include <unicode/calendar.h>
#include <unicode/gregocal.h>
#include <unicode/locid.h>

#include <memory>

namespace {

// Gregorian Easter Sunday (anonymous Gregorian algorithm).
QDate easterSunday(int year)
{
    // For 2001: a = 6, b = 20, c = 1, which gives h = 138 % 30 = 18, l = 13 % 7 = 6 and m = 336 /
    // 451 = 0. The divisions must stay integer divisions.
    const int a = year % 19;
    const int b = year / 100;
    const int c = year % 100;
    const int h = (19 * a + b - b / 4 - (b - (b + 8) / 25 + 1) / 3 + 15) % 30;
    const int l = (32 + 2 * (b % 4) + 2 * (c / 4) - h - c % 4) % 7;
    const int m = (a + 11 * h + 22 * l) / 451;
    // Month and day come from one number: for 2001 it is 18 + 6 + 114 = 138, and 138 / 31 = 4 with
    // remainder 14 gives 15 April.
    const int month = (h + l - 7 * m + 114) / 31;
    const int day = (h + l - 7 * m + 114) % 31 + 1;
    return QDate(year, month, day);
}

// A code that isn't a yyyyMMdd date gives an invalid QDate, which equals none of the expected
// dates.
QDate recordDate(const HolidayStructure &record)
{
    return QDate::fromString(QString::fromLatin1(record.DateCode), "yyyyMMdd");
}

struct HebrewDate
{
    int year;
    int month; // ICU's numbering: Tishri 0, Kislev 2, Adar (Adar II) 6, Nisan 7, Sivan 9
    int day;
};

HebrewDate hebrewDateOf(const QDate &date)
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Calendar> hebrew(
        icu::Calendar::createInstance(icu::Locale("en@calendar=hebrew"), status));
    icu::GregorianCalendar gregorian(status);
    // Clears the current time held by a new calendar, so only the fields set next count. ICU
    // months start at 0, hence the month minus 1, and noon keeps the moment well away from a
    // change of day.
    gregorian.clear();
    gregorian.set(date.year(), date.month() - 1, date.day(), 12, 0);
    hebrew->setTime(gregorian.getTime(status), status);
    const HebrewDate result{hebrew->get(UCAL_YEAR, status), hebrew->get(UCAL_MONTH, status),
                            hebrew->get(UCAL_DATE, status)};
    // ICU calls leave an earlier error in status, so one check at the end covers them all. Month
    // -1 matches no feast.
    return U_SUCCESS(status) ? result : HebrewDate{0, -1, 0};
}

} // namespace

class TestHolidayReligious : public QObject
{
    Q_OBJECT

private slots:
    void christianFeastsFollowEaster();
    void jewishFeastsFollowTheHebrewCalendar();
};

void TestHolidayReligious::christianFeastsFollowEaster()
{
    // Days from Easter Sunday: in 2001, 15 April minus 46 is 28 February, and plus 49 is 3 June.
    const QList<QPair<const char *, int>> feasts{{"Ash Wednesday", -46},
                                                 {"Good Friday", -2},
                                                 {"Easter Sunday", 0},
                                                 {"Ascension", 39},
                                                 {"Pentecost", 49}};
    const QList<int> records = HolidayRecordsOf(23);
    QCOMPARE(records.size(), 35);
    // Runs on across both loops, so 2002 starts at record 5; the size check above keeps it within
    // the list.
    int next = 0;
    for (int year = 2001; year <= 2007; ++year) {
        for (const auto &[name, offset] : feasts) {
            const HolidayStructure &record = HolidayTable[records[next++]];
            QCOMPARE(QString::fromUtf8(record.HolidayName), QString(name));
            QCOMPARE(recordDate(record), easterSunday(year).addDays(offset));
        }
    }
}

void TestHolidayReligious::jewishFeastsFollowTheHebrewCalendar()
{
    struct Feast
    {
        const char *name;
        int month;
        int day;
    };
    // In order through the Hebrew year, which is also the order of the records. Purim can use
    // month 6 every year, because ICU reserves month 5 for the extra Adar of leap years.
    const Feast feasts[] = {{"Rosh Hashanah", 0, 1},    {"Yom Kippur", 0, 10}, {"Sukkot", 0, 15},
                            {"Shemini Atzeret", 0, 22}, {"Hanukkah I", 2, 25}, {"Purim", 6, 14},
                            {"Pesach", 7, 15},          {"Shavuot", 9, 6}};
    const QList<int> records = HolidayRecordsOf(24);
    QCOMPARE(records.size(), 40);
    int next = 0;
    // A Hebrew year begins in autumn and spans two civil years: 5762 starts on 18 September 2001,
    // so its Purim is in 2002.
    for (int hebrewYear = 5762; hebrewYear <= 5766; ++hebrewYear) {
        for (const Feast &feast : feasts) {
            const HolidayStructure &record = HolidayTable[records[next++]];
            const QString name = QString::fromUtf8(record.HolidayName);
            // Only Rosh Hashanah carries the Hebrew year in its name.
            const QString expectedName = QString(feast.name) == "Rosh Hashanah"
                                             ? QStringLiteral("Rosh Hashanah %1").arg(hebrewYear)
                                             : QString(feast.name);
            QCOMPARE(name, expectedName);
            const QDate date = recordDate(record);
            QVERIFY(date >= QDate(2001, 1, 1) && date <= QDate(2006, 12, 31));
            const HebrewDate hebrew = hebrewDateOf(date);
            QCOMPARE(hebrew.year, hebrewYear);
            QCOMPARE(hebrew.month, feast.month);
            QCOMPARE(hebrew.day, feast.day);
        }
    }
}

KESTRANE_CORE_TEST_MAIN(TestHolidayReligious)
#include "test_holidayreligious.moc"
