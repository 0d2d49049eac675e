#pragma once

#include <QList>
#include <QObject>

class QTimer;

// The main window's one pool of repeating triggers. Every trigger reports
// through the one signal fired(); intervals below the pool's minimum are
// raised to it.
class TimerPool : public QObject
{
    Q_OBJECT

public:
    static constexpr int MinimumInterval = 55;

    explicit TimerPool(QObject *parent = nullptr);

    // Creates a repeating trigger, enabled, and returns its handle.
    int add(int intervalMs);
    void setEnabled(int handle, bool on);
    bool isEnabled(int handle) const;
    int interval(int handle) const;
    // Switches every trigger off.
    void disableAll();

signals:
    void fired(int handle);

private:
    QList<QTimer *> m_triggers;
};
