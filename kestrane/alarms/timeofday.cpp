/*
 * Turns typed or stored text into a QTime by trying a list of formats, first in the default locale
 * and then in the C locale, and gives times back as "HH:mm" or cut down to their minute.
 */
#include "alarms/timeofday.h"

#include "app/dateformats.h"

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
} // namespace

std::optional<QTime> ReadTimeOfDay(const QString &text)
{
    const QString plain = plainSpaces(text).simplified();
    if (plain.isEmpty())
        return std::nullopt;
    // The C pass reads English AM and PM where the default locale has other words for them.
    for (const QLocale &locale : {QLocale(), QLocale::c()}) {
        for (const QString &format : candidateFormats()) {
            // The format gets plain blanks like the text; otherwise a locale pattern with U+202F
            // before its AM mark would not match.
            const QTime time = locale.toTime(plain, plainSpaces(format));
            if (time.isValid())
                return time;
        }
    }
    return std::nullopt;
}

QString StoredTimeOfDay(const QTime &time)
{
    return time.toString(QStringLiteral("HH:mm"));
}

QDateTime StartOfMinute(const QDateTime &at)
{
    const QTime time = at.time();
    return QDateTime(at.date(), QTime(time.hour(), time.minute()));
}
