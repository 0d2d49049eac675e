#pragma once

#include <QObject>
#include <QString>

struct ProgramOptions;

// The program's one sound player. A name (a file or a "qrc:" resource) whose
// suffix is ".wav", whatever its case, plays as a wave sound; any other audio
// file goes to the media player; a file that is not audio is never played.
// One sound plays at a time: a new one replaces the old, and stop() ends
// whatever plays.
class SoundPlayer : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    static bool isWaveName(const QString &name);
    // Whether a file that is not a wave sound holds audio the media player
    // may play.
    static bool isAudioFile(const QString &fileName);

    void play(const QString &source, bool loop);
    virtual void stop() = 0;
    // The system's own alert sound.
    virtual void beep() = 0;

    // The alarm sound as the options choose it. With the system sound chosen
    // Play beeps once and a stop does nothing. Otherwise Play sounds the
    // file, or the options' alarm sound when the file is blank or missing
    // (AlarmSoundSource), or beeps when neither can sound; Loop repeats the
    // sound until the next stop.
    void playAlarmSound(const ProgramOptions &options, const QString &FileName, bool Play,
                        bool Loop);

signals:
    // A sound file that could not be played, with the text to show.
    void playFailed(const QString &message);

protected:
    static QString cannotPlayMessage(const QString &fileName);

    virtual void playWave(const QString &source, bool loop) = 0;
    virtual void playMedia(const QString &source, bool loop) = 0;
};
