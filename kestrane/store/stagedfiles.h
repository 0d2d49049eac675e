#pragma once

#include "store/gridtextfile.h"

#include <QByteArray>
#include <QList>
#include <QString>

// Who may read a file written: a file that holds the password list is the
// owner's alone.
enum class FileAccess
{
    Default,
    OwnerOnly
};

// The few file operations a staged commit makes; tests put failures in.
class FileOperations
{
public:
    virtual ~FileOperations() = default;

    // Writes the whole file through a temporary file and a rename; an
    // owner-only file is made so before a byte is written.
    virtual bool write(const QString &fileName, const QByteArray &bytes, FileAccess access);
    // Replaces an existing file of the new name in one step.
    virtual bool rename(const QString &from, const QString &to);
    // True when the file is gone, also when there was none.
    virtual bool remove(const QString &fileName);
};

// Files that must change together. Each is written under a staging name beside
// its target; commit() then puts them all in place or none. The files it
// replaces keep backup names until every rename succeeded, and a journal
// records the commit, so that recover() can finish or undo a commit that was
// cut off (a crash, a power failure) at the next start.
class StagedFiles
{
public:
    explicit StagedFiles(const QString &journalFile, FileOperations *files = nullptr);
    StagedFiles(const StagedFiles &) = delete;
    StagedFiles &operator=(const StagedFiles &) = delete;
    ~StagedFiles();

    // The target takes the staged file's access at commit.
    GridIoResult saveBytes(const QByteArray &bytes, const QString &target,
                           FileAccess access = FileAccess::Default);
    // The target goes at commit.
    void remove(const QString &target);

    GridIoResult commit();

    // Finishes the commit the journal records, or undoes it when it cannot
    // be finished; then removes every staging file left in the folder. A
    // journal that cannot be read is left with every staging file, and the
    // message says so (empty otherwise).
    static QString recover(const QString &journalFile, const QString &stagingFolder,
                           FileOperations *files = nullptr);

private:
    struct Change
    {
        QString target;
        bool removal = false;
        bool existed = false; // the target was there before the commit
    };

    static QString stagingName(const QString &target);
    static QString backupName(const QString &target);
    static QByteArray journalText(const char *state, const QList<Change> &changes);
    static bool readJournal(const QString &journalFile, bool &finish, QList<Change> &changes);
    // Brings one change forward from whatever state a commit left it in.
    static bool finishChange(FileOperations &files, const Change &change);
    // Puts back what the change replaced, from whatever state it is in.
    static bool undoChange(FileOperations &files, const Change &change);
    static bool finishAll(FileOperations &files, const QString &journalFile,
                          const QList<Change> &changes, QString &failedTarget);
    static void undoAll(FileOperations &files, const QString &journalFile,
                        const QList<Change> &changes);
    void discard();

    QString m_journal;
    FileOperations *m_files;
    QList<Change> m_changes;
};
