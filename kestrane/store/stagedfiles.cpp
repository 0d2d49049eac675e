#include "store/stagedfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <filesystem>

namespace {

// Journals of this format name their files percent-encoded, so that any path
// reads back; those of the first format, without the title, name them as
// they are.
const char JournalTitle[] = "Kestrane commit journal 2";
const char FinishState[] = "finish";
const char UndoState[] = "undo";

FileOperations &realFiles()
{
    // Shared by every caller that passes no operations of its own. A pointer that is passed in is
    // not owned and must outlive the StagedFiles object.
    static FileOperations files;
    return files;
}

} // namespace

bool FileOperations::write(const QString &fileName, const QByteArray &bytes, FileAccess access)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (access == FileAccess::OwnerOnly &&
        !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return false;
    return file.write(bytes) == bytes.size() && file.commit();
}

bool FileOperations::rename(const QString &from, const QString &to)
{
    // The error_code overload reports a failure through the return value instead of an exception.
    std::error_code failed;
    std::filesystem::rename(from.toStdU16String(), to.toStdU16String(), failed);
    return !failed;
}

bool FileOperations::remove(const QString &fileName)
{
    std::error_code failed;
    // The call's own result is false for a missing file, which counts as success here, so only the
    // error code is looked at.
    std::filesystem::remove(fileName.toStdU16String(), failed);
    return !failed;
}

StagedFiles::StagedFiles(const QString &journalFile, FileOperations *files)
    : m_journal(journalFile), m_files(files ? files : &realFiles())
{
}

StagedFiles::~StagedFiles()
{
    // Drops changes that were never committed; after commit() the list is empty and nothing
    // happens.
    discard();
}

QString StagedFiles::stagingName(const QString &target)
{
    return target + QStringLiteral(".pending");
}

QString StagedFiles::backupName(const QString &target)
{
    return target + QStringLiteral(".previous");
}

GridIoResult StagedFiles::saveBytes(const QByteArray &bytes, const QString &target,
                                    FileAccess access)
{
    const QFileInfo info(target);
    // A folder of that name is never moved aside to make room.
    if (info.isDir() || !m_files->write(stagingName(target), bytes, access))
        return GridIoResult::failure(QStringLiteral("Cannot Create ") + target);
    m_changes.append({target, false, info.exists()});
    return {};
}

void StagedFiles::remove(const QString &target)
{
    m_changes.append({target, true, QFileInfo::exists(target)});
}

QByteArray StagedFiles::journalText(const char *state, const QList<Change> &changes)
{
    QByteArray text = QByteArray(JournalTitle) + '\n' + state + '\n';
    for (const Change &change : changes) {
        text += change.removal ? "remove\t" : "replace\t";
        text += change.existed ? "1\t" : "0\t";
        text += QFileInfo(change.target).absoluteFilePath().toUtf8().toPercentEncoding("/") + '\n';
    }
    return text;
}

bool StagedFiles::readJournal(const QString &journalFile, bool &finish, QList<Change> &changes)
{
    QFile file(journalFile);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QList<QByteArray> lines = file.readAll().split('\n');
    const bool encoded = !lines.isEmpty() && lines.first() == JournalTitle;
    if (encoded)
        lines.removeFirst();
    // Written whole through a rename, so it ends in a line end.
    if (lines.size() < 2 || !lines.last().isEmpty())
        return false;
    finish = lines.first() == FinishState;
    if (!finish && lines.first() != UndoState)
        return false;
    for (qsizetype i = 1; i + 1 < lines.size(); ++i) {
        const QList<QByteArray> fields = lines[i].split('\t');
        if (fields.size() != 3 || (fields[0] != "remove" && fields[0] != "replace"))
            return false;
        const QByteArray name = encoded ? QByteArray::fromPercentEncoding(fields[2]) : fields[2];
        changes.append({QString::fromUtf8(name), fields[0] == "remove", fields[1] == "1"});
    }
    return true;
}

bool StagedFiles::finishChange(FileOperations &files, const Change &change)
{
    const QString staged = stagingName(change.target);
    const QString backup = backupName(change.target);
    // The replaced file is set aside first, unless that happened already.
    const bool setAside =
        change.existed && QFileInfo::exists(change.target) && !QFileInfo::exists(backup);
    // A removal only renames the target to its backup, which keeps it restorable until all changes
    // are through.
    if (change.removal)
        return !setAside || files.rename(change.target, backup);
    // This test must come before the rename below. If the commit was cut off while backups were
    // being deleted, the target is already the new file and has no backup, so setAside is true and
    // the new file would be moved away.
    if (!QFileInfo::exists(staged)) // already in place
        return true;
    if (setAside && !files.rename(change.target, backup))
        return false;
    return files.rename(staged, change.target);
}

bool StagedFiles::undoChange(FileOperations &files, const Change &change)
{
    const QString backup = backupName(change.target);
    bool undone = true;
    // A backup means the old file was moved, so it goes back over whatever holds the name now.
    // With no backup and existed set, the target was never moved and stays untouched.
    if (QFileInfo::exists(backup))
        undone = files.rename(backup, change.target);
    else if (!change.existed && !change.removal && !QFileInfo::exists(stagingName(change.target)))
        undone = files.remove(change.target); // a file the commit created
    // The staging file goes last, because its absence is what told the branch above that the new
    // file had been moved into place. It is removed even if the restore failed.
    return files.remove(stagingName(change.target)) && undone;
}

bool StagedFiles::finishAll(FileOperations &files, const QString &journalFile,
                            const QList<Change> &changes, QString &failedTarget)
{
    for (const Change &change : changes) {
        if (!finishChange(files, change)) {
            failedTarget = change.target;
            return false;
        }
    }
    // Every file is in place: the replaced ones can go, the journal last.
    for (const Change &change : changes) {
        // No backup is deleted before the first loop has passed every change, since an undo needs
        // them all.
        if (change.existed)
            files.remove(backupName(change.target));
    }
    // If the clean-up is cut off earlier, the journal lets recover() run both loops again: the
    // first finds nothing left to move, the second deletes the remaining backups.
    files.remove(journalFile);
    return true;
}

void StagedFiles::undoAll(FileOperations &files, const QString &journalFile,
                          const QList<Change> &changes)
{
    // Recorded first: an undo cut off halfway must not be finished instead.
    files.write(journalFile, journalText(UndoState, changes), FileAccess::Default);
    bool undone = true;
    for (qsizetype i = changes.size() - 1; i >= 0; --i)
        undone = undoChange(files, changes[i]) && undone;
    // A journal kept says what is still to put back at the next start.
    if (undone)
        files.remove(journalFile);
}

GridIoResult StagedFiles::commit()
{
    const QList<Change> changes = std::exchange(m_changes, {});
    auto fail = [this, &changes](const QString &target) {
        m_changes = changes;
        discard();
        return GridIoResult::failure(QStringLiteral("Cannot Create ") + target);
    };
    // A backup name in use (left by hand, or by another program) would be
    // taken for one of this commit.
    for (const Change &change : changes) {
        if (QFileInfo::exists(backupName(change.target)) &&
            !m_files->remove(backupName(change.target)))
            return fail(change.target);
    }
    if (!m_files->write(m_journal, journalText(FinishState, changes), FileAccess::Default))
        return fail(m_journal);
    QString failedTarget;
    if (finishAll(*m_files, m_journal, changes, failedTarget))
        return {};
    undoAll(*m_files, m_journal, changes);
    return GridIoResult::failure(QStringLiteral("Cannot Create ") + failedTarget);
}

QString StagedFiles::recover(const QString &journalFile, const QString &stagingFolder,
                             FileOperations *files)
{
    FileOperations &operations = files ? *files : realFiles();
    bool finish = false;
    QList<Change> changes;
    if (readJournal(journalFile, finish, changes)) {
        QString failedTarget;
        if (!finish || !finishAll(operations, journalFile, changes, failedTarget))
            undoAll(operations, journalFile, changes);
    } else if (QFileInfo::exists(journalFile)) {
        // Its staging files may be all that is left of some data: only the
        // user can tell which files to keep.
        return QStringLiteral("The journal %1 of a save that was cut off cannot be read. "
                              "The files ending in .pending and .previous in %2 are left as "
                              "they are, as they may hold your data.")
            .arg(QDir::toNativeSeparators(journalFile), QDir::toNativeSeparators(stagingFolder));
    }
    // Staging files without a journal belong to a commit that never began.
    const QDir folder(stagingFolder);
    const QStringList staged = folder.entryList({QStringLiteral("*.pending")}, QDir::Files);
    for (const QString &name : staged)
        operations.remove(folder.filePath(name));
    return {};
}

void StagedFiles::discard()
{
    for (const Change &change : std::as_const(m_changes)) {
        // Removals have no staging file. Targets are not touched, as nothing has been renamed yet.
        if (!change.removal)
            m_files->remove(stagingName(change.target));
    }
    m_changes.clear();
}
