#include "app/archivecommands.h"

#include "app/mainwindow.h"
#include "app/printwiring.h"
#include "base/clock.h"
#include "base/messages.h"
#include "base/programfolder.h"
#include "controls/abbreviationtextedit.h"
#include "dialogs/completedwindow.h"
#include "store/archiveset.h"
#include "store/backgroundsaver.h"
#include "store/stagedfiles.h"
#include "store/taskstore.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLocale>
#include <QTimer>

namespace {

const QString Filter = QStringLiteral("Archive Backup (*.arb);;All Files (*)");

bool holdsNoTask(const TextGrid &store)
{
    return CountTasks(store, false, 1) == 0;
}

GridIoResult notReadable(const QString &name)
{
    return GridIoResult::failure(QStringLiteral("The archive is not written because ") + name +
                                 QStringLiteral(" could not be read."));
}

// A copy of the file stands for the grid only when the file declares the
// grid's own size (a narrower file is widened when it is loaded).
bool declaresSizeOf(const QString &fileName, const TextGrid &grid)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QList<QByteArray> counts = file.readLine(64).trimmed().split(',');
    return counts.size() == 2 && counts[0].toInt() == grid.colCount() &&
           counts[1].toInt() == grid.rowCountTotal();
}

} // namespace

ArchiveCommands::ArchiveCommands(MainWindow &main)
    : QObject(&main), m_main(main), m_backupTimer(new QTimer(this))
{
    main.connectCommand(MainWindow::Command::BackUpData, this, &ArchiveCommands::backUpData);
    main.connectCommand(MainWindow::Command::RestoreData, this, &ArchiveCommands::restoreData);
    m_backupTimer->setObjectName(QStringLiteral("AutoBackupTimer"));
    m_backupTimer->setSingleShot(true);
    m_backupTimer->setInterval(0);
    connect(m_backupTimer, &QTimer::timeout, this, &ArchiveCommands::autoBackup);
}

QString ArchiveCommands::journalFile()
{
    return DataFile(QStringLiteral("commit.journal"));
}

void ArchiveCommands::taskFilesLoaded()
{
    m_storeFileWasEmpty = QFileInfo(DataFile(QStringLiteral("grid.grd"))).size() == 0;
    m_tasksAsLoaded = true;
    for (TextGrid *grid : {&m_main.document().tasks(), &m_main.document().todos()}) {
        auto changed = [this] { m_tasksAsLoaded = false; };
        connect(grid, &QAbstractItemModel::dataChanged, this, changed);
        connect(grid, &QAbstractItemModel::headerDataChanged, this, changed);
        connect(grid, &QAbstractItemModel::rowsInserted, this, changed);
        connect(grid, &QAbstractItemModel::rowsRemoved, this, changed);
        connect(grid, &QAbstractItemModel::rowsMoved, this, changed);
        connect(grid, &QAbstractItemModel::layoutChanged, this, changed);
        connect(grid, &QAbstractItemModel::modelReset, this, changed);
    }
}

bool ArchiveCommands::taskFilesCurrent() const
{
    return m_tasksAsLoaded &&
           declaresSizeOf(DataFile(QStringLiteral("grid.grd")), m_main.document().tasks()) &&
           declaresSizeOf(DataFile(QStringLiteral("gridNon.grd")), m_main.document().todos());
}

GridIoResult ArchiveCommands::makeBackup(const QString &fileName)
{
    // The set may copy grid.grd as it is on disk, and a backup still being
    // written uses the same commit journal.
    m_main.document().store().waitForSaves();
    std::optional<ArchiveSet::Sources> sources;
    if (const GridIoResult taken = takeSources(false, sources); !taken)
        return taken;
    return writeSet(fileName, *sources, journalFile(), m_files);
}

GridIoResult ArchiveCommands::takeSources(bool copyTaskFiles,
                                          std::optional<ArchiveSet::Sources> &sources) const
{
    // A set written from a grid that could not be read would pass off its
    // empty grid as the user's data.
    if (m_main.loadFailed())
        return notReadable(m_main.failedTaskFile());
    CompletedLog &log = m_main.printWiring()->frmComplete().log();
    if (log.loadFailed())
        return notReadable(QString::fromLatin1(CompletedLog::FileName));
    // The holidays are saved whenever they change, so their file is current
    // even while the program started hidden and has not loaded them yet.
    TextGrid holidays;
    holidays.assign(m_main.document().holidays());
    const QString holidayFile = DataFile(QStringLiteral("holiday.grd"));
    if (holidays.rowCountTotal() <= 1 && QFile::exists(holidayFile) &&
        !LoadGridText(holidays, holidayFile))
        return notReadable(QStringLiteral("holiday.grd"));

    const QString storeFile = DataFile(QStringLiteral("grid.grd"));
    const QString todoFile = DataFile(QStringLiteral("gridNon.grd"));
    // Copies come from the bytes the grids hold: no second 15 MB in memory.
    const ArchiveSet::GridSource store =
        copyTaskFiles
            ? ArchiveSet::GridSource(storeFile, m_main.document().tasks().loadedFileBytes())
            : m_main.document().tasks();
    const ArchiveSet::GridSource todos =
        copyTaskFiles
            ? ArchiveSet::GridSource(todoFile, m_main.document().todos().loadedFileBytes())
            : m_main.document().todos();
    sources = ArchiveSet::Sources{store,
                                  todos,
                                  log.grid(),
                                  holidays,
                                  DataFile(QStringLiteral("abbrev.grd")),
                                  DataFile(QStringLiteral("gridPass.grd"))}
                  .detached();
    return {};
}

GridIoResult ArchiveCommands::writeSet(const QString &fileName, const ArchiveSet::Sources &sources,
                                       const QString &journal, FileOperations *operations)
{
    StagedFiles files(journal, operations);
    return ArchiveSet(fileName).write(sources, files);
}

void ArchiveCommands::autoBackup()
{
    if (m_restoring)
        return;
    const QString name = ArchiveSet::dailyBackupName(DataFolder(), Today());
    // An empty store (a grid.grd emptied by a crash or a full disk) never
    // takes the place of a set that holds tasks; the user may still back it
    // up by hand.
    if (holdsNoTask(m_main.document().tasks()) && ArchiveSet(name).taskCount() > 0)
        return;
    // Refused for task files that failed to load: their empty grids would
    // replace a good set (the night's backup may come while the start-up box
    // says so).
    std::optional<ArchiveSet::Sources> sources;
    if (!takeSources(taskFilesCurrent(), sources))
        return;
    // Written, hashed and committed on the saver's thread, after the store
    // writes handed over before: whatever waits for those (a restore, another
    // backup, the end of the program) waits for the backup too. (A grid
    // changed since it was loaded has its bytes made above, on this thread.)
    m_main.document().store().saver()->runInTurn(
        [fileName = name, sources = std::move(*sources), journal = journalFile(),
         operations = m_files] { writeSet(fileName, sources, journal, operations); });
}

void ArchiveCommands::offerRestoreOfEmptyStore()
{
    if (!m_storeFileWasEmpty || !holdsNoTask(m_main.document().tasks()))
        return;
    const QString newest = ArchiveSet::newestDailyBackup(DataFolder());
    const int tasks = newest.isEmpty() ? 0 : ArchiveSet(newest).taskCount();
    if (tasks == 0)
        return;
    const QFileInfo set(newest);
    if (Confirm(
            QStringLiteral("The task file grid.grd is empty, but the backup %1 of %2 holds "
                           "%3 tasks. Restore all data from that backup now? Answer No to "
                           "go on with no tasks; the backup is kept either way.")
                .arg(set.fileName(), QLocale().toString(set.lastModified(), QLocale::ShortFormat))
                .arg(tasks))) {
        m_restoring = true;
        restoreFrom(newest);
        m_restoring = false;
    }
}

void ArchiveCommands::backupAtFirstShowing()
{
    m_backupTimer->start();
}

void ArchiveCommands::backUpData()
{
    QFileDialog dialog(&m_main, QStringLiteral("Save Archive"), DataFolder(), Filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("arb"));
    dialog.selectFile(QStringLiteral("backup.arb"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString fileName = dialog.selectedFiles().first();
    const GridIoResult made = makeBackup(fileName);
    if (made)
        ShowInfo(QStringLiteral("Archive stored in the files - ") + fileName);
    else
        ShowError(made.message);
}

void ArchiveCommands::restoreData()
{
    if (!Confirm(QStringLiteral("Really restore ENTIRE system?  This will overwrite any current "
                                "information. Note you may want to make an archive first!")))
        return;
    // The night backup must not write a set from half-restored data meanwhile.
    m_restoring = true;
    const QString fileName =
        QFileDialog::getOpenFileName(&m_main, QStringLiteral("Restore Archive"),
                                     DataFolder() + QStringLiteral("/backup*.arb"), Filter);
    if (!fileName.isEmpty())
        restoreFrom(fileName);
    m_restoring = false;
}

bool ArchiveCommands::restoreFrom(const QString &fileName)
{
    // A backup still being written may be the very set, and a store write
    // still to come would put the old tasks back over the restored ones.
    m_main.document().store().waitForSaves();
    QString message;
    const std::unique_ptr<ArchiveSet::Contents> contents = ArchiveSet(fileName).read(message);
    if (!contents) {
        ShowError(message);
        return false;
    }
    StagedFiles files(journalFile(), m_files);
    const GridIoResult installed = ArchiveSet::install(
        *contents,
        {DataFile(QStringLiteral("grid.grd")), DataFile(QStringLiteral("gridNon.grd")),
         DataFile(QStringLiteral("gridComp.grd")), DataFile(QStringLiteral("holiday.grd")),
         DataFile(QStringLiteral("abbrev.grd")), DataFile(QStringLiteral("gridPass.grd"))},
        files);
    // The grids in memory take the set only once it is on disk.
    if (!installed) {
        ShowError(installed.message);
        return false;
    }
    m_main.document().replaceContents(contents->store, contents->todos,
                                      contents->hasHolidays ? &contents->holidays : nullptr);
    // The windows that keep these files in memory take the restored ones, so
    // their next save cannot bring the old data back.
    const GridIoResult log = m_main.printWiring()->frmComplete().log().load();
    if (!log)
        ShowError(log.message);
    m_main.noteEditor()->reloadAbbreviations();

    m_main.readFromStore(DayNumber(m_main.document().activeDate()));
    m_main.resizeGridDay();
    m_main.resizeGridNonday();
    m_main.updateLabels();
    if (contents->staleManifest)
        ShowWarning(QStringLiteral("The manifest ") +
                    QFileInfo(ArchiveSet(fileName).fileName(ArchiveSet::Manifest)).fileName() +
                    QStringLiteral(" is stale: the set was written again after it. The set was "
                                   "restored after checking the structure of its files."));
    return true;
}
