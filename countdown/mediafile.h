#pragma once

#include <QString>

// Where the media file to play is: the name as given when it exists; a bare
// name missing from the current folder is looked up in the program's folder,
// since the program may be started without a working folder, and then in
// the share folder an installed copy ships its files in. An empty result
// means there is nothing to play.
QString locateMediaFile(const QString &name, const QString &programFolder);

// What the end of a count plays: the media file where it is found; for the
// default fanfare.wav found nowhere, the fanfare built into the program (a
// "qrc:" name), so that a count started with the defaults always sounds.
QString alarmMediaSource(const QString &name, const QString &programFolder);
