#pragma once

#include <QDateTime>
#include <QString>

// The hour and half-hour chimes: which one the chime trigger plays now. Each
// top of the hour and each half hour chimes once, however often or late
// the trigger fires in that minute.
class Chimes
{
public:
    enum class Chime
    {
        None,
        Hour,
        HalfHour
    };

    Chime due(const QDateTime &now, bool hourChime, bool halfChime, bool muted);

    // What to play: "hour.wav" or "halfhour.wav" of the program folder, else
    // the built-in sound.
    static QString source(Chime chime);

private:
    QDateTime m_lastChimed; // the minute of the last chime
};
