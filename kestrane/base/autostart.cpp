/*
 * Registers a program to start with the user's session and tells whether an entry exists, with one
 * implementation for Windows and one for other systems. On Windows the entry is a registry value;
 * elsewhere it is a desktop file, written whole by writeAutostart and read back by checkAutostart
 * through execValue. Both checks ask just whether the entry holds a command, not whether it names
 * m_programPath, so an entry for a program that has moved still counts as on.
 */
#include "base/autostart.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTextStream>

namespace {
const QString ValueName = QStringLiteral("Kestrane");

#ifdef Q_OS_WIN
const QString RunKey =
    QStringLiteral("HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Run");
#else
QString desktopFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/autostart/kestrane.desktop");
}

// A desktop entry quotes an argument with \ before " ` $ and \, and then
// escapes every \ of the value once more; a % is doubled.
QString desktopExecArgument(const QString &argument)
{
    // Quoting must come before the doubling, which also has to cover the backslashes added here. A
    // $ first becomes \$ and then \\$, a single backslash ends up as four, and 50% becomes 50%%.
    QString quoted;
    for (const QChar ch : argument) {
        if (ch == QLatin1Char('"') || ch == QLatin1Char('`') || ch == QLatin1Char('$') ||
            ch == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        quoted += ch;
    }
    quoted.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    quoted.replace(QLatin1Char('%'), QLatin1String("%%"));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString execValue(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    QTextStream in(&file);
    // The first Exec line wins. An unreadable file and one without such a line both give an empty
    // text, which means not registered.
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.startsWith(QLatin1String("Exec=")))
            return line.mid(5).trimmed();
    }
    return QString();
}
#endif
} // namespace

// The default path comes from QCoreApplication, so the application object must exist before an
// Autostart is made without a path.
Autostart::Autostart(const QString &programPath)
    : m_programPath(programPath.isEmpty() ? QCoreApplication::applicationFilePath() : programPath)
{
}

#ifdef Q_OS_WIN
bool Autostart::checkAutostart() const
{
    const QSettings run(RunKey, QSettings::NativeFormat);
    return !run.value(ValueName).toString().isEmpty();
}

bool Autostart::writeAutostart(bool on) const
{
    QSettings run(RunKey, QSettings::NativeFormat);
    if (on)
        run.setValue(ValueName,
                     QLatin1Char('"') + QDir::toNativeSeparators(m_programPath) + QLatin1Char('"'));
    else
        run.remove(ValueName);
    // QSettings may delay its writing; sync forces it now, so that the status includes a failed
    // write.
    run.sync();
    return run.status() == QSettings::NoError;
}

QString Autostart::location() const
{
    return RunKey + QLatin1Char('\\') + ValueName;
}
#else
bool Autostart::checkAutostart() const
{
    return !execValue(desktopFile()).isEmpty();
}

bool Autostart::writeAutostart(bool on) const
{
    const QString fileName = desktopFile();
    // Removing an entry that does not exist counts as success.
    if (!on)
        return !QFile::exists(fileName) || QFile::remove(fileName);
    if (!QDir().mkpath(QFileInfo(fileName).absolutePath()))
        return false;
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    QTextStream out(&file);
    out << "[Desktop Entry]\n"
        << "Type=Application\n"
        << "Name=Kestrane\n"
        << "Exec=" << desktopExecArgument(m_programPath) << "\n"
        << "X-GNOME-Autostart-enabled=true\n";
    // The stream buffers its text, which must reach the file before commit renames it into place.
    out.flush();
    return file.commit();
}

QString Autostart::location() const
{
    return desktopFile();
}
#endif
