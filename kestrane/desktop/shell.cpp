#include "desktop/shell.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace {

class DesktopShell : public Shell
{
public:
    bool open(const QUrl &address) override { return QDesktopServices::openUrl(address); }
    void openOrElse(const QUrl &address, const std::function<void()> &failed) override;
    bool start(const QString &program, const QStringList &arguments) override
    {
        return QProcess::startDetached(program, arguments);
    }
};

// xdg-open starts even where nothing can show the page (no browser) and says so
// only by its exit status, which QDesktopServices never reads: run it here.
void DesktopShell::openOrElse(const QUrl &address, const std::function<void()> &failed)
{
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty()) {
        Shell::openOrElse(address, failed);
        return;
    }
    auto *process = new QProcess(QCoreApplication::instance());
    // The browser it starts may outlive this program: no pipes to break then.
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(process, &QProcess::finished, process,
                     [process, failed](int exitCode, QProcess::ExitStatus status) {
                         if (status != QProcess::NormalExit || exitCode != 0)
                             failed();
                         process->deleteLater();
                     });
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [process, failed](QProcess::ProcessError error) {
                         if (error != QProcess::FailedToStart)
                             return; // the end is reported by finished()
                         failed();
                         process->deleteLater();
                     });
    process->start(opener, {QString::fromLatin1(address.toEncoded())});
}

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
