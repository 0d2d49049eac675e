#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

// The input of one run as bytes.
inline QByteArray FuzzBytes(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

// A folder of scratch files for the whole run of a target.
inline QString FuzzFolder()
{
    static QTemporaryDir folder;
    return folder.path();
}

// Writes the bytes to a scratch file of that name and answers its path.
inline QString FuzzFile(const QString &name, const QByteArray &bytes)
{
    const QString path = FuzzFolder() + QLatin1Char('/') + name;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        abort();
    return path;
}
