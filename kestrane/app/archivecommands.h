#pragma once

#include "store/gridtextfile.h"

#include <QObject>

class TfrmMain;

// "Backup current data", "Restore old data" and the daily automatic backups.
class ArchiveCommands : public QObject
{
    Q_OBJECT

public:
    explicit ArchiveCommands(TfrmMain &main);

    GridIoResult MakeBackup(const QString &fileName);
    // The day's set Backup1.arb to Backup7.arb; never reports a failure.
    void AutoBackup();
    void Archive1Click();
    void Restore1Click();
    // Restores a chosen set; false (after saying why) when nothing changed.
    bool restoreFrom(const QString &fileName);

private:
    TfrmMain &m_main;
    bool m_restoring = false;
};
