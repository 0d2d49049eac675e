/*
 * Converts between times of day and ruler columns, steps a time by key and inspects the locale's
 * time formats. The two conversions are not exact inverses: going to a column drops what is left
 * over from a three-minute step, and going back snaps to five minutes. So 12:34 becomes column
 * 258, which returns as 12:30.
 */
#include "controls/timebarscale.h"

#include <QLocale>
#include <QRegularExpression>

#include <array>
#include <optional>

int TimetoX(const QTime &time)
{
    return (time.hour() * 60 + time.minute()) / TimeBarScale::MinutesPerColumn +
           TimeBarScale::FirstMark;
}

int adjustTo5Minutes(int minute)
{
    static const std::array<int, 21> Snapped = {0,  5,  5,  10, 10, 15, 15, 20, 25, 30, 30,
                                                35, 35, 40, 45, 45, 50, 50, 55, 60, 60};
    if (minute < 0 || minute > 60 || minute % 3 != 0)
        return 0;
    return Snapped[minute / 3];
}

QTime Xtotime(int x)
{
    // The extra column puts an hour's tick just before the hour, and the snapping lifts it back:
    // column 247 gives 717 minutes, 11:57, which becomes 12:00. Column 487 gives 23:57 and so
    // wraps to 0:00.
    const int v = TimeBarScale::MinutesPerColumn * (x - (TimeBarScale::FirstMark + 1));
    if (v <= 0 || v >= 24 * 60)
        return QTime(0, 0);
    int hour = v / 60;
    int minute = adjustTo5Minutes(v % 60);
    if (minute == 60) {
        minute = 0;
        ++hour;
    }
    if (hour >= 24)
        hour = 0;
    return QTime(hour, minute);
}

std::optional<QTime> TimeAfterKey(const QTime &time, int key)
{
    const int minutes = time.hour() * 60 + time.minute();
    const int lastMinute = 24 * 60 - 1;
    int result = minutes;
    switch (key) {
    case Qt::Key_Up:
        result = std::min(minutes + 1, lastMinute);
        break;
    case Qt::Key_Down:
        result = std::max(minutes - 1, 0);
        break;
    // From 23:00 on the time stays as it is, yet the key still counts as handled: the caller gets
    // a value, not nullopt.
    case Qt::Key_PageUp:
        if (time.hour() < 23)
            result = minutes + 60;
        break;
    case Qt::Key_PageDown:
        if (time.hour() > 0)
            result = minutes - 60;
        break;
    default:
        return std::nullopt;
    }
    return QTime(result / 60, result % 60);
}

bool UsesTwelveHourClock(const QString &timeFormat)
{
    bool quoted = false;
    for (const QChar ch : timeFormat) {
        if (ch == QLatin1Char('\''))
            quoted = !quoted;
        else if (!quoted && (ch == QLatin1Char('a') || ch == QLatin1Char('A')))
            return true;
    }
    return false;
}

QString LongTimeText(const QTime &time)
{
    static const QRegularExpression ZoneField(QStringLiteral("\\s*t+\\s*"));
    QString format = QLocale().timeFormat(QLocale::LongFormat);
    format.replace(ZoneField, QStringLiteral(" "));
    return QLocale().toString(time, format.trimmed());
}
