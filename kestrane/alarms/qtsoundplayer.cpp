/*
 * Plays a named sound through one of two Qt players, each created on demand and owned by this
 * object as its child. Both play methods stop the two players first, so a wave and a media file
 * never sound together. Only the media player's errors reach playFailed.
 */
#include "alarms/qtsoundplayer.h"

#include <QApplication>
#include <QAudioOutput>
#include <QMediaPlayer>
#include <QSoundEffect>
#include <QUrl>

namespace {
QUrl urlOf(const QString &source)
{
    if (source.startsWith(QLatin1String("qrc:"), Qt::CaseInsensitive))
        return QUrl(source);
    // A plain path must not be parsed as a URL: the drive letter of "C:/a.wav" would be read as a
    // scheme.
    return QUrl::fromLocalFile(source);
}
} // namespace

QSoundEffect *QtSoundPlayer::effect()
{
    if (!m_effect)
        m_effect = new QSoundEffect(this);
    return m_effect;
}

QMediaPlayer *QtSoundPlayer::media()
{
    if (!m_media) {
        m_media = new QMediaPlayer(this);
        // In Qt 6 a media player without an audio output is silent. The output belongs to the
        // player and goes with it.
        m_media->setAudioOutput(new QAudioOutput(m_media));
        connect(m_media, &QMediaPlayer::errorOccurred, this,
                [this](QMediaPlayer::Error error, const QString &) {
                    if (error != QMediaPlayer::NoError)
                        emit playFailed(cannotPlayMessage(m_media->source().toLocalFile()));
                });
    }
    return m_media;
}

void QtSoundPlayer::stop()
{
    // Tests the members instead of calling effect() and media(), which would create the players
    // just to stop them.
    if (m_effect)
        m_effect->stop();
    if (m_media)
        m_media->stop();
}

void QtSoundPlayer::beep()
{
    QApplication::beep();
}

void QtSoundPlayer::playWave(const QString &source, bool loop)
{
    stop();
    // Wave sounds that cannot be played stay silent, as with the system's own player.
    QSoundEffect *wave = effect();
    wave->setSource(urlOf(source));
    wave->setLoopCount(loop ? QSoundEffect::Infinite : 1);
    wave->play();
}

void QtSoundPlayer::playMedia(const QString &source, bool loop)
{
    stop();
    QMediaPlayer *player = media();
    player->setSource(urlOf(source));
    player->setLoops(loop ? QMediaPlayer::Infinite : QMediaPlayer::Once);
    player->play();
}
