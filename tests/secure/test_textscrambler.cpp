#include "base/settings.h"
#include "secure/secretsettings.h"
#include "secure/textscrambler.h"

#include <QRegularExpression>
#include <QtTest>

#include "testmain.h"

namespace {

TextScrambler SeededScrambler(int seed)
{
    TextScrambler scrambler;
    // The seed is captured by value because the source is called after this function has returned.
    scrambler.setSeedSource([seed] { return seed; });
    return scrambler;
}

// Two digits for the seed and two per character, so 22 characters give 46 digits. The size test
// also rejects an empty text, which the pattern alone would match.
bool IsScrambledForm(const QByteArray &text, qsizetype plainLength)
{
    static const QRegularExpression upperHex(QStringLiteral("^[0-9A-F]*$"));
    return text.size() == 2 + 2 * plainLength &&
           upperHex.match(QString::fromLatin1(text)).hasMatch();
}

} // namespace

// Qt Test repeats a slot for each row of the _data slot named after it. Q_OBJECT in a .cpp file
// needs the moc output included at the end.
class TestPyxEncryption : public QObject
{
    Q_OBJECT

private slots:
    void scrambleWithForcedSeed_data();
    void scrambleWithForcedSeed();
    void seedsDiffer();
    void systemSeedRoundTrip();
    void codes0And255ScrambleAlike();
    void unscrambleOddTexts_data();
    void unscrambleOddTexts();
    void emptyInput_data();
    void emptyInput();
    void failedUnscrambleKeepsOutput();
    void decryptAdOfEmptyText();
    void decryptAdUnscrambles();
    void builtInSecrets();
    void secretsFromSettings();
};

void TestPyxEncryption::scrambleWithForcedSeed_data()
{
    QTest::addColumn<int>("seed");
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("plain");
    QTest::addColumn<QByteArray>("scrambled");

    // A character is added to the previous scrambled byte, less 255 if the sum goes beyond that,
    // then XORed with a key character. Here 0x41 + 0x41 = 0x82, XOR 0x61 gives E3; then 0xE3 +
    // 0x42 = 0x125, less 0xFF is 0x26, XOR 0x62 gives 44.
    QTest::newRow("two characters")
        << 0x41 << QByteArray("ab") << QByteArray("AB") << QByteArray("41E344");
    // The eighth character takes the key's first character again.
    QTest::newRow("eight characters, key of seven")
        << 0x10 << QByteArray("qormvix") << QByteArray("abcdefgh")
        << QByteArray("10000D020B0605140D");
    // This row and the next differ only in the key, so their equal digits pin down the fallback.
    QTest::newRow("empty key uses the default key")
        << 0x00 << QByteArray() << QByteArray("Kestrane") << QByteArray("001DE73084A5728CA7");
    QTest::newRow("default key given") << 0x00 << QByteArray("Vek Sul") << QByteArray("Kestrane")
                                       << QByteArray("001DE73084A5728CA7");
}

void TestPyxEncryption::scrambleWithForcedSeed()
{
    QFETCH(int, seed);
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, plain);
    QFETCH(QByteArray, scrambled);

    TextScrambler scrambler = SeededScrambler(seed);
    QCOMPARE(scrambler.action(), atEncryption);
    scrambler.setKey(key);
    scrambler.setInput(plain);
    QVERIFY(scrambler.execute());
    QCOMPARE(scrambler.output(), scrambled);
    QVERIFY(IsScrambledForm(scrambler.output(), plain.size()));

    scrambler.setInput(scrambled);
    scrambler.setAction(atDecryption);
    QVERIFY(scrambler.execute());
    QCOMPARE(scrambler.output(), plain);
}

void TestPyxEncryption::seedsDiffer()
{
    int seed = 7;
    TextScrambler scrambler;
    scrambler.setSeedSource([&seed] { return seed++; });
    const QByteArray first = *scrambler.scramble("same text", "key", atEncryption);
    const QByteArray second = *scrambler.scramble("same text", "key", atEncryption);
    QVERIFY(first != second);
    QCOMPARE(*scrambler.scramble(first, "key", atDecryption), QByteArray("same text"));
    QCOMPARE(*scrambler.scramble(second, "key", atDecryption), QByteArray("same text"));
}

void TestPyxEncryption::systemSeedRoundTrip()
{
    TextScrambler scrambler;
    QByteArray plain;
    for (int code = 1; code < 255; ++code)
        plain += char(code);
    const QByteArray scrambled = *scrambler.scramble(plain, "key", atEncryption);
    QVERIFY(IsScrambledForm(scrambled, plain.size()));
    QCOMPARE(*scrambler.scramble(scrambled, "key", atDecryption), plain);
}

void TestPyxEncryption::codes0And255ScrambleAlike()
{
    TextScrambler scrambler = SeededScrambler(0x41);
    const QByteArray zero = *scrambler.scramble(QByteArray(1, '\0'), "ab", atEncryption);
    const QByteArray full = *scrambler.scramble(QByteArray(1, '\xff'), "ab", atEncryption);
    QCOMPARE(zero, full);
    QCOMPARE(*scrambler.scramble(zero, "ab", atDecryption), QByteArray(1, '\xff'));
}

void TestPyxEncryption::unscrambleOddTexts_data()
{
    QTest::addColumn<QByteArray>("scrambled");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QByteArray>("plain");

    QTest::newRow("trailing odd digit dropped")
        << QByteArray("41E3443") << true << QByteArray("AB");
    QTest::newRow("lower-case digits") << QByteArray("41e344") << true << QByteArray("AB");
    // Here the lone digit counts as a byte: 0x0E XOR 0x61 is 0x6F, less 0x41 is 0x2E, a full stop.
    QTest::newRow("single digit after the seed") << QByteArray("41E") << true << QByteArray(".");
    QTest::newRow("seed alone") << QByteArray("41") << false << QByteArray();
    QTest::newRow("half a seed") << QByteArray("4") << false << QByteArray();
    QTest::newRow("bad pair") << QByteArray("41ZZ44") << false << QByteArray();
    // The first pair is good, yet the whole text fails and no partial result is returned.
    QTest::newRow("bad later pair") << QByteArray("41E3G4") << false << QByteArray();
    QTest::newRow("bad seed") << QByteArray("x1E344") << false << QByteArray();
}

void TestPyxEncryption::unscrambleOddTexts()
{
    QFETCH(QByteArray, scrambled);
    QFETCH(bool, ok);
    QFETCH(QByteArray, plain);

    const std::optional<QByteArray> result =
        TextScrambler().scramble(scrambled, "ab", atDecryption);
    QCOMPARE(result.has_value(), ok);
    if (ok)
        QCOMPARE(*result, plain);
}

void TestPyxEncryption::emptyInput_data()
{
    QTest::addColumn<int>("action");
    QTest::newRow("scrambling") << int(atEncryption);
    QTest::newRow("unscrambling") << int(atDecryption);
}

void TestPyxEncryption::emptyInput()
{
    QFETCH(int, action);

    TextScrambler scrambler;
    scrambler.setAction(ScrambleAction(action));
    scrambler.setOutput("earlier");
    QVERIFY(scrambler.execute());
    QCOMPARE(scrambler.output(), QByteArray());
}

void TestPyxEncryption::failedUnscrambleKeepsOutput()
{
    TextScrambler scrambler;
    scrambler.setOutput("earlier");
    scrambler.setAction(atDecryption);
    scrambler.setInput("41");
    QVERIFY(!scrambler.execute());
    QCOMPARE(scrambler.output(), QByteArray("earlier"));
}

void TestPyxEncryption::decryptAdOfEmptyText()
{
    TextScrambler enc1;
    enc1.setKey("qormvix");
    enc1.setInput("41E344");
    enc1.setOutput("earlier");
    const std::optional<QByteArray> result = DecryptAd(enc1, QByteArray());
    QCOMPARE(result, std::optional<QByteArray>(QByteArray()));
    QCOMPARE(enc1.input(), QByteArray());
    QCOMPARE(enc1.output(), QByteArray("earlier"));
    QCOMPARE(enc1.action(), atEncryption);
    QCOMPARE(enc1.key(), QByteArray("qormvix"));
}

void TestPyxEncryption::decryptAdUnscrambles()
{
    TextScrambler enc1;
    enc1.setKey("ab");
    QCOMPARE(DecryptAd(enc1, "41E344"), std::optional<QByteArray>("AB"));
    QCOMPARE(enc1.action(), atDecryption);
    QCOMPARE(DecryptAd(enc1, "41"), std::nullopt);
}

void TestPyxEncryption::builtInSecrets()
{
    // Nothing is written to these settings, so the built-in values apply.
    const IniSettings settings;
    QCOMPARE(SecretSettings::ScramblerKey(settings), QByteArray("qormvix"));
    const QByteArray stored = SecretSettings::StoredPassPhrase(settings);
    QVERIFY(IsScrambledForm(stored, 22));

    TextScrambler enc1;
    enc1.setKey(SecretSettings::ScramblerKey(settings));
    const std::optional<QByteArray> phrase = DecryptAd(enc1, stored);
    QVERIFY(phrase);
    QCOMPARE(phrase->size(), 22);
}

void TestPyxEncryption::secretsFromSettings()
{
    IniSettings settings;
    settings.writeString(QStringLiteral("Cipher"), QStringLiteral("ScramblerKey"),
                         QStringLiteral("other"));
    settings.writeString(QStringLiteral("Cipher"), QStringLiteral("StoredPassPhrase"),
                         QStringLiteral("41E344"));
    QCOMPARE(SecretSettings::ScramblerKey(settings), QByteArray("other"));
    QCOMPARE(SecretSettings::StoredPassPhrase(settings), QByteArray("41E344"));
    settings.eraseSection(QStringLiteral("Cipher"));
    QCOMPARE(SecretSettings::ScramblerKey(settings), SecretSettings::BuiltInScramblerKey());
}

KESTRANE_CORE_TEST_MAIN(TestPyxEncryption)
#include "test_textscrambler.moc"
