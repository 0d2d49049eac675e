#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QUrl;

// What the program asks of the desktop shell: open an address in its
// program, start a program. Tests install one that records instead.
class Shell
{
public:
    virtual ~Shell() = default;
    virtual bool open(const QUrl &address) = 0;
    // Opens the address, or else calls `failed`: at once, or once the
    // desktop's opener has ended without opening it.
    virtual void openOrElse(const QUrl &address, const std::function<void()> &failed)
    {
        if (!open(address))
            failed();
    }
    // Starts a program by its full path; the arguments reach it one by one,
    // never through a command line.
    virtual bool start(const QString &program, const QStringList &arguments) = 0;

    static Shell &current();
    // Installs a shell (not owned); nullptr restores the desktop's own.
    static void install(Shell *shell);
};

bool OpenUrl(const QUrl &address);
bool StartProgram(const QString &program, const QStringList &arguments = {});
