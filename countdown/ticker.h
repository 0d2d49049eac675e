#pragma once

#include <QObject>
#include <QTimer>

// The source of the count's one-second ticks, so the count can be driven by
// hand where no one should wait for real time.
class Ticker : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    virtual void start() = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;

signals:
    void tick();
};

// Ticks once a second.
class SecondTicker : public Ticker
{
    Q_OBJECT
public:
    explicit SecondTicker(QObject *parent = nullptr);

    void start() override { m_timer.start(); }
    void stop() override { m_timer.stop(); }
    bool isActive() const override { return m_timer.isActive(); }

private:
    QTimer m_timer;
};
