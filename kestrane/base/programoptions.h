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

// The program's live options, section "Options". Members are named after the
// options window's controls, which edit them; colours are kept as the
// settings store them (blue, green, red bytes from high to low, as 0xBBGGRR).
struct ProgramOptions
{
    // Screen appearance
    bool cbShadow = true;
    bool cbStrikeout = true;
    bool cbFlyBy = true;
    int hintColorBG = 65535;
    int hintColorFG = 0;
    bool cbColorDone = true;
    bool cbColorNotDone = true;
    bool cbHoliday = true;
    bool cbCurrentMonth = false;
    int doneColorBG = 16776960;
    int doneColorFG = 0;
    int notDoneColorBG = 255;
    int notDoneColorFG = 16777215;
    int holidayColorBG = 65535;
    int holidayColorFG = 0;
    int monthColorBG = 65280;
    bool rbSun = true;
    int edRowHeight = 16;
    FontSpec gridFont{QStringLiteral("Ms Sans Serif"), 8};
    FontSpec calFont{QStringLiteral("Ms Sans Serif"), 8};
    FontSpec titleFont{QStringLiteral("Times New Roman"), 20};

    // Alarm settings
    bool cbAlarm = true;
    bool cbDoubleClick = true;
    int edMin = 0;
    bool rbSystemSound = false;
    bool rbPlayAlarmSound = true;
    QString edPath; // blank: the program folder's alarm.wav
    bool cbRepeat = true;
    bool cbHourChime = true;
    bool cbHalfChime = true;

    // Miscellaneous
    QString cbCategory;
    bool cbConfirm = true;
    bool cbDragConfirm = true;
    bool cbStartInTray = false;
    // The program starts with the user's session (Autostart, not a value of
    // the section).
    bool cbStartup = false;
    bool cbPopup = true;
    bool rbExit = true;
    bool cbIconDay = true;

    static constexpr int MinAlarmMinutes = 0;
    static constexpr int MaxAlarmMinutes = 120;
    static constexpr int MinRowHeight = 8;
    static constexpr int MaxRowHeight = 50;

    bool rbMon() const { return !rbSun; }
    bool rbMinimize() const { return !rbExit; }

    // Reads the section; a missing or unreadable value reads as its default.
    // cbStartup shows the autostart entry, and is checked as long as no
    // save has ever happened.
    void readSettings();
    // Writes the section ("FirstTime" first, a failure of that write is
    // shown), then registers or removes the autostart entry.
    void saveSettings() const;
};
