#pragma once

#include <QLocale>
#include <QString>
#include <QTime>

// The time of day shown when the count ends: the locale's long time format
// without its AM/PM texts and without a time zone, which seven segments cannot show.
QString timeOfDayText(const QTime &time, const QLocale &locale);
