/*
 * Sends requests to open addresses and start programs through one replaceable Shell, so that
 * callers of OpenUrl and StartProgram need not know which one is in use.
 */
#include "desktop/shell.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

namespace {

class DesktopShell : public Shell
{
public:
    bool open(const QUrl &address) override { return QDesktopServices::openUrl(address); }
    bool start(const QString &program, const QStringList &arguments) override
    {
        // The started program runs on its own and outlives this one.
        return QProcess::startDetached(program, arguments);
    }
};

DesktopShell desktopShell;
Shell *installed = nullptr;

} // namespace

Shell &Shell::current()
{
    return installed ? *installed : desktopShell;
}

void Shell::install(Shell *shell)
{
    // Only the pointer is kept: the shell must live until another one or nullptr is installed.
    installed = shell;
}

bool OpenUrl(const QUrl &address)
{
    return Shell::current().open(address);
}

bool StartProgram(const QString &program, const QStringList &arguments)
{
    return Shell::current().start(program, arguments);
}
