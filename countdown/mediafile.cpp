/*
 * Turns a media name into an absolute path, or into an empty string when no file matches.
 */
#include "mediafile.h"

#include <QDir>
#include <QFileInfo>

QString locateMediaFile(const QString &name, const QString &programFolder)
{
    if (name.isEmpty())
        return QString();
    const QFileInfo given(name);
    if (given.isFile())
        return given.absoluteFilePath();
    // For sounds/a.wav, fileName() is a.wav, so the name isn't bare and the search ends.
    if (given.fileName() != name || programFolder.isEmpty())
        return QString();
    const QFileInfo inProgramFolder(QDir(programFolder), name);
    return inProgramFolder.isFile() ? inProgramFolder.absoluteFilePath() : QString();
}
