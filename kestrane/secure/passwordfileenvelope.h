#pragma once

#include "store/gridtextfile.h"

#include <QByteArray>

// gridPass.grd: the grid text lines of the password list passed through a
// EncryptionStream over Rc6Cipher, in independent 16-byte blocks, the last one
// completed with zero bytes. No header, no length, no check value: it hides
// the list from a casual look and is no protection against anyone who has
// the program.
class PasswordFileEnvelope
{
public:
    explicit PasswordFileEnvelope(const QByteArray &passPhrase);

    // The key is built before the file is touched; the file is replaced only
    // when every byte was written, and is readable by its owner only.
    GridIoResult save(const QString &fileName, const QByteArray &plain) const;
    // Every whole block deciphered, the zero padding included; a trailing
    // incomplete block is dropped.
    GridIoResult load(const QString &fileName, QByteArray &plain) const;

private:
    QByteArray m_passPhrase;
};
