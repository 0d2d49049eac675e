/*
 * Redirects the per-user folders through environment variables, all below one temporary root.
 */
#include "testmain.h"

#include <QDir>
#include <QFile>

TestEnvironment::TestEnvironment()
{
    const QByteArray root = m_dir.path().toUtf8();
    qputenv("HOME", root);
    qputenv("XDG_CONFIG_HOME", root + "/config");
    qputenv("XDG_DATA_HOME", root + "/data");
    qputenv("XDG_CACHE_HOME", root + "/cache");
    qputenv("XDG_RUNTIME_DIR", root + "/runtime");
    QDir().mkpath(m_dir.path() + "/runtime");
    // XDG requires the runtime folder to be accessible to its owner alone, mode 0700.
    QFile::setPermissions(m_dir.path() + "/runtime",
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // A platform already set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("LC_ALL", "C.UTF-8");
}
