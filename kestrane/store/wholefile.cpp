#include "store/wholefile.h"

#include "store/workinparts.h"

#include <QFile>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <vector>

#if defined(Q_OS_UNIX)
#include <unistd.h>
#endif

namespace {

// Most of a large read is the filling of fresh pages, which goes faster the
// more threads share it.
const qint64 MinPartSize = 4 * 1024 * 1024;
const int MaxParts = 14;

// Fills data with the first size bytes of the file, in parts read at once;
// false when there is no such way here or a part came short.
bool readInParts(QFile &file, char *data, qint64 size)
{
#if defined(Q_OS_UNIX)
    const int parts =
        int(std::min<qint64>({QThread::idealThreadCount(), MaxParts, size / MinPartSize}));
    const int handle = file.handle();
    if (parts < 2 || handle < 0)
        return false;
    std::vector<char> whole(static_cast<size_t>(parts));
    RunInParts(parts, [&](int part) {
        qint64 at = size * part / parts;
        const qint64 end = size * (part + 1) / parts;
        while (at < end) {
            const ssize_t read = ::pread(handle, data + at, size_t(end - at), off_t(at));
            if (read < 0 && errno == EINTR)
                continue;
            if (read <= 0)
                return;
            at += read;
        }
        whole[size_t(part)] = 1;
    });
    // The file's own position follows, for what it gained meanwhile.
    return std::all_of(whole.begin(), whole.end(), [](char part) { return part != 0; }) &&
           file.seek(size);
#else
    Q_UNUSED(file);
    Q_UNUSED(data);
    Q_UNUSED(size);
    return false;
#endif
}

} // namespace

QByteArray ReadWholeFile(QFile &file)
{
    const qint64 size = file.size();
    if (size <= 0 || size > qint64(UINT32_MAX))
        return file.readAll();
    QByteArray bytes(size, Qt::Uninitialized);
    qint64 read = size;
    if (!readInParts(file, bytes.data(), size))
        read = file.seek(0) ? std::max<qint64>(0, file.read(bytes.data(), size)) : 0;
    bytes.resize(read);
    if (read == size)
        bytes += file.readAll();
    return bytes;
}
