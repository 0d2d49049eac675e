#pragma once

#include "store/gridtextfile.h"
#include "store/textgrid.h"

#include <QString>

#include <memory>

class StagedFiles;

// One archive of all the user's data: base name N.arb with the task store,
// N.AR2 the to-do list, N.AR3 the completed-task log, N.AR4 the holidays,
// N.AR5 the abbreviations and N.AR6 a byte copy of the password file. N.ARM
// lists the size and SHA-256 of each file, so that a set cut short or
// damaged is never restored; sets of older versions have none, and an older
// version writing a set again leaves the manifest of the earlier set behind.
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
        Manifest,
        PartCount
    };

    // A grid file of the set is written from a grid in memory, or is a byte
    // copy of a data file that holds the same grid: of the bytes the program
    // read from it when it still has them, else of the file as it is now.
    struct GridSource
    {
        GridSource(const TextGrid &from) : grid(&from) {}
        GridSource(const QString &from, const QByteArray &asRead = QByteArray())
            : file(from), fileBytes(asRead)
        {
        }
        // The same source with a grid's file bytes made now: all that another
        // thread may read.
        GridSource detached() const;

        const TextGrid *grid = nullptr;
        QString file;
        QByteArray fileBytes;
    };

    // What a set is made from, and two files of the program folder taken as
    // they are on disk.
    struct Sources
    {
        GridSource store;
        GridSource todos;
        GridSource completed;
        GridSource holidays;
        QString abbreviationFile;
        QString passwordFile;

        // Sources that a set can be written from on another thread.
        Sources detached() const;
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
        // The set was written again, by a version that writes no manifest,
        // after its manifest: it was checked as a set without one.
        bool staleManifest = false;
    };

    explicit ArchiveSet(const QString &arbName);

    // The file of a part; an existing file of the set is found whatever the
    // letter case of its extension.
    QString fileName(Part part) const;

    // Writes the whole set or nothing of it, through the staged files given.
    // Parts whose source file is missing are removed from the set.
    GridIoResult write(const Sources &sources, StagedFiles &files) const;

    // Reads and checks the whole set. Null with the message set when a file
    // is missing, cannot be read or is not whole.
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
    static GridIoResult install(const Contents &contents, const Targets &targets,
                                StagedFiles &files);

    // The number of tasks the set's task store holds; 0 when it has none or
    // cannot be read.
    int taskCount() const;

    // The automatic set of a day: Backup1.arb (Sunday) to Backup7.arb (Saturday).
    static QString dailyBackupName(const QString &folder, const QDate &day);
    // The automatic set written last, or empty when the folder has none.
    static QString newestDailyBackup(const QString &folder);

private:
    struct ManifestEntry
    {
        qint64 size = -1; // -1: the file is not listed
        QByteArray hash;
    };
    using ManifestEntries = ManifestEntry[PartCount];
    bool readManifest(ManifestEntries &entries) const;
    // A part newer than the manifest, or of another size than it lists: the
    // manifest describes an earlier set of this name.
    bool outdates(const ManifestEntries &entries, const bool present[],
                  const QByteArray bytes[]) const;

    QString m_base; // the name without its extension
};
