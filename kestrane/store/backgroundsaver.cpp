#include "store/backgroundsaver.h"

#include <algorithm>
#include <utility>

BackgroundSaver::BackgroundSaver(QObject *parent) : QObject(parent), m_writer(SaveGridBytes) {}

BackgroundSaver::~BackgroundSaver()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_one();
    if (m_thread.joinable())
        m_thread.join();
}

void BackgroundSaver::setWriter(Writer writer)
{
    const std::lock_guard lock(m_mutex);
    m_writer = std::move(writer);
}

void BackgroundSaver::save(const QString &fileName, GridFileBytes bytes)
{
    save(fileName, [bytes = std::move(bytes)] { return bytes; });
}

void BackgroundSaver::save(const QString &fileName, std::function<GridFileBytes()> makeBytes)
{
    // A write replaced goes once the lock is let go.
    std::function<GridFileBytes()> replaced;
    {
        const std::lock_guard lock(m_mutex);
        // Only a write not yet passed by other work may take the newer bytes.
        const auto waiting =
            std::find_if(m_queue.rbegin(), m_queue.rend(), [&fileName](const Job &job) {
                return job.work || job.fileName == fileName;
            });
        if (waiting != m_queue.rend() && !waiting->work)
            replaced = std::exchange(waiting->makeBytes, std::move(makeBytes));
        else
            m_queue.push_back({fileName, std::move(makeBytes), {}});
        startThread();
    }
    m_wake.notify_one();
}

void BackgroundSaver::runInTurn(std::function<void()> work)
{
    {
        const std::lock_guard lock(m_mutex);
        m_queue.push_back({QString(), {}, std::move(work)});
        startThread();
    }
    m_wake.notify_one();
}

void BackgroundSaver::startThread()
{
    // Started at the first job: a program that saves nothing has no thread.
    if (!m_thread.joinable())
        m_thread = std::thread([this] { run(); });
}

void BackgroundSaver::waitForWrites()
{
    std::unique_lock lock(m_mutex);
    // An empty queue is not enough: run takes a job out before writing it.
    m_done.wait(lock, [this] { return m_queue.empty() && !m_writing; });
}

QStringList BackgroundSaver::takeFailures()
{
    const std::lock_guard lock(m_mutex);
    QStringList messages;
    for (const Failure &failure : std::as_const(m_failures))
        messages << failure.message;
    m_failures.clear();
    return messages;
}

bool BackgroundSaver::lastWriteFailed(const QString &fileName)
{
    const std::lock_guard lock(m_mutex);
    return m_failedFiles.contains(fileName);
}

void BackgroundSaver::run()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
        if (m_queue.empty())
            return;
        Job job = std::move(m_queue.front());
        m_queue.pop_front();
        m_writing = true;
        if (job.work) {
            lock.unlock();
            job.work();
            lock.lock();
            m_writing = false;
            m_done.notify_all();
            continue;
        }
        const Writer writer = m_writer;
        lock.unlock();
        GridIoResult written;
        {
            // What the bytes were made from goes before the lock is taken again.
            const std::function<GridFileBytes()> makeBytes = std::move(job.makeBytes);
            written = writer(makeBytes(), job.fileName);
        }
        lock.lock();
        m_writing = false;
        // Only the last write of a file tells how its saving stands.
        m_failures.removeIf(
            [&job](const Failure &failure) { return failure.fileName == job.fileName; });
        m_failedFiles.removeAll(job.fileName);
        if (!written) {
            m_failedFiles.append(job.fileName);
            m_failures.append({job.fileName, written.message});
            QMetaObject::invokeMethod(this, &BackgroundSaver::tellFailures, Qt::QueuedConnection);
        }
        m_done.notify_all();
    }
}

void BackgroundSaver::tellFailures()
{
    // The mutex is free again before the first emit, so a slot may call save without deadlock.
    for (const QString &message : takeFailures())
        emit saveFailed(message);
}
