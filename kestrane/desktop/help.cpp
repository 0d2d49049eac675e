#include "desktop/help.h"

#include "base/messages.h"
#include "base/programfolder.h"
#include "desktop/helpwindow.h"
#include "desktop/shell.h"

#include <QFile>
#include <QUrl>

QList<Help::Context> Help::contexts()
{
    return {MainWindow, Filter, Holidays, Options, Abbreviations};
}

QString Help::anchor(Context context)
{
    return QStringLiteral("context%1").arg(int(context));
}

QString Help::fileName()
{
    return ShippedFile(QStringLiteral("kestrane.htm"));
}

void Help::show(Context context)
{
    const QString page = fileName();
    if (!QFile::exists(page)) {
        ShowError(QStringLiteral("Cannot find the help file ") + page);
        return;
    }
    QUrl address = QUrl::fromLocalFile(page);
    address.setFragment(anchor(context));
    // A desktop without a browser or a handler for pages still has the help.
    Shell::current().openOrElse(address, [address] { HelpWindow::showPage(address); });
}
