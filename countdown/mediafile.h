#pragma once

#include <QString>

// Where the media file to play is: the name as given when it exists; a bare
// name missing from the current folder is looked up in the program's folder,
// since the program may be started without a working folder, and then in
// the share folder an installed copy ships its files in. An empty result
// means there is nothing to play.
QString locateMediaFile(const QString &name, const QString &programFolder);
