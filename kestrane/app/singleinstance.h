#pragma once

#include <QLockFile>
#include <QObject>

class QLocalServer;

// Lets one copy of the program run per user. A lock file serialises the
// start-ups; a local server lets a later copy ask the running one to show
// itself (also when it is hidden in the tray). Both live in the user's own
// runtime folder, so that no other user's copy can take or block them.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    enum class Outcome
    {
        First,
        AnotherRunning,
        TimedOut,
        // Neither the lock nor the server could be made: no copy may run
        // unchecked over the user's data.
        Failed
    };

    explicit SingleInstance(const QString &name, QObject *parent = nullptr);
    ~SingleInstance() override;

    // Waits up to the timeout for the start-up lock; when another copy runs,
    // asks it to show itself.
    Outcome start(int timeoutMs = 10000);
    // Ends the start-up: the lock is released, the server keeps listening.
    void startUpDone();
    // Why start() failed.
    QString errorString() const;
    // Where the server listens.
    QString serverName() const { return m_name; }

signals:
    void showRequested();

private:
    enum class Peer
    {
        Running,
        None,
        Stale
    };

    Peer askRunningCopyToShow();
    bool listen();

    QString m_name;
    QLockFile m_lock;
    QLocalServer *m_server = nullptr;
    QString m_error;
};
