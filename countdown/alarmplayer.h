#pragma once

#include <QObject>
#include <QString>

// Plays the alarm's media file (sound, music or movie). Each play starts at
// the beginning of the file.
class AlarmPlayer : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // A file, or a "qrc:" name of the program's resources.
    virtual void play(const QString &file) = 0;
    virtual void stop() = 0;

signals:
    // A play came to its end: true when the whole file was played, false
    // when the player failed.
    void playEnded(bool success);
};
