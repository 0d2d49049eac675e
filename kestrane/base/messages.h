#pragma once

#include <QString>

// Where the program's message boxes go. The windowed program installs a sink
// that shows real boxes; tests install one that records and answers them.
class MessageSink
{
public:
    enum class Kind
    {
        Error,
        Warning,
        Info
    };

    virtual ~MessageSink() = default;
    virtual void show(Kind kind, const QString &text) = 0;
    // A Yes/No question; anything but Yes answers false.
    virtual bool confirm(const QString &text, const QString &title) = 0;

    static MessageSink &current();
    // Installs a sink (not owned); nullptr restores the one that ignores all.
    static void install(MessageSink *sink);
};

void ShowError(const QString &text);
void ShowWarning(const QString &text);
void ShowInfo(const QString &text);
bool Confirm(const QString &text, const QString &title = QString());
// A list that saves as it closes could not save: shows why and asks whether
// to close it anyway, losing the changes. True when it may close.
bool CloseWithoutSaving(const QString &failure, const QString &listName);
