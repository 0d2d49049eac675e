#pragma once

#include "alarmplayer.h"

#include <QAudioOutput>
#include <QMediaPlayer>

#include <memory>

class QWidget;

// Plays media files in-process with Qt Multimedia; a movie is shown in a
// window of its own while it plays.
class QtAlarmPlayer : public AlarmPlayer
{
    Q_OBJECT
public:
    explicit QtAlarmPlayer(QObject *parent = nullptr);
    ~QtAlarmPlayer() override;

    void play(const QString &file) override;
    void stop() override;

private:
    void mediaStatusChanged(QMediaPlayer::MediaStatus status);
    void showVideo(bool hasVideo);

    QMediaPlayer m_player;
    QAudioOutput m_audio;
    // The movie window, where the platform offers one.
    std::unique_ptr<QWidget> m_video;
};
