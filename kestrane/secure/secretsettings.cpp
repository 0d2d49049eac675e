#include "secure/secretsettings.h"

#include "base/settings.h"

namespace {
const QString Section = QStringLiteral("Cipher");

QByteArray Read(const IniSettings &settings, const char *name, const QByteArray &builtIn)
{
    return settings.readString(Section, QLatin1String(name), QString::fromLatin1(builtIn))
        .toLatin1();
}
} // namespace

namespace SecretSettings {

QByteArray BuiltInScramblerKey()
{
    return QByteArrayLiteral("qormvix");
}

QByteArray BuiltInStoredPassPhrase()
{
    return QByteArrayLiteral("9C718F728F829DC540CA4DAC6FBDA57685D751C455BBAD");
}

QByteArray ScramblerKey(const IniSettings &settings)
{
    return Read(settings, "ScramblerKey", BuiltInScramblerKey());
}

QByteArray StoredPassPhrase(const IniSettings &settings)
{
    return Read(settings, "StoredPassPhrase", BuiltInStoredPassPhrase());
}

} // namespace SecretSettings
