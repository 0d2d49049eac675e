#include "commandline.h"

CommandLine::CommandLine(const QStringList &arguments)
{
    if (arguments.size() < 3)
        return;
    m_skipsDialog = true;
    m_hours = readCount(arguments.at(0), "hours", 23);
    m_minutes = readCount(arguments.at(1), "minutes", 59);
    m_seconds = readCount(arguments.at(2), "seconds", 59);
    if (arguments.size() >= 4)
        m_mediaFile = QString(arguments.at(3)).remove(QLatin1Char('"'));
}

QString CommandLine::usage()
{
    return QStringLiteral("Usage: countdown [hours minutes seconds [media file]]");
}

int CommandLine::readCount(const QString &argument, const char *what, int maximum)
{
    bool ok = false;
    const int value = argument.toInt(&ok);
    if (ok && value >= 0 && value <= maximum)
        return value;
    if (m_error.isEmpty())
        m_error = QStringLiteral("The %1 must be a whole number from 0 to %2, not \"%3\".")
                      .arg(QString::fromLatin1(what))
                      .arg(maximum)
                      .arg(argument);
    return 0;
}
