#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class QIODevice;

// A block cipher keyed by a text pass phrase: the phrase is folded into a key
// buffer of KeySize bytes (MixKey), which the cipher then expands (SetupKey).
// Every block is enciphered by itself: no chaining, no initial value.
class BlockCipher
{
public:
    // Reader: fills up to count bytes, returns how many (0 at the end, below 0
    // on an error). Writer: returns how many of count bytes it took.
    using Reader = std::function<qint64(char *buffer, qint64 count)>;
    using Writer = std::function<qint64(const char *buffer, qint64 count)>;

    virtual ~BlockCipher();
    BlockCipher(const BlockCipher &) = delete;
    BlockCipher &operator=(const BlockCipher &) = delete;

    // The pass phrase of a cipher created without one.
    static QByteArray DefaultPassPhrase();

    const QString &Name() const { return m_name; }
    int BlockSize() const { return m_blockSize; }
    int KeySize() const { return m_keySize; }
    int BufferSize() const { return m_bufferSize; }
    const QByteArray &PassPhrase() const { return m_passPhrase; }
    const QByteArray &KeyBuffer() const { return m_keyBuffer; }

    // Derives the key from the phrase alone: the buffer is cleared first, so
    // no earlier phrase leaks into it, and an empty phrase still gives a key
    // (that of an all-zero buffer).
    void SetKey(const QByteArray &passPhrase);

    // Whole blocks, at least 256 bytes' worth.
    void SetBufferSize(int size);

    // BlockSize bytes, in place.
    virtual bool EncryptBlock(char *block) = 0;
    virtual bool DecryptBlock(char *block) = 0;

    // A whole number of blocks comes out, the last one completed with zeros.
    void EncryptString(QByteArray &text);
    void DecryptString(QByteArray &text);
    // True when every block was transformed and written whole.
    bool EncryptStream(QIODevice &source, QIODevice &dest);
    bool DecryptStream(QIODevice &source, QIODevice &dest);
    bool Encrypt(const Reader &reader, const Writer &writer);
    bool Decrypt(const Reader &reader, const Writer &writer);

protected:
    // The subclass calls SetKey from its own constructor: SetupKey cannot be
    // reached while the base is being built.
    BlockCipher(const QString &name, int blockSize, int keySize);

    // Expands KeyBuffer into the cipher's working key.
    virtual void SetupKey() = 0;

private:
    using BlockFunction = bool (BlockCipher::*)(char *);

    void MixKey();
    bool Transform(BlockFunction blockFunction, const Reader &reader, const Writer &writer);
    QByteArray TransformText(const QByteArray &text, BlockFunction blockFunction);
    bool TransformStream(QIODevice &source, QIODevice &dest, BlockFunction blockFunction);

    QString m_name;
    int m_blockSize;
    int m_bufferSize;
    int m_keySize;
    QByteArray m_passPhrase;
    QByteArray m_keyBuffer;
};
