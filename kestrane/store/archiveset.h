#pragma once

#include "store/gridtextfile.h"
#include "store/textgrid.h"

#include <QString>

#include <memory>

// One archive of all the user's data: base name N.arb with the task store,
// N.AR2 the to-do list, N.AR3 the completed-task log, N.AR4 the holidays,
// N.AR5 the abbreviations and N.AR6 a byte copy of the password file.
class ArchiveSet
{
public:
    enum Part
    {
        Store,
        Todos,
        Completed,
        Holidays,
        Abbreviations,
        Passwords,
        PartCount
    };

    // What a set is made from: grids in memory, and two files of the program
    // folder taken as they are on disk.
    struct Sources
    {
        const TextGrid &store;
        const TextGrid &todos;
        const TextGrid &completed;
        const TextGrid &holidays;
        QString abbreviationFile;
        QString passwordFile;
    };

    // A set read back, every file in a grid of its own; nothing of it is in
    // use yet.
    struct Contents
    {
        TextGrid store;
        TextGrid todos;
        TextGrid completed;
        TextGrid holidays;
        TextGrid abbreviations;
        QByteArray passwords;
        bool hasHolidays = false;
        bool hasAbbreviations = false;
        bool hasPasswords = false;
    };

    explicit ArchiveSet(const QString &arbName);

    // The file of a part; an existing file of the set is found whatever the
    // letter case of its extension.
    QString fileName(Part part) const;

    // Writes every file under a temporary name first and renames them only
    // when all were written, so a failure never leaves a mixed set. Parts
    // whose source file is missing are removed from the set.
    GridIoResult write(const Sources &sources) const;

    // Reads and checks the whole set. Null with the message set when a file
    // is missing or cannot be read.
    std::unique_ptr<Contents> read(QString &message) const;

    // The data files a restore writes.
    struct Targets
    {
        QString store;
        QString todos;
        QString completed;
        QString holidays;
        QString abbreviations;
        QString passwords;
    };
    // Writes a set read back into the data files, all of them or none; the
    // holidays, abbreviations and passwords only when the set has them.
    static GridIoResult install(const Contents &contents, const Targets &targets);

    // The automatic set of a day: Backup1.arb (Sunday) to Backup7.arb (Saturday).
    static QString dailyBackupName(const QString &folder, const QDate &day);

private:
    QString m_base; // the name without its extension
};
