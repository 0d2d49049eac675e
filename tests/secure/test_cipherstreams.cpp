#include "secure/cryptographystream.h"
#include "secure/rc6cipher.h"

#include <QBuffer>
#include <QPointer>
#include <QtTest>

#include "testmain.h"

namespace {

QByteArray Sample(int length)
{
    QByteArray data(length, '\0');
    for (int i = 0; i < length; ++i)
        data[i] = char(i * 13 + 1);
    return data;
}

int Padded(int length)
{
    return (length + 15) / 16 * 16;
}

// Writes the text in pieces of the given size, which must be above zero or the loop would not
// advance. A failure gives an empty array, which the size checks of the callers notice unless the
// text was empty too.
QByteArray Enciphered(const QByteArray &plain, const QByteArray &phrase, int chunk)
{
    QBuffer file;
    file.open(QIODevice::WriteOnly);
    Rc6Cipher cipher(phrase);
    EncryptionStream stream(&file, &cipher, false, false);
    for (int at = 0; at < plain.size(); at += chunk) {
        const QByteArray piece = plain.mid(at, chunk);
        if (stream.write(piece) != piece.size())
            return {};
    }
    // Has to come before the data is read: until then up to 15 bytes still sit in the stream.
    if (!stream.finish())
        return {};
    return file.data();
}

// Takes the first `capacity` bytes written to it and refuses the rest.
class LimitedDevice : public QIODevice
{
public:
    explicit LimitedDevice(qint64 capacity) : m_capacity(capacity) { open(QIODevice::WriteOnly); }
    QByteArray received;

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 size) override
    {
        // Takes only what still fits. With a capacity of 8, a write of 16 takes 8 and returns 8, a
        // short write without an error; the next write finds no room and fails with the error
        // text.
        const qint64 n = qMin(size, m_capacity - received.size());
        if (n <= 0) {
            setErrorString(QStringLiteral("device full"));
            return -1;
        }
        received.append(data, n);
        return n;
    }

private:
    qint64 m_capacity;
};

// Reports its own destruction through a flag, which must outlive the cipher because the destructor
// writes to it.
class CountedCipher : public Rc6Cipher
{
public:
    explicit CountedCipher(bool *destroyed) : Rc6Cipher("phrase"), m_destroyed(destroyed) {}
    ~CountedCipher() override { *m_destroyed = true; }

private:
    bool *m_destroyed;
};

} // namespace

class TestCipherStreams : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void lastBlockIsZeroPadded();
    void destructionFlushesLastBlock();
    void finishReportsFailedWrite_data();
    void finishReportsFailedWrite();
    void seekWithinBlock_data();
    void seekWithinBlock();
    void seekPastData();
    void incompleteBlockIsDropped();
    void otherPhraseGivesOtherBytes();
    void filterRefusesEverything();
    void encryptionStreamCannotSeek();
    void ownershipFlags();
};

void TestCipherStreams::roundTrip_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("chunk");

    for (const int length : {0, 1, 15, 16, 17, 1000}) {
        // qMax keeps the piece size above zero for the empty text.
        QTest::addRow("%d bytes at once", length) << length << qMax(length, 1);
        QTest::addRow("%d bytes one by one", length) << length << 1;
        // 7 does not divide 16, so pieces cross block edges: the third one covers bytes 14 to 20.
        QTest::addRow("%d bytes by 7", length) << length << 7;
    }
}

void TestCipherStreams::roundTrip()
{
    QFETCH(int, length);
    QFETCH(int, chunk);

    const QByteArray plain = Sample(length);
    QByteArray file = Enciphered(plain, "round trip", chunk);
    QCOMPARE(file.size(), Padded(length));

    // The same blocks as the cipher gives each padded plain block alone.
    Rc6Cipher cipher("round trip");
    QByteArray expected = plain;
    cipher.encryptString(expected);
    QCOMPARE(file, expected);

    QBuffer in(&file);
    in.open(QIODevice::ReadOnly);
    DecryptionStream stream(&in, &cipher, false, false);
    QCOMPARE(stream.size(), qint64(Padded(length)));
    QCOMPARE(stream.readAll(), plain + QByteArray(Padded(length) - length, '\0'));
    QVERIFY(stream.atEnd());
}

void TestCipherStreams::lastBlockIsZeroPadded()
{
    QByteArray file = Enciphered(Sample(17), "padding", 17);
    QCOMPARE(file.size(), 32);
    Rc6Cipher cipher("padding");
    QByteArray second = file.mid(16);
    cipher.decryptBlock(second.data());
    QCOMPARE(second.mid(1), QByteArray(15, '\0'));
    QCOMPARE(second.at(0), Sample(17).at(16));
}

void TestCipherStreams::destructionFlushesLastBlock()
{
    QBuffer file;
    file.open(QIODevice::WriteOnly);
    Rc6Cipher cipher("flush");
    {
        EncryptionStream stream(&file, &cipher, false, false);
        stream.write(Sample(5));
        // Five bytes do not fill a block, so nothing has reached the file yet. The end of this
        // scope destroys the stream, which writes the padded block.
        QCOMPARE(file.size(), 0);
    }
    QCOMPARE(file.data(), Enciphered(Sample(5), "flush", 5));
}

void TestCipherStreams::finishReportsFailedWrite_data()
{
    QTest::addColumn<int>("capacity");
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("writeTaken");
    QTest::addColumn<QString>("error");

    const QString full = QStringLiteral("device full");
    // Five bytes only wait in the stream, so the write succeeds and the refusal comes out in
    // finish().
    QTest::newRow("refused last block") << 0 << 5 << true << full;
    // Sixteen bytes fill a block, which goes to the device at once, so the write itself fails.
    QTest::newRow("refused first block") << 0 << 16 << false << full;
    // The device takes 8 of 16 bytes and sets no error, so the message has to come from the
    // stream.
    QTest::newRow("half a block taken")
        << 8 << 16 << false << QStringLiteral("Not every byte was written");
    // 40 bytes are two whole blocks and 8 bytes. The first block uses up the room and the second
    // is refused during the write.
    QTest::newRow("second block refused") << 16 << 40 << false << full;
    // Both whole blocks fit; only the padded third one, written by finish(), finds no room.
    QTest::newRow("padded block refused") << 32 << 40 << true << full;
}

void TestCipherStreams::finishReportsFailedWrite()
{
    QFETCH(int, capacity);
    QFETCH(int, length);
    QFETCH(bool, writeTaken);
    QFETCH(QString, error);

    LimitedDevice device(capacity);
    Rc6Cipher cipher("phrase");
    EncryptionStream stream(&device, &cipher, false, false);
    QCOMPARE(stream.write(Sample(length)), writeTaken ? qint64(length) : qint64(-1));
    QVERIFY(!stream.finish());
    // The failure stays: finishing again or writing more must not look like success after a block
    // was lost.
    QVERIFY(!stream.finish());
    QCOMPARE(stream.errorString(), error);
    QCOMPARE(stream.write("x", 1), qint64(-1));
}

void TestCipherStreams::seekWithinBlock_data()
{
    QTest::addColumn<int>("position");

    // Byte 20 is offset 4 of the second block, so the seek has to decipher that block and skip
    // four bytes.
    QTest::newRow("second block, offset 4") << 20;
    QTest::newRow("first byte") << 0;
    QTest::newRow("inside first block") << 3;
    QTest::newRow("block start") << 32;
    QTest::newRow("last byte") << 39;
}

void TestCipherStreams::seekWithinBlock()
{
    QFETCH(int, position);

    const QByteArray plain = Sample(40);
    QByteArray file = Enciphered(plain, "seek", 40);
    QBuffer in(&file);
    in.open(QIODevice::ReadOnly);
    Rc6Cipher cipher("seek");
    DecryptionStream stream(&in, &cipher, false, false);
    // Moves into the middle of the data first, so that the seek starts from a stream already in
    // use.
    stream.read(25);
    QVERIFY(stream.seek(position));
    QCOMPARE(stream.pos(), qint64(position));
    QCOMPARE(stream.read(1), plain.mid(position, 1));
    QCOMPARE(stream.pos(), qint64(position + 1));
    // The 40 bytes are stored as 48, so eight zeros follow. From position 39 only these zeros are
    // left.
    QCOMPARE(stream.readAll(), plain.mid(position + 1) + QByteArray(8, '\0'));
}

void TestCipherStreams::seekPastData()
{
    QByteArray file = Enciphered(Sample(40), "seek", 40);
    QBuffer in(&file);
    in.open(QIODevice::ReadOnly);
    Rc6Cipher cipher("seek");
    DecryptionStream stream(&in, &cipher, false, false);
    // 60 lies beyond the 48 stored bytes. The refused seek must leave the stream usable, as the
    // next lines show.
    QVERIFY(!stream.seek(60));
    QVERIFY(stream.seek(0));
    QCOMPARE(stream.read(40), Sample(40));
}

void TestCipherStreams::incompleteBlockIsDropped()
{
    QByteArray file = Enciphered(Sample(20), "extra", 20) + QByteArray("12345");
    QBuffer in(&file);
    in.open(QIODevice::ReadOnly);
    Rc6Cipher cipher("extra");
    DecryptionStream stream(&in, &cipher, false, false);
    // The file has 32 + 5 bytes; the size counts whole blocks only.
    QCOMPARE(stream.size(), qint64(32));
    const QByteArray whole = Sample(20) + QByteArray(12, '\0');
    QCOMPARE(stream.readAll(), whole);
    QCOMPARE(stream.read(1), QByteArray());
    // Positioning again reads again.
    QVERIFY(stream.seek(16));
    QCOMPARE(stream.readAll(), whole.mid(16));
}

void TestCipherStreams::otherPhraseGivesOtherBytes()
{
    QByteArray file = Enciphered(Sample(32), "right", 32);
    QBuffer in(&file);
    in.open(QIODevice::ReadOnly);
    Rc6Cipher cipher("wrong");
    DecryptionStream stream(&in, &cipher, false, false);
    const QByteArray read = stream.readAll();
    // A wrong phrase is not an error here: the full length is read, with other content.
    QCOMPARE(read.size(), 32);
    QVERIFY(read != Sample(32));
}

void TestCipherStreams::filterRefusesEverything()
{
    QBuffer inner;
    inner.open(QIODevice::ReadWrite);
    StreamFilter filter(&inner, false);
    // Opened for both directions so that QIODevice lets the calls through to the filter's own
    // methods, which are what refuses them.
    filter.open(QIODevice::ReadWrite | QIODevice::Unbuffered);
    char byte;
    QCOMPARE(filter.read(&byte, 1), qint64(-1));
    QCOMPARE(filter.errorString(),
             QStringLiteral("Cannot read from this type of stream filter [TBasicStreamFilter]"));
    QCOMPARE(filter.write("x", 1), qint64(-1));
    QCOMPARE(filter.errorString(),
             QStringLiteral("Cannot write to this type of stream filter [TBasicStreamFilter]"));
    QVERIFY(!filter.seek(0));
    QCOMPARE(filter.errorString(),
             QStringLiteral("Cannot seek on this type of stream filter [TBasicStreamFilter]"));
}

void TestCipherStreams::encryptionStreamCannotSeek()
{
    QBuffer inner;
    inner.open(QIODevice::WriteOnly);
    Rc6Cipher cipher("phrase");
    EncryptionStream stream(&inner, &cipher, false, false);
    QVERIFY(!stream.seek(0));
    // The text is that of the base class: the encryption stream adds no seek of its own.
    QCOMPARE(stream.errorString(),
             QStringLiteral("Cannot seek on this type of stream filter [TBasicStreamFilter]"));
}

void TestCipherStreams::ownershipFlags()
{
    bool cipherGone = false;
    QPointer<QBuffer> inner = new QBuffer;
    inner->open(QIODevice::WriteOnly);
    auto *cipher = new CountedCipher(&cipherGone);
    delete new EncryptionStream(inner, cipher, true, true);
    // QPointer turns null when its object is destroyed, so it can be checked after the stream may
    // have deleted the buffer.
    QVERIFY(inner.isNull());
    QVERIFY(cipherGone);

    // Both objects live on the stack here, so a stream that ignored its flags would delete memory
    // it may not free. The flag is declared before the cipher and so outlives it.
    cipherGone = false;
    QBuffer kept;
    kept.open(QIODevice::ReadOnly);
    CountedCipher keptCipher(&cipherGone);
    delete new DecryptionStream(&kept, &keptCipher, false, false);
    QVERIFY(kept.isOpen());
    QVERIFY(!cipherGone);
}

KESTRANE_CORE_TEST_MAIN(TestCipherStreams)
#include "test_cipherstreams.moc"
