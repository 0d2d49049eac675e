#include "secure/blockcipher.h"

#include "secure/auxfuncs.h"

#include <QIODevice>
#include <QtEndian>

#include <cstring>

namespace {
constexpr int MinimumBufferSize = 256;
constexpr int DefaultBufferSize = 2048;
} // namespace

BlockCipher::BlockCipher(const QString &name, int blockSize, int keySize)
    : m_name(name), m_blockSize(blockSize), m_bufferSize(DefaultBufferSize / blockSize * blockSize),
      m_keySize(keySize), m_passPhrase(defaultPassPhrase()), m_keyBuffer(keySize, '\0')
{
}

BlockCipher::~BlockCipher()
{
    m_keyBuffer.fill('\0');
}

QByteArray BlockCipher::defaultPassPhrase()
{
    return QByteArrayLiteral("walnut");
}

void BlockCipher::setKey(const QByteArray &passPhrase)
{
    m_passPhrase = passPhrase;
    m_keyBuffer.fill('\0');
    mixKey();
    setupKey();
}

// The phrase is repeated up to the next multiple of keySize; a longer phrase
// wraps round the buffer and is folded into the words already set.
void BlockCipher::mixKey()
{
    QByteArray text = m_passPhrase;
    for (qsizetype i = 0; text.size() % m_keySize != 0; ++i)
        text.append(text.at(i));
    char *key = m_keyBuffer.data();
    for (qsizetype at = 0; at < text.size(); at += 4) {
        const quint32 word = qFromLittleEndian<quint32>(text.constData() + at);
        char *target = key + at % m_keySize;
        const quint32 mixed = RotateLeft(qFromLittleEndian<quint32>(target), word) ^ word;
        qToLittleEndian(mixed, target);
    }
    text.fill('\0');
}

void BlockCipher::setBufferSize(int size)
{
    m_bufferSize = size / m_blockSize * m_blockSize;
    if (m_bufferSize < MinimumBufferSize)
        m_bufferSize = MinimumBufferSize / m_blockSize * m_blockSize;
}

bool BlockCipher::transform(BlockFunction blockFunction, const Reader &reader, const Writer &writer)
{
    QByteArray buffer(m_bufferSize, '\0');
    for (;;) {
        buffer.fill('\0');
        const qint64 count = reader(buffer.data(), m_bufferSize);
        if (count <= 0)
            return count == 0;
        const qint64 length = (count + m_blockSize - 1) / m_blockSize * m_blockSize;
        for (qint64 at = 0; at < length; at += m_blockSize) {
            if (!(this->*blockFunction)(buffer.data() + at))
                return false;
        }
        if (writer(buffer.constData(), length) != length)
            return false;
    }
}

bool BlockCipher::encrypt(const Reader &reader, const Writer &writer)
{
    return transform(&BlockCipher::encryptBlock, reader, writer);
}

bool BlockCipher::decrypt(const Reader &reader, const Writer &writer)
{
    return transform(&BlockCipher::decryptBlock, reader, writer);
}

QByteArray BlockCipher::transformText(const QByteArray &text, BlockFunction blockFunction)
{
    qsizetype inputPos = 0;
    QByteArray output;
    transform(
        blockFunction,
        [&](char *buffer, qint64 count) {
            const qint64 n = qMin<qint64>(count, text.size() - inputPos);
            std::memcpy(buffer, text.constData() + inputPos, size_t(n));
            inputPos += n;
            return n;
        },
        [&](const char *buffer, qint64 count) {
            output.append(buffer, count);
            return count;
        });
    return output;
}

void BlockCipher::encryptString(QByteArray &text)
{
    text = transformText(text, &BlockCipher::encryptBlock);
}

void BlockCipher::decryptString(QByteArray &text)
{
    text = transformText(text, &BlockCipher::decryptBlock);
}

bool BlockCipher::transformStream(QIODevice &source, QIODevice &dest, BlockFunction blockFunction)
{
    return transform(
        blockFunction, [&](char *buffer, qint64 count) { return ReadFully(source, buffer, count); },
        [&](const char *buffer, qint64 count) { return dest.write(buffer, count); });
}

bool BlockCipher::encryptStream(QIODevice &source, QIODevice &dest)
{
    return transformStream(source, dest, &BlockCipher::encryptBlock);
}

bool BlockCipher::decryptStream(QIODevice &source, QIODevice &dest)
{
    return transformStream(source, dest, &BlockCipher::decryptBlock);
}
