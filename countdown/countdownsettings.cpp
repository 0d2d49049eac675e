/*
 * Keeps the start dialog's values, the window's options and a placement text in QSettings, as text
 * under one group. The save and restore methods go through the Read and Write helpers, so the form
 * of a value and the fallback for a bad one are settled there. saveStart() and saveOptions() probe
 * the store first and sync at the end. Restored options also pass through fixColours() before they
 * reach the caller.
 */
#include "countdownsettings.h"

const char *const CountdownSettings::Organization = "Brellwick Corporation";
const char *const CountdownSettings::Application = "Hourvane";
const char *const CountdownSettings::Section = "Options";
const char *const CountdownSettings::FanfareFile = "fanfare.wav";

namespace {
const QString PlacementName = QStringLiteral("frmMainTimer");
const QString VirginName = QStringLiteral("Virgin");
const QString FirstRun = QStringLiteral("yes");
const QString HasRun = QStringLiteral("Nope");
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
    start.hours = ReadInteger(QStringLiteral("HH"), 0);
    start.minutes = ReadInteger(QStringLiteral("MM"), 5);
    start.seconds = ReadInteger(QStringLiteral("SS"), 0);
    start.media = ReadString(QStringLiteral("Media"), QString());
    start.message = ReadString(QStringLiteral("Message"), QString());
    // A missing value reads as FirstRun. A stored media file keeps the fanfare from replacing it,
    // and the flag then stays as it is until saveStart() sets it.
    if (ReadString(VirginName, FirstRun) == FirstRun && start.media.isEmpty()) {
        start.media = QString::fromLatin1(FanfareFile);
        WriteString(VirginName, HasRun);
    }
    return start;
}

bool CountdownSettings::saveStart(const StartSettings &start)
{
    // The result comes from this probe; the values are written and synced whatever it says.
    const bool written = probe();
    // A save counts as a run, so a user who clears the media file does not get the fanfare again.
    WriteString(VirginName, HasRun);
    WriteInteger(QStringLiteral("HH"), start.hours);
    WriteInteger(QStringLiteral("MM"), start.minutes);
    WriteInteger(QStringLiteral("SS"), start.seconds);
    WriteString(QStringLiteral("Media"), start.media);
    WriteString(QStringLiteral("Message"), start.message);
    m_settings.sync();
    return written;
}

DisplayOptions CountdownSettings::restoreOptions() const
{
    const DisplayOptions defaults;
    DisplayOptions options;
    options.repeat = ReadBool(QStringLiteral("Repeat"), defaults.repeat);
    options.stayOnTop = ReadBool(QStringLiteral("StayOnTop"), defaults.stayOnTop);
    options.showHours = ReadBool(QStringLiteral("ShowHours"), defaults.showHours);
    options.transparent = ReadBool(QStringLiteral("Transparent"), defaults.transparent);
    options.showButtons = ReadBool(QStringLiteral("ShowButtons"), defaults.showButtons);
    options.showBorder = ReadBool(QStringLiteral("ShowBorder"), defaults.showBorder);
    options.maximize = ReadBool(QStringLiteral("Maximize"), defaults.maximize);
    options.digitColour = ReadInteger(QStringLiteral("ColorDigit"), defaults.digitColour);
    options.backColour = ReadInteger(QStringLiteral("ColorBack"), defaults.backColour);
    // Repairs a stored pair of colours on reading, as saveOptions() writes them the way they come.
    options.fixColours();
    return options;
}

bool CountdownSettings::saveOptions(const DisplayOptions &options)
{
    const bool written = probe();
    WriteBool(QStringLiteral("Repeat"), options.repeat);
    WriteBool(QStringLiteral("StayOnTop"), options.stayOnTop);
    WriteBool(QStringLiteral("ShowHours"), options.showHours);
    WriteBool(QStringLiteral("Transparent"), options.transparent);
    WriteBool(QStringLiteral("ShowButtons"), options.showButtons);
    WriteBool(QStringLiteral("ShowBorder"), options.showBorder);
    WriteBool(QStringLiteral("Maximize"), options.maximize);
    WriteInteger(QStringLiteral("ColorDigit"), options.digitColour);
    WriteInteger(QStringLiteral("ColorBack"), options.backColour);
    m_settings.sync();
    return written;
}

QString CountdownSettings::placementText() const
{
    return ReadString(PlacementName, QString());
}

void CountdownSettings::savePlacementText(const QString &text)
{
    WriteString(PlacementName, text);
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
    WriteString(QStringLiteral("FirstTime"), QStringLiteral("first"));
    // sync() makes QSettings write now, so status() can report a failure of this write.
    m_settings.sync();
    return m_settings.isWritable() && m_settings.status() == QSettings::NoError;
}

// Read as a number: "2" is true, and a word such as "true" is unreadable and gives the default.
bool CountdownSettings::ReadBool(const QString &name, bool defaultValue) const
{
    return ReadInteger(name, defaultValue ? 1 : 0) != 0;
}

int CountdownSettings::ReadInteger(const QString &name, int defaultValue) const
{
    bool ok = false;
    // toInt() fails on empty, non-numeric and overflowing text, which then gives the default;
    // blanks around a number are trimmed first.
    const int value = m_settings.value(name).toString().trimmed().toInt(&ok);
    return ok ? value : defaultValue;
}

QString CountdownSettings::ReadString(const QString &name, const QString &defaultValue) const
{
    const QVariant value = m_settings.value(name);
    // A stored empty string is returned as it is; the default stands in for a missing name.
    return value.isValid() ? value.toString() : defaultValue;
}

void CountdownSettings::WriteBool(const QString &name, bool value)
{
    WriteString(name, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void CountdownSettings::WriteInteger(const QString &name, int value)
{
    WriteString(name, QString::number(value));
}

void CountdownSettings::WriteString(const QString &name, const QString &value)
{
    m_settings.setValue(name, value);
}
