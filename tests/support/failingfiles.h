#pragma once

#include "store/stagedfiles.h"

#include <QDir>
#include <QStringList>

// File operations that go wrong at a chosen point, whoever runs the test.
class FailingFiles : public FileOperations
{
public:
    enum class Mode
    {
        FailOneRename, // the given rename fails, everything else works
        StopDead       // from the given operation on nothing happens: a crash
    };

    FailingFiles(Mode mode, int at) : m_mode(mode), m_at(at) {}

    bool write(const QString &fileName, const QByteArray &bytes, FileAccess access) override
    {
        return step(false) && FileOperations::write(fileName, bytes, access);
    }
    bool rename(const QString &from, const QString &to) override
    {
        return step(true) && FileOperations::rename(from, to);
    }
    bool remove(const QString &fileName) override
    {
        return step(false) && FileOperations::remove(fileName);
    }

    // True once the chosen point was reached.
    bool struck() const { return m_struck; }

private:
    bool step(bool isRename)
    {
        if (m_mode == Mode::StopDead) {
            m_struck = m_struck || m_count++ == m_at;
            return !m_struck;
        }
        if (isRename && m_renames++ == m_at) {
            m_struck = true;
            return false;
        }
        return true;
    }

    Mode m_mode;
    int m_at;
    int m_count = 0;
    int m_renames = 0;
    bool m_struck = false;
};

// The staging, backup and journal files a commit may leave in a folder.
inline QStringList leftoverCommitFiles(const QString &folder)
{
    return QDir(folder).entryList({"*.pending", "*.previous", "*.journal"},
                                  QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
}
