#pragma once

#include <QString>
#include <QTime>

#include <optional>

// The scale of the time entry ruler: the long tick of hour h stands at ruler
// column 7 + 20h, so one column is 3 minutes and midnight lies at 7 and 487.
namespace TimeBarScale {
constexpr int FirstMark = 7;
constexpr int LastMark = 487;
constexpr int MinutesPerColumn = 3;
} // namespace TimeBarScale

// The ruler column of a time's hour and minute.
int TimetoX(const QTime &time);
// The time of a ruler column, snapped to five minutes; 0:00 outside the day.
QTime Xtotime(int x);
// Snaps a minute that is a multiple of 3 (0 to 60) to five minutes; 60 means
// the next full hour. Any other minute gives 0.
int adjustTo5Minutes(int minute);

// The time after one of the ruler's keys (Up, Down, Page Up, Page Down); the
// steps stop at 0:00 and 23:59 and drop the seconds. Other keys: nullopt.
std::optional<QTime> TimeAfterKey(const QTime &time, int key);

// True when a time format of the locale has an AM/PM field, so the ruler with
// the 12-hour labels is the one to show.
bool UsesTwelveHourClock(const QString &timeFormat);
// The locale's long time text without the time zone field (a time of day has
// none).
QString LongTimeText(const QTime &time);
