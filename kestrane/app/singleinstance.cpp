#include "app/singleinstance.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {
const QByteArray ShowMessage = "show\n";

// The user's own folder (created by Qt with the owner's rights only); the
// shared temporary folder, with the user in the name, only where none is.
QString guardPath(const QString &name)
{
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!runtime.isEmpty())
        return runtime + QLatin1Char('/') + name;
#ifdef Q_OS_UNIX
    const QString user = QString::number(::getuid());
#else
    const QString user = qEnvironmentVariable("USERNAME");
#endif
    return QDir::tempPath() + QLatin1Char('/') + name + QLatin1Char('-') + user;
}
} // namespace

SingleInstance::SingleInstance(const QString &name, QObject *parent)
    : QObject(parent), m_name(guardPath(name)), m_lock(m_name + QStringLiteral(".lock"))
{
    m_lock.setStaleLockTime(0);
}

SingleInstance::~SingleInstance() = default;

SingleInstance::Outcome SingleInstance::start(int timeoutMs)
{
    if (!m_lock.tryLock(timeoutMs)) {
        if (m_lock.error() == QLockFile::LockFailedError)
            return Outcome::TimedOut;
        m_error = QStringLiteral("Cannot create the lock file ") +
                  QDir::toNativeSeparators(m_lock.fileName());
        return Outcome::Failed;
    }
    const Peer peer = askRunningCopyToShow();
    if (peer == Peer::Running) {
        m_lock.unlock();
        return Outcome::AnotherRunning;
    }
    // Under the start-up lock, a socket nobody listens at is one a copy that
    // crashed left behind; anything else under the name stays.
    if (peer == Peer::Stale)
        QLocalServer::removeServer(m_name);
    if (!listen()) {
        m_lock.unlock();
        return Outcome::Failed;
    }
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

QString SingleInstance::errorString() const
{
    return m_error;
}

bool SingleInstance::listen()
{
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (m_server->listen(m_name))
        return true;
    m_error = QStringLiteral("Cannot listen at ") + QDir::toNativeSeparators(m_name) +
              QStringLiteral(": ") + m_server->errorString();
    return false;
}

SingleInstance::Peer SingleInstance::askRunningCopyToShow()
{
    QLocalSocket socket;
    socket.connectToServer(m_name);
    if (!socket.waitForConnected(1000))
        return socket.error() == QLocalSocket::ConnectionRefusedError ? Peer::Stale : Peer::None;
    // A server that takes the call is a running copy, also when it is too
    // busy to answer.
    socket.write(ShowMessage);
    socket.waitForBytesWritten(1000);
    socket.waitForDisconnected(1000);
    return Peer::Running;
}
