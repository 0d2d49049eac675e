#pragma once

#include <QString>

// A font as the settings keep it.
struct FontSpec
{
    QString name;
    int size = 8;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
};

// The program's live options, section "Options". Members are named for what
// they hold; the key table in programoptions.cpp keeps the stored names.
// Colours are kept as the settings store them (blue, green, red bytes from
// high to low, as 0xBBGGRR).
struct ProgramOptions
{
    // Screen appearance
    bool titleShadows = true;
    bool strikeOutDone = true;
    bool flyByHints = true;
    int hintColorBG = 65535;
    int hintColorFG = 0;
    bool colorDoneDays = true;
    bool colorNotDoneDays = true;
    bool colorHolidays = true;
    bool colorCurrentMonth = false;
    int doneColorBG = 16776960;
    int doneColorFG = 0;
    int notDoneColorBG = 255;
    int notDoneColorFG = 16777215;
    int holidayColorBG = 65535;
    int holidayColorFG = 0;
    int monthColorBG = 65280;
    bool weekStartsSunday = true;
    int rowHeight = 16;
    FontSpec gridFont{QStringLiteral("Ms Sans Serif"), 8};
    FontSpec calFont{QStringLiteral("Ms Sans Serif"), 8};
    FontSpec titleFont{QStringLiteral("Times New Roman"), 20};

    // Alarm settings
    bool alarmsEnabled = true;
    bool alarmNeedsDoubleClick = true;
    int alarmMinutesAhead = 0;
    bool alarmSystemSound = false;
    bool alarmPlaysSoundFile = true;
    QString alarmSoundPath; // blank: the program folder's alarm.wav
    bool repeatAlarm = true;
    bool hourChime = true;
    bool halfHourChime = true;

    // Miscellaneous
    QString defaultCategory;
    bool confirmDeletes = true;
    bool confirmDrops = true;
    bool startInTray = false;
    // The program starts with the user's session (Autostart, not a value of
    // the section).
    bool startWithSession = false;
    bool popupSummary = true;
    bool closeExits = true;
    bool dayOfMonthIcon = true;

    static constexpr int MinAlarmMinutes = 0;
    static constexpr int MaxAlarmMinutes = 120;
    static constexpr int MinRowHeight = 8;
    static constexpr int MaxRowHeight = 50;

    bool weekStartsMonday() const { return !weekStartsSunday; }
    bool closeMinimizes() const { return !closeExits; }

    // Reads the section; a missing or unreadable value reads as its default.
    // startWithSession shows the autostart entry, and is checked as long as no
    // save has ever happened.
    void readSettings();
    // Writes the section ("FirstTime" first, a failure of that write is
    // shown), then registers or removes the autostart entry.
    void saveSettings() const;
};
