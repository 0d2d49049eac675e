#include "base/programfolder.h"

#include "base/utility.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <optional>

namespace {

// The task files a first start copies into an empty data folder.
const QStringList FirstDataFiles = {QStringLiteral("grid.grd"), QStringLiteral("gridNon.grd")};
std::optional<ProgramLayout> &layout()
{
    static std::optional<ProgramLayout> current;
    return current;
}

bool isSameFolder(const QString &one, const QString &other)
{
    const QString canonical = QFileInfo(one).canonicalFilePath();
    return !canonical.isEmpty() && canonical == QFileInfo(other).canonicalFilePath();
}

bool holdsFirstDataFiles(const QString &folder)
{
    for (const QString &name : FirstDataFiles) {
        if (!QFileInfo(PathJoin(folder, name)).isFile())
            return false;
    }
    return true;
}

// The data folder holds the password list too: for its user's eyes only.
bool makeDataFolder(const QString &folder)
{
    const QDir dir(folder);
    if (dir.exists())
        return true;
    return QDir().mkpath(QFileInfo(folder).absolutePath()) &&
           QDir().mkdir(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

bool copyThroughSave(const QString &from, const QString &to)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    QSaveFile target(to);
    return target.open(QIODevice::WriteOnly) && target.write(source.readAll()) == source.size() &&
           target.commit();
}
} // namespace

ProgramLayout ProgramLayout::portable(const QString &folder)
{
    return {folder, folder, folder};
}

ProgramLayout ProgramLayout::choose(const QString &programFolder, const QString &buildFolder,
                                    const QString &userDataFolder)
{
    if (isSameFolder(programFolder, buildFolder) ||
        (QFileInfo(programFolder).isWritable() && holdsFirstDataFiles(programFolder)))
        return portable(programFolder);
    const QString shipped =
        QDir::cleanPath(PathJoin(programFolder, QStringLiteral(KESTRANE_SHIPPED_FROM_PROGRAM)));
    return {programFolder, shipped, userDataFolder};
}

const ProgramLayout &CurrentLayout()
{
    if (!layout())
        layout() = ProgramLayout::choose(
            QCoreApplication::applicationDirPath(), QStringLiteral(KESTRANE_BUILD_PROGRAM_FOLDER),
            QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    return *layout();
}

void SetProgramFolder(const QString &folder)
{
    layout() = ProgramLayout::portable(folder);
}

void SetProgramLayout(const ProgramLayout &programLayout)
{
    layout() = programLayout;
}

QString ProgramFolder()
{
    return CurrentLayout().programFolder;
}

QString DataFolder()
{
    return CurrentLayout().dataFolder;
}

QString DataFile(const QString &name)
{
    return PathJoin(DataFolder(), name);
}

QString ShippedFile(const QString &name)
{
    return PathJoin(CurrentLayout().shippedFolder, name);
}

QString CountdownProgramFile()
{
#ifdef Q_OS_WIN
    return PathJoin(ProgramFolder(), QStringLiteral("Countdown.exe"));
#else
    return PathJoin(ProgramFolder(), QStringLiteral("countdown"));
#endif
}

QString PrepareDataFolder()
{
    const ProgramLayout &current = CurrentLayout();
    if (current.isPortable())
        return QString();
    if (!makeDataFolder(current.dataFolder))
        return QStringLiteral("Cannot Create ") + QDir::toNativeSeparators(current.dataFolder);
    for (const QString &name : FirstDataFiles) {
        const QString target = DataFile(name);
        const QString source = ShippedFile(name);
        // A missing shipped file is reported by the start-up as a missing task file.
        if (QFileInfo::exists(target) || !QFileInfo::exists(source))
            continue;
        if (!copyThroughSave(source, target))
            return QStringLiteral("Cannot Create ") + QDir::toNativeSeparators(target);
    }
    return QString();
}
