/*
 * Checks the built-in holiday table and the functions that turn its records into text and grid
 * rows. The first tests go through the whole table: records per entry, the form of each date code,
 * and repeated records, followed by a few known rows. The others feed single codes to the
 * converters. A code has one of three forms: month and day ("Jan01"), n-th weekday and month
 * ("12Oct"), or a full date ("20010413").
 */
#include "calendar/holidaytable.h"

#include "testmain.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

class TestHolidayTable : public QObject
{
    Q_OBJECT

private slots:
    void countsPerEntry();
    void codeForms();
    void namesAreUnique();
    void tellingRows_data();
    void tellingRows();
    void unitedKingdomHoldsNoScotlandOnlyDay();
    void ordinalSuffix_data();
    void ordinalSuffix();
    void codeToText_data();
    void codeToText();
    void rowFromRecord_data();
    void rowFromRecord();
};

void TestHolidayTable::countsPerEntry()
{
    // One count for each entry of HolidayCountries, in the same order; they add up to 311. A
    // record added to the table needs its count changed here.
    const int expected[25] = {6, 9, 9, 14, 8,  8,  5, 7,  8, 11, 9,  9, 13,
                              5, 7, 5, 10, 10, 30, 9, 11, 9, 24, 35, 40};
    int previous = 0;
    for (const HolidayStructure &record : HolidayTable) {
        // Country numbers may not go down from one record to the next, so the records of a country
        // stand together.
        QVERIFY2(record.Country >= previous, record.HolidayName);
        previous = record.Country;
    }
    int total = 0;
    for (int country = 0; country < 25; ++country) {
        QCOMPARE(HolidayRecordsOf(country).size(), expected[country]);
        total += expected[country];
    }
    // The counts cover countries 0 to 24, so a record with a higher number would make the table
    // larger than this total.
    QCOMPARE(total, int(HolidayTable.size()));
    QCOMPARE(QString(HolidayCountries[0]), QString("Australia"));
    QCOMPARE(QString(HolidayCountries[23]), QString("CHRISTIAN LUNAR"));
    QCOMPARE(QString(HolidayCountries[24]), QString("JEWISH LUNAR"));
}

void TestHolidayTable::codeForms()
{
    const QString months = "(Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec)";
    const QRegularExpression fixed("^" + months + "(0[1-9]|[12][0-9]|3[01])$");
    // The first digit is which one, with 5 for the last, and the second is the weekday from 1 for
    // Sunday: "45Nov" is the fourth Thursday in November.
    const QRegularExpression nth("^[1-5][1-7]" + months + "$");
    // Accepts the years 2001 to 2007. The pattern would let 31 February through, which is why the
    // date is also tested for validity below.
    const QRegularExpression once("^20(0[1-7])(0[1-9]|1[0-2])(0[1-9]|[12][0-9]|3[01])$");
    for (const HolidayStructure &record : HolidayTable) {
        const QString code = QString::fromLatin1(record.DateCode);
        QVERIFY(code.size() <= 11);
        QVERIFY(!QString::fromUtf8(record.HolidayName).isEmpty());
        // Entries 23 and 24 are the two lunar calendars, whose feasts move each year and need full
        // dates. The entries before them may use only the two recurring forms.
        if (record.Country >= 23) {
            QVERIFY2(once.match(code).hasMatch(), record.DateCode);
            QVERIFY(QDate::fromString(code, "yyyyMMdd").isValid());
        } else {
            QVERIFY2(fixed.match(code).hasMatch() || nth.match(code).hasMatch(), record.DateCode);
        }
    }
}

void TestHolidayTable::namesAreUnique()
{
    // Within one country, no holiday is listed twice.
    QSet<QString> seen;
    for (const HolidayStructure &record : HolidayTable) {
        // The key includes the date code, so Good Friday may appear once for each year; only the
        // same name on the same date in the same country is a repeat.
        const QString key = QString::number(record.Country) + '|' + record.DateCode + '|' +
                            QString::fromUtf8(record.HolidayName);
        QVERIFY2(!seen.contains(key), qPrintable(key));
        seen.insert(key);
    }
}

void TestHolidayTable::tellingRows_data()
{
    QTest::addColumn<int>("country");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");

    QTest::newRow("Australia new year") << 0 << "Jan01"
                                        << "New Year's Day";
    QTest::newRow("Australia labour") << 0 << "12Oct"
                                      << "Labour Day";
    QTest::newRow("US memorial") << 22 << "52May"
                                 << "Memorial Day (Observed)";
    QTest::newRow("US thanksgiving") << 22 << "45Nov"
                                     << "Thanksgiving";
    QTest::newRow("UK Boxing Day") << 21 << "Dec26"
                                   << "Boxing Day";
    QTest::newRow("Good Friday 2001") << 23 << "20010413"
                                      << "Good Friday";
    QTest::newRow("Yom Kippur 2001") << 24 << "20010927"
                                     << "Yom Kippur";
}

// Searches all the records of the country for the code and name together, so the test doesn't
// depend on their order within it.
void TestHolidayTable::tellingRows()
{
    QFETCH(int, country);
    QFETCH(QString, code);
    QFETCH(QString, name);
    bool found = false;
    for (int record : HolidayRecordsOf(country)) {
        found = found || (QString::fromLatin1(HolidayTable[record].DateCode) == code &&
                          QString::fromUtf8(HolidayTable[record].HolidayName) == name);
    }
    QVERIFY(found);
}

void TestHolidayTable::unitedKingdomHoldsNoScotlandOnlyDay()
{
    // St Andrew's Day is a bank holiday in Scotland alone; Boxing Day is one everywhere.
    for (int record : HolidayRecordsOf(21))
        QVERIFY2(qstrcmp(HolidayTable[record].DateCode, "Nov30") != 0,
                 HolidayTable[record].HolidayName);
}

void TestHolidayTable::ordinalSuffix_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("expected");

    // 11, 12 and 13 take "th" although they end in 1, 2 and 3, while 21, 22 and 23 follow their
    // last digit.
    const QList<QPair<int, const char *>> cases{
        {1, "1st"},   {2, "2nd"},   {3, "3rd"},   {4, "4th"},   {11, "11th"}, {12, "12th"},
        {13, "13th"}, {21, "21st"}, {22, "22nd"}, {23, "23rd"}, {25, "25th"}, {31, "31st"},
        {32, "32nd"}, {33, "33rd"}, {41, "41th"}, {0, "0th"}};
    // The expected text also serves as the name of the data row, so a failure shows which number
    // was wrong.
    for (const auto &[n, text] : cases)
        QTest::newRow(text) << n << QString(text);
}

void TestHolidayTable::ordinalSuffix()
{
    QFETCH(int, n);
    QFETCH(QString, expected);
    QCOMPARE(OrdinalSuffix(n), expected);
}

void TestHolidayTable::codeToText_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("expected");

    // A fixed day loses its leading zero and gains a suffix.
    QTest::newRow("Jan01") << "Jan01"
                           << "Jan 1st";
    QTest::newRow("Dec25") << "Dec25"
                           << "Dec 25th";
    QTest::newRow("12Oct") << "12Oct"
                           << "1st Mon in Oct";
    // The 5 is written as "Last" and not as "5th", and the 2 is Monday.
    QTest::newRow("52May") << "52May"
                           << "Last Mon in May";
    QTest::newRow("45Nov") << "45Nov"
                           << "4th Thu in Nov";
    QTest::newRow("20010413") << "20010413"
                              << "13 Apr 2001:";
    // A one-time date keeps both digits of the day, and its text ends in a colon.
    QTest::newRow("20011003") << "20011003"
                              << "03 Oct 2001:";
}

void TestHolidayTable::codeToText()
{
    QFETCH(QString, code);
    QFETCH(QString, expected);
    QCOMPARE(HolidayCodeToText(code), expected);
}

// One code gives three cells: month number, full month name and day rule. "12Oct" becomes "10",
// "October" and "First : Monday"; a fixed day is stored without its leading zero, and a one-time
// code is kept whole as the rule.
void TestHolidayTable::rowFromRecord_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("cells");

    QTest::newRow("fixed day") << "Jan01" << QStringList{"X", "01", "January", "1"};
    QTest::newRow("two-digit day") << "Dec25" << QStringList{"X", "12", "December", "25"};
    QTest::newRow("n-th weekday") << "12Oct" << QStringList{"X", "10", "October", "First : Monday"};
    QTest::newRow("last weekday") << "52May" << QStringList{"X", "05", "May", "Last : Monday"};
    QTest::newRow("fourth Thursday")
        << "45Nov" << QStringList{"X", "11", "November", "Fourth : Thursday"};
    QTest::newRow("one-time") << "20010413" << QStringList{"X", "04", "April", "20010413"};
}

void TestHolidayTable::rowFromRecord()
{
    QFETCH(QString, code);
    QFETCH(QStringList, cells);
    // The record holds only a pointer to the characters, so the byte array needs a name to stay
    // alive until the row has been made.
    const QByteArray latin = code.toLatin1();
    const HolidayStructure record{0, latin.constData(), "X"};
    QCOMPARE(HolidayRowFromRecord(record).cells(), cells);
}

KESTRANE_CORE_TEST_MAIN(TestHolidayTable)
#include "test_holidaytable.moc"
