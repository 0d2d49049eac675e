#include "secure/passwordfileenvelope.h"
#include "secure/rc6cipher.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/resource.h>
#endif

#include "testmain.h"

namespace {

// Grid text lines as the password list writes them, a note of two lines
// included.
const QByteArray PlainLines = "6,2\r\ncw 0,165\r\ncw 1,197\r\ncw 2,138\r\ncw 3,190\r\ncw 4,122\r\n"
                              "cw 5,1\r\n0,0,Description\r\n1,0,Website\r\n2,0,Password\r\n"
                              "3,0,Notes\r\n4,0,Date added\r\n5,0,User ID\r\n0,1,Bank\r\n"
                              "2,1,s3cr et\r\n3,1,first line\t\bsecond line\r\n";

// An unreadable file and an empty one both give an empty array.
QByteArray ReadFile(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failed check leaves only this helper: the test is marked as failed, but its caller goes on.
void WriteFile(const QString &fileName, const QByteArray &content)
{
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(content), content.size());
}

} // namespace

class TestPasswordFileEnvelope : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void savedAndLoadedBack_data();
    void savedAndLoadedBack();
    void fileHoldsIndependentBlocks();
    void extraBytesAfterLastBlock();
    void ownerOnly();
    void missingFileFails();
    void otherPhraseGivesOtherLines();
    void failedSaveKeepsOldFile();

private:
    QString fileName() const { return m_dir->filePath(QStringLiteral("gridPass.grd")); }

    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestPasswordFileEnvelope::init()
{
    // Qt Test calls init() before each test and each data row. Replacing the pointer deletes the
    // previous folder with its files.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestPasswordFileEnvelope::savedAndLoadedBack_data()
{
    QTest::addColumn<QByteArray>("plain");
    QTest::newRow("password list") << PlainLines;
    // 160 bytes are exactly ten blocks, so no padding is added. The whole text has 199 bytes and
    // is padded to 208.
    QTest::newRow("whole blocks") << PlainLines.left(160);
    // Nothing to encipher gives a file of no bytes, which must still load as a success.
    QTest::newRow("empty") << QByteArray();
}

void TestPasswordFileEnvelope::savedAndLoadedBack()
{
    QFETCH(QByteArray, plain);

    const PasswordFileEnvelope envelope("copper kettle at dawn!");
    QVERIFY(envelope.save(fileName(), plain));
    const qint64 padded = (plain.size() + 15) / 16 * 16;
    QCOMPARE(QFileInfo(fileName()).size(), padded);

    QByteArray loaded = "left over";
    const GridIoResult result = envelope.load(fileName(), loaded);
    QVERIFY2(result, qPrintable(result.message));
    QCOMPARE(loaded, plain + QByteArray(padded - plain.size(), '\0'));
}

void TestPasswordFileEnvelope::fileHoldsIndependentBlocks()
{
    QVERIFY(PasswordFileEnvelope("phrase").save(fileName(), PlainLines));
    QByteArray expected = PlainLines;
    Rc6Cipher("phrase").encryptString(expected);
    QCOMPARE(ReadFile(fileName()), expected);
}

void TestPasswordFileEnvelope::extraBytesAfterLastBlock()
{
    const PasswordFileEnvelope envelope("phrase");
    QVERIFY(envelope.save(fileName(), PlainLines));
    const QByteArray whole = ReadFile(fileName());
    WriteFile(fileName(), whole + "abc");
    QByteArray loaded;
    QVERIFY(envelope.load(fileName(), loaded));
    QCOMPARE(loaded.size(), whole.size());
    QVERIFY(loaded.startsWith(PlainLines));
}

void TestPasswordFileEnvelope::ownerOnly()
{
#ifdef Q_OS_UNIX
    WriteFile(fileName(), "old");
    QVERIFY(QFile::setPermissions(fileName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                  QFileDevice::ReadGroup | QFileDevice::ReadOther));
    for (int round = 0; round < 2; ++round) {
        QVERIFY(PasswordFileEnvelope("phrase").save(fileName(), PlainLines));
        const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                                QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                                QFileDevice::WriteOther | QFileDevice::ExeOther;
        QCOMPARE(QFile::permissions(fileName()) & others, QFileDevice::Permissions());
        QVERIFY(QFile::permissions(fileName()) & QFileDevice::ReadOwner);
        QFile::remove(fileName());
    }
#else
    QSKIP("Owner-only files are a Unix matter");
#endif
}

void TestPasswordFileEnvelope::missingFileFails()
{
    QByteArray loaded = "kept";
    const GridIoResult result = PasswordFileEnvelope("phrase").load(fileName(), loaded);
    QVERIFY(!result);
    QVERIFY(result.message.contains(QStringLiteral("gridPass.grd")));
    QCOMPARE(loaded, QByteArray("kept"));
}

void TestPasswordFileEnvelope::otherPhraseGivesOtherLines()
{
    QVERIFY(PasswordFileEnvelope("right").save(fileName(), PlainLines));
    QByteArray loaded;
    QVERIFY(PasswordFileEnvelope("wrong").load(fileName(), loaded));
    QCOMPARE(loaded.size(), (PlainLines.size() + 15) / 16 * 16);
    QVERIFY(!loaded.startsWith(PlainLines.left(16)));
}

// A file size limit makes the disk refuse the new file part way through.
void TestPasswordFileEnvelope::failedSaveKeepsOldFile()
{
#ifdef Q_OS_LINUX
    const PasswordFileEnvelope envelope("phrase");
    QVERIFY(envelope.save(fileName(), PlainLines));
    const QByteArray old = ReadFile(fileName());

    const QByteArray large(256 * 1024, 'x');
    rlimit saved{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved;
    limited.rlim_cur = 4096;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &limited), 0);
    const GridIoResult result = envelope.save(fileName(), large);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    QVERIFY(!result);
    QVERIFY(result.message.contains(QStringLiteral("gridPass.grd")));
    QCOMPARE(ReadFile(fileName()), old);
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files),
             QStringList{QStringLiteral("gridPass.grd")});
#else
    QSKIP("Needs a file size limit");
#endif
}

KESTRANE_CORE_TEST_MAIN(TestPasswordFileEnvelope)
#include "test_passwordfileenvelope.moc"
