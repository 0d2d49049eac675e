#pragma once

#include "desktop/shell.h"

#include <QList>
#include <QUrl>

// Records what the program asks the desktop to open or start, and answers
// with `succeeds`. Installs itself for its lifetime.
class RecordingShell : public Shell
{
public:
    RecordingShell() { Shell::install(this); }
    ~RecordingShell() override { Shell::install(nullptr); }

    bool open(const QUrl &address) override
    {
        opened.append(address);
        return succeeds;
    }
    bool start(const QString &program, const QStringList &arguments) override
    {
        started.append(program);
        startArguments.append(arguments);
        return succeeds;
    }

    bool succeeds = true;
    QList<QUrl> opened;
    QStringList started;
    QList<QStringList> startArguments;
};
