#include "base/settings.h"
#include "base/versioncheck.h"
#include "testmain.h"

class TestVersionCheck : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void judgesTheVersionFile_data();
    void judgesTheVersionFile();
    void onlyAGoodAnswerCountsAsAVersionFile_data();
    void onlyAGoodAnswerCountsAsAVersionFile();
    void recommendationAddressKeepsTheFriendsAddressInItsPlace();
};

void TestVersionCheck::init()
{
    IniSettings().eraseSection(QStringLiteral("Options"));
}

void TestVersionCheck::judgesTheVersionFile_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("upToDate");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("status");
    QTest::newRow("latest") << QByteArray("3.8.7\r\nMarch 3, 2026\r\n") << true
                            << "You have the latest version - 3.8.7"
                            << "You have the latest version - 3.8.7";
    QTest::newRow("older") << QByteArray("3.8.6\r\nMarch 3, 2026\r\n") << false
                           << "Your version is out of date.  You have version \"3.8.7\", the "
                              "latest version is \"3.8.6\" last updated on March 3, 2026"
                           << "Out of date!  Last version was on March 3, 2026";
    QTest::newRow("trailing blank") << QByteArray("3.8.7 \nMay 1\n") << false
                                    << "Your version is out of date.  You have version "
                                       "\"3.8.7\", the latest version is \"3.8.7 \" last "
                                       "updated on May 1"
                                    << "Out of date!  Last version was on May 1";
    QTest::newRow("one line") << QByteArray("4.0") << false
                              << "Your version is out of date.  You have version \"3.8.7\", "
                                 "the latest version is \"4.0\" last updated on "
                              << "Out of date!  Last version was on ";
}

void TestVersionCheck::judgesTheVersionFile()
{
    QFETCH(QByteArray, file);
    const VersionCheck::Verdict verdict = VersionCheck::judge(file);
    QTEST(verdict.upToDate, "upToDate");
    QTEST(verdict.message, "message");
    QTEST(verdict.statusText, "status");
}

void TestVersionCheck::onlyAGoodAnswerCountsAsAVersionFile_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("counts");
    QTest::newRow("version") << 200 << QByteArray("3.8.7\r\nMay 1\r\n") << true;
    QTest::newRow("error page") << 404 << QByteArray("3.8.7\r\n") << false;
    QTest::newRow("html at 200") << 200 << QByteArray("<html><body>moved</body></html>") << false;
    QTest::newRow("empty") << 200 << QByteArray() << false;
}

void TestVersionCheck::onlyAGoodAnswerCountsAsAVersionFile()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QTEST(VersionCheck::isVersionFile(status, body), "counts");
}

void TestVersionCheck::recommendationAddressKeepsTheFriendsAddressInItsPlace()
{
    IniSettings().writeString(QStringLiteral("Options"), QStringLiteral("MakerSite"),
                              QStringLiteral("http://maker.test"));
    const QUrl plain = VersionCheck::recommendationAddress(QStringLiteral("ann@example.com"));
    QCOMPARE(plain.toString(QUrl::FullyEncoded),
             QStringLiteral("mailto:ann@example.com?subject=Software%20recommendation&body=Hello,"
                            "%0D%0A%0D%0AHere%20is%20a%20great%20software%20product%20called%20"
                            "Kestrane%20that%20I%20want%20to%20share%20with%20you.%20%0D%0A%0D%0A"
                            "Click%20here%20http://maker.test%20to%20access%20the%20website."
                            "%0D%0A"));
    // A typed '?' or '&' stays part of the address instead of adding fields.
    const QUrl tricky = VersionCheck::recommendationAddress(QStringLiteral("a?cc=b&x@y"));
    QVERIFY(tricky.toString(QUrl::FullyEncoded).startsWith("mailto:a%3Fcc%3Db%26x@y?subject="));
}

KESTRANE_CORE_TEST_MAIN(TestVersionCheck)
#include "test_versioncheck.moc"
