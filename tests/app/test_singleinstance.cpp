// One copy per user: the guard of Kestrane's start-up.

#include "app/singleinstance.h"
#include "testmain.h"

#include <QDir>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <thread>

namespace {
const QString Name = QStringLiteral("Kestrane");

// A user's runtime folder of its own, as the session makes it.
QString makeRuntimeFolder(const QTemporaryDir &root, const QString &user)
{
    const QString folder = root.filePath(user);
    QDir().mkpath(folder);
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return folder;
}

// A socket bound at path; listening when asked, never accepting.
int bindSocket(const QString &path, bool listening)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    qstrncpy(address.sun_path, name.constData(), sizeof address.sun_path);
    if (::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 ||
        (listening && ::listen(fd, 4) != 0)) {
        ::close(fd);
        return -1;
    }
    return fd;
}
} // namespace

class TestSingleInstance : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void secondStartShowsTheFirst();
    void eachUserHasOwnGuard();
    void whatHoldsTheNameDecides_data();
    void whatHoldsTheNameDecides();

private:
    std::unique_ptr<QTemporaryDir> m_root;
    QByteArray m_runtime;
};

void TestSingleInstance::init()
{
    m_runtime = qgetenv("XDG_RUNTIME_DIR");
    m_root = std::make_unique<QTemporaryDir>();
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(makeRuntimeFolder(*m_root, "user")));
}

void TestSingleInstance::cleanup()
{
    qputenv("XDG_RUNTIME_DIR", m_runtime);
}

void TestSingleInstance::secondStartShowsTheFirst()
{
    SingleInstance first(Name);
    QSignalSpy shown(&first, &SingleInstance::showRequested);
    QCOMPARE(first.start(100), SingleInstance::Outcome::First);
    first.startUpDone();
    QVERIFY(first.serverName().startsWith(QString::fromLocal8Bit(qgetenv("XDG_RUNTIME_DIR"))));

    // The second copy waits for its answer; the first answers in its loop.
    SingleInstance::Outcome second = SingleInstance::Outcome::First;
    std::thread secondCopy([&second] { second = SingleInstance(Name).start(100); });
    QTRY_COMPARE(shown.count(), 1);
    secondCopy.join();
    QCOMPARE(second, SingleInstance::Outcome::AnotherRunning);
}

void TestSingleInstance::eachUserHasOwnGuard()
{
    SingleInstance first(Name);
    QCOMPARE(first.start(100), SingleInstance::Outcome::First);
    first.startUpDone();

    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(makeRuntimeFolder(*m_root, "other")));
    SingleInstance otherUsers(Name);
    QCOMPARE(otherUsers.start(100), SingleInstance::Outcome::First);
    QVERIFY(otherUsers.serverName() != first.serverName());
}

void TestSingleInstance::whatHoldsTheNameDecides_data()
{
    QTest::addColumn<QString>("occupant");
    QTest::addColumn<SingleInstance::Outcome>("outcome");
    // Left by a copy that crashed: taken over.
    QTest::newRow("socket nobody listens at") << "stale" << SingleInstance::Outcome::First;
    // Someone listens, and never answers: no second copy.
    QTest::newRow("server that does not answer")
        << "silent" << SingleInstance::Outcome::AnotherRunning;
    // The name cannot be had: no copy runs unchecked.
    QTest::newRow("folder in the way") << "folder" << SingleInstance::Outcome::Failed;
}

void TestSingleInstance::whatHoldsTheNameDecides()
{
    QFETCH(QString, occupant);
    QFETCH(SingleInstance::Outcome, outcome);
    SingleInstance guard(Name);
    int fd = -1;
    if (occupant == "folder") {
        QVERIFY(QDir().mkpath(guard.serverName()));
    } else {
        fd = bindSocket(guard.serverName(), occupant == "silent");
        QVERIFY(fd >= 0);
        if (occupant == "stale")
            ::close(fd);
    }

    QCOMPARE(guard.start(100), outcome);
    if (outcome == SingleInstance::Outcome::Failed)
        QVERIFY(guard.errorString().contains(QDir::toNativeSeparators(guard.serverName())));
    if (outcome == SingleInstance::Outcome::First) {
        QLocalSocket later;
        later.connectToServer(guard.serverName());
        QVERIFY(later.waitForConnected(1000));
    }
    if (occupant == "silent")
        ::close(fd);
}

KESTRANE_CORE_TEST_MAIN(TestSingleInstance)
#include "test_singleinstance.moc"
