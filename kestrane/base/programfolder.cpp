/*
 * Keeps the program folder in one shared string, filled from the application's directory while it
 * is empty, and builds the paths of the files beside the program from it.
 */
#include "base/programfolder.h"

#include "base/utility.h"

#include <QCoreApplication>

namespace {
QString &folder()
{
    static QString path;
    return path;
}
} // namespace

QString ProgramFolder()
{
    if (folder().isEmpty())
        folder() = QCoreApplication::applicationDirPath();
    return folder();
}

void SetProgramFolder(const QString &path)
{
    // An empty path brings the application directory back at the next call.
    folder() = path;
}

QString ProgramFile(const QString &name)
{
    return PathJoin(ProgramFolder(), name);
}

QString CountdownProgramFile()
{
#ifdef Q_OS_WIN
    return ProgramFile(QStringLiteral("Countdown.exe"));
#else
    return ProgramFile(QStringLiteral("countdown"));
#endif
}
