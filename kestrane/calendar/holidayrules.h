#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

class TextGrid;

// One holiday of the list (holiday.grd, one grid row). The day rule is one of
// "yyyymmdd" (once), a day number (every year) or an ordinal and a long day
// name joined by " : " ("Third : Monday", every year).
struct HolidayRow
{
    enum Column
    {
        HolidayName = 0,
        MonthNumber = 1,
        MonthName = 2,
        DaySpec = 3,
        ColumnCount = 4
    };

    QString holidayName;
    QString monthNumber;
    QString monthName;
    QString daySpec;

    QStringList cells() const { return {holidayName, monthNumber, monthName, daySpec}; }
    static HolidayRow fromCells(const QStringList &cells);
};

// How a day rule is read: 8 digits anywhere make a one-time date, else a ":"
// a floating weekday, else a day number.
enum class DaySpecKind
{
    OneTime,
    Floating,
    FixedDay
};
DaySpecKind DaySpecKindOf(const QString &daySpec);

// "First" ... "Fourth", "Last" for 1 ... 5; empty for any other number.
QString HolidayOrdinalWord(int ordinal);
// The ordinal (1 ... 5) and the weekday (1 = Sunday ... 7) that a floating rule
// names, found as words anywhere in it, case ignored; 0 when it names none.
int HolidayOrdinalOf(const QString &daySpec);
int HolidayWeekdayOf(const QString &daySpec);
// The locale's long name of a weekday numbered 1 (Sunday) to 7.
QString LongDayName(int weekday);

// The date Year-Month-Day; a day past the month's end falls back one day.
// Anything else gives an invalid date, which equals no day.
QDate SafeEncodeDate(quint16 year, quint16 month, quint16 day);
// Day of the month of the N-th (5 or more: the last) weekday, 1 = Sunday ...
// 7 = Saturday; 0 when there is none.
int NthWeekdayOfMonth(int year, int month, int n, int weekday);
// The date of a day rule in a year and month; invalid for a rule that cannot
// be read.
QDate HolidayDateFor(int year, int month, const QString &daySpec);
// The name of the first holiday row (from row 1 down) that falls on the date,
// or an empty text.
QString HolidayNameForDate(const TextGrid &grid, const QDate &date);
// The date of a "yyyymmdd" text; invalid when it is none.
QDate DateFromYyyymmdd(const QString &text);
