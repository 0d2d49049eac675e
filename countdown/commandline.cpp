#include "commandline.h"

#include <limits>

CommandLine::CommandLine(const QStringList &arguments)
{
    if (arguments.isEmpty())
        return;
    // A count lacking a value is refused as one holding a wrong value is.
    m_skipsDialog = true;
    m_hours = readCount(arguments.value(0), "hours");
    m_minutes = readCount(arguments.value(1), "minutes");
    m_seconds = readCount(arguments.value(2), "seconds");
    const qint64 total = qint64(m_hours) * 3600 + qint64(m_minutes) * 60 + m_seconds;
    if (total > std::numeric_limits<int>::max())
        refuse(QStringLiteral("The count of %1 seconds is too long.").arg(total));
    if (arguments.size() >= 4)
        m_mediaFile = QString(arguments.at(3)).remove(QLatin1Char('"'));
}

QString CommandLine::usage()
{
    return QStringLiteral("Usage: countdown [hours minutes seconds [media file]]");
}

int CommandLine::readCount(const QString &argument, const char *what)
{
    bool ok = false;
    const int value = argument.toInt(&ok);
    if (ok && value >= 0)
        return value;
    refuse(QStringLiteral("The %1 must be a whole number of 0 or more, not \"%2\".")
               .arg(QString::fromLatin1(what), argument));
    return 0;
}

void CommandLine::refuse(const QString &error)
{
    // Keeps the first error, so later ones do not replace it.
    if (m_error.isEmpty())
        m_error = error;
}
