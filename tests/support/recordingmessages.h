#pragma once

#include "base/messages.h"

#include <QList>
#include <QStringList>

// Records every message box and answers questions from a queue (No when empty).
// Installs itself for its lifetime.
class RecordingMessages : public MessageSink
{
public:
    struct Shown
    {
        Kind kind;
        QString text;
    };

    RecordingMessages() { MessageSink::install(this); }
    ~RecordingMessages() override { MessageSink::install(nullptr); }

    void show(Kind kind, const QString &text) override { shown.append({kind, text}); }
    bool confirm(const QString &text, const QString &title) override
    {
        Q_UNUSED(title);
        questions.append(text);
        return answers.isEmpty() ? false : answers.takeFirst();
    }

    QStringList texts() const
    {
        QStringList all;
        for (const Shown &message : shown)
            all << message.text;
        return all;
    }

    QList<Shown> shown;
    QStringList questions;
    QList<bool> answers;
};
