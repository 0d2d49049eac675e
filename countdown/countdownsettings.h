#pragma once

#include <QSettings>
#include <QString>

// What the start dialog asks for and keeps.
struct StartSettings
{
    int hours = 0;
    int minutes = 5;
    int seconds = 0;
    QString media;
    QString message;

    // Shorter counts are refused by the start dialog.
    bool isLongEnough() const { return hours > 0 || minutes > 0 || seconds >= 3; }
};

// The window's options. Colours are 24-bit blue-green-red numbers (red in the
// low byte), the form in which they are stored.
struct DisplayOptions
{
    static constexpr int Lime = 65280;
    static constexpr int Navy = 8388608;

    bool repeat = false;
    bool stayOnTop = true;
    bool showHours = true;
    bool transparent = false;
    bool showButtons = true;
    bool showBorder = true;
    bool maximize = false;
    int digitColour = Lime;
    int backColour = Navy;

    // Keeps the digits apart from the background, and the background off
    // pure black (0), which is stored and used as 1.
    void fixColours();
    void chooseBackColour(int colour) { backColour = colour == 0 ? 1 : colour; }
};

// The program's own settings ("Brellwick Corporation", "Hourvane", section
// "Options"). Every value is written as text: integers in decimal, Booleans
// "1" or "0"; a missing or unreadable integer reads as its default.
class CountdownSettings
{
public:
    static const char *const Organization;
    static const char *const Application;
    static const char *const Section;
    static const char *const FanfareFile;

    CountdownSettings();

    // Reads the dialog's values. On the very first run (no "Virgin" value and
    // no stored media file) proposes the fanfare and marks the program as run.
    StartSettings restoreStart();
    // False when the settings could not be written (the write probe failed).
    bool saveStart(const StartSettings &start);

    DisplayOptions restoreOptions() const;
    bool saveOptions(const DisplayOptions &options);

    QString placementText() const;
    void savePlacementText(const QString &text);

    // The error shown when a save fails.
    static QString writeFailureMessage();

    bool readBool(const QString &name, bool defaultValue) const;
    int readInteger(const QString &name, int defaultValue) const;
    QString readString(const QString &name, const QString &defaultValue) const;
    void writeBool(const QString &name, bool value);
    void writeInteger(const QString &name, int value);
    void writeString(const QString &name, const QString &value);

private:
    // Writes "FirstTime" and tells whether the write reached the store.
    bool probe();

    QSettings m_settings;
};
