#include "base/dateformats.h"

#include <QLocale>

namespace {
struct Formats
{
    QString shortDate = QLocale().dateFormat(QLocale::ShortFormat);
    QString longDate = QLocale().dateFormat(QLocale::LongFormat);
    QString shortTime = QLocale().timeFormat(QLocale::ShortFormat);
    QString longTime = QLocale().timeFormat(QLocale::LongFormat);
};

Formats &formats()
{
    // Built at the first call, so a default locale set later no longer changes the formats.
    static Formats current;
    return current;
}
} // namespace

QString DateFormats::shortDate()
{
    return formats().shortDate;
}

QString DateFormats::longDate()
{
    return formats().longDate;
}

QString DateFormats::shortTime()
{
    return formats().shortTime;
}

QString DateFormats::longTime()
{
    return formats().longTime;
}

void DateFormats::set(const QString &shortDate, const QString &longDate, const QString &shortTime,
                      const QString &longTime)
{
    formats() = {shortDate, longDate, shortTime, longTime};
}

void DateFormats::fix2000()
{
    Formats &f = formats();
    f.shortDate = fixShortDate(f.shortDate);
    f.shortTime = fixTime(f.shortTime);
    f.longTime = fixTime(f.longTime);
}

int DateFormats::findShortYear(const QString &format)
{
    if (format.contains(QLatin1String("yyyy")))
        return -1;
    return int(format.indexOf(QLatin1String("yy")));
}

int DateFormats::findMonthName(const QString &format)
{
    return int(format.indexOf(QLatin1String("MMM")));
}

QString DateFormats::fixShortDate(const QString &format)
{
    QString result = format;
    const int year = findShortYear(result);
    if (year >= 0)
        result.insert(year, QLatin1String("yy"));
    const int month = findMonthName(result);
    if (month >= 0)
        result.replace(month, 3, QLatin1String("MM"));
    return result;
}

QString DateFormats::fixTime(const QString &format)
{
    QString result = format;
    // The forms with a separator are tried first so that it goes too: "HH:mm:ss" becomes "HH:mm",
    // not "HH:mm:".
    for (const char *seconds : {":ss", ".ss", "ss"}) {
        const qsizetype at = result.indexOf(QLatin1String(seconds));
        if (at >= 0) {
            result.remove(at, qstrlen(seconds));
            break;
        }
    }
    // Qt's time-zone letter: the program's times are local and never show it.
    const qsizetype zone = result.indexOf(QLatin1Char('t'));
    if (zone >= 0) {
        result.remove(zone, 1);
        result = result.trimmed();
    }
    return result;
}
