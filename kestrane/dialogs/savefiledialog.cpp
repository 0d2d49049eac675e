/*
 * Gets a save path from an installed runner function or, when there is none, from a QFileDialog.
 */
#include "dialogs/savefiledialog.h"

#include <QFileDialog>

namespace {

SaveFileRunner &runner()
{
    // Created empty on first use and shared by the whole program; an empty function tests false,
    // which sends ChooseSaveFile() to the real dialog.
    static SaveFileRunner installed;
    return installed;
}

} // namespace

QString ChooseSaveFile(QWidget *parent, const SaveFileRequest &request)
{
    if (runner())
        return runner()(request);
    QFileDialog dialog(parent, request.title, request.defaultName, request.filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(request.defaultSuffix);
    dialog.selectFile(request.defaultName);
    if (!request.confirmOverwrite)
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

void InstallSaveFileRunner(SaveFileRunner next)
{
    runner() = std::move(next);
}
