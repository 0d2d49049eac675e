#include "secure/passwordfileenvelope.h"

#include "secure/cryptographystream.h"
#include "secure/rc6cipher.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace {
GridIoResult Failure(const char *format, const QString &fileName, const QString &reason)
{
    // Both texts go in through one arg call, so a "%2" inside a file name is not taken for a place
    // to fill.
    return GridIoResult::failure(
        QString::fromLatin1(format).arg(QDir::toNativeSeparators(fileName), reason));
}
} // namespace

PasswordFileEnvelope::PasswordFileEnvelope(const QByteArray &passPhrase) : m_passPhrase(passPhrase)
{
}

GridIoResult PasswordFileEnvelope::save(const QString &fileName, const QByteArray &plain) const
{
    Rc6Cipher cipher(m_passPhrase);
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) ||
        !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return Failure("Cannot save %1: %2", fileName, file.errorString());
    bool written;
    QString reason;
    {
        EncryptionStream stream(&file, &cipher, false, false);
        written = stream.write(plain) == plain.size() && stream.finish();
        reason = stream.errorString();
    }
    // Without a commit the temporary file is dropped and the old file stays.
    if (!written)
        return Failure("Cannot save %1: %2", fileName, reason);
    if (!file.commit())
        return Failure("Cannot save %1: %2", fileName, file.errorString());
    return {};
}

GridIoResult PasswordFileEnvelope::load(const QString &fileName, QByteArray &plain) const
{
    Rc6Cipher cipher(m_passPhrase);
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return Failure("Cannot open %1: %2", fileName, file.errorString());
    DecryptionStream stream(&file, &cipher, false, false);
    const QByteArray content = stream.readAll();
    if (file.error() != QFileDevice::NoError)
        return Failure("Cannot read %1: %2", fileName, file.errorString());
    plain = content;
    return {};
}
