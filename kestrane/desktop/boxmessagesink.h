#pragma once

#include "base/messages.h"

// Shows the program's messages as modal message boxes.
class BoxMessageSink : public MessageSink
{
public:
    void show(Kind kind, const QString &text) override;
    bool confirm(const QString &text, const QString &title) override;
};
