// An archive set read back for a restore. The input holds the set's files one
// after the other, each ending at a line "--next file--"; files past the
// input's end are missing.
#include "fuzzinput.h"

#include "store/archiveset.h"

#include <QDir>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const char *const extensions[] = {".arb", ".AR2", ".AR3", ".AR4", ".AR5", ".AR6"};
    const QString folder = FuzzFolder() + QStringLiteral("/set");
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    const QByteArray bytes = FuzzBytes(data, size);
    const QByteArray separator = QByteArrayLiteral("\n--next file--\n");
    qsizetype start = 0;
    for (const char *extension : extensions) {
        if (start > bytes.size())
            break;
        qsizetype end = bytes.indexOf(separator, start);
        if (end < 0)
            end = bytes.size();
        FuzzFile(QStringLiteral("set/Backup") + QLatin1String(extension),
                 bytes.mid(start, end - start));
        start = end + separator.size();
    }
    QString message;
    ArchiveSet(folder + QStringLiteral("/Backup.arb")).read(message);
    return 0;
}
