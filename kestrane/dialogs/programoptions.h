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
    QString edPath; // empty: the program folder's alarm.wav
    bool cbRepeat = true;
    bool cbHourChime = true;
    bool cbHalfChime = true;

    // Miscellaneous
    QString cbCategory;
    bool cbConfirm = true;
    bool cbDragConfirm = true;
    bool cbStartInTray = false;
    bool cbPopup = true;
    bool rbExit = true;
    bool cbIconDay = true;

    bool rbMon() const { return !rbSun; }
    bool rbMinimize() const { return !rbExit; }

    void ReadSettings();
    void SaveSettings() const;
};
