#pragma once

#include "secure/streamfilters.h"

#include <QByteArray>

class BlockCipher;

// A filter that puts a cipher between the caller and Inner, one block at a
// time, each block enciphered by itself.
class CryptographyStream : public StreamFilter
{
    Q_OBJECT

public:
    CryptographyStream(QIODevice *inner, BlockCipher *cipher, bool ownsStream, bool ownsCipher,
                       QObject *parent = nullptr);
    ~CryptographyStream() override;

    BlockCipher *cipher() const { return m_cipher; }

protected:
    int blockSize() const { return int(m_block.size()); }

    QByteArray m_block;
    // Bytes waiting in the block (writing) or still unread in it (reading).
    int m_count = 0;

private:
    BlockCipher *m_cipher;
    bool m_ownsCipher;
};

// Enciphers what is written into Inner. The output is a whole number of
// blocks, the last one completed with zero bytes by finish(); it carries no
// length, header or check value. Must be finished or destroyed before Inner.
class EncryptionStream : public CryptographyStream
{
    Q_OBJECT

public:
    EncryptionStream(QIODevice *inner, BlockCipher *cipher, bool ownsStream, bool ownsCipher,
                     QObject *parent = nullptr);
    // Finishes, without a report: call finish() to learn whether it worked.
    ~EncryptionStream() override;

    // Writes the waiting bytes as a last, zero-padded block. True when every
    // byte written so far was enciphered and taken whole by Inner.
    bool finish();

protected:
    // Fails (-1) from the first block that Inner does not take whole.
    qint64 writeData(const char *data, qint64 size) override;

private:
    bool flushBlock();
    void fail(const QString &reason);

    bool m_failed = false;
};

// Deciphers Inner on demand, a block at a time. Only whole blocks are
// delivered: the size is that of Inner rounded down to a whole number of
// blocks, and a trailing incomplete block is dropped without a signal.
class DecryptionStream : public CryptographyStream
{
    Q_OBJECT

public:
    DecryptionStream(QIODevice *inner, BlockCipher *cipher, bool ownsStream, bool ownsCipher,
                     QObject *parent = nullptr);

    bool isSequential() const override { return false; }
    qint64 size() const override;
    // Positions Inner on the block that holds pos and reads up to pos; false
    // when the data ends sooner or Inner cannot seek.
    bool seek(qint64 pos) override;

protected:
    qint64 readData(char *data, qint64 maxSize) override;

private:
    int m_cursor = 0;
    // An incomplete block ended the data: nothing more until the next seek.
    bool m_ended = false;
};
