#include "alarms/soundplayer.h"

#include "alarms/builtinsounds.h"
#include "base/programoptions.h"

#include <QFileInfo>
#include <QMimeDatabase>

namespace {
// A "qrc:" name as a file name of the resources.
QString fileNameOf(const QString &source)
{
    // Drops "qrc" but keeps the colon, as Qt's file classes expect: "qrc:/a.ogg" becomes
    // ":/a.ogg".
    if (source.startsWith(QLatin1String("qrc:"), Qt::CaseInsensitive))
        return source.mid(3);
    return source;
}
} // namespace

bool SoundPlayer::isWaveName(const QString &name)
{
    // Goes by the name alone; the file need not exist.
    return QFileInfo(name).suffix().compare(QLatin1String("wav"), Qt::CaseInsensitive) == 0;
}

bool SoundPlayer::isAudioFile(const QString &fileName)
{
    const QMimeType type = QMimeDatabase().mimeTypeForFile(fileNameOf(fileName));
    return type.name().startsWith(QLatin1String("audio/"));
}

void SoundPlayer::play(const QString &source, bool loop)
{
    if (isWaveName(source)) {
        playWave(source, loop);
    } else if (isAudioFile(source)) {
        playMedia(source, loop);
    } else {
        // Neither play method is called here, so the sound still running must be ended explicitly.
        stop();
        emit playFailed(cannotPlayMessage(source));
    }
}

void SoundPlayer::playAlarmSound(const ProgramOptions &options, const QString &FileName, bool Play,
                                 bool Loop)
{
    if (options.alarmSystemSound) {
        if (Play)
            beep();
        return;
    }
    if (!Play) {
        stop();
        return;
    }
    const QString source = AlarmSoundSource(FileName, options.alarmSoundPath);
    // An alarm must be heard even when no sound file can be played.
    if (source.isEmpty())
        beep();
    else
        play(source, Loop);
}

QString SoundPlayer::cannotPlayMessage(const QString &fileName)
{
    return QStringLiteral("Couldn't launch player for music sound file \"%1\"  Are you sure you "
                          "have a valid music file player installed?")
        .arg(fileName);
}
