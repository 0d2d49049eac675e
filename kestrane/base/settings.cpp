#include "base/settings.h"

#include <QSettings>

const char *const IniSettings::Organization = "Brellwick Corporation";
const char *const IniSettings::Application = "Task";

namespace {
QSettings &store()
{
    static QSettings settings(IniSettings::Organization, IniSettings::Application);
    return settings;
}
} // namespace

QString IniSettings::keyOf(const QString &section, const QString &name)
{
    return section.isEmpty() ? name : section + QLatin1Char('/') + name;
}

QVariant IniSettings::read(const QString &section, const QString &name) const
{
    return store().value(keyOf(section, name));
}

bool IniSettings::readBool(const QString &section, const QString &name, bool defaultValue) const
{
    const QString text = read(section, name).toString().trimmed();
    if (text.isEmpty())
        return defaultValue;
    bool ok = false;
    const int number = text.toInt(&ok);
    if (ok)
        return number != 0;
    if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    return defaultValue;
}

int IniSettings::readInteger(const QString &section, const QString &name, int defaultValue) const
{
    bool ok = false;
    const int number = read(section, name).toString().trimmed().toInt(&ok);
    return ok ? number : defaultValue;
}

QString IniSettings::readString(const QString &section, const QString &name,
                                const QString &defaultValue) const
{
    const QVariant value = read(section, name);
    return value.isValid() ? value.toString() : defaultValue;
}

void IniSettings::writeBool(const QString &section, const QString &name, bool value)
{
    writeString(section, name, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void IniSettings::writeInteger(const QString &section, const QString &name, int value)
{
    writeString(section, name, QString::number(value));
}

void IniSettings::writeString(const QString &section, const QString &name, const QString &value)
{
    // A value written again as it stands leaves the file as it is.
    const QString key = keyOf(section, name);
    if (store().contains(key) && store().value(key).toString() == value)
        return;
    store().setValue(key, value);
}

bool IniSettings::valueExists(const QString &section, const QString &name) const
{
    return store().contains(keyOf(section, name));
}

void IniSettings::eraseSection(const QString &section)
{
    store().remove(section);
}

bool IniSettings::flush()
{
    // status() reports an error met while syncing, so sync() has to come first.
    store().sync();
    return store().isWritable() && store().status() == QSettings::NoError;
}
