#pragma once

#include "store/archiveset.h"
#include "store/gridtextfile.h"

#include <QObject>

#include <optional>

class FileOperations;
class QTimer;
class MainWindow;

// "Backup current data", "Restore old data" and the daily automatic backups.
class ArchiveCommands : public QObject
{
    Q_OBJECT

public:
    explicit ArchiveCommands(MainWindow &main);

    // Restores and backups record their commit here; a commit that was cut
    // off is finished or undone from it before any data file is read.
    static QString journalFile();
    // From here on, a change of the task store or the to-do list means that
    // their files no longer hold them.
    void taskFilesLoaded();

    GridIoResult makeBackup(const QString &fileName);
    // The day's set Backup1.arb to Backup7.arb; never reports a failure.
    void autoBackup();
    // The first showing's backup, taken once the window is up and written on
    // the saver's thread. It copies the task files while they still hold the
    // tasks.
    void backupAtFirstShowing();
    // At the first showing: when grid.grd was an empty file and the newest
    // daily set holds tasks, offers to restore that set.
    void offerRestoreOfEmptyStore();
    // Asks for a file and writes the data set there.
    void backUpData();
    // Asks for a backup set and restores it.
    void restoreData();
    // Restores a chosen set; false (after saying why) when nothing changed.
    bool restoreFrom(const QString &fileName);

    // Tests put failing file operations in; null: the real ones.
    void setFileOperations(FileOperations *files) { m_files = files; }

private:
    // What a set is written from, as it stands now: taken on the GUI thread,
    // written on any.
    GridIoResult takeSources(bool copyTaskFiles, std::optional<ArchiveSet::Sources> &sources) const;
    static GridIoResult writeSet(const QString &fileName, const ArchiveSet::Sources &sources,
                                 const QString &journal, FileOperations *operations);
    bool taskFilesCurrent() const;

    MainWindow &m_main;
    FileOperations *m_files = nullptr;
    QTimer *m_backupTimer;
    bool m_restoring = false;
    bool m_tasksAsLoaded = false;
    bool m_storeFileWasEmpty = false;
};
