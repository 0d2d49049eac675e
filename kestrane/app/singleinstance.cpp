/*
 * Keeps a start-up lock while it looks for a running copy, so two copies starting together cannot
 * both find none. start() takes the lock, then tries the local socket: a connection means another
 * copy runs and is sent the show message, a failure makes this copy the server. The first copy
 * holds the lock until startUpDone(), and its server goes on listening after that.
 */
#include "app/singleinstance.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

namespace {
const QByteArray ShowMessage = "show\n";

// Both the lock file and the socket name end in this, so users do not block each other: with USER
// set to u1, Kestrane becomes Kestrane-u1.
QString userSuffix()
{
    const QString user = qEnvironmentVariable("USER", qEnvironmentVariable("USERNAME"));
    return user.isEmpty() ? QString() : QLatin1Char('-') + user;
}

QString lockPath(const QString &name)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return folder + QLatin1Char('/') + name + userSuffix() + QStringLiteral(".lock");
}
} // namespace

SingleInstance::SingleInstance(const QString &name, QObject *parent)
    : QObject(parent), m_name(name + userSuffix()), m_lock(lockPath(name))
{
    // Zero turns off expiry by age, so a start-up longer than the default thirty seconds keeps its
    // lock.
    m_lock.setStaleLockTime(0);
}

SingleInstance::~SingleInstance() = default;

SingleInstance::Outcome SingleInstance::start(int timeoutMs)
{
    if (!m_lock.tryLock(timeoutMs))
        return Outcome::TimedOut;
    if (askRunningCopyToShow()) {
        m_lock.unlock();
        return Outcome::AnotherRunning;
    }
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    QLocalServer::removeServer(m_name); // a socket left by a copy that crashed
    m_server->listen(m_name);
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *peer = m_server->nextPendingConnection()) {
            connect(peer, &QLocalSocket::readyRead, this, [this, peer] {
                if (peer->readAll().startsWith(ShowMessage.trimmed()))
                    emit showRequested();
                peer->disconnectFromServer();
            });
            connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
        }
    });
    return Outcome::First;
}

void SingleInstance::startUpDone()
{
    m_lock.unlock();
}

bool SingleInstance::askRunningCopyToShow()
{
    QLocalSocket socket;
    socket.connectToServer(m_name);
    if (!socket.waitForConnected(1000))
        return false;
    socket.write(ShowMessage);
    socket.waitForBytesWritten(1000);
    socket.waitForDisconnected(1000);
    return true;
}
