/*
 * Checks that the fast reader of plain times and the lenient, locale-bound one agree wherever the
 * fast one gives an answer. A list of generated and hand-written texts goes through both under
 * several locales; smaller tests fix the meaning of single texts and the way to the locale for the
 * rest. The default locale and DateFormats are shared state, so a test sets what it needs before
 * it reads.
 */
#include "base/dateformats.h"
#include "base/timeofday.h"
#include "testmain.h"

#include <QLocale>

namespace {

// The texts a store may hold: every minute in the program's own forms, with
// the spaces and letter cases files may bring, and near misses.
QStringList timeTexts()
{
    QStringList texts;
    const QLocale c = QLocale::c();
    // Steps of 7 minutes give 206 times, from 0:00 to 23:55, and reach varied hours and minutes.
    // Each time adds 11 texts: nine formats and two with special spaces.
    for (int minute = 0; minute < 24 * 60; minute += 7) {
        const QTime time(minute / 60, minute % 60, minute % 3 == 0 ? 30 : 0);
        for (const char *format : {"h:mm AP", "hh:mm AP", "h:mmAP", "h:mm ap", "h:mm:ss AP", "H:mm",
                                   "HH:mm", "H:mm:ss", "HH:mm:ss"})
            texts.append(c.toString(time, QLatin1String(format)));
        // Narrow no-break and no-break spaces, which locale data may put before AM or PM, must
        // read like a plain space.
        texts.append(c.toString(time, QStringLiteral("h:mm AP")).replace(' ', QChar(0x202F)));
        texts.append(c.toString(time, QStringLiteral("h:mm ap")).replace(' ', QChar(0x00A0)));
    }
    texts << "0:30 AM"
          << "00:30 PM"
          << "13:05 PM"
          << "12:00 AM"
          << "12:00 PM"
          << "24:00"
          << "23:60"
          << "9:5"
          << "9:05:6"
          << "9:05 XM"
          << "9:05 A"
          << "9:05  AM"
          << " 9:05"
          << "9:05 "
          << "9:05 AMX"
          << "123:05"
          << "9:05:30:00"
          << "9.05"
          << ""
          << "noon";
    return texts;
}

} // namespace

class TestTimeOfDay : public QObject
{
    Q_OBJECT

private slots:
    // Also after a failed test: the next one reads in the usual locale.
    void cleanup() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void plainFormsReadAsTheLenientReader_data()
    {
        QTest::addColumn<QString>("locale");
        for (const char *name :
             {"en_US", "en_GB", "de_DE", "fr_FR", "fi_FI", "ko_KR", "ja_JP", "ar_EG", "C"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void plainFormsReadAsTheLenientReader()
    {
        QFETCH(QString, locale);
        QLocale::setDefault(QLocale(locale));
        const QLocale current;
        DateFormats::set(
            current.dateFormat(QLocale::ShortFormat), current.dateFormat(QLocale::LongFormat),
            current.timeFormat(QLocale::ShortFormat), current.timeFormat(QLocale::LongFormat));
        DateFormats::fix2000();
        // Counts the texts the fast reader accepts. Without it the loop would also pass if that
        // reader refused everything. The sum is 11 * 206 + 4 = 2270, so a near miss wrongly
        // accepted shows as well.
        int plain = 0;
        for (const QString &text : timeTexts()) {
            const std::optional<QTime> fast = ReadPlainTimeOfDay(text);
            // A refusal is no error here: such a text is left to the lenient reader and not
            // compared.
            if (!fast)
                continue;
            ++plain;
            QVERIFY2(ReadTimeOfDayLeniently(text) == fast, qPrintable(text));
        }
        // Every form the program writes is read the fast way, and so are
        // "0:30 AM", "00:30 PM", "12:00 AM" and "12:00 PM".
        QCOMPARE(plain, 11 * 206 + 4);
    }

    void readsTwelveAndTwentyFourHourTimes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QTime>("time");
        QTest::newRow("morning") << "9:05 AM" << QTime(9, 5);
        QTest::newRow("midnight hour") << "12:30 AM" << QTime(0, 30);
        QTest::newRow("noon hour") << "12:30 PM" << QTime(12, 30);
        QTest::newRow("evening, narrow space") << QString("9:05\u202fPM") << QTime(21, 5);
        QTest::newRow("seconds") << "21:05:30" << QTime(21, 5, 30);
        QTest::newRow("no space") << "9:05pm" << QTime(21, 5);
    }
    void readsTwelveAndTwentyFourHourTimes()
    {
        QFETCH(QString, text);
        QFETCH(QTime, time);
        QCOMPARE(ReadPlainTimeOfDay(text), std::optional<QTime>(time));
        QCOMPARE(ReadTimeOfDay(text), std::optional<QTime>(time));
    }

    void otherFormsFallBackToTheLocale()
    {
        // Korean puts the day half before the hour, a form the plain reader must refuse.
        QLocale::setDefault(QLocale(QLocale::Korean, QLocale::SouthKorea));
        const QString korean = QLocale().toString(QTime(21, 5), QStringLiteral("AP h:mm"));
        QVERIFY(!ReadPlainTimeOfDay(korean));
        TimeOfDayReader reader;
        QCOMPARE(reader.read(korean), std::optional<QTime>(QTime(21, 5)));
        // One reader object serves four reads in a row: a repeated text, a failure and another
        // form must not disturb each other.
        QCOMPARE(reader.read(korean), std::optional<QTime>(QTime(21, 5)));
        QCOMPARE(reader.read("no time"), std::nullopt);
        QCOMPARE(reader.read("7:45 AM"), std::optional<QTime>(QTime(7, 45)));
    }
};

KESTRANE_CORE_TEST_MAIN(TestTimeOfDay)
#include "test_timeofday.moc"
