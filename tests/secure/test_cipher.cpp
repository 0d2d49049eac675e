#include "secure/auxfuncs.h"
#include "secure/rc6cipher.h"

#include <QBuffer>
#include <QtEndian>
#include <QtTest>

#include "testmain.h"

namespace {

QByteArray Bytes(const char *hex)
{
    return QByteArray::fromHex(hex);
}

QByteArray Enciphered(BlockCipher &cipher, QByteArray block)
{
    cipher.encryptBlock(block.data());
    return block;
}

QByteArray Deciphered(BlockCipher &cipher, QByteArray block)
{
    cipher.decryptBlock(block.data());
    return block;
}

// A fixed pattern makes a failure repeatable. The step 7 is odd, so the low byte takes 256
// different values before it repeats: 3, 10, 17 and so on, with 255 at index 36 followed by 6.
// Blocks next to each other therefore differ, and a swapped or repeated block shows up.
QByteArray Sample(int length)
{
    QByteArray data(length, '\0');
    for (int i = 0; i < length; ++i)
        data[i] = char(i * 7 + 3);
    return data;
}

} // namespace

class TestCipher : public QObject
{
    Q_OBJECT

private slots:
    void rotations_data();
    void rotations();
    void publishedVectors_data();
    void publishedVectors();
    void mixKey_data();
    void mixKey();
    void longPhraseFoldsIntoBuffer();
    void newKeyReplacesOldOne();
    void emptyPhraseStillKeys();
    void defaultPhraseKeys();
    void otherPhraseGivesOtherBytes();
    void bufferSize_data();
    void bufferSize();
    void stringPadsLastBlock_data();
    void stringPadsLastBlock();
    void streamsMatchStrings();
    void streamReportsShortWrite();
};

void TestCipher::rotations_data()
{
    QTest::addColumn<quint32>("word");
    QTest::addColumn<quint32>("bits");
    QTest::addColumn<quint32>("left");

    QTest::newRow("by 0") << 0x80000001u << 0u << 0x80000001u;
    // The top bit wraps round: shifting gives 0x00000002 and the bit that falls out comes back as
    // 1, together 3.
    QTest::newRow("by 1") << 0x80000001u << 1u << 0x00000003u;
    QTest::newRow("by 31") << 0x80000001u << 31u << 0xC0000000u;
    // The count is taken modulo 32. A plain C++ shift of a 32-bit word by 32 is undefined, so the
    // helpers have to reduce the count first; 36 becomes 4 in the next row.
    QTest::newRow("by 32 is by 0") << 0x12345678u << 32u << 0x12345678u;
    QTest::newRow("by 36 is by 4") << 0x12345678u << 36u << 0x23456781u;
}

void TestCipher::rotations()
{
    QFETCH(quint32, word);
    QFETCH(quint32, bits);
    QFETCH(quint32, left);
    QCOMPARE(RotateLeft(word, bits), left);
    // Turning the result back by the same count must give the word again, which checks both
    // directions with one table.
    QCOMPARE(RotateRight(left, bits), word);
}

// The test vectors of the RC6 paper (RC6-32/20/b).
void TestCipher::publishedVectors_data()
{
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("plain");
    QTest::addColumn<QByteArray>("enciphered");

    const QByteArray zero = Bytes("00000000000000000000000000000000");
    const QByteArray counting = Bytes("02132435465768798a9bacbdcedfe0f1");
    QTest::newRow("16 zero bytes")
        << QByteArray(16, '\0') << zero << Bytes("8fc3a53656b1f778c129df4e9848a41e");
    QTest::newRow("16 bytes") << Bytes("0123456789abcdef0112233445566778") << counting
                              << Bytes("524e192f4715c6231f51f6367ea43f18");
    QTest::newRow("24 zero bytes")
        << QByteArray(24, '\0') << zero << Bytes("6cd61bcb190b30384e8a3f168690ae82");
    QTest::newRow("24 bytes") << Bytes("0123456789abcdef0112233445566778899aabbccddeeff0")
                              << counting << Bytes("688329d019e505041e52e92af95291d4");
    QTest::newRow("32 zero bytes")
        << QByteArray(32, '\0') << zero << Bytes("8f5fbd0510d15fa893fa3fda6e857ec2");
    QTest::newRow("32 bytes")
        << Bytes("0123456789abcdef0112233445566778899aabbccddeeff01032547698badcfe") << counting
        << Bytes("c8241816f0d7e48920ad16a1674e5d48");
}

void TestCipher::publishedVectors()
{
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, plain);
    QFETCH(QByteArray, enciphered);

    // A phrase as long as the key fills the zeroed key buffer unchanged.
    Rc6Cipher cipher(key, int(key.size()));
    QCOMPARE(cipher.keyBuffer(), key);
    QCOMPARE(Enciphered(cipher, plain).toHex(), enciphered.toHex());
    QCOMPARE(Deciphered(cipher, enciphered).toHex(), plain.toHex());
}

void TestCipher::mixKey_data()
{
    QTest::addColumn<QByteArray>("phrase");
    QTest::addColumn<QByteArray>("keyBuffer");

    const QByteArray phrase22 = "copper kettle at dawn!";
    // The phrase is repeated until 64 bytes are full: 22 + 22 + 20, the last copy being cut off.
    QTest::newRow("22 characters") << phrase22 << phrase22 + phrase22 + phrase22.left(20);
    const QByteArray phrase64 = Sample(64);
    // Exactly one copy fits, so nothing is repeated and nothing is folded.
    QTest::newRow("64 characters") << phrase64 << phrase64;
    QTest::newRow("empty") << QByteArray() << QByteArray(64, '\0');
}

void TestCipher::mixKey()
{
    QFETCH(QByteArray, phrase);
    QFETCH(QByteArray, keyBuffer);

    Rc6Cipher cipher(phrase);
    QCOMPARE(cipher.name(), QStringLiteral("RC6"));
    QCOMPARE(cipher.blockSize(), 16);
    QCOMPARE(cipher.keySize(), 64);
    QCOMPARE(cipher.passPhrase(), phrase);
    QCOMPARE(cipher.keyBuffer(), keyBuffer);
}

// 65 characters are repeated to 128; the second 64 are folded into the first
// by rotation and XOR, word by word.
void TestCipher::longPhraseFoldsIntoBuffer()
{
    const QByteArray phrase = Sample(65);
    const QByteArray repeated = phrase + phrase.left(63);
    QByteArray expected(64, '\0');
    for (int at = 0; at < 64; at += 4) {
        const quint32 first = qFromLittleEndian<quint32>(repeated.constData() + at);
        const quint32 second = qFromLittleEndian<quint32>(repeated.constData() + 64 + at);
        qToLittleEndian(RotateLeft(first, second) ^ second, expected.data() + at);
    }
    QCOMPARE(Rc6Cipher(phrase).keyBuffer().toHex(), expected.toHex());
}

void TestCipher::newKeyReplacesOldOne()
{
    Rc6Cipher reused("first phrase");
    reused.setKey("second phrase");
    Rc6Cipher fresh("second phrase");
    QCOMPARE(reused.keyBuffer(), fresh.keyBuffer());
    const QByteArray block = Sample(16);
    QCOMPARE(Enciphered(reused, block), Enciphered(fresh, block));
}

void TestCipher::emptyPhraseStillKeys()
{
    // The braces matter: with round brackets this line would declare a function and no cipher.
    Rc6Cipher empty{QByteArray()};
    Rc6Cipher zeroKey(QByteArray(64, '\0'));
    const QByteArray block(16, '\0');
    QVERIFY(Enciphered(empty, block) != block);
    QCOMPARE(Enciphered(empty, block), Enciphered(zeroKey, block));
}

void TestCipher::defaultPhraseKeys()
{
    Rc6Cipher byDefault;
    Rc6Cipher walnut("walnut");
    QCOMPARE(byDefault.passPhrase(), QByteArray("walnut"));
    QCOMPARE(byDefault.keyBuffer(), walnut.keyBuffer());
    const QByteArray block(16, '\0');
    Rc6Cipher empty{QByteArray()};
    QVERIFY(Enciphered(byDefault, block) != Enciphered(empty, block));
}

void TestCipher::otherPhraseGivesOtherBytes()
{
    Rc6Cipher writer("the right phrase");
    Rc6Cipher reader("the right phrase");
    Rc6Cipher stranger("another phrase");
    const QByteArray block = Sample(16);
    const QByteArray enciphered = Enciphered(writer, block);
    QVERIFY(enciphered != block);
    QCOMPARE(Deciphered(reader, enciphered), block);
    // A wrong phrase raises no error. The cipher has no means to notice it and simply gives other
    // bytes.
    QVERIFY(Deciphered(stranger, enciphered) != block);
}

void TestCipher::bufferSize_data()
{
    QTest::addColumn<int>("asked");
    QTest::addColumn<int>("size");

    // Sizes below 256 are raised to 256; larger ones are cut down to whole blocks of 16, so 300
    // becomes 18 * 16 = 288.
    QTest::newRow("zero") << 0 << 256;
    QTest::newRow("below 256") << 255 << 256;
    QTest::newRow("rounded down") << 300 << 288;
    QTest::newRow("whole blocks") << 4096 << 4096;
    QTest::newRow("rounded down, large") << 4100 << 4096;
}

void TestCipher::bufferSize()
{
    QFETCH(int, asked);
    QFETCH(int, size);

    Rc6Cipher cipher("phrase");
    QCOMPARE(cipher.bufferSize(), 2048);
    cipher.setBufferSize(asked);
    QCOMPARE(cipher.bufferSize(), size);
}

void TestCipher::stringPadsLastBlock_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("bufferSize");

    // The lengths lie on and beside the block edge (15, 16, 17) and the edge of the 2048-byte
    // buffer (2048, 2049). With 256-byte steps, 1000 bytes take three full steps and a rest of
    // 232.
    for (const int length : {0, 1, 15, 16, 17, 1000, 2048, 2049}) {
        QTest::addRow("%d bytes", length) << length << 2048;
        QTest::addRow("%d bytes, 256-byte steps", length) << length << 256;
    }
}

void TestCipher::stringPadsLastBlock()
{
    QFETCH(int, length);
    QFETCH(int, bufferSize);

    const QByteArray plain = Sample(length);
    Rc6Cipher cipher("string phrase");
    cipher.setBufferSize(bufferSize);
    QByteArray text = plain;
    cipher.encryptString(text);
    const int padded = (length + 15) / 16 * 16;
    QCOMPARE(text.size(), padded);

    // Independent blocks: each is the cipher of its own plain block.
    const QByteArray paddedPlain = plain + QByteArray(padded - length, '\0');
    for (int at = 0; at < padded; at += 16)
        QCOMPARE(text.mid(at, 16), Enciphered(cipher, paddedPlain.mid(at, 16)));

    cipher.decryptString(text);
    QCOMPARE(text, paddedPlain);
}

void TestCipher::streamsMatchStrings()
{
    const QByteArray plain = Sample(1000);
    Rc6Cipher cipher("stream phrase");
    cipher.setBufferSize(256);
    QByteArray expected = plain;
    cipher.encryptString(expected);

    QByteArray source = plain;
    QBuffer in(&source);
    QBuffer out;
    in.open(QIODevice::ReadOnly);
    out.open(QIODevice::WriteOnly);
    QVERIFY(cipher.encryptStream(in, out));
    QCOMPARE(out.data(), expected);

    QBuffer back(&expected);
    QBuffer result;
    back.open(QIODevice::ReadOnly);
    result.open(QIODevice::WriteOnly);
    QVERIFY(cipher.decryptStream(back, result));
    QCOMPARE(result.data(), plain + QByteArray(8, '\0'));
}

void TestCipher::streamReportsShortWrite()
{
    QByteArray source = Sample(100);
    QBuffer in(&source);
    in.open(QIODevice::ReadOnly);
    QBuffer closed;
    Rc6Cipher cipher("phrase");
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("QIODevice::write.*"));
    QVERIFY(!cipher.encryptStream(in, closed));
}

KESTRANE_CORE_TEST_MAIN(TestCipher)
#include "test_cipher.moc"
