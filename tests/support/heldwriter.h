#pragma once

#include "store/backgroundsaver.h"
#include "store/gridtextfile.h"

#include <QBuffer>
#include <QByteArray>
#include <QList>
#include <QSemaphore>

#include <mutex>

// A writer for the background saver that holds each write back until the
// test releases it, or, when the test itself is held up waiting for the write
// (as it should be), until a short while has passed; then it writes as the
// saver does and notes the bytes. A test that does not wait sees the write
// come after it.
class HeldWriter
{
public:
    explicit HeldWriter(int holdMs = 300) : m_holdMs(holdMs) {}

    BackgroundSaver::Writer writer()
    {
        return [this](const GridFileBytes &bytes, const QString &fileName) {
            m_gate.tryAcquire(1, m_holdMs);
            QBuffer joined;
            joined.open(QIODevice::WriteOnly);
            bytes.writeTo(joined);
            {
                const std::lock_guard lock(m_mutex);
                m_written.append(joined.data());
            }
            return SaveGridBytes(bytes, fileName);
        };
    }
    void release() { m_gate.release(); }
    QList<QByteArray> written()
    {
        const std::lock_guard lock(m_mutex);
        return m_written;
    }

private:
    int m_holdMs;
    QSemaphore m_gate;
    std::mutex m_mutex;
    QList<QByteArray> m_written;
};
