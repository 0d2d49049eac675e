#include "app/archivecommands.h"

#include "app/clock.h"
#include "app/mainwindow.h"
#include "app/messages.h"
#include "app/programfolder.h"
#include "controls/popmemo.h"
#include "dialogs/completedwindow.h"
#include "dialogs/printwiring.h"
#include "store/archiveset.h"
#include "store/taskstore.h"

#include <QFile>
#include <QFileDialog>

namespace {

const QString Filter = QStringLiteral("Archive Backup (*.arb);;All Files (*)");

// A data file of the program folder as it is on disk; missing files give an
// empty grid.
void loadIfThere(TextGrid &grid, const QString &name)
{
    const QString fileName = ProgramFile(name);
    if (QFile::exists(fileName))
        LoadGridText(grid, fileName);
}

} // namespace

ArchiveCommands::ArchiveCommands(TfrmMain &main) : QObject(&main), m_main(main)
{
    main.setHandler(QStringLiteral("Archive1Click"), [this](const QString &) { Archive1Click(); });
    main.setHandler(QStringLiteral("Restore1Click"), [this](const QString &) { Restore1Click(); });
}

GridIoResult ArchiveCommands::MakeBackup(const QString &fileName)
{
    // The holidays are saved whenever they change, so their file is current
    // even while the program started hidden and has not loaded them yet.
    TextGrid holidays;
    holidays.assign(m_main.gridHoliday());
    if (holidays.rowCountTotal() <= 1)
        loadIfThere(holidays, QStringLiteral("holiday.grd"));
    const ArchiveSet set(fileName);
    return set.write({m_main.gridStore(), m_main.gridNonday(),
                      m_main.printWiring()->frmComplete().grid(), holidays,
                      ProgramFile(QStringLiteral("abbrev.grd")),
                      ProgramFile(QStringLiteral("gridPass.grd"))});
}

void ArchiveCommands::AutoBackup()
{
    if (m_restoring)
        return;
    MakeBackup(ArchiveSet::dailyBackupName(ProgramFolder(), Today()));
}

void ArchiveCommands::Archive1Click()
{
    QFileDialog dialog(&m_main, QStringLiteral("Save Archive"), ProgramFolder(), Filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("arb"));
    dialog.selectFile(QStringLiteral("backup.arb"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString fileName = dialog.selectedFiles().first();
    const GridIoResult made = MakeBackup(fileName);
    if (made)
        ShowInfo(QStringLiteral("Archive stored in the files - ") + fileName);
    else
        ShowError(made.message);
}

void ArchiveCommands::Restore1Click()
{
    if (!Confirm(QStringLiteral("Really restore ENTIRE system?  This will overwrite any current "
                                "information. Note you may want to make an archive first!")))
        return;
    // The night backup must not write a set from half-restored data meanwhile.
    m_restoring = true;
    const QString fileName =
        QFileDialog::getOpenFileName(&m_main, QStringLiteral("Restore Archive"),
                                     ProgramFolder() + QStringLiteral("/backup*.arb"), Filter);
    if (!fileName.isEmpty())
        restoreFrom(fileName);
    m_restoring = false;
}

bool ArchiveCommands::restoreFrom(const QString &fileName)
{
    QString message;
    const std::unique_ptr<ArchiveSet::Contents> contents = ArchiveSet(fileName).read(message);
    if (!contents) {
        ShowError(message);
        return false;
    }
    const GridIoResult installed = ArchiveSet::install(
        *contents,
        {ProgramFile(QStringLiteral("grid.grd")), ProgramFile(QStringLiteral("gridNon.grd")),
         ProgramFile(QStringLiteral("gridComp.grd")), ProgramFile(QStringLiteral("holiday.grd")),
         ProgramFile(QStringLiteral("abbrev.grd")), ProgramFile(QStringLiteral("gridPass.grd"))});
    if (!installed) {
        ShowError(installed.message);
        return false;
    }
    m_main.gridStore().assign(contents->store);
    m_main.store().sortInMemory();
    m_main.gridNonday().assign(contents->todos);
    if (contents->hasHolidays)
        m_main.gridHoliday().assign(contents->holidays);
    // The windows that keep these files in memory take the restored ones, so
    // their next save cannot bring the old data back.
    const GridIoResult log = m_main.printWiring()->frmComplete().log().load();
    if (!log)
        ShowError(log.message);
    if (auto *memo = m_main.findChild<TpopMemo *>(QStringLiteral("memWhat")))
        memo->ReloadAbbreviations();

    m_main.readFromStore(DayNumber(m_main.activeDate()));
    m_main.ResizeGridDay();
    m_main.ResizeGridNonDay();
    m_main.ColorAllCalendars(true);
    m_main.UpdateLabels();
    return true;
}
