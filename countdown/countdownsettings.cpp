#include "countdownsettings.h"

#include "settingstable.h"

const char *const CountdownSettings::Organization = "Brellwick Corporation";
const char *const CountdownSettings::Application = "Hourvane";
const char *const CountdownSettings::Section = "Options";
const char *const CountdownSettings::FanfareFile = "fanfare.wav";

namespace {
const QString PlacementName = QStringLiteral("frmMainTimer");
const QString VirginName = QStringLiteral("Virgin");
const QString FirstRun = QStringLiteral("yes");
const QString HasRun = QStringLiteral("Nope");

// The values of the start dialog and of the window, each in the order they
// are saved; a missing or unreadable value reads as the member's default.
const SettingKey<StartSettings> StartKeys[] = {
    {"HH", &StartSettings::hours},        {"MM", &StartSettings::minutes},
    {"SS", &StartSettings::seconds},      {"Media", &StartSettings::media},
    {"Message", &StartSettings::message},
};
const SettingKey<DisplayOptions> DisplayKeys[] = {
    {"Repeat", &DisplayOptions::repeat},           {"StayOnTop", &DisplayOptions::stayOnTop},
    {"ShowHours", &DisplayOptions::showHours},     {"Transparent", &DisplayOptions::transparent},
    {"ShowButtons", &DisplayOptions::showButtons}, {"ShowBorder", &DisplayOptions::showBorder},
    {"Maximize", &DisplayOptions::maximize},       {"ColorDigit", &DisplayOptions::digitColour},
    {"ColorBack", &DisplayOptions::backColour},
};
} // namespace

// Two equal colours, 255 and 255 say, become Lime digits on 0, and the last step turns that 0 into
// 1.
void DisplayOptions::fixColours()
{
    if (digitColour == 0 && backColour == 0) {
        digitColour = Lime;
        backColour = 0;
    }
    if (digitColour == backColour) {
        digitColour = Lime;
        backColour = 0;
    }
    // Comes last, because the steps above may set the background to 0.
    if (backColour == 0)
        backColour = 1;
}

CountdownSettings::CountdownSettings()
    : m_settings(QSettings::NativeFormat, QSettings::UserScope, QString::fromLatin1(Organization),
                 QString::fromLatin1(Application))
{
    // The group stays open for the object's life, so the names used below are relative to it.
    m_settings.beginGroup(QString::fromLatin1(Section));
}

StartSettings CountdownSettings::restoreStart()
{
    StartSettings start;
    readSettingKeys(*this, StartKeys, StartSettings(), start);
    if (readString(VirginName, FirstRun) == FirstRun && start.media.isEmpty()) {
        start.media = QString::fromLatin1(FanfareFile);
        writeString(VirginName, HasRun);
    }
    return start;
}

bool CountdownSettings::saveStart(const StartSettings &start)
{
    const bool written = probe();
    writeString(VirginName, HasRun);
    writeSettingKeys(*this, StartKeys, start);
    m_settings.sync();
    return written;
}

DisplayOptions CountdownSettings::restoreOptions() const
{
    DisplayOptions options;
    readSettingKeys(*this, DisplayKeys, DisplayOptions(), options);
    options.fixColours();
    return options;
}

bool CountdownSettings::saveOptions(const DisplayOptions &options)
{
    const bool written = probe();
    writeSettingKeys(*this, DisplayKeys, options);
    m_settings.sync();
    return written;
}

QString CountdownSettings::placementText() const
{
    return readString(PlacementName, QString());
}

void CountdownSettings::savePlacementText(const QString &text)
{
    writeString(PlacementName, text);
    m_settings.sync();
}

QString CountdownSettings::writeFailureMessage()
{
    // arg() binds before +, so it fills in just the key's two names.
    return QStringLiteral("Hourvane is attempting to save your settings in the registry under the "
                          "key HKEY_CURRENT_USER\\") +
           QStringLiteral("Software\\%1\\%2")
               .arg(QString::fromLatin1(Organization), QString::fromLatin1(Application)) +
           QStringLiteral(".  Perhaps an anti-virus ") +
           QStringLiteral("program is disallowing legitimate use of the windows registry?");
}

bool CountdownSettings::probe()
{
    writeString(QStringLiteral("FirstTime"), QStringLiteral("first"));
    m_settings.sync();
    return m_settings.isWritable() && m_settings.status() == QSettings::NoError;
}

bool CountdownSettings::readBool(const QString &name, bool defaultValue) const
{
    return readInteger(name, defaultValue ? 1 : 0) != 0;
}

int CountdownSettings::readInteger(const QString &name, int defaultValue) const
{
    bool ok = false;
    const int value = m_settings.value(name).toString().trimmed().toInt(&ok);
    return ok ? value : defaultValue;
}

QString CountdownSettings::readString(const QString &name, const QString &defaultValue) const
{
    const QVariant value = m_settings.value(name);
    return value.isValid() ? value.toString() : defaultValue;
}

void CountdownSettings::writeBool(const QString &name, bool value)
{
    writeString(name, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void CountdownSettings::writeInteger(const QString &name, int value)
{
    writeString(name, QString::number(value));
}

void CountdownSettings::writeString(const QString &name, const QString &value)
{
    m_settings.setValue(name, value);
}
