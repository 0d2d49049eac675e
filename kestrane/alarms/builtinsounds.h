#pragma once

#include <QString>

// The wave sounds the program carries in its resources, used when the file
// that should sound is missing.
namespace BuiltInSounds {
enum class Sound
{
    Alarm,
    HourChime,
    HalfHourChime
};

// A "qrc:" name the sound player plays.
QString resource(Sound sound);
// The file when it exists, else the built-in sound.
QString playable(const QString &fileName, Sound fallback);
} // namespace BuiltInSounds

// What an alarm plays for a file name: the file; when it is blank or
// missing, the alarm sound path; when that is blank or the program folder's
// own alarm.wav and missing, the built-in alarm. Empty when the user's own
// alarm sound is missing too: nothing can sound.
QString AlarmSoundSource(const QString &fileName, const QString &alarmPath);
