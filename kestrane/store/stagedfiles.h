#pragma once

#include "store/gridtextfile.h"

#include <QList>
#include <QString>

class TextGrid;

// Files that must change together: each is written under a temporary name
// beside its target, and commit() puts them all in place only when every one
// was written. Whatever is not committed is discarded.
class StagedFiles
{
public:
    StagedFiles() = default;
    StagedFiles(const StagedFiles &) = delete;
    StagedFiles &operator=(const StagedFiles &) = delete;
    ~StagedFiles();

    GridIoResult saveGrid(const TextGrid &grid, const QString &target);
    GridIoResult saveBytes(const QByteArray &bytes, const QString &target);
    GridIoResult copy(const QString &source, const QString &target);
    // The target goes at commit.
    void remove(const QString &target);

    GridIoResult commit();

private:
    static QString pendingName(const QString &target);
    void discard();

    struct Change
    {
        QString target;
        bool removal;
    };
    QList<Change> m_changes;
};
