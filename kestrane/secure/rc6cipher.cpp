#include "secure/rc6cipher.h"

#include "secure/auxfuncs.h"

#include <QList>
#include <QtEndian>

#include <algorithm>

namespace {
constexpr quint32 MagicP = 0xB7E15163;
constexpr quint32 MagicQ = 0x9E3779B9;
constexpr int BlockBytes = 16;
constexpr int LogWordBits = 5;

// The product wraps at 32 bits, and the rotation brings its top five bits down to the low five,
// which matter when the result serves as a rotation amount. Word 1 gives 1 * 3 = 3, rotated to 96.
quint32 Mixed(quint32 word)
{
    return RotateLeft(word * (2 * word + 1), LogWordBits);
}

quint32 Word(const char *block, int index)
{
    return qFromLittleEndian<quint32>(block + 4 * index);
}

void StoreWords(char *block, quint32 a, quint32 b, quint32 c, quint32 d)
{
    qToLittleEndian(a, block);
    qToLittleEndian(b, block + 4);
    qToLittleEndian(c, block + 8);
    qToLittleEndian(d, block + 12);
}
} // namespace

Rc6Cipher::Rc6Cipher(const QByteArray &passPhrase, int keySize)
    : BlockCipher(QStringLiteral("RC6"), BlockBytes, keySize)
{
    Q_ASSERT(keySize > 0 && keySize % 4 == 0);
    setKey(passPhrase);
}

Rc6Cipher::~Rc6Cipher()
{
    m_roundKeys.fill(0);
}

void Rc6Cipher::setupKey()
{
    const int words = keySize() / 4;
    QList<quint32> key(words);
    for (int j = 0; j < words; ++j)
        key[j] = qFromLittleEndian<quint32>(keyBuffer().constData() + 4 * j);

    const int count = int(m_roundKeys.size());
    m_roundKeys[0] = MagicP;
    for (int i = 1; i < count; ++i)
        m_roundKeys[i] = m_roundKeys[i - 1] + MagicQ;

    quint32 a = 0;
    quint32 b = 0;
    const int steps = 3 * std::max(count, words);
    for (int step = 0, i = 0, j = 0; step < steps; ++step) {
        a = m_roundKeys[i] = RotateLeft(m_roundKeys[i] + a + b, 3);
        b = key[j] = RotateLeft(key[j] + a + b, a + b);
        i = (i + 1) % count;
        j = (j + 1) % words;
    }
    key.fill(0);
}

bool Rc6Cipher::encryptBlock(char *block)
{
    quint32 a = Word(block, 0);
    quint32 b = Word(block, 1) + m_roundKeys[0];
    quint32 c = Word(block, 2);
    quint32 d = Word(block, 3) + m_roundKeys[1];
    for (int r = 1; r <= Rounds; ++r) {
        const quint32 t = Mixed(b);
        const quint32 u = Mixed(d);
        const quint32 newA = RotateLeft(a ^ t, u) + m_roundKeys[2 * r];
        const quint32 newC = RotateLeft(c ^ u, t) + m_roundKeys[2 * r + 1];
        a = b;
        b = newC;
        c = d;
        d = newA;
    }
    StoreWords(block, a + m_roundKeys[2 * Rounds + 2], b, c + m_roundKeys[2 * Rounds + 3], d);
    return true;
}

bool Rc6Cipher::decryptBlock(char *block)
{
    quint32 a = Word(block, 0) - m_roundKeys[2 * Rounds + 2];
    quint32 b = Word(block, 1);
    quint32 c = Word(block, 2) - m_roundKeys[2 * Rounds + 3];
    quint32 d = Word(block, 3);
    for (int r = Rounds; r >= 1; --r) {
        // (A, B, C, D) := (D, A, B, C), then the round is undone on A and C.
        const quint32 rotatedA = d;
        const quint32 rotatedC = b;
        d = c;
        b = a;
        const quint32 t = Mixed(b);
        const quint32 u = Mixed(d);
        c = RotateRight(rotatedC - m_roundKeys[2 * r + 1], t) ^ u;
        a = RotateRight(rotatedA - m_roundKeys[2 * r], u) ^ t;
    }
    StoreWords(block, a, b - m_roundKeys[0], c, d - m_roundKeys[1]);
    return true;
}
