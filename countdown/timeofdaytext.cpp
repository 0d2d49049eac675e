/*
 * Formats a time with the locale's long format, dropping the zone field before formatting and the
 * AM/PM texts and trailing spaces after it.
 */
#include "timeofdaytext.h"

namespace {

// Drops the time-zone field ("t") from a time format, leaving quoted text alone.
QString withoutTimeZone(const QString &format)
{
    QString result;
    bool quoted = false;
    for (const QChar c : format) {
        // The quotes themselves are kept. A doubled quote flips the flag twice and so leaves it
        // unchanged.
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        if (quoted || c != QLatin1Char('t'))
            result += c;
    }
    return result;
}

void removeFirst(QString &text, const QString &part)
{
    if (part.isEmpty())
        return;
    const qsizetype at = text.indexOf(part);
    if (at >= 0)
        text.remove(at, part.size());
}

} // namespace

QString timeOfDayText(const QTime &time, const QLocale &locale)
{
    QString text = locale.toString(time, withoutTimeZone(locale.timeFormat(QLocale::LongFormat)));
    removeFirst(text, locale.amText());
    removeFirst(text, locale.pmText());
    // Taking PM out of "5:04:09 PM" leaves a space at the end.
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    return text;
}
