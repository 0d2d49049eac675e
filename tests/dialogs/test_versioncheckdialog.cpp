#include "base/clock.h"
#include "base/settings.h"
#include "base/versioncheck.h"
#include "desktop/appearance.h"
#include "dialogs/rtftext.h"
#include "dialogs/versioncheckdialog.h"
#include "recordingmessages.h"
#include "recordingshell.h"
#include "store/taskstore.h"
#include "testmain.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTimer>

namespace {

// A web server on 127.0.0.1 that answers each path with a fixed status and body.
class LocalSite : public QObject
{
public:
    LocalSite()
    {
        QVERIFY(m_server.listen(QHostAddress::LocalHost));
        connect(&m_server, &QTcpServer::newConnection, this, &LocalSite::answer);
    }
    QString address() const
    {
        return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort());
    }
    void setPage(const QByteArray &path, int status, const QByteArray &body)
    {
        m_pages.insert(path, {status, body});
    }
    int answers() const { return m_answers; }
    // A page that declares a length of its own (none when negative) and
    // stays open after its bytes, as a site that sends on and on.
    void setEndlessPage(const QByteArray &path, const QByteArray &body, qint64 declaredLength)
    {
        m_pages.insert(path, {200, body, declaredLength, false});
    }

private:
    struct Page
    {
        int status;
        QByteArray body;
        qint64 declaredLength = -2; // -2: the body's own
        bool close = true;
    };

    void answer()
    {
        QTcpSocket *socket = m_server.nextPendingConnection();
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
            m_request += socket->readAll();
            if (!m_request.contains("\r\n\r\n"))
                return;
            const QByteArray path = m_request.split(' ').value(1);
            m_request.clear();
            const Page page = m_pages.value(path, {404, "Not found"});
            const qint64 length =
                page.declaredLength == -2 ? page.body.size() : page.declaredLength;
            socket->write("HTTP/1.1 " + QByteArray::number(page.status) + " X\r\n" +
                          (length >= 0 ? "Content-Length: " + QByteArray::number(length) + "\r\n"
                                       : QByteArray()) +
                          "Connection: close\r\n\r\n" + page.body);
            ++m_answers;
            if (page.close)
                socket->disconnectFromHost();
        });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }

    QTcpServer m_server;
    QByteArray m_request;
    int m_answers = 0;
    QHash<QByteArray, Page> m_pages;
};

const QByteArray Note = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 News\\par See www.example.org "
                        "now\\'e9\\par}";

} // namespace

class TestVersionCheckDialog : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void rtfReaderKeepsTheText_data();
    void rtfReaderKeepsTheText();
    void checkAgainstTheSite_data();
    void checkAgainstTheSite();
    void noAnswerIsAConnectionError();
    void noteLinksReadOnADarkPalette();
    void closingDuringACheckEndsIt();
    void downloadsAreBounded_data();
    void downloadsAreBounded();
    void wholeDownloadIsTimed();
    void noteLosesItsDirectionControls();

private:
    // Runs a whole check in a fresh dialog and waits for its end.
    void runCheck(VersionCheckDialog &dialog);

    FixedClock m_clock{QDateTime(QDate(2026, 12, 21), QTime(13, 0))};
};

void TestVersionCheckDialog::init()
{
    Clock::install(&m_clock);
    IniSettings().eraseSection(QStringLiteral("Options"));
}

void TestVersionCheckDialog::cleanup()
{
    Clock::install(nullptr);
}

void TestVersionCheckDialog::rtfReaderKeepsTheText_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("text");
    QTest::newRow("paragraphs and tables skipped")
        << Note << QStringLiteral("News\nSee www.example.org now\u00e9\n");
    QTest::newRow("escapes") << QByteArray("{\\rtf1 a\\{b\\}c\\\\d\\tab e\\line f}")
                             << QStringLiteral("a{b}c\\d\te\nf");
    QTest::newRow("unicode with stand-in")
        << QByteArray("{\\rtf1\\uc1 x\\u8364?y}") << QStringLiteral("x\u20acy");
    QTest::newRow("unknown destination")
        << QByteArray("{\\rtf1{\\*\\unknown hidden}shown}") << QStringLiteral("shown");
    QTest::newRow("plain text") << QByteArray("just text") << QStringLiteral("just text");
    QTest::newRow("parameter beyond the integer range")
        << QByteArray("{\\rtf1 a\\r2147483648 b\\li77777777777777 c}") << QStringLiteral("abc");
    QTest::newRow("code point beyond 16 bits")
        << QByteArray("{\\rtf1\\uc0 x\\u4294967361 y\\u-32768 z}")
        << QStringLiteral("x\ufffdy\u8000z");
}

void TestVersionCheckDialog::rtfReaderKeepsTheText()
{
    QFETCH(QByteArray, rtf);
    QTEST(RtfToPlainText(rtf), "text");
}

void TestVersionCheckDialog::runCheck(VersionCheckDialog &dialog)
{
    QSignalSpy finished(&dialog, &VersionCheckDialog::checkFinished);
    dialog.show();
    dialog.checkButton()->click();
    QVERIFY(finished.wait(10000));
}

void TestVersionCheckDialog::checkAgainstTheSite_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("versionFile");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("daysWritten");
    QTest::newRow("latest") << 200 << QByteArray("3.8.7\r\nMay 1, 2026\r\n")
                            << "You have the latest version - 3.8.7" << true;
    QTest::newRow("other") << 200 << QByteArray("3.9.0\r\nMay 1, 2026\r\n")
                           << "Your version is out of date.  You have version \"3.8.7\", the "
                              "latest version is \"3.9.0\" last updated on May 1, 2026"
                           << true;
    QTest::newRow("404") << 404 << QByteArray("3.8.7\r\n")
                         << "Could not establish connection to internet." << false;
    QTest::newRow("no version at 200")
        << 200 << QByteArray("3.9 beta\r\nMay 1, 2026\r\n")
        << "The version file on the web site could not be read." << false;
    QTest::newRow("page at 200") << 200 << QByteArray("<html><body>Moved</body></html>")
                                 << "The version file on the web site could not be read." << false;
}

void TestVersionCheckDialog::checkAgainstTheSite()
{
    QFETCH(int, status);
    QFETCH(QByteArray, versionFile);
    QFETCH(bool, daysWritten);
    LocalSite site;
    site.setPage(VersionCheck::VersionFilePath, status, versionFile);
    site.setPage(VersionCheck::NotePath, 200, Note);
    IniSettings().writeString(QStringLiteral("Options"), QStringLiteral("MakerSite"),
                              site.address());
    RecordingMessages messages;
    VersionCheckDialog dialog;
    runCheck(dialog);

    QFETCH(QString, message);
    QCOMPARE(messages.texts(), QStringList{message});
    QCOMPARE(IniSettings().valueExists(QStringLiteral("Options"), QStringLiteral("Days")),
             daysWritten);
    if (!daysWritten) {
        QVERIFY(dialog.checkButton()->isEnabled());
        QVERIFY(!dialog.updateButton()->isEnabled());
        return;
    }
    QCOMPARE(IniSettings().readInteger(QStringLiteral("Options"), QStringLiteral("Days"), 0),
             DayNumber(QDate(2026, 12, 21)));
    QVERIFY(!dialog.checkButton()->isEnabled());
    QVERIFY(dialog.updateButton()->isEnabled());
    QCOMPARE(dialog.noteView()->toPlainText(),
             QStringLiteral("News\nSee www.example.org now\u00e9\n"));
    QCOMPARE(dialog.titleLabel()->text(),
             QString(status == 200 && versionFile.startsWith("3.8.7") ? "Version Check for Kestrane"
                                                                      : "Out of date!"));

    RecordingShell shell;
    dialog.updateButton()->click();
    QCOMPARE(shell.opened, QList<QUrl>{QUrl(site.address() + "/version/kestrane/update.htm")});
}

void TestVersionCheckDialog::noteLinksReadOnADarkPalette()
{
    QPalette dark(QColor(0x35, 0x35, 0x35), QColor(0x2A, 0x2A, 0x2A));
    dark.setColor(QPalette::Text, Qt::white);
    dark.setColor(QPalette::WindowText, Qt::white);
    QApplication::setPalette(dark);
    LocalSite site;
    site.setPage(VersionCheck::VersionFilePath, 200, "3.8.7\r\nMay 1, 2026\r\n");
    site.setPage(VersionCheck::NotePath, 200, Note);
    IniSettings().writeString(QStringLiteral("Options"), QStringLiteral("MakerSite"),
                              site.address());
    RecordingMessages messages;
    VersionCheckDialog dialog;
    runCheck(dialog);
    const QColor base = dialog.noteView()->palette().color(QPalette::Base);
    QApplication::setPalette(QPalette());
    QTextCursor link = dialog.noteView()->document()->find(QStringLiteral("www.example.org"));
    QVERIFY(link.charFormat().isAnchor());
    const QColor text = link.charFormat().foreground().color();
    QVERIFY2(ContrastRatio(RgbOf(text), RgbOf(base)) >= TextContrast, qPrintable(text.name()));
}

void TestVersionCheckDialog::noAnswerIsAConnectionError()
{
    QTcpServer closed;
    QVERIFY(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close();
    IniSettings().writeString(QStringLiteral("Options"), QStringLiteral("MakerSite"),
                              QStringLiteral("http://127.0.0.1:%1").arg(port));
    RecordingMessages messages;
    VersionCheckDialog dialog;
    runCheck(dialog);
    QCOMPARE(messages.texts(), QStringList{"Could not establish connection to internet."});
    QVERIFY(dialog.statusBar()->currentMessage().startsWith("Error : "));
    QVERIFY(dialog.checkButton()->isEnabled());
    QVERIFY(!IniSettings().valueExists(QStringLiteral("Options"), QStringLiteral("Days")));
}

void TestVersionCheckDialog::closingDuringACheckEndsIt()
{
    // A site that takes the request and never answers.
    QTcpServer silent;
    QVERIFY(silent.listen(QHostAddress::LocalHost));
    IniSettings().writeString(QStringLiteral("Options"), QStringLiteral("MakerSite"),
                              QStringLiteral("http://127.0.0.1:%1").arg(silent.serverPort()));
    QSignalSpy reached(&silent, &QTcpServer::newConnection);
    RecordingMessages messages;
    auto *dialog = new VersionCheckDialog;
    QSignalSpy finished(dialog, &VersionCheckDialog::checkFinished);
    dialog->show();
    dialog->checkButton()->click();
    QVERIFY(reached.wait(10000));
    QVERIFY(QApplication::overrideCursor());

    dialog->closeButton()->click();
    QCOMPARE(finished.size(), 1);
    QVERIFY(!QApplication::overrideCursor());
    delete dialog;
    QVERIFY(messages.texts().isEmpty());
    QVERIFY(!IniSettings().valueExists(QStringLiteral("Options"), QStringLiteral("Days")));
}

void TestVersionCheckDialog::downloadsAreBounded_data()
{
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<qint64>("declared");
    QTest::addColumn<int>("sent");
    QTest::addColumn<bool>("endless");
    QTest::newRow("version file declaring 2 GB")
        << QByteArray(VersionCheck::VersionFilePath) << qint64(2'000'000'000) << 100 << true;
    QTest::newRow("version file without a length")
        << QByteArray(VersionCheck::VersionFilePath) << qint64(-1) << 64 * 1024 << true;
    QTest::newRow("release note of 600 KiB")
        << QByteArray(VersionCheck::NotePath) << qint64(-2) << 600 * 1024 << false;
    QTest::newRow("release note without a length")
        << QByteArray(VersionCheck::NotePath) << qint64(-1) << 1024 * 1024 << true;
}

// A site answering without end is cut off at the bound of the file.
void TestVersionCheckDialog::downloadsAreBounded()
{
    QFETCH(QByteArray, path);
    QFETCH(qint64, declared);
    QFETCH(int, sent);
    QFETCH(bool, endless);
    LocalSite site;
    site.setPage(VersionCheck::VersionFilePath, 200, "3.8.7\r\nMay 1, 2026\r\n");
    site.setPage(VersionCheck::NotePath, 200, Note);
    const QByteArray body = path == VersionCheck::VersionFilePath
                                ? "3.8.7\r\n" + QByteArray(sent, 'x')
                                : "{\\rtf1 " + QByteArray(sent, 'x') + "}";
    if (endless)
        site.setEndlessPage(path, body, declared);
    else
        site.setPage(path, 200, body);
    IniSettings().writeString(QStringLiteral("Options"), QStringLiteral("MakerSite"),
                              site.address());
    RecordingMessages messages;
    VersionCheckDialog dialog;
    runCheck(dialog);
    QCOMPARE(messages.texts(), QStringList{"Could not establish connection to internet."});
    QVERIFY2(dialog.statusBar()->currentMessage().startsWith("Error : the answer is larger than "),
             qPrintable(dialog.statusBar()->currentMessage()));
    QVERIFY(dialog.checkButton()->isEnabled());
    QVERIFY(!IniSettings().valueExists(QStringLiteral("Options"), QStringLiteral("Days")));
    QVERIFY(dialog.noteView()->toPlainText().isEmpty());
}

// A site that sends a byte now and then: the whole download has its time,
// however often bytes come.
void TestVersionCheckDialog::wholeDownloadIsTimed()
{
    LocalSite site;
    site.setEndlessPage(VersionCheck::VersionFilePath, "3.8", 100);
    IniSettings().writeString(QStringLiteral("Options"), QStringLiteral("MakerSite"),
                              site.address());
    RecordingMessages messages;
    VersionCheckDialog dialog;
    QSignalSpy finished(&dialog, &VersionCheckDialog::checkFinished);
    dialog.show();
    dialog.checkButton()->click();
    QTimer *timer = dialog.downloadTimer();
    QVERIFY(timer->isActive());
    QVERIFY(timer->isSingleShot());
    QCOMPARE(timer->interval(), 30000);
    QTRY_COMPARE_WITH_TIMEOUT(site.answers(), 1, 10000);
    QVERIFY(timer->isActive());
    QMetaObject::invokeMethod(timer, "timeout");
    QCOMPARE(finished.size(), 1);
    QCOMPARE(messages.texts(), QStringList{"Could not establish connection to internet."});
    QCOMPARE(dialog.statusBar()->currentMessage(),
             QStringLiteral("Error : no whole answer within 30 seconds"));
    QVERIFY(!timer->isActive());
}

void TestVersionCheckDialog::noteLosesItsDirectionControls()
{
    LocalSite site;
    site.setPage(VersionCheck::VersionFilePath, 200,
                 "3.8.7\r\nMay \xE2\x80\xAE"
                 "1\r\n");
    site.setPage(VersionCheck::NotePath, 200,
                 "{\\rtf1 Pay \\u8238?rent\\par Isolate \\u8295?on\\par}");
    IniSettings().writeString(QStringLiteral("Options"), QStringLiteral("MakerSite"),
                              site.address());
    RecordingMessages messages;
    VersionCheckDialog dialog;
    runCheck(dialog);
    QCOMPARE(dialog.noteView()->toPlainText(), QStringLiteral("Pay rent\nIsolate on\n"));
    QCOMPARE(messages.texts(), QStringList{"You have the latest version - 3.8.7"});
}

KESTRANE_TEST_MAIN(TestVersionCheckDialog)
#include "test_versioncheckdialog.moc"
