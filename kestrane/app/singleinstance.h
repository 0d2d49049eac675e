#pragma once

#include <QLockFile>
#include <QObject>
#include <memory>

class QLocalServer;

// Lets one copy of the program run per user. A lock file serialises the
// start-ups; a local server lets a later copy ask the running one to show
// itself (also when it is hidden in the tray).
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    enum class Outcome
    {
        First,
        AnotherRunning,
        TimedOut
    };

    explicit SingleInstance(const QString &name, QObject *parent = nullptr);
    ~SingleInstance() override;

    // Waits up to the timeout for the start-up lock; when another copy runs,
    // asks it to show itself.
    Outcome start(int timeoutMs = 10000);
    // Ends the start-up: the lock is released, the server keeps listening.
    void startUpDone();

signals:
    void showRequested();

private:
    bool askRunningCopyToShow();

    QString m_name;
    QLockFile m_lock;
    QLocalServer *m_server = nullptr;
};
