#pragma once

#include <QString>
#include <QStringList>

// The program's arguments: hours, minutes and seconds, and an optional media
// file. Without arguments the start dialog asks for the count; one or two
// arguments are an incomplete count, and refused. Any whole
// numbers of 0 or more make a count of hours * 3600 + minutes * 60 + seconds
// ("0 90 0" is an hour and a half).
class CommandLine
{
public:
    // Arguments without the program name.
    explicit CommandLine(const QStringList &arguments);

    bool skipsDialog() const { return m_skipsDialog; }
    // A count that is no whole number of 0 or more, or too long to count.
    bool isValid() const { return m_error.isEmpty(); }
    QString error() const { return m_error; }

    int hours() const { return m_hours; }
    int minutes() const { return m_minutes; }
    int seconds() const { return m_seconds; }
    QString mediaFile() const { return m_mediaFile; }

    static QString usage();

private:
    int readCount(const QString &argument, const char *what);
    void refuse(const QString &error);

    bool m_skipsDialog = false;
    int m_hours = 0;
    int m_minutes = 0;
    int m_seconds = 0;
    QString m_mediaFile;
    QString m_error;
};
