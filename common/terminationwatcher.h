#pragma once

#include <QObject>

class QSocketNotifier;

// Turns SIGTERM into a Qt signal: the handler only writes a byte to a pipe,
// which the event loop reads.
class TerminationWatcher : public QObject
{
    Q_OBJECT

public:
    // Catches the signal from now on; what came is reported once a watcher
    // exists. Safe to call before the application object.
    static void installHandler();
    explicit TerminationWatcher(QObject *parent = nullptr);
    ~TerminationWatcher() override;

signals:
    void terminationRequested();

private:
    QSocketNotifier *m_notifier = nullptr;
};
