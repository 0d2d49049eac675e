#pragma once

#include <QString>

// The program-wide date and time formats (Qt format letters), taken from the
// locale and adjusted once at the first showing of the main window so that
// years have four digits, months are numeric and times show no seconds.
class DateFormats
{
public:
    static QString shortDate();
    static QString longDate();
    static QString shortTime();
    static QString longTime();

    static void set(const QString &shortDate, const QString &longDate, const QString &shortTime,
                    const QString &longTime);
    // Adjusts the current formats (fix2000).
    static void fix2000();

    // -1 when the format has "yyyy", else the index of the first "yy" (-1 when none).
    static int findShortYear(const QString &format);
    static int findMonthName(const QString &format);
    static QString fixShortDate(const QString &format);
    static QString fixTime(const QString &format);
};
