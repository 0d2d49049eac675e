#pragma once

#include <QDateTime>
#include <QString>
#include <QTime>

#include <optional>

// A time of day as the program writes it in its files and settings ("9:05 AM",
// "09:05", "9:05:00 PM", "21:05:30", the locale's short or long time), read
// leniently. Nothing when the text is no time at all: callers must not guess.
std::optional<QTime> ReadTimeOfDay(const QString &text);

// The form daily alarm times are stored in: "HH:mm", whatever the locale.
QString StoredTimeOfDay(const QTime &time);

// The moment without its seconds: the minute that the alarms work in.
QDateTime StartOfMinute(const QDateTime &at);
