#include "store/stagedfiles.h"

#include <QFile>
#include <QSaveFile>

#include <filesystem>

StagedFiles::~StagedFiles()
{
    discard();
}

QString StagedFiles::pendingName(const QString &target)
{
    return target + QStringLiteral(".pending");
}

GridIoResult StagedFiles::saveGrid(const TextGrid &grid, const QString &target)
{
    const GridIoResult saved = SaveGridText(grid, pendingName(target));
    if (!saved)
        return GridIoResult::failure(QStringLiteral("Cannot Create ") + target);
    m_changes.append({target, false});
    return saved;
}

GridIoResult StagedFiles::saveBytes(const QByteArray &bytes, const QString &target)
{
    QSaveFile file(pendingName(target));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return GridIoResult::failure(QStringLiteral("Cannot Create ") + target);
    m_changes.append({target, false});
    return {};
}

GridIoResult StagedFiles::copy(const QString &source, const QString &target)
{
    QFile file(source);
    if (!file.open(QIODevice::ReadOnly))
        return GridIoResult::failure(QStringLiteral("Cannot open ") + source);
    return saveBytes(file.readAll(), target);
}

void StagedFiles::remove(const QString &target)
{
    m_changes.append({target, true});
}

GridIoResult StagedFiles::commit()
{
    GridIoResult result;
    for (const Change &change : std::as_const(m_changes)) {
        std::error_code failed;
        if (change.removal)
            std::filesystem::remove(change.target.toStdU16String(), failed);
        else // replaces the target in one step
            std::filesystem::rename(pendingName(change.target).toStdU16String(),
                                    change.target.toStdU16String(), failed);
        if (failed) {
            result = GridIoResult::failure(QStringLiteral("Cannot Create ") + change.target);
            break;
        }
    }
    discard();
    return result;
}

void StagedFiles::discard()
{
    for (const Change &change : std::as_const(m_changes)) {
        if (!change.removal)
            QFile::remove(pendingName(change.target));
    }
    m_changes.clear();
}
