#pragma once

#include <QObject>

class QSocketNotifier;

// Turns SIGTERM into a Qt signal: the handler only writes a byte to a pipe,
// which the event loop reads.
class TerminationWatcher : public QObject
{
    Q_OBJECT

public:
    explicit TerminationWatcher(QObject *parent = nullptr);
    ~TerminationWatcher() override;

signals:
    void terminationRequested();

private:
    QSocketNotifier *m_notifier = nullptr;
};
