#include "store/taskfilesload.h"

#include "base/programfolder.h"
#include "store/stagedfiles.h"
#include "store/taskstore.h"
#include "store/textgrid.h"

#include <QFile>
#include <QThread>

namespace {
struct TaskFile
{
    const char *name;
    const char *missing;
    // The size of the window's grid before its load: an empty file keeps it.
    int columns;
    int rows;
};
const TaskFile Files[TaskFilesLoad::FileCount] = {
    {"grid.grd", "Grid.grd file not found!", StoreColumn::Count, 1},
    {"gridNon.grd", "GridNon.grd file not found!", NondayColumn::Count, 2}};
} // namespace

TaskFilesLoad::TaskFilesLoad(const QString &journalFile)
    : m_journalError(StagedFiles::recover(journalFile, DataFolder()))
{
    for (int file = 0; file < FileCount; ++file) {
        m_grids[file] = std::make_unique<TextGrid>(Files[file].columns, Files[file].rows);
        m_results[file] = GridIoResult::failure(QString());
    }
    if (!m_journalError.isEmpty())
        return;
    QStringList paths;
    for (const TaskFile &file : Files)
        paths << DataFile(QString::fromLatin1(file.name));
    // The grids go to the reading thread and come back once read.
    QThread *caller = QThread::currentThread();
    for (const std::unique_ptr<TextGrid> &grid : m_grids)
        grid->moveToThread(nullptr);
    m_thread = std::thread([this, paths, caller] {
        for (const std::unique_ptr<TextGrid> &grid : m_grids)
            grid->moveToThread(QThread::currentThread());
        readFiles(paths);
        for (const std::unique_ptr<TextGrid> &grid : m_grids)
            grid->moveToThread(caller);
    });
}

TaskFilesLoad::~TaskFilesLoad()
{
    waitForReading();
}

void TaskFilesLoad::readFiles(const QStringList &paths)
{
    for (int file = 0; file < FileCount; ++file) {
        m_results[file] = QFile::exists(paths[file])
                              ? LoadGridText(*m_grids[file], paths[file])
                              : GridIoResult::failure(QString::fromLatin1(Files[file].missing));
        if (!m_results[file])
            return;
    }
    TextGrid &store = *m_grids[Store];
    const quint64 asRead = store.changeCount();
    SortStoreRows(store);
    m_asInFile[Store] = store.changeCount() == asRead;
}

void TaskFilesLoad::waitForReading()
{
    if (m_thread.joinable())
        m_thread.join();
}

GridIoResult TaskFilesLoad::result(File file)
{
    waitForReading();
    return m_results[file];
}

TextGrid &TaskFilesLoad::grid(File file)
{
    waitForReading();
    return *m_grids[file];
}

bool TaskFilesLoad::asInFile(File file)
{
    waitForReading();
    return m_asInFile[file];
}

QString TaskFilesLoad::fileName(File file)
{
    return QString::fromLatin1(Files[file].name);
}
