#include "alarms/builtinsounds.h"

#include "base/programfolder.h"
#include "base/utility.h"

#include <QDir>
#include <QFileInfo>

namespace {
// A folder of that name does not count as a file.
bool isExistingFile(const QString &fileName)
{
    return !IsBlank(fileName) && QFileInfo(fileName).isFile();
}

bool isDefaultAlarmFile(const QString &fileName)
{
    const QString defaultFile = QDir::cleanPath(DataFile(QStringLiteral("alarm.wav")));
    return IsBlank(fileName) || QDir::cleanPath(fileName) == defaultFile;
}
} // namespace

QString BuiltInSounds::resource(Sound sound)
{
    switch (sound) {
    case Sound::Alarm:
        return QStringLiteral("qrc:/sounds/alarm.wav");
    case Sound::HourChime:
        return QStringLiteral("qrc:/sounds/DURIZEVOZ.wav");
    case Sound::HalfHourChime:
        // Leaves the switch for the return below, which also covers a value outside the enum.
        break;
    }
    return QStringLiteral("qrc:/sounds/CHIMES.wav");
}

QString BuiltInSounds::playable(const QString &fileName, Sound fallback)
{
    return isExistingFile(fileName) ? fileName : resource(fallback);
}

QString AlarmSoundSource(const QString &fileName, const QString &alarmPath)
{
    if (isExistingFile(fileName))
        return fileName;
    if (isExistingFile(alarmPath))
        return alarmPath;
    // A first start has no alarm.wav of its own; the alarm must still sound.
    if (isDefaultAlarmFile(alarmPath))
        return BuiltInSounds::resource(BuiltInSounds::Sound::Alarm);
    return QString();
}
