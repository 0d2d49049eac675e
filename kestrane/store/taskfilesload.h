#pragma once

#include "store/gridtextfile.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <thread>

class TextGrid;

// The task files grid.grd and gridNon.grd, read and parsed on a thread of
// their own, so that the start-up builds its window meanwhile. A commit that
// was cut off (a restore, a backup) is finished or undone first, on the
// calling thread, since no data file may be read before.
//
// Each file is read into a grid of the load's own, which is handed to the
// calling thread once read: the window takes its content from there. The
// store comes sorted (SortStoreRows), as binary searches need it.
class TaskFilesLoad
{
public:
    enum File
    {
        Store,
        Todos,
        FileCount
    };

    // Starts at once, unless the commit's journal cannot be read.
    explicit TaskFilesLoad(const QString &journalFile);
    // Waits for the reading.
    ~TaskFilesLoad();
    TaskFilesLoad(const TaskFilesLoad &) = delete;
    TaskFilesLoad &operator=(const TaskFilesLoad &) = delete;

    // Why no data file may be read: the journal of a commit that was cut off
    // cannot be read (empty otherwise).
    QString journalError() const { return m_journalError; }
    // The files are read in order, up to the first that is missing or cannot
    // be read: how the file's load went, once it is done (a file not read
    // fails without a message).
    GridIoResult result(File file);
    // The file as read; empty unless its load went well.
    TextGrid &grid(File file);
    // Whether the grid is still as its file holds it (false when the sort
    // moved, dropped or widened rows): its file then need not be written.
    bool asInFile(File file);
    static QString fileName(File file);

private:
    void readFiles(const QStringList &paths);
    void waitForReading();

    QString m_journalError;
    std::unique_ptr<TextGrid> m_grids[FileCount];
    GridIoResult m_results[FileCount];
    bool m_asInFile[FileCount] = {true, true};
    std::thread m_thread;
};
