#pragma once

#include "secure/streamfilters.h"

#include <QByteArray>

class TCryptography;

// A filter that puts a cipher between the caller and Inner, one block at a
// time, each block enciphered by itself.
class TBasicCryptographyStream : public TBasicStreamFilter
{
    Q_OBJECT

public:
    TBasicCryptographyStream(QIODevice *inner, TCryptography *cipher, bool ownsStream,
                             bool ownsCipher, QObject *parent = nullptr);
    ~TBasicCryptographyStream() override;

    TCryptography *Cipher() const { return m_cipher; }

protected:
    int blockSize() const { return int(m_block.size()); }

    QByteArray m_block;
    // Bytes waiting in the block (writing) or still unread in it (reading).
    int m_count = 0;

private:
    TCryptography *m_cipher;
    bool m_ownsCipher;
};

// Enciphers what is written into Inner. The output is a whole number of
// blocks, the last one completed with zero bytes by finish(); it carries no
// length, header or check value. Must be finished or destroyed before Inner.
class TEncryptionStream : public TBasicCryptographyStream
{
    Q_OBJECT

public:
    TEncryptionStream(QIODevice *inner, TCryptography *cipher, bool ownsStream, bool ownsCipher,
                      QObject *parent = nullptr);
    // Finishes, without a report: call finish() to learn whether it worked.
    ~TEncryptionStream() override;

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
class TDecryptionStream : public TBasicCryptographyStream
{
    Q_OBJECT

public:
    TDecryptionStream(QIODevice *inner, TCryptography *cipher, bool ownsStream, bool ownsCipher,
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
