#include "qtalarmplayer.h"

#include <QUrl>
#include <QWidget>

#ifdef COUNTDOWN_HAS_VIDEO_WIDGET
#include <QVideoWidget>
#endif

QtAlarmPlayer::QtAlarmPlayer(QObject *parent) : AlarmPlayer(parent)
{
    m_player.setAudioOutput(&m_audio);
    connect(&m_player, &QMediaPlayer::mediaStatusChanged, this, &QtAlarmPlayer::mediaStatusChanged);
    connect(&m_player, &QMediaPlayer::errorOccurred, this, [this] { emit playEnded(false); });
#ifdef COUNTDOWN_HAS_VIDEO_WIDGET
    // Created without a parent, so m_video is its only owner.
    auto *video = new QVideoWidget;
    video->setWindowTitle(QStringLiteral("Hourvane"));
    video->resize(640, 360);
    m_player.setVideoOutput(video);
    m_video.reset(video);
    connect(&m_player, &QMediaPlayer::hasVideoChanged, this, &QtAlarmPlayer::showVideo);
#endif
}

QtAlarmPlayer::~QtAlarmPlayer() = default;

void QtAlarmPlayer::play(const QString &file)
{
    // The built-in fanfare is a "qrc:" name; everything else a file.
    const QUrl source =
        file.startsWith(QLatin1String("qrc:")) ? QUrl(file) : QUrl::fromLocalFile(file);
    if (m_player.source() != source)
        m_player.setSource(source);
    m_player.setPosition(0);
    m_player.play();
}

void QtAlarmPlayer::stop()
{
    m_player.stop();
    showVideo(false);
}

void QtAlarmPlayer::mediaStatusChanged(QMediaPlayer::MediaStatus status)
{
    if (status == QMediaPlayer::EndOfMedia)
        emit playEnded(true);
}

void QtAlarmPlayer::showVideo(bool hasVideo)
{
    // m_video stays null when the video widget isn't built in.
    if (m_video)
        m_video->setVisible(hasVideo);
}
