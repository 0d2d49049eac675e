#pragma once

#include "calendar/holidayrules.h"

#include <QList>
#include <QString>

#include <array>

// One built-in holiday. DateCode is "MmmDD" (every year on that day, English
// month abbreviation), "NDMmm" (every year on the N-th weekday D of the month,
// N 5 = the last, D 1 = Sunday ... 7) or "YYYYMMDD" (once).
struct HolidayStructure
{
    int Country;
    const char *DateCode;
    const char *HolidayName; // UTF-8
};

// The countries and calendars of the import, in list order.
extern const std::array<const char *, 25> HolidayCountries;
// The built-in holidays, grouped by Country in ascending order.
extern const std::array<HolidayStructure, 311> HolidayTable;

// Indexes into HolidayTable of one country's records, in table order.
QList<int> HolidayRecordsOf(int country);

// n with "st", "nd", "rd" (1, 2, 3, 21, 22, 23, 31, 32, 33) or "th".
QString OrdinalSuffix(int n);
// The list form of a date code: "Jan 1st", "Last Mon in May", "13 Apr 2001:".
QString HolidayCodeToText(const QString &dateCode);
// The holiday row of a record, its month and day names in the locale's words.
HolidayRow HolidayRowFromRecord(const HolidayStructure &record);
