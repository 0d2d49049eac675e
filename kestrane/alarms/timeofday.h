#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringView>
#include <QTime>

#include <optional>

// A time of day as the program writes it in its files and settings ("9:05 AM",
// "09:05", "9:05:00 PM", "21:05:30", the locale's short or long time), read
// leniently. Nothing when the text is no time at all: callers must not guess.
std::optional<QTime> ReadTimeOfDay(const QString &text);

// The digits-and-colon forms, read without the locale: "9:05", "21:05:30",
// "9:05 PM", "9:05:30AM" (a blank, a no-break or a narrow no-break space, or
// none before AM or PM). Reads them as ReadTimeOfDay does; nothing for every
// other text, which may still be a time of another form.
std::optional<QTime> ReadPlainTimeOfDay(QStringView text);

// Every time format of the locale and the program tried in turn: the slow
// part of ReadTimeOfDay.
std::optional<QTime> ReadTimeOfDayLeniently(const QString &text);

// ReadTimeOfDay for a sweep over many rows: each distinct text that is not of
// a plain form is read leniently once.
class TimeOfDayReader
{
public:
    std::optional<QTime> read(const QString &text);

private:
    QHash<QString, std::optional<QTime>> m_read;
};

// The form daily alarm times are stored in: "HH:mm", whatever the locale.
QString StoredTimeOfDay(const QTime &time);

// The moment without its seconds: the minute that the alarms work in.
QDateTime StartOfMinute(const QDateTime &at);
