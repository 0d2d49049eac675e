#pragma once

#include "store/gridtextfile.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

// Writes data files on a thread of its own, so that a save costs its caller
// only the making of the bytes, or only a copy of what they are made from. The writes of a file
// happen in the order they were handed over, and the last one wins (one still waiting is replaced
// by a newer one of the same file). A failed write leaves the old file whole (see SaveGridBytes)
// and is told through saveFailed, unless a later write of the same file succeeded first or
// takeFailures took it.
class BackgroundSaver : public QObject
{
    Q_OBJECT

public:
    using Writer = std::function<GridIoResult(const GridFileBytes &, const QString &)>;

    explicit BackgroundSaver(QObject *parent = nullptr);
    // Waits for every write handed over: the program never ends in the
    // middle of one.
    ~BackgroundSaver() override;

    void save(const QString &fileName, GridFileBytes bytes);
    // The bytes are made on the writing thread, right before they are written.
    void save(const QString &fileName, std::function<GridFileBytes()> makeBytes);
    // Runs other file work on the writing thread, in turn with the writes:
    // after those handed over before it, and waited for by waitForWrites as
    // they are. It tells its outcome itself.
    void runInTurn(std::function<void()> work);
    // Returns once every write handed over is done, on disk or failed:
    // before anything reads or replaces the files.
    void waitForWrites();
    // The messages of failed writes not told yet; they are then not told.
    QStringList takeFailures();
    // True when the last finished write of the file failed, told or not.
    bool lastWriteFailed(const QString &fileName);

    // Tests put in a writer that fails or takes its time; by default
    // SaveGridBytes.
    void setWriter(Writer writer);

signals:
    // Emitted on the thread the saver belongs to (not the writing one), with
    // the text a failed save shows.
    void saveFailed(const QString &message);

private:
    // A write of a file, or other work (then fileName is empty).
    struct Job
    {
        QString fileName;
        std::function<GridFileBytes()> makeBytes;
        std::function<void()> work;
    };
    struct Failure
    {
        QString fileName;
        QString message;
    };

    void startThread();
    void run();
    void tellFailures();

    Writer m_writer;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    std::deque<Job> m_queue;
    bool m_writing = false;
    bool m_stopping = false;
    QList<Failure> m_failures;
    QStringList m_failedFiles;
    std::thread m_thread;
};
