/*
 * Sends error texts to one replaceable sink, held in a pointer that starts at the real message
 * boxes and goes back to them on install(nullptr). refuseBadCommandLine() reports a bad command
 * line through it and returns 2.
 */
#include "countdownmessages.h"

#include "commandline.h"

#include <QMessageBox>
#include <QTextStream>

namespace {
class MessageBoxes : public CountdownMessages
{
public:
    void error(QWidget *parent, const QString &text) override
    {
        QMessageBox::critical(parent, QStringLiteral("Hourvane"), text);
    }
};

MessageBoxes messageBoxes;
CountdownMessages *installed = &messageBoxes;
} // namespace

CountdownMessages &CountdownMessages::current()
{
    return *installed;
}

void CountdownMessages::install(CountdownMessages *messages)
{
    installed = messages ? messages : &messageBoxes;
}

int refuseBadCommandLine(const CommandLine &commandLine)
{
    if (commandLine.isValid())
        return 0;
    // The temporary stream flushes at the end of the statement, before the box blocks.
    QTextStream(stderr) << "countdown: " << commandLine.error() << '\n'
                        << CommandLine::usage() << '\n';
    CountdownMessages::current().error(nullptr, commandLine.error() + QStringLiteral("\n\n") +
                                                    CommandLine::usage());
    return 2;
}
