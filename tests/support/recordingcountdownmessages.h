#pragma once

#include "countdownmessages.h"

#include <QStringList>

// Records the countdown's error boxes instead of showing them; installs
// itself for its lifetime.
class RecordingCountdownMessages : public CountdownMessages
{
public:
    RecordingCountdownMessages() { CountdownMessages::install(this); }
    ~RecordingCountdownMessages() override { CountdownMessages::install(nullptr); }

    void error(QWidget *, const QString &text) override { errors << text; }

    QStringList errors;
};
