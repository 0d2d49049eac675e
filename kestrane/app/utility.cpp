/*
 * Helpers for text, numbers, dates and files that answer unusable input with a plain fallback such
 * as 0, false, an empty text or the current time, and leave it to the caller to check beforehand
 * where the difference matters. Decimal points and month names follow the default QLocale.
 * RelativeDateText counts weeks through DayOfWeek, so its weeks begin on Sunday, and TextContains
 * cuts words at WordDelimiters.
 */
#include "app/utility.h"

#include "alarms/timeofday.h"
#include "app/clock.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <QTime>

#include <algorithm>
#include <cmath>
#include <cstdlib>

const QString WordDelimiters = QStringLiteral("\t'\r\n ,./?;:`\"<>[]{}-=\\+|()%@&^$#!~*");

// Takes ASCII digits only; QChar::isDigit would also accept the digits of other scripts.
bool IsDigit(QChar ch)
{
    return ch >= QLatin1Char('0') && ch <= QLatin1Char('9');
}

int CountDigits(const QString &text)
{
    return int(std::count_if(text.cbegin(), text.cend(), IsDigit));
}

QString PathJoin(const QString &folder, const QString &name)
{
    if (folder.endsWith(QLatin1Char('/')))
        return folder + name;
    return folder + QLatin1Char('/') + name;
}

int StrToIntSafe(const QString &text)
{
    // Text that is not wholly a number, or that overflows an int, gives the same 0 as a real "0".
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? value : 0;
}

double StrToFloatSafe(const QString &text)
{
    if (text.isEmpty())
        return 0;
    QLocale locale;
    // With grouping refused, "1,234" in an English locale gives 0 instead of 1234.
    locale.setNumberOptions(locale.numberOptions() | QLocale::RejectGroupSeparator);
    QString number = text;
    const QString separator = locale.decimalPoint();
    if (separator != QLatin1String(".")) {
        // Where the locale has a decimal comma, "1.5" becomes "1,5" before parsing. Just the first
        // point is exchanged, so "1.2.3" still fails and gives 0.
        const qsizetype dot = number.indexOf(QLatin1Char('.'));
        if (dot >= 0)
            number.replace(dot, 1, separator);
    }
    bool ok = false;
    const double value = locale.toDouble(number, &ok);
    // "nan" and "inf" are no numbers a user or a key means.
    return ok && std::isfinite(value) ? value : 0;
}

// A parsed time sits on the fixed date 30 December 1899 while the fallback carries today's date,
// so the results compare properly by their time parts alone.
QDateTime StrToTimeSafe(const QString &text)
{
    // A time cell may come from another locale or an older file: read it as
    // leniently as every other reader of task times does.
    if (const std::optional<QTime> time = ReadTimeOfDay(text))
        return QDateTime(QDate(1899, 12, 30), *time);
    return Now();
}

int DayOfWeek(const QDate &date)
{
    // Qt numbers Monday 1 to Sunday 7: Sunday gives 7 % 7 + 1 = 1 and Saturday 6 + 1 = 7.
    return date.dayOfWeek() % 7 + 1;
}

namespace {

QString monthsText(int months)
{
    return QString::number(months) + QLatin1String(months > 1 ? " mons" : " mon");
}

// Whole years and the months left over of a month difference of more than
// two years.
void splitYears(int &years, int &months)
{
    // One year is held back because the calendar difference may include an incomplete year.
    // November 2022 to February 2025 is 3 calendar years but 27 months: 2 years take 24, and 3
    // months remain. With 38 months, 14 remain, which the last step turns into 3 years and 2
    // months.
    years -= 1;
    months -= 12 * years;
    if (months >= 12) {
        years += months / 12;
        months %= 12;
    }
}

} // namespace

QString RelativeDateText(const QDate &date, const QDateTime &now)
{
    const QDate today = now.date();
    if (!date.isValid() || !today.isValid())
        return {};
    const qint64 days = std::llabs(today.daysTo(date));
    const bool future = date > today;
    if (days == 0)
        return QStringLiteral("Today");
    if (days == 1)
        return future ? QStringLiteral("Tomorrow") : QStringLiteral("Yesterday");

    const int monthsOfDate = date.year() * 12 + date.month();
    const int monthsOfNow = today.year() * 12 + today.month();
    if (future) {
        // Counts the Sundays reached, not blocks of seven days: from a Wednesday (4), 4 days ahead
        // is a Sunday and (4 + 3) / 7 = 1, while 3 days ahead still gives 0.
        const qint64 weeks = (days + DayOfWeek(today) - 1) / 7;
        int months = monthsOfDate - monthsOfNow;
        int years = date.year() - today.year();
        if (weeks <= 5)
            return QString::number(days) + QLatin1String(" days");
        if (months < 3)
            return QString::number(weeks) + QLatin1String(" wks");
        // A calendar difference of 2 years can span up to 35 months, January to December, and is
        // shown in months alone.
        if (years <= 2)
            return monthsText(months);
        splitYears(years, months);
        QString text = QString::number(years) + QLatin1String(" yrs");
        if (months > 0)
            text += QLatin1Char(' ') + monthsText(months);
        return text;
    }
    // Looking back, the weekday of the past date counts, as the earlier end of the span.
    const qint64 weeks = (days + DayOfWeek(date) - 1) / 7;
    int months = monthsOfNow - monthsOfDate;
    int years = today.year() - date.year();
    if (weeks <= 6)
        return QString::number(days) + QLatin1String(" days ago");
    if (months < 3)
        return QString::number(weeks) + QLatin1String(" wks ago");
    if (years <= 2)
        return monthsText(months) + QLatin1String(" ago");
    splitYears(years, months);
    QString text = QString::number(years) + QLatin1String(" yrs ");
    if (months > 0)
        text += monthsText(months) + QLatin1Char(' ');
    return text + QLatin1String("ago");
}

QString RelativeDateText(const QDate &date)
{
    return RelativeDateText(date, Now());
}

bool IsBlankChar(QChar ch)
{
    const char16_t code = ch.unicode();
    return code == 8 || code == 10 || code == 13 || code == 32;
}

bool IsBlank(const QString &text)
{
    return std::all_of(text.cbegin(), text.cend(), IsBlankChar);
}

bool FileMissingOrEmpty(const QString &fileName)
{
    const QFileInfo info(fileName);
    return !info.exists() || info.size() <= 0;
}

int MonthDayCount(int month, int year)
{
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    // By this rule 2000 is a leap year and 1900 is not.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return days[month - 1] + (month == 2 && leap ? 1 : 0);
}

int MonthNumberFromLongName(const QString &name)
{
    const QLocale locale;
    for (int month = 1; month <= 12; ++month) {
        if (locale.monthName(month, QLocale::LongFormat).compare(name, Qt::CaseInsensitive) == 0)
            return month;
    }
    return 0;
}

bool TextContains(const QString &text, bool wholeWord, bool matchCase, const QString &pattern)
{
    if (wholeWord && (IsBlank(text) || IsBlank(pattern)))
        return false;
    const QString haystack = matchCase ? text : text.toUpper();
    const QString needle = matchCase ? pattern : pattern.toUpper();
    // An empty pattern occurs nowhere.
    if (needle.isEmpty() || !haystack.contains(needle))
        return false;
    if (!wholeWord)
        return true;
    // Delimiters become tabs, and the pattern must equal a whole piece: "call Bob-2" splits into
    // "call", "Bob" and "2". A pattern that itself holds a delimiter, such as "Bob-2", therefore
    // matches no piece.
    QString words = haystack;
    for (QChar &ch : words) {
        if (WordDelimiters.contains(ch))
            ch = QLatin1Char('\t');
    }
    const QStringList pieces = words.split(QLatin1Char('\t'), Qt::SkipEmptyParts);
    return pieces.contains(needle);
}

QString GetTabField(const QString &text, int n)
{
    if (text.isEmpty() || n < 1)
        return {};
    // Fields count from 1, and value() gives an empty text past the last one: two fields with n =
    // 3 yield nothing.
    return text.split(QLatin1Char('\t')).value(n - 1);
}

QString IdentityStr(const QString &text)
{
    return text;
}

QString ReplaceAll(const QString &text, const QString &oldText, const QString &newText)
{
    // QString::replace with an empty search text would insert the new text between the characters.
    if (oldText.isEmpty())
        return text;
    QString result = text;
    return result.replace(oldText, newText);
}

QString IfStr(bool condition, const QString &a, const QString &b)
{
    return condition ? a : b;
}

bool CopyFileBlocks(const QString &source, const QString &dest)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    // The target is written aside and renamed into place only when complete.
    QSaveFile out(dest);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    char block[2048];
    for (;;) {
        // Returning early on a failed read or write leaves the save file uncommitted, so it is
        // discarded and an existing target stays as it was.
        const qint64 got = in.read(block, sizeof block);
        if (got < 0)
            return false;
        if (got == 0)
            break;
        if (out.write(block, got) != got)
            return false;
    }
    return out.commit();
}

bool IsLinkAddress(const QString &text)
{
    for (const QChar ch : text) {
        if (ch.isSpace())
            return false;
    }
    // The length test refuses a bare prefix: "mailto:" alone has 7 characters, not more than 7.
    for (const char *scheme : {"http://", "https://", "mailto:"}) {
        const QLatin1String prefix(scheme);
        if (text.size() > prefix.size() && text.startsWith(prefix, Qt::CaseInsensitive))
            return true;
    }
    return false;
}
