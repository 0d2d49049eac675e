#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class QIODevice;

// A block cipher keyed by a text pass phrase: the phrase is folded into a key
// buffer of keySize bytes (mixKey), which the cipher then expands (setupKey).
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
    static QByteArray defaultPassPhrase();

    const QString &name() const { return m_name; }
    int blockSize() const { return m_blockSize; }
    int keySize() const { return m_keySize; }
    int bufferSize() const { return m_bufferSize; }
    const QByteArray &passPhrase() const { return m_passPhrase; }
    const QByteArray &keyBuffer() const { return m_keyBuffer; }

    // Derives the key from the phrase alone: the buffer is cleared first, so
    // no earlier phrase leaks into it, and an empty phrase still gives a key
    // (that of an all-zero buffer).
    void setKey(const QByteArray &passPhrase);

    // Whole blocks, at least 256 bytes' worth.
    void setBufferSize(int size);

    // blockSize bytes, in place.
    virtual bool encryptBlock(char *block) = 0;
    virtual bool decryptBlock(char *block) = 0;

    // A whole number of blocks comes out, the last one completed with zeros.
    void encryptString(QByteArray &text);
    void decryptString(QByteArray &text);
    // True when every block was transformed and written whole.
    bool encryptStream(QIODevice &source, QIODevice &dest);
    bool decryptStream(QIODevice &source, QIODevice &dest);
    bool encrypt(const Reader &reader, const Writer &writer);
    bool decrypt(const Reader &reader, const Writer &writer);

protected:
    // The subclass calls setKey from its own constructor: setupKey cannot be
    // reached while the base is being built.
    BlockCipher(const QString &name, int blockSize, int keySize);

    // Expands keyBuffer into the cipher's working key.
    virtual void setupKey() = 0;

private:
    using BlockFunction = bool (BlockCipher::*)(char *);

    void mixKey();
    bool transform(BlockFunction blockFunction, const Reader &reader, const Writer &writer);
    QByteArray transformText(const QByteArray &text, BlockFunction blockFunction);
    bool transformStream(QIODevice &source, QIODevice &dest, BlockFunction blockFunction);

    QString m_name;
    int m_blockSize;
    int m_bufferSize;
    int m_keySize;
    QByteArray m_passPhrase;
    QByteArray m_keyBuffer;
};
