#pragma once

#include <QString>
#include <QStringList>

// The program's arguments: hours, minutes and seconds, and an optional media
// file. With three or more arguments the start dialog is skipped.
class CommandLine
{
public:
    // Arguments without the program name.
    explicit CommandLine(const QStringList &arguments);

    bool skipsDialog() const { return m_skipsDialog; }
    // A count that is not a whole number or lies outside the dialog's limits.
    bool isValid() const { return m_error.isEmpty(); }
    QString error() const { return m_error; }

    int hours() const { return m_hours; }
    int minutes() const { return m_minutes; }
    int seconds() const { return m_seconds; }
    QString mediaFile() const { return m_mediaFile; }

    static QString usage();

private:
    int readCount(const QString &argument, const char *what, int maximum);

    bool m_skipsDialog = false;
    int m_hours = 0;
    int m_minutes = 0;
    int m_seconds = 0;
    QString m_mediaFile;
    QString m_error;
};
