#include "mediafile.h"

#include "countdownsettings.h"

#include <QDir>
#include <QFileInfo>

QString locateMediaFile(const QString &name, const QString &programFolder)
{
    if (name.isEmpty())
        return QString();
    const QFileInfo given(name);
    if (given.isFile())
        return given.absoluteFilePath();
    if (given.fileName() != name || programFolder.isEmpty())
        return QString();
    const QFileInfo inProgramFolder(QDir(programFolder), name);
    return inProgramFolder.isFile() ? inProgramFolder.absoluteFilePath() : QString();
}

QString alarmMediaSource(const QString &name, const QString &programFolder)
{
    const QString file = locateMediaFile(name, programFolder);
    if (file.isEmpty() && name == QLatin1String(CountdownSettings::FanfareFile))
        return QStringLiteral("qrc:/sounds/fanfare.wav");
    return file;
}
