#include "secure/cryptographystream.h"

#include "secure/auxfuncs.h"
#include "secure/blockcipher.h"

#include <cstring>

CryptographyStream::CryptographyStream(QIODevice *inner, BlockCipher *cipher, bool ownsStream,
                                       bool ownsCipher, QObject *parent)
    : StreamFilter(inner, ownsStream, parent), m_block(cipher->blockSize(), '\0'), m_cipher(cipher),
      m_ownsCipher(ownsCipher)
{
}

CryptographyStream::~CryptographyStream()
{
    // The buffer can still hold plain text, so it is overwritten before its memory is released.
    m_block.fill('\0');
    if (m_ownsCipher)
        delete m_cipher;
}

EncryptionStream::EncryptionStream(QIODevice *inner, BlockCipher *cipher, bool ownsStream,
                                   bool ownsCipher, QObject *parent)
    : CryptographyStream(inner, cipher, ownsStream, ownsCipher, parent)
{
    open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

EncryptionStream::~EncryptionStream()
{
    // Runs before the base destructor, which may delete the cipher. After an earlier finish() the
    // count is 0 and nothing is written twice.
    finish();
}

bool EncryptionStream::flushBlock()
{
    if (!cipher()->encryptBlock(m_block.data())) {
        fail(QStringLiteral("The block could not be enciphered"));
        return false;
    }
    const qint64 written = inner()->write(m_block.constData(), blockSize());
    if (written != blockSize()) {
        fail(written < 0 ? inner()->errorString() : QStringLiteral("Not every byte was written"));
        return false;
    }
    m_count = 0;
    return true;
}

void EncryptionStream::fail(const QString &reason)
{
    // The flag stays set: later writes return -1 and finish() returns false, so no block can
    // follow a gap.
    m_failed = true;
    setErrorString(reason);
}

qint64 EncryptionStream::writeData(const char *data, qint64 size)
{
    if (m_failed)
        return -1;
    qint64 taken = 0;
    while (taken < size) {
        // With 16-byte blocks, 10 bytes waiting and 20 arriving, the first round takes 6 and
        // flushes, the second leaves 14 waiting.
        const qint64 n = qMin<qint64>(blockSize() - m_count, size - taken);
        std::memcpy(m_block.data() + m_count, data + taken, size_t(n));
        m_count += int(n);
        taken += n;
        if (m_count == blockSize() && !flushBlock())
            return -1;
    }
    return taken;
}

bool EncryptionStream::finish()
{
    if (!m_failed && m_count > 0) {
        // Five waiting bytes of a 16-byte block get 11 zeros. Text that ends on a block boundary
        // has a count of 0 and gets no extra block.
        std::memset(m_block.data() + m_count, 0, size_t(blockSize() - m_count));
        flushBlock();
    }
    return !m_failed;
}

DecryptionStream::DecryptionStream(QIODevice *inner, BlockCipher *cipher, bool ownsStream,
                                   bool ownsCipher, QObject *parent)
    : CryptographyStream(inner, cipher, ownsStream, ownsCipher, parent)
{
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

qint64 DecryptionStream::size() const
{
    const qint64 innerSize = inner()->size();
    return innerSize - innerSize % blockSize();
}

qint64 DecryptionStream::readData(char *data, qint64 maxSize)
{
    qint64 delivered = 0;
    while (delivered < maxSize) {
        if (m_count == 0) {
            if (m_ended || ReadFully(*inner(), m_block.data(), blockSize()) != blockSize() ||
                !cipher()->decryptBlock(m_block.data())) {
                m_ended = true;
                break;
            }
            m_cursor = 0;
            m_count = blockSize();
        }
        const qint64 n = qMin<qint64>(maxSize - delivered, m_count);
        std::memcpy(data + delivered, m_block.constData() + m_cursor, size_t(n));
        m_cursor += int(n);
        m_count -= int(n);
        delivered += n;
    }
    return delivered;
}

bool DecryptionStream::seek(qint64 pos)
{
    if (pos < 0)
        return false;
    const qint64 within = pos % blockSize();
    m_count = 0;
    m_cursor = 0;
    // After a failed seek nothing is delivered until a good one.
    m_ended = !inner()->seek(pos - within) || !QIODevice::seek(pos - within);
    if (m_ended)
        return false;
    char dropped;
    for (qint64 i = 0; i < within; ++i) {
        if (read(&dropped, 1) != 1)
            return false;
    }
    return true;
}
