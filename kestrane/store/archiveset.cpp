#include "store/archiveset.h"

#include "app/utility.h"
#include "store/stagedfiles.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const char *const Extensions[ArchiveSet::PartCount] = {".arb", ".AR2", ".AR3",
                                                       ".AR4", ".AR5", ".AR6"};

QByteArray readWhole(const QString &fileName, bool &ok)
{
    QFile file(fileName);
    ok = file.open(QIODevice::ReadOnly);
    return ok ? file.readAll() : QByteArray();
}

// A grid of the set must have the columns of the grid it replaces.
bool fits(const TextGrid &loaded, int columns)
{
    return loaded.colCount() >= columns && loaded.rowCountTotal() >= 1;
}

} // namespace

ArchiveSet::ArchiveSet(const QString &arbName)
{
    const QFileInfo info(arbName);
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
    return exact;
}

GridIoResult ArchiveSet::write(const Sources &sources) const
{
    StagedFiles files;
    const TextGrid *grids[] = {&sources.store, &sources.todos, &sources.completed,
                               &sources.holidays};
    for (int part = Store; part <= Holidays; ++part) {
        if (const GridIoResult saved = files.saveGrid(*grids[part], fileName(Part(part))); !saved)
            return saved;
    }
    if (QFile::exists(sources.abbreviationFile)) {
        TextGrid abbreviations;
        abbreviations.setMultiLineCells(false);
        GridIoResult saved = LoadGridText(abbreviations, sources.abbreviationFile);
        if (saved)
            saved = files.saveGrid(abbreviations, fileName(Abbreviations));
        if (!saved)
            return saved;
    } else {
        files.remove(fileName(Abbreviations));
    }
    if (QFile::exists(sources.passwordFile)) {
        if (const GridIoResult saved = files.copy(sources.passwordFile, fileName(Passwords));
            !saved)
            return saved;
    } else {
        files.remove(fileName(Passwords));
    }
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
    auto contents = std::make_unique<Contents>();
    const QString corrupt = QStringLiteral("Could not load up the archive ... must be corrupt");
    struct GridPart
    {
        Part part;
        TextGrid &grid;
        int columns;
        bool *present;
    };
    const GridPart grids[] = {
        {Store, contents->store, 6, nullptr},
        {Todos, contents->todos, 3, nullptr},
        {Completed, contents->completed, 1, nullptr},
        {Holidays, contents->holidays, 3, &contents->hasHolidays},
        {Abbreviations, contents->abbreviations, 1, &contents->hasAbbreviations}};
    contents->abbreviations.setMultiLineCells(false);
    for (const GridPart &entry : grids) {
        const QString name = fileName(entry.part);
        if (entry.present) {
            *entry.present = QFile::exists(name);
            if (!*entry.present)
                continue;
        }
        const GridIoResult loaded = LoadGridText(entry.grid, name);
        if (!loaded || !fits(entry.grid, entry.columns)) {
            message =
                corrupt + QStringLiteral(" (") + QFileInfo(name).fileName() + QLatin1Char(')');
            return nullptr;
        }
    }
    contents->hasPasswords = QFile::exists(fileName(Passwords));
    if (contents->hasPasswords) {
        bool read = false;
        contents->passwords = readWhole(fileName(Passwords), read);
        if (!read) {
            message = corrupt + QStringLiteral(" (") + QFileInfo(fileName(Passwords)).fileName() +
                      QLatin1Char(')');
            return nullptr;
        }
    }
    return contents;
}

GridIoResult ArchiveSet::install(const Contents &contents, const Targets &targets)
{
    StagedFiles files;
    GridIoResult result = files.saveGrid(contents.store, targets.store);
    if (result)
        result = files.saveGrid(contents.todos, targets.todos);
    if (result)
        result = files.saveGrid(contents.completed, targets.completed);
    if (result && contents.hasHolidays)
        result = files.saveGrid(contents.holidays, targets.holidays);
    if (result && contents.hasAbbreviations)
        result = files.saveGrid(contents.abbreviations, targets.abbreviations);
    if (result && contents.hasPasswords)
        result = files.saveBytes(contents.passwords, targets.passwords);
    return result ? files.commit() : result;
}

QString ArchiveSet::dailyBackupName(const QString &folder, const QDate &day)
{
    // Sunday is 1, as the program numbers weekdays.
    return folder + QStringLiteral("/Backup%1.arb").arg(DayOfWeek(day));
}
