/*
 * Turns text into times of day and moments into whole minutes. Reading has two stages: a
 * hand-written parser takes the digits-and-colon forms, and what it refuses is tried against a
 * list of formats. TimeOfDayReader adds a memory to the second stage, the costly one. The
 * remaining functions cut off seconds and carry wall-clock times as UTC values.
 */
#include "base/timeofday.h"

#include "base/dateformats.h"

#include <QLocale>
#include <QStringList>

namespace {
// Locales write narrow or no-break spaces before "AM"; files may hold either.
QString plainSpaces(QString text)
{
    for (const QChar space : {QChar(0x202F), QChar(0x00A0)})
        text.replace(space, QLatin1Char(' '));
    return text;
}

// The order matters, as the first format that fits wins: the program's own formats, then the
// locale's, then the fixed ones.
QStringList candidateFormats()
{
    const QLocale locale;
    return {DateFormats::shortTime(),
            DateFormats::longTime(),
            locale.timeFormat(QLocale::ShortFormat),
            locale.timeFormat(QLocale::LongFormat),
            QStringLiteral("h:mm AP"),
            QStringLiteral("h:mm:ss AP"),
            QStringLiteral("h:mmAP"),
            QStringLiteral("H:mm"),
            QStringLiteral("H:mm:ss")};
}

// Two-digit fields and the one- or two-digit hour of the plain forms.
int digitsAt(QStringView text, qsizetype at, qsizetype count)
{
    // The caller must have checked that the characters exist. A character that is no ASCII digit
    // gives -1, so "1x" is not read as 1.
    int value = 0;
    for (qsizetype i = at; i < at + count; ++i) {
        const char16_t ch = text[i].unicode();
        if (ch < u'0' || ch > u'9')
            return -1;
        value = value * 10 + (ch - u'0');
    }
    return value;
}

bool isSpaceBeforeDayHalf(QChar ch)
{
    return ch == QLatin1Char(' ') || ch == QChar(0x00A0) || ch == QChar(0x202F);
}
} // namespace

std::optional<QTime> ReadPlainTimeOfDay(QStringView text)
{
    // Traced for "9:05 PM": one hour digit, minute 5, at is 4; the blank moves at to 5, two
    // characters remain, and 9 % 12 + 12 gives hour 21.
    const qsizetype size = text.size();
    const qsizetype hourDigits = size > 1 && text[1] == QLatin1Char(':') ? 1 : 2;
    // Turns short and empty text away before the colon and the minute digits are indexed.
    if (size < hourDigits + 3 || text[hourDigits] != QLatin1Char(':'))
        return std::nullopt;
    int hour = digitsAt(text, 0, hourDigits);
    const int minute = digitsAt(text, hourDigits + 1, 2);
    qsizetype at = hourDigits + 3;
    int second = 0;
    if (at < size && text[at] == QLatin1Char(':')) {
        if (at + 3 > size)
            return std::nullopt;
        second = digitsAt(text, at + 1, 2);
        at += 3;
    }
    if (hour < 0 || minute < 0 || minute > 59 || second < 0 || second > 59)
        return std::nullopt;
    if (at < size) {
        if (isSpaceBeforeDayHalf(text[at]))
            ++at;
        if (at + 2 != size ||
            (text[at + 1] != QLatin1Char('M') && text[at + 1] != QLatin1Char('m')))
            return std::nullopt;
        const QChar half = text[at];
        const bool am = half == QLatin1Char('A') || half == QLatin1Char('a');
        const bool pm = half == QLatin1Char('P') || half == QLatin1Char('p');
        if ((!am && !pm) || hour > 12)
            return std::nullopt;
        // 12 counts as 0 in either half: 12:30 AM is 0:30 and 12:30 PM is 12:30.
        hour = hour % 12 + (pm ? 12 : 0);
    } else if (hour > 23) {
        return std::nullopt;
    }
    return QTime(hour, minute, second);
}

std::optional<QTime> ReadTimeOfDayLeniently(const QString &text)
{
    const QString plain = plainSpaces(text).simplified();
    if (plain.isEmpty())
        return std::nullopt;
    // The C locale comes second, so that English AM and PM are read where the user's locale has
    // other markers.
    for (const QLocale &locale : {QLocale(), QLocale::c()}) {
        for (const QString &format : candidateFormats()) {
            const QTime time = locale.toTime(plain, plainSpaces(format));
            if (time.isValid())
                return time;
        }
    }
    return std::nullopt;
}

std::optional<QTime> ReadTimeOfDay(const QString &text)
{
    if (const std::optional<QTime> time = ReadPlainTimeOfDay(text))
        return time;
    return ReadTimeOfDayLeniently(text);
}

std::optional<QTime> TimeOfDayReader::read(const QString &text)
{
    if (const std::optional<QTime> time = ReadPlainTimeOfDay(text))
        return time;
    const auto known = m_read.constFind(text);
    if (known != m_read.constEnd())
        return *known;
    const std::optional<QTime> time = ReadTimeOfDayLeniently(text);
    // Failures are kept too, so a text that is no time is not tried again. Results last as long as
    // the reader, even if the locale changes meanwhile.
    m_read.insert(text, time);
    return time;
}

QString StoredTimeOfDay(const QTime &time)
{
    return time.toString(QStringLiteral("HH:mm"));
}

QDateTime StartOfMinute(const QDateTime &at)
{
    // Rebuilding it from date and time of day would be ambiguous in the
    // repeated hour: step back on the absolute time instead.
    const QTime time = at.time();
    // For example, 10:15:42.250 goes back by 42250 ms to 10:15:00.000.
    return at.addMSecs(-qint64(time.second() * 1000 + time.msec()));
}

QDateTime WallClock(const QDate &date, const QTime &time)
{
    return QDateTime(date, time, Qt::UTC);
}

QDateTime WallClockMinute(const QDateTime &moment)
{
    const QTime time = moment.time();
    return WallClock(moment.date(), QTime(time.hour(), time.minute()));
}

bool IsHousekeepingMinute(const QTime &time)
{
    return time.hour() <= 1 && time.minute() <= 1;
}
