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
    const QDir folder(programFolder);
    for (const QString &path :
         {folder.filePath(name),
          folder.filePath(QStringLiteral(COUNTDOWN_SHIPPED_FROM_PROGRAM "/") + name)}) {
        const QFileInfo file(path);
        if (file.isFile())
            return QDir::cleanPath(file.absoluteFilePath());
    }
    return QString();
}

QString alarmMediaSource(const QString &name, const QString &programFolder)
{
    const QString file = locateMediaFile(name, programFolder);
    if (file.isEmpty() && name == QLatin1String(CountdownSettings::FanfareFile))
        return QStringLiteral("qrc:/sounds/fanfare.wav");
    return file;
}
