#pragma once

#include <QString>

class CommandLine;
class QWidget;

// Where the countdown's error boxes go: real boxes, or whatever a test
// installs to record them.
class CountdownMessages
{
public:
    virtual ~CountdownMessages() = default;
    virtual void error(QWidget *parent, const QString &text) = 0;

    static CountdownMessages &current();
    // Installs a sink (not owned); nullptr restores the real boxes.
    static void install(CountdownMessages *messages);
};

// The exit status for a command line that cannot start a count, 0 for one
// that can. Its error goes to standard error and, since a program started
// from a launcher has nobody reading that, into a box as well.
int refuseBadCommandLine(const CommandLine &commandLine);
