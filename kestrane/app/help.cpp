/*
 * Opens the local help page in the browser at the anchor of a topic, and shows an error when the
 * page is absent or the browser cannot be started.
 */
#include "app/help.h"

#include "app/messages.h"
#include "app/programfolder.h"
#include "app/shell.h"

#include <QFile>
#include <QUrl>

QString Help::fileName()
{
    return ProgramFile(QStringLiteral("kestrane.htm"));
}

void Help::show(int context)
{
    const QString page = fileName();
    if (!QFile::exists(page)) {
        ShowError(QStringLiteral("Cannot find the help file ") + page);
        return;
    }
    QUrl address = QUrl::fromLocalFile(page);
    // Topic 200 becomes the fragment "context200".
    address.setFragment(QStringLiteral("context%1").arg(context));
    if (!OpenUrl(address))
        ShowError(QStringLiteral("Unable to start web browser. Make sure you have it properly "
                                 "set-up on your system."));
}
