/*
 * Test double that keeps wave and media requests in one list in call order, and only counts stops
 * and beeps.
 */
#pragma once

#include "alarms/soundplayer.h"

#include <QList>
#include <QString>

// Records what would sound instead of playing it.
class RecordingSoundPlayer : public SoundPlayer
{
public:
    struct Played
    {
        QString source;
        bool loop;
    };

    using SoundPlayer::SoundPlayer;

    void stop() override { ++stops; }
    void beep() override { ++beeps; }

    QStringList sources() const
    {
        QStringList all;
        for (const Played &sound : played)
            all << sound.source;
        return all;
    }

    QList<Played> played;
    int stops = 0;
    int beeps = 0;

protected:
    // Wave and media requests land in the same list, so an entry does not show which of the two
    // was called.
    void playWave(const QString &source, bool loop) override { played.append({source, loop}); }
    void playMedia(const QString &source, bool loop) override { played.append({source, loop}); }
};
