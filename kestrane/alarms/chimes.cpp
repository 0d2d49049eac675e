#include "alarms/chimes.h"

#include "alarms/builtinsounds.h"
#include "base/programfolder.h"
#include "base/timeofday.h"
#include "base/utility.h"

Chimes::Chime Chimes::due(const QDateTime &now, bool hourChime, bool halfChime, bool muted)
{
    if (muted)
        return Chime::None;
    const QDateTime minute = StartOfMinute(now);
    // Calls at 10:00:05 and 10:00:40 both become 10:00, so the second gets None.
    if (minute == m_lastChimed)
        return Chime::None;
    Chime chime = Chime::None;
    if (hourChime && minute.time().minute() == 0)
        chime = Chime::Hour;
    else if (halfChime && minute.time().minute() == 30)
        chime = Chime::HalfHour;
    // Only a real chime marks the minute; a muted call leaves it open.
    if (chime != Chime::None)
        m_lastChimed = minute;
    return chime;
}

QString Chimes::source(Chime chime)
{
    const bool hour = chime == Chime::Hour;
    const QString file =
        DataFile(hour ? QStringLiteral("hour.wav") : QStringLiteral("halfhour.wav"));
    return BuiltInSounds::playable(file, hour ? BuiltInSounds::Sound::HourChime
                                              : BuiltInSounds::Sound::HalfHourChime);
}
