#include "store/archiveset.h"

#include "base/utility.h"
#include "store/stagedfiles.h"
#include "store/taskstore.h"

#include <QBuffer>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <openssl/evp.h>
#include <openssl/sha.h>

#include <climits>

namespace {

// Indexed by Part, so the order must match that enum. readManifest also searches it, stopping
// before the manifest's own extension.
const char *const Extensions[ArchiveSet::PartCount] = {".arb", ".AR2", ".AR3", ".AR4",
                                                       ".AR5", ".AR6", ".ARM"};

const char ManifestTitle[] = "Kestrane archive set";

// ok tells an empty file from one that could not be opened; both give an empty array.
QByteArray readWhole(const QString &fileName, bool &ok)
{
    QFile file(fileName);
    ok = file.open(QIODevice::ReadOnly);
    return ok ? file.readAll() : QByteArray();
}

// Built in memory so that the manifest's size and hash describe exactly the bytes that are staged.
QByteArray gridFileBytes(const TextGrid &grid)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    SaveGridStream(grid, buffer);
    return buffer.data();
}

// OpenSSL's uses the processor's SHA instructions: a large store hashes at
// the speed it is read.
QByteArray sha256(const QByteArray &bytes)
{
    unsigned char digest[SHA256_DIGEST_LENGTH];
    unsigned int length = 0; // stays 0 when it fails: no set matches an empty hash
    EVP_Digest(bytes.constData(), size_t(bytes.size()), digest, &length, EVP_sha256(), nullptr);
    return QByteArray(reinterpret_cast<const char *>(digest), int(length)).toHex();
}

// A grid of the set must have the columns of the grid it replaces.
bool fits(const TextGrid &loaded, int columns)
{
    return loaded.colCount() >= columns && loaded.rowCountTotal() >= 1;
}

// The leading digits of a field, as the file reader takes them.
qint64 leadingNumber(QByteArrayView field)
{
    qint64 value = 0;
    for (const char ch : field) {
        // Stopping once value passes INT_MAX keeps the next multiplication far inside 64 bits,
        // however long the digits run. "12ab" gives 12, and a field without leading digits gives
        // 0.
        if (ch < '0' || ch > '9' || value > INT_MAX)
            break;
        value = value * 10 + (ch - '0');
    }
    return value;
}

// Sets of older versions carry no sizes; what their structure shows must be
// whole: the last line ended, and no cell beyond the counts of line 1 (the
// lines of a longer file spliced in).
bool looksWhole(QByteArrayView text)
{
    while (text.endsWith('\x1a')) // the old end-of-file mark
        text.chop(1);
    if (text.startsWith("\xEF\xBB\xBF"))
        text = text.sliced(3);
    const char lineEnd = text.contains('\r') ? '\r' : '\n';
    // An empty text fails here too. The loop below relies on this check: whatever text remains
    // still holds a line end, so indexOf always finds one.
    if (lineEnd == '\r' ? !text.endsWith("\r\n") : !text.endsWith('\n'))
        return false;
    qint64 columns = -1;
    qint64 rows = 0;
    while (!text.isEmpty()) {
        const qsizetype end = text.indexOf(lineEnd);
        const QByteArrayView line = text.first(end);
        text = text.sliced(end + 1);
        if (lineEnd == '\r' && text.startsWith('\n'))
            text = text.sliced(1);
        const qsizetype comma = line.indexOf(',');
        if (columns < 0) {
            columns = leadingNumber(line);
            rows = comma < 0 ? 0 : leadingNumber(line.sliced(comma + 1));
            continue;
        }
        // Lines starting with "cw" and lines without a comma are not checked as cell positions.
        if (line.startsWith("cw") || comma < 0)
            continue;
        const QByteArrayView rest = line.sliced(comma + 1);
        if (leadingNumber(line) >= columns || leadingNumber(rest) >= rows)
            return false;
    }
    return true;
}

} // namespace

ArchiveSet::GridSource ArchiveSet::GridSource::detached() const
{
    if (!grid)
        return *this;
    return GridSource(QString(), gridFileBytes(*grid));
}

ArchiveSet::Sources ArchiveSet::Sources::detached() const
{
    return {store.detached(),    todos.detached(), completed.detached(),
            holidays.detached(), abbreviationFile, passwordFile};
}

ArchiveSet::ArchiveSet(const QString &arbName)
{
    const QFileInfo info(arbName);
    // Only an arb suffix is cut off, in any case: "x/May.old.arb" gives "x/May.old", while
    // "x/May.old" stays whole and gets the extensions appended.
    m_base = info.suffix().compare(QLatin1String("arb"), Qt::CaseInsensitive) == 0
                 ? info.path() + QLatin1Char('/') + info.completeBaseName()
                 : arbName;
}

QString ArchiveSet::fileName(Part part) const
{
    const QString exact = m_base + QLatin1String(Extensions[part]);
    if (QFile::exists(exact))
        return exact;
    // Sets copied from another system may have their extensions in another case.
    const QFileInfo info(exact);
    const QStringList names = QDir(info.path()).entryList(QDir::Files | QDir::Hidden);
    for (const QString &name : names) {
        if (name.compare(info.fileName(), Qt::CaseInsensitive) == 0)
            return info.path() + QLatin1Char('/') + name;
    }
    // Nothing exists under any spelling, so this is the name for a new file; callers test for
    // existence themselves.
    return exact;
}

GridIoResult ArchiveSet::write(const Sources &sources, StagedFiles &files) const
{
    QByteArray manifest;
    int listed = 0;
    auto stage = [&](Part part, const QByteArray &bytes) {
        const QString name = fileName(part);
        const GridIoResult staged = files.saveBytes(
            bytes, name, part == Passwords ? FileAccess::OwnerOnly : FileAccess::Default);
        if (staged) {
            manifest += QFileInfo(name).fileName().toUtf8() + '\t' +
                        QByteArray::number(bytes.size()) + '\t' + sha256(bytes) + "\r\n";
            ++listed;
        }
        return staged;
    };
    const GridSource *grids[] = {&sources.store, &sources.todos, &sources.completed,
                                 &sources.holidays};
    for (int part = Store; part <= Holidays; ++part) {
        const GridSource &source = *grids[part];
        QByteArray bytes;
        if (source.grid) {
            bytes = gridFileBytes(*source.grid);
        } else if (!source.fileBytes.isNull()) {
            bytes = source.fileBytes;
        } else {
            bool read = false;
            bytes = readWhole(source.file, read);
            if (!read)
                return GridIoResult::failure(QStringLiteral("Cannot open file ") + source.file);
        }
        if (const GridIoResult staged = stage(Part(part), bytes); !staged)
            return staged;
    }
    if (QFile::exists(sources.abbreviationFile)) {
        TextGrid abbreviations;
        abbreviations.setMultiLineCells(false);
        GridIoResult staged = LoadGridText(abbreviations, sources.abbreviationFile);
        if (staged)
            staged = stage(Abbreviations, gridFileBytes(abbreviations));
        if (!staged)
            return staged;
    } else {
        files.remove(fileName(Abbreviations));
    }
    if (QFile::exists(sources.passwordFile)) {
        bool read = false;
        const QByteArray bytes = readWhole(sources.passwordFile, read);
        if (!read)
            return GridIoResult::failure(QStringLiteral("Cannot open ") + sources.passwordFile);
        if (const GridIoResult staged = stage(Passwords, bytes); !staged)
            return staged;
    } else {
        files.remove(fileName(Passwords));
    }
    manifest.prepend(QByteArray(ManifestTitle) + "\r\n" + QByteArray::number(listed) + "\r\n");
    if (const GridIoResult staged = files.saveBytes(manifest, fileName(Manifest)); !staged)
        return staged;
    return files.commit();
}

std::unique_ptr<ArchiveSet::Contents> ArchiveSet::read(QString &message) const
{
    for (Part part : {Store, Todos, Completed}) {
        if (!QFile::exists(fileName(part))) {
            message = QStringLiteral("Could not restore ... there seems to be a missing file. "
                                     "Looking for ARB, AR2 and AR3 file extensions");
            return nullptr;
        }
    }
    auto corrupt = [&message](const QString &name) {
        message = QStringLiteral("Could not load up the archive ... must be corrupt (") +
                  QFileInfo(name).fileName() + QLatin1Char(')');
        return nullptr;
    };

    bool present[PartCount] = {};
    for (int part = Store; part <= Passwords; ++part)
        present[part] = QFile::exists(fileName(Part(part)));
    QByteArray bytes[PartCount];
    for (int part = Store; part <= Passwords; ++part) {
        bool read = !present[part];
        if (present[part])
            bytes[part] = readWhole(fileName(Part(part)), read);
        if (!read)
            return corrupt(fileName(Part(part)));
    }
    ManifestEntries entries;
    const bool hasManifest = QFile::exists(fileName(Manifest));
    if (hasManifest && !readManifest(entries))
        return corrupt(fileName(Manifest));
    const bool staleManifest = hasManifest && outdates(entries, present, bytes);
    if (hasManifest && !staleManifest) {
        for (int part = Store; part <= Passwords; ++part) {
            const ManifestEntry &entry = entries[part];
            // A file beside the set that it does not list is not part of it;
            // one taken out of the set leaves that part as it is.
            if (part >= Holidays && (entry.size < 0 || !present[part])) {
                present[part] = false;
                continue;
            }
            if (!present[part] || entry.size != bytes[part].size() ||
                entry.hash != sha256(bytes[part]))
                return corrupt(fileName(Part(part)));
        }
    } else {
        for (int part = Store; part <= Abbreviations; ++part) {
            if (present[part] && !looksWhole(bytes[part]))
                return corrupt(fileName(Part(part)));
        }
        // The cipher works in whole blocks of 16 bytes.
        if (bytes[Passwords].size() % 16 != 0)
            return corrupt(fileName(Passwords));
    }

    auto contents = std::make_unique<Contents>();
    contents->abbreviations.setMultiLineCells(false);
    struct GridPart
    {
        Part part;
        TextGrid &grid;
        int columns;
    };
    const GridPart grids[] = {{Store, contents->store, 6},
                              {Todos, contents->todos, 3},
                              {Completed, contents->completed, 1},
                              {Holidays, contents->holidays, 3},
                              {Abbreviations, contents->abbreviations, 1}};
    for (const GridPart &entry : grids) {
        if (!present[entry.part])
            continue;
        const QString name = fileName(entry.part);
        const GridIoResult loaded = LoadGridText(entry.grid, name);
        if (!loaded || !fits(entry.grid, entry.columns))
            return corrupt(name);
    }
    contents->hasHolidays = present[Holidays];
    contents->hasAbbreviations = present[Abbreviations];
    contents->hasPasswords = present[Passwords];
    contents->passwords = bytes[Passwords];
    contents->staleManifest = staleManifest;
    return contents;
}

bool ArchiveSet::outdates(const ManifestEntries &entries, const bool present[],
                          const QByteArray bytes[]) const
{
    const QDateTime written =
        QFileInfo(fileName(Manifest)).fileTime(QFileDevice::FileModificationTime);
    for (int part = Store; part <= Passwords; ++part) {
        if (!present[part])
            continue;
        const QDateTime modified =
            QFileInfo(fileName(Part(part))).fileTime(QFileDevice::FileModificationTime);
        const qint64 listedSize = entries[part].size;
        if (modified > written || (listedSize >= 0 && listedSize != bytes[part].size()))
            return true;
    }
    return false;
}

bool ArchiveSet::readManifest(ManifestEntries &entries) const
{
    bool read = false;
    const QByteArray text = readWhole(fileName(Manifest), read);
    if (!read || !text.endsWith("\r\n"))
        return false;
    // Without its final line break the text splits into no empty last line. The last line
    // therefore has lost its '\r', which is why the loop demands one only from the others.
    QList<QByteArray> lines = text.chopped(2).split('\n');
    for (QByteArray &line : lines) {
        if (!line.endsWith('\r') && &line != &lines.last())
            return false;
        if (line.endsWith('\r'))
            line.chop(1);
    }
    // The count must match as text: eight lines in all need exactly "6", and "06" is refused. A
    // manifest cut off at a line break is caught here.
    if (lines.size() < 2 || lines[0] != ManifestTitle ||
        lines[1] != QByteArray::number(lines.size() - 2))
        return false;
    for (qsizetype i = 2; i < lines.size(); ++i) {
        const QList<QByteArray> fields = lines[i].split('\t');
        if (fields.size() != 3)
            return false;
        // Only the end of the name is compared, so a set whose files were all given a new base
        // name still matches its manifest.
        const QString name = QString::fromUtf8(fields[0]);
        int part = Store;
        while (part < Manifest &&
               !name.endsWith(QLatin1String(Extensions[part]), Qt::CaseInsensitive))
            ++part;
        bool number = false;
        const qint64 size = fields[1].toLongLong(&number);
        // part reaches Manifest when no extension matched. A size already filled in means a second
        // line for the same part, which is refused too.
        if (part == Manifest || !number || size < 0 || entries[part].size >= 0)
            return false;
        entries[part] = {size, fields[2]};
    }
    return true;
}

GridIoResult ArchiveSet::install(const Contents &contents, const Targets &targets,
                                 StagedFiles &files)
{
    GridIoResult result = files.saveBytes(gridFileBytes(contents.store), targets.store);
    if (result)
        result = files.saveBytes(gridFileBytes(contents.todos), targets.todos);
    if (result)
        result = files.saveBytes(gridFileBytes(contents.completed), targets.completed);
    if (result && contents.hasHolidays)
        result = files.saveBytes(gridFileBytes(contents.holidays), targets.holidays);
    if (result && contents.hasAbbreviations)
        result = files.saveBytes(gridFileBytes(contents.abbreviations), targets.abbreviations);
    if (result && contents.hasPasswords)
        result = files.saveBytes(contents.passwords, targets.passwords, FileAccess::OwnerOnly);
    return result ? files.commit() : result;
}

int ArchiveSet::taskCount() const
{
    TextGrid store;
    if (!LoadGridText(store, fileName(Store)))
        return 0;
    return CountTasks(store, false);
}

QString ArchiveSet::newestDailyBackup(const QString &folder)
{
    QString newest;
    QDateTime newestTime;
    for (int weekday = 1; weekday <= 7; ++weekday) {
        const QFileInfo set(
            ArchiveSet(folder + QStringLiteral("/Backup%1.arb").arg(weekday)).fileName(Store));
        if (set.exists() && (newest.isEmpty() || set.lastModified() > newestTime)) {
            newest = set.filePath();
            newestTime = set.lastModified();
        }
    }
    return newest;
}

// Seven names take turns, so a backup reuses the name of the one made a week earlier; a Wednesday
// gives Backup4.arb.
QString ArchiveSet::dailyBackupName(const QString &folder, const QDate &day)
{
    // Sunday is 1, as the program numbers weekdays.
    return folder + QStringLiteral("/Backup%1.arb").arg(DayOfWeek(day));
}
