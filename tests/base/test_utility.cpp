#include "base/clock.h"
#include "base/utility.h"

#include "testfiles.h"
#include "testmain.h"

#include <QFile>
#include <QLocale>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

class TestUtility : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        // The installed clocks are local variables of the tests, so the pointer is dropped before
        // later code can ask a clock that is gone. Qt Test runs this after failed tests and after
        // each data row too.
        Clock::install(nullptr);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    void tellsDatesRelativeToNow_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("text");

        // A Wednesday (weekday 4 counted from Sunday), late in the day.
        const QDateTime wednesday(QDate(2024, 1, 10), QTime(23, 30));
        // Only the calendar date counts: at 23:30 the next day is half an hour away and still
        // reads as tomorrow.
        QTest::newRow("today") << wednesday << QDate(2024, 1, 10) << "Today";
        QTest::newRow("yesterday") << wednesday << QDate(2024, 1, 9) << "Yesterday";
        QTest::newRow("tomorrow") << wednesday << QDate(2024, 1, 11) << "Tomorrow";
        QTest::newRow("10 days back") << wednesday << QDate(2023, 12, 31) << "10 days ago";
        QTest::newRow("5 weeks ahead in days") << wednesday << QDate(2024, 2, 14) << "35 days";
        QTest::newRow("6 weeks ahead in weeks") << wednesday << QDate(2024, 2, 21) << "6 wks";
        // The two directions differ at the same distance: 42 days ahead reads as 6 weeks, 42 days
        // back stays in days. Keep both rows when touching the limits.
        QTest::newRow("six weeks back still in days")
            << wednesday << QDate(2023, 11, 29) << "42 days ago";
        QTest::newRow("60 days back, two months before")
            << wednesday << QDate(2023, 11, 11) << "9 wks ago";
        // Months are told apart by calendar month, not by length: October to January is 3, though
        // only 71 days lie between. The row above, 60 days back but only two calendar months,
        // stays in weeks.
        QTest::newRow("three months back") << wednesday << QDate(2023, 10, 31) << "3 mons ago";
        QTest::newRow("three months ahead") << wednesday << QDate(2024, 4, 1) << "3 mons";
        // May 2027 is 40 calendar months after January 2024, and 40 = 3 * 12 + 4. The day of the
        // month plays no part.
        QTest::newRow("40 months ahead") << wednesday << QDate(2027, 5, 10) << "3 yrs 4 mons";
        // 37 months leave one over, which takes the singular "mon".
        QTest::newRow("37 months ahead") << wednesday << QDate(2027, 2, 1) << "3 yrs 1 mon";
        QTest::newRow("whole years back") << wednesday << QDate(2020, 1, 5) << "4 yrs ago";
        QTest::newRow("years and months back")
            << wednesday << QDate(2019, 11, 10) << "4 yrs 2 mons ago";
        // Exactly 24 months are not yet turned into years, while the rows with 37 months and more
        // are.
        QTest::newRow("two years ahead in months") << wednesday << QDate(2026, 1, 10) << "24 mons";
        // Weeks count from the Sunday of the later date's week.
        const QDateTime saturday(QDate(2024, 1, 13), QTime(8, 0));
        // From Saturday to Sunday, February 18, are 36 days, only five full weeks and a day. Six
        // Sundays are passed on the way, though, which gives 6 weeks.
        QTest::newRow("ahead from a Saturday") << saturday << QDate(2024, 2, 18) << "6 wks";
        QTest::newRow("invalid date") << wednesday << QDate() << "";
    }
    void tellsDatesRelativeToNow()
    {
        QFETCH(QDateTime, now);
        QFETCH(QDate, date);
        QFETCH(QString, text);
        QCOMPARE(RelativeDateText(date, now), text);

        const FixedClock clock(now);
        // The same answer must come when the function takes the time from the installed clock
        // instead of an argument.
        Clock::install(&clock);
        QCOMPARE(RelativeDateText(date), text);
    }

    void countsMonthDays_data()
    {
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("days");
        QTest::newRow("2000 leap") << 2 << 2000 << 29;
        // Years divisible by 100 are leap years only when 400 divides them too, so 2000 has 29
        // days in February and 2100 has 28.
        QTest::newRow("2100 not leap") << 2 << 2100 << 28;
        QTest::newRow("2024 leap") << 2 << 2024 << 29;
        QTest::newRow("2023 not leap") << 2 << 2023 << 28;
        QTest::newRow("January") << 1 << 2023 << 31;
        QTest::newRow("April") << 4 << 2023 << 30;
        QTest::newRow("December") << 12 << 2023 << 31;
    }
    void countsMonthDays()
    {
        QFETCH(int, month);
        QFETCH(int, year);
        QFETCH(int, days);
        QCOMPARE(MonthDayCount(month, year), days);
    }

    void findsText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("wholeWord");
        QTest::addColumn<bool>("matchCase");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<bool>("found");
        QTest::newRow("inside a word") << "Call the dentist" << false << true << "dent" << true;
        QTest::newRow("case differs") << "Call the dentist" << false << true << "CALL" << false;
        QTest::newRow("case ignored") << "Call the dentist" << false << false << "CALL" << true;
        // An empty pattern finds nothing, unlike QString::contains, which finds an empty text
        // everywhere.
        QTest::newRow("empty pattern") << "Call" << false << false << "" << false;
        QTest::newRow("word between blank and comma")
            << "Call Bob, then Ann" << true << true << "Bob" << true;
        QTest::newRow("word in brackets") << "meet (Ann) at 5" << true << true << "Ann" << true;
        QTest::newRow("letters inside a longer word")
            << "dentist appointment" << true << true << "dent" << false;
        QTest::newRow("whole word in capitals")
            << "call BOB today" << true << false << "bob" << true;
        QTest::newRow("whole word, case differs")
            << "call BOB today" << true << true << "bob" << false;
        // The hyphen is a delimiter, so the text falls into "see", "e", "mail" and "now". No word
        // can equal a pattern that holds a delimiter itself.
        QTest::newRow("pattern holding a delimiter")
            << "see e-mail now" << true << true << "e-mail" << false;
        QTest::newRow("blank pattern") << "a b" << true << true << " " << false;
        // Carriage return and line feed both part words; the empty piece between them is no word.
        QTest::newRow("word after a line break")
            << "first\r\nsecond" << true << true << "second" << true;
    }
    void findsText()
    {
        QFETCH(QString, text);
        QFETCH(bool, wholeWord);
        QFETCH(bool, matchCase);
        QFETCH(QString, pattern);
        QFETCH(bool, found);
        QCOMPARE(TextContains(text, wholeWord, matchCase, pattern), found);
    }

    // The search without copies answers as upper-casing both texts does, also
    // for letters whose capital is another letter or several letters.
    void findsAsUpperCasedCopiesDo()
    {
        const auto copied = [](const QString &text, bool wholeWord, bool matchCase,
                               const QString &pattern) {
            if (wholeWord && (IsBlank(text) || IsBlank(pattern)))
                return false;
            const QString haystack = matchCase ? text : text.toUpper();
            const QString needle = matchCase ? pattern : pattern.toUpper();
            if (needle.isEmpty() || !haystack.contains(needle))
                return false;
            if (!wholeWord)
                return true;
            QString words = haystack;
            for (QChar &ch : words) {
                if (WordDelimiters.contains(ch))
                    ch = QLatin1Char('\t');
            }
            return words.split(QLatin1Char('\t'), Qt::SkipEmptyParts).contains(needle);
        };
        const QString letters =
            QString::fromUtf8("aAbSsßẞıIiİſkKµΜμσςΣéÉŉNfﬁ ,-\t\r\n.'ǅǆǄ😀会议ᾳῼﬃΩ𐐨𐐀ⓐⒶ");
        QRandomGenerator random(7);
        const auto pick = [&](int length) {
            QString text;
            for (int i = 0; i < length; ++i)
                text += letters.at(random.bounded(letters.size()));
            return text;
        };
        int found = 0;
        for (int round = 0; round < 5000; ++round) {
            const QString text = pick(1 + random.bounded(12));
            QString pattern = random.bounded(2) ? pick(1 + random.bounded(3))
                                                : text.mid(random.bounded(text.size()), 2);
            if (random.bounded(2))
                pattern = pattern.toLower();
            const bool wholeWord = random.bounded(2);
            const bool matchCase = random.bounded(2);
            const bool expected = copied(text, wholeWord, matchCase, pattern);
            found += expected;
            QVERIFY2(TextContains(text, wholeWord, matchCase, pattern) == expected,
                     qPrintable(QStringLiteral("\"%1\" in \"%2\", whole word %3, match case %4")
                                    .arg(pattern, text)
                                    .arg(wholeWord)
                                    .arg(matchCase)));
        }
        QVERIFY(found > 500);
    }

    // The search in UTF-8 bytes, where it answers, answers as the search in
    // the text; it answers for ASCII patterns in texts without letters whose
    // capitals are ASCII.
    void findsInUtf8AsInText()
    {
        const QString letters =
            QString::fromUtf8("aAbSsTtfFiIhHjJnNkK ,-.'éÉßıŉſǰẖẗẘẙẚﬀﬁﬂﬃﬄﬅﬆİ会😀\r\n\t");
        QRandomGenerator random(9);
        const auto pick = [&](int length) {
            QString text;
            for (int i = 0; i < length; ++i)
                text += letters.at(random.bounded(letters.size()));
            return text;
        };
        const QString ascii = QStringLiteral("aAbSsTtfFiIhHjJnNkK ,-.'");
        int answered = 0;
        int found = 0;
        for (int round = 0; round < 20000; ++round) {
            // Lone halves of a pair would not make valid UTF-8.
            QString text = pick(1 + random.bounded(14));
            text.removeIf([](QChar ch) { return ch.isSurrogate(); });
            QString pattern;
            for (int i = 1 + random.bounded(3); i > 0; --i)
                pattern += ascii.at(random.bounded(ascii.size()));
            const bool matchCase = random.bounded(2);
            const TextMatcher matcher(pattern, false, matchCase);
            const std::optional<bool> inBytes = matcher.matchesUtf8(text.toUtf8());
            if (!inBytes)
                continue;
            ++answered;
            found += *inBytes;
            QVERIFY2(*inBytes == matcher.matches(text),
                     qPrintable(QStringLiteral("\"%1\" in \"%2\", match case %3")
                                    .arg(pattern, text)
                                    .arg(matchCase)));
        }
        QVERIFY(answered > 5000);
        QVERIFY(found > 500);
        QVERIFY(!TextMatcher(QStringLiteral("fi"), false, false).matchesUtf8("\xEF\xAC\x81"));
        QVERIFY(!TextMatcher(QStringLiteral("\u00e9"), false, false).matchesUtf8("e"));
        QVERIFY(!TextMatcher(QStringLiteral("bob"), true, false).matchesUtf8("bob"));
    }

    void hasTheWordDelimiters()
    {
        QCOMPARE(WordDelimiters.size(), 35);
        // The order is part of the check, not only the set of characters.
        QCOMPARE(WordDelimiters, QString("\t'\r\n ,./?;:`\"<>[]{}-=\\+|()%@&^$#!~*"));
    }

    void getsTabFields_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("field");
        QTest::newRow("first") << "a\tb\tc" << 1 << "a";
        QTest::newRow("middle") << "a\tb\tc" << 2 << "b";
        QTest::newRow("last") << "a\tb\tc" << 3 << "c";
        // Fields count from 1. A number past the last field, like 0, gives an empty text and no
        // error.
        QTest::newRow("beyond") << "a\tb\tc" << 4 << "";
        QTest::newRow("no tab") << "whole" << 1 << "whole";
        QTest::newRow("empty text") << "" << 1 << "";
        QTest::newRow("zero") << "a\tb" << 0 << "";
        // Two tabs in a row enclose an empty field that keeps its number, so "c" remains the
        // third.
        QTest::newRow("empty field") << "a\t\tc" << 2 << "";
    }
    void getsTabFields()
    {
        QFETCH(QString, text);
        QFETCH(int, n);
        QFETCH(QString, field);
        QCOMPARE(GetTabField(text, n), field);
    }

    void replacesAll_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("oldText");
        QTest::addColumn<QString>("newText");
        QTest::addColumn<QString>("result");
        // The search goes on behind each match: the first two letters become "X" and the single
        // "a" left over no longer matches.
        QTest::newRow("no overlap") << "aaa"
                                    << "aa"
                                    << "X"
                                    << "Xa";
        // Replaced text is not looked at again. Otherwise the "a" in the new text would match
        // without end.
        QTest::newRow("not searched again") << "ab"
                                            << "a"
                                            << "aa"
                                            << "aab";
        // An empty old text matches nowhere and leaves the text as it is.
        QTest::newRow("empty old") << "abc"
                                   << ""
                                   << "X"
                                   << "abc";
        QTest::newRow("every one") << "a,b,c"
                                   << ","
                                   << ", "
                                   << "a, b, c";
        QTest::newRow("none") << "abc"
                              << "x"
                              << "y"
                              << "abc";
    }
    void replacesAll()
    {
        QFETCH(QString, text);
        QFETCH(QString, oldText);
        QFETCH(QString, newText);
        QFETCH(QString, result);
        QCOMPARE(ReplaceAll(text, oldText, newText), result);
    }

    void readsNumbersInEveryLocale_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("task key") << "45123.102" << 45123.102;
        QTest::newRow("whole number") << "17" << 17.0;
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("letters") << "abc" << 0.0;
        // Qt's number reader accepts "nan", so a successful conversion is not enough: the result
        // has to be a real number or 0.
        QTest::newRow("not a number") << "nan" << 0.0;
    }
    void readsNumbersInEveryLocale()
    {
        QFETCH(QString, text);
        QFETCH(double, value);
        QCOMPARE(StrToFloatSafe(text), value);
        // In German the comma is the decimal sign and the dot groups thousands. Stored keys use
        // the dot, so the reading must not follow the locale.
        QLocale::setDefault(QLocale::German);
        QCOMPARE(StrToFloatSafe(text), value);
    }

    void readsIntegers()
    {
        QCOMPARE(StrToIntSafe("42"), 42);
        QCOMPARE(StrToIntSafe("-7"), -7);
        // Trailing letters spoil the whole number; the leading 4 is not kept.
        QCOMPARE(StrToIntSafe("4x"), 0);
        QCOMPARE(StrToIntSafe(""), 0);
        QCOMPARE(CountDigits("a1b22"), 3);
        QVERIFY(IsDigit('7'));
        QVERIFY(!IsDigit('x'));
    }

    void readsTimes()
    {
        const FixedClock clock(QDateTime(QDate(2024, 1, 10), QTime(14, 5, 9)));
        Clock::install(&clock);
        // The text is formed with the current locale, so the test does not depend on how that
        // locale writes a short time.
        const QString shortTime = QLocale().toString(QTime(9, 30), QLocale::ShortFormat);
        QCOMPARE(StrToTimeSafe(shortTime).time(), QTime(9, 30));
        // Unreadable and empty texts fall back to the present moment with its date, here 14:05:09
        // on January 10. The fixed clock makes this comparable.
        QCOMPARE(StrToTimeSafe("no time"), clock.now());
        QCOMPARE(StrToTimeSafe(""), clock.now());
    }

    void joinsPaths()
    {
        QCOMPARE(PathJoin("/opt/kestrane", "grid.grd"), QString("/opt/kestrane/grid.grd"));
        QCOMPARE(PathJoin("/opt/kestrane/", "grid.grd"), QString("/opt/kestrane/grid.grd"));
    }

    void tellsBlanks()
    {
        QVERIFY(IsBlank(""));
        // Besides the space, line ends and the backspace character count as blank. The tab does
        // not, although it is a word delimiter.
        QVERIFY(IsBlank(" \r\n\b"));
        QVERIFY(!IsBlank(" \t "));
        QVERIFY(!IsBlank(" a"));
    }

    void findsMonthsByLongName()
    {
        QCOMPARE(MonthNumberFromLongName("January"), 1);
        QCOMPARE(MonthNumberFromLongName("dECEMBER"), 12);
        QCOMPARE(MonthNumberFromLongName("Jan"), 0);
        // Month names follow the default locale at the time of the call, so the same function must
        // now know the German ones.
        QLocale::setDefault(QLocale::German);
        QCOMPARE(MonthNumberFromLongName("März"), 3);
    }

    void tellsMissingOrEmptyFiles()
    {
        QTemporaryDir dir;
        QVERIFY(FileMissingOrEmpty(dir.filePath("none")));
        QFile empty(dir.filePath("empty"));
        QVERIFY(empty.open(QIODevice::WriteOnly));
        empty.close();
        QVERIFY(FileMissingOrEmpty(empty.fileName()));
        writeFile(dir.filePath("full"), "x");
        QVERIFY(!FileMissingOrEmpty(dir.filePath("full")));
    }

    void copiesFilesInBlocks()
    {
        QTemporaryDir dir;
        QByteArray content;
        // The pattern repeats every 251 bytes, which fits no power of two. A block of such a size
        // that is lost, doubled or swapped therefore changes the content.
        for (int i = 0; i < 5000; ++i)
            content += char(i % 251);
        writeFile(dir.filePath("source"), content);
        // The target exists already, so the copy has to replace its old content and not fail or
        // append.
        writeFile(dir.filePath("target"), "old target");

        QVERIFY(CopyFileBlocks(dir.filePath("source"), dir.filePath("target")));
        QCOMPARE(readFile(dir.filePath("target")), content);
    }

    void missingSourceLeavesTheTarget()
    {
        QTemporaryDir dir;
        writeFile(dir.filePath("target"), "old target");
        // The source must be opened before the target, since opening the target for writing would
        // empty it.
        QVERIFY(!CopyFileBlocks(dir.filePath("missing"), dir.filePath("target")));
        QCOMPARE(readFile(dir.filePath("target")), QByteArray("old target"));
    }

    void uncreatableTargetFails()
    {
        QTemporaryDir dir;
        writeFile(dir.filePath("source"), "data");
        // Missing parent folders are not created; the copy reports failure.
        QVERIFY(!CopyFileBlocks(dir.filePath("source"), dir.filePath("no/such/folder/target")));
    }

    void choosesStrings()
    {
        QCOMPARE(IfStr(true, "a", "b"), QString("a"));
        QCOMPARE(IfStr(false, "a", "b"), QString("b"));
        QCOMPARE(IdentityStr("same"), QString("same"));
        // Sunday is 1 and Saturday 7, unlike QDate::dayOfWeek, where Monday is 1 and Sunday 7.
        QCOMPARE(DayOfWeek(QDate(2024, 1, 7)), 1);
        QCOMPARE(DayOfWeek(QDate(2024, 1, 13)), 7);
    }

    void linkAddresses_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("link");
        QTest::newRow("http") << "http://a.test/x?y=1" << true;
        QTest::newRow("https in capitals") << "HTTPS://a.test" << true;
        QTest::newRow("mailto") << "mailto:ann@b.test" << true;
        // A link needs something after the scheme, must be the whole text without blanks or line
        // breaks, and must use one of the schemes accepted above.
        QTest::newRow("scheme alone") << "http://" << false;
        QTest::newRow("with a blank") << "http://a.test x" << false;
        QTest::newRow("two lines") << "http://a.test\r\nhttp://b.test" << false;
        QTest::newRow("script") << "javascript:alert(1)" << false;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("inside text") << "see http://a.test" << false;
    }

    void linkAddresses()
    {
        QFETCH(QString, text);
        QTEST(IsLinkAddress(text), "link");
    }
};

KESTRANE_CORE_TEST_MAIN(TestUtility)

#include "test_utility.moc"
