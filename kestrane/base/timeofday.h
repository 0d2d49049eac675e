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

// The moment without its seconds: the minute that the alarms work in. It
// keeps the moment's time zone and offset, so a minute of the hour that the
// clock repeats when summer time ends stays the one it was.
QDateTime StartOfMinute(const QDateTime &at);

// What a clock on the wall reads: a date and a time of day, carried as a UTC
// value so that stepping it by minutes never meets a daylight-saving change.
// In the hour the clock repeats two moments read the same; in the hour it
// skips no moment reads some of them.
QDateTime WallClock(const QDate &date, const QTime &time);
// The whole wall-clock minute a moment reads in its own time zone.
QDateTime WallClockMinute(const QDateTime &moment);

// 0:00, 0:01, 1:00 and 1:01: the night housekeeping runs instead of alarms.
bool IsHousekeepingMinute(const QTime &time);
