#pragma once

#include <QIODevice>

// A device that wraps another one (Inner). This base reads, writes and seeks
// nothing: each fails with its own error text. Subclasses take over the
// directions they support.
class StreamFilter : public QIODevice
{
    Q_OBJECT

public:
    StreamFilter(QIODevice *inner, bool ownsStream, QObject *parent = nullptr);
    ~StreamFilter() override;

    QIODevice *inner() const { return m_inner; }

    bool isSequential() const override { return true; }
    bool seek(qint64 pos) override;

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 size) override;

private:
    QIODevice *m_inner;
    bool m_ownsStream;
};
