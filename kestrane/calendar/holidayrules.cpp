/*
 * Turns the text of a day rule into a date and finds the holiday that falls on a given day.
 * HolidayNameForDate walks the grid rows and asks HolidayDateFor for each row whose month matches;
 * that sorts the rule by kind and reads it as a full date, an n-th weekday or a day number. All
 * three routes end in SafeEncodeDate, whose invalid result equals no real day, so unreadable rules
 * simply do not match.
 */
#include "calendar/holidayrules.h"

#include "base/utility.h"
#include "store/textgrid.h"

#include <QLocale>

#include <optional>

namespace {

bool isEncodable(int year, int month, int day)
{
    // QDate also accepts negative years and years above 9999, so the range is checked separately.
    return year >= 1 && year <= 9999 && QDate::isValid(year, month, day);
}

// A whole number that fits the 16-bit date parts; nothing for any other text.
std::optional<quint16> datePart(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    // Checked before narrowing, since 65537 would otherwise wrap to 1 and pass as a day.
    if (!ok || value < 0 || value > 0xFFFF)
        return std::nullopt;
    return quint16(value);
}

} // namespace

HolidayRow HolidayRow::fromCells(const QStringList &cells)
{
    // value() yields an empty text for a missing cell, so a short row is accepted.
    return {cells.value(HolidayName), cells.value(MonthNumber), cells.value(MonthName),
            cells.value(DaySpec)};
}

DaySpecKind DaySpecKindOf(const QString &daySpec)
{
    if (CountDigits(daySpec) == 8)
        return DaySpecKind::OneTime;
    if (daySpec.contains(QLatin1Char(':')))
        return DaySpecKind::Floating;
    return DaySpecKind::FixedDay;
}

QString HolidayOrdinalWord(int ordinal)
{
    static const char *const words[] = {"First", "Second", "Third", "Fourth", "Last"};
    return ordinal >= 1 && ordinal <= 5 ? QString::fromLatin1(words[ordinal - 1]) : QString();
}

int HolidayOrdinalOf(const QString &daySpec)
{
    const QString lower = daySpec.toLower();
    // The search runs from 1 up, so a rule containing several of these words gets the lowest
    // ordinal.
    for (int ordinal = 1; ordinal <= 5; ++ordinal) {
        if (lower.contains(HolidayOrdinalWord(ordinal).toLower()))
            return ordinal;
    }
    return 0;
}

QString LongDayName(int weekday)
{
    // Converts from 1 = Sunday to Qt's 1 = Monday: 1 becomes 7, 2 becomes 1 and 7 becomes 6.
    return QLocale().dayName((weekday + 5) % 7 + 1, QLocale::LongFormat);
}

int HolidayWeekdayOf(const QString &daySpec)
{
    const QString lower = daySpec.toLower();
    for (int weekday = 1; weekday <= 7; ++weekday) {
        // Day names come from the current default locale, so a rule is recognised when it was
        // written with the names of that language.
        if (lower.contains(LongDayName(weekday).toLower()))
            return weekday;
    }
    return 0;
}

QDate SafeEncodeDate(quint16 year, quint16 month, quint16 day)
{
    if (isEncodable(year, month, day))
        return QDate(year, month, day);
    // Exactly one step back is tried: 31 April gives 30 April, but 31 February stays invalid. Day
    // 0 wraps to 65535 here and is invalid too.
    const quint16 dayBefore = quint16(day - 1);
    if (isEncodable(year, month, dayBefore))
        return QDate(year, month, dayBefore);
    return {};
}

int NthWeekdayOfMonth(int year, int month, int n, int weekday)
{
    const int count = MonthDayCount(month, year);
    auto fallsOn = [&](int day) {
        const QDate date = SafeEncodeDate(quint16(year), quint16(month), quint16(day));
        return date.isValid() && DayOfWeek(date) == weekday;
    };
    if (n < 5) {
        for (int day = 1; day <= count; ++day) {
            if (!fallsOn(day))
                continue;
            // n counts down at each match. For the second Monday of October 2001, the 1st lowers n
            // from 2 to 1 and the 8th is returned.
            if (n == 1)
                return day;
            --n;
        }
        return 0;
    }
    // Searching from the month's end finds the last one whether the month has four or five: the
    // last Monday of May 2001 is the 28th.
    for (int day = count; day >= 1; --day) {
        if (fallsOn(day))
            return day;
    }
    return 0;
}

QDate HolidayDateFor(int year, int month, const QString &daySpec)
{
    const quint16 y = quint16(year);
    const quint16 m = quint16(month);
    switch (DaySpecKindOf(daySpec)) {
    case DaySpecKind::OneTime:
        // A one-time rule carries its own year and month, so the arguments are ignored and the
        // caller has to compare the whole date.
        return DateFromYyyymmdd(daySpec);
    case DaySpecKind::Floating: {
        const int ordinal = HolidayOrdinalOf(daySpec);
        const int weekday = HolidayWeekdayOf(daySpec);
        if (ordinal == 0 || weekday == 0)
            return SafeEncodeDate(y, m, 1);
        return SafeEncodeDate(y, m, quint16(NthWeekdayOfMonth(year, month, ordinal, weekday)));
    }
    case DaySpecKind::FixedDay:
        break;
    }
    const std::optional<quint16> day = datePart(daySpec);
    if (!day)
        return {};
    return SafeEncodeDate(y, m, *day);
}

QString HolidayNameForDate(const TextGrid &grid, const QDate &date)
{
    if (!date.isValid())
        return {};
    const QString monthName = QLocale().monthName(date.month(), QLocale::LongFormat).toLower();
    // The first match wins, so when two holidays share a date, their order in the list decides
    // which name is returned.
    for (int row = 1; row < grid.rowCountTotal(); ++row) {
        // Only the month name cell is consulted, in the default locale's language; the month
        // number plays no part. One-time rules must pass this test as well.
        if (!grid.cell(HolidayRow::MonthName, row).toLower().contains(monthName))
            continue;
        if (HolidayDateFor(date.year(), date.month(), grid.cell(HolidayRow::DaySpec, row)) == date)
            return grid.cell(HolidayRow::HolidayName, row);
    }
    return {};
}

QDate DateFromYyyymmdd(const QString &text)
{
    const QString head = text.left(20);
    const std::optional<quint16> year = datePart(head.mid(0, 4));
    // The parts are read at fixed positions. "20010318" gives 2001, 3 and 18, while "2001-03-18"
    // yields "3-" as its day and so an invalid date.
    const std::optional<quint16> month = datePart(head.mid(4, 2));
    const std::optional<quint16> day = datePart(head.mid(6, 2));
    if (!year || !month || !day)
        return {};
    return SafeEncodeDate(*year, *month, *day);
}
