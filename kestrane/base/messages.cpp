/*
 * Sends messages and questions through one installed sink, silent until a real one is set, so
 * callers need no window of their own. The sink is not owned and must stay alive while installed.
 */
#include "base/messages.h"

namespace {

// Before a window exists there is nobody to show a box to.
class SilentSink : public MessageSink
{
public:
    void show(Kind, const QString &) override {}
    // An unseen question counts as refused, so the action it guards does not go ahead.
    bool confirm(const QString &, const QString &) override { return false; }
};

SilentSink silentSink;
MessageSink *installed = &silentSink;

} // namespace

MessageSink &MessageSink::current()
{
    return *installed;
}

void MessageSink::install(MessageSink *sink)
{
    installed = sink ? sink : &silentSink;
}

void ShowError(const QString &text)
{
    MessageSink::current().show(MessageSink::Kind::Error, text);
}

void ShowWarning(const QString &text)
{
    MessageSink::current().show(MessageSink::Kind::Warning, text);
}

void ShowInfo(const QString &text)
{
    MessageSink::current().show(MessageSink::Kind::Info, text);
}

bool Confirm(const QString &text, const QString &title)
{
    return MessageSink::current().confirm(text, title);
}

bool CloseWithoutSaving(const QString &failure, const QString &listName)
{
    // The failure is shown before the question, so the user knows the reason when deciding; true
    // means close and lose the changes.
    ShowError(failure);
    return Confirm(QStringLiteral("Close the ") + listName + QStringLiteral(" without saving it?"));
}
