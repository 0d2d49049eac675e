#pragma once

#include "alarms/soundplayer.h"

class QAudioOutput;
class QMediaPlayer;
class QSoundEffect;

// Plays inside the program with Qt Multimedia: wave sounds through a sound
// effect, other audio files through a media player; both can loop. The two
// players are made at their first use, so a program that never sounds (or a
// machine without a sound card) pays nothing for them.
class QtSoundPlayer : public SoundPlayer
{
    Q_OBJECT

public:
    using SoundPlayer::SoundPlayer;

    void stop() override;
    void beep() override;

protected:
    void playWave(const QString &source, bool loop) override;
    void playMedia(const QString &source, bool loop) override;

private:
    QSoundEffect *effect();
    QMediaPlayer *media();

    QSoundEffect *m_effect = nullptr;
    QMediaPlayer *m_media = nullptr;
};
