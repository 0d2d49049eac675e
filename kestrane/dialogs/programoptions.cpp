/*
 * Loads and stores the program's options in one section of the settings, with a key for each plain
 * value and six keys for each font. Reading takes its fallbacks from a freshly made
 * ProgramOptions; writing puts the members back under the same keys. The two lists must stay in
 * step: a key renamed on one side alone makes the saved value unreachable at the next read. Only
 * two numbers, the alarm minutes and the row height, are held to a range, and that happens on
 * reading.
 */
#include "dialogs/programoptions.h"

#include "app/programfolder.h"
#include "app/settings.h"

#include <algorithm>

namespace {
// Shared by all reads and writes below; with another name, values already stored would no longer
// be found and the defaults would return.
const QString Section = QStringLiteral("Options");

// Falls back field by field, so a font with only some of its keys stored mixes stored and default
// values. With the prefix CalFont, the name comes from CalFontName and the underline flag from
// CalFontUnder.
FontSpec readFont(const IniSettings &ini, const QString &prefix, const FontSpec &defaults)
{
    FontSpec font;
    font.name = ini.ReadString(Section, prefix + QLatin1String("Name"), defaults.name);
    font.size = ini.ReadInteger(Section, prefix + QLatin1String("Size"), defaults.size);
    font.bold = ini.ReadBool(Section, prefix + QLatin1String("Bold"), defaults.bold);
    font.italic = ini.ReadBool(Section, prefix + QLatin1String("Italic"), defaults.italic);
    font.underline = ini.ReadBool(Section, prefix + QLatin1String("Under"), defaults.underline);
    font.strikeOut = ini.ReadBool(Section, prefix + QLatin1String("Strike"), defaults.strikeOut);
    return font;
}

// Writes the keys that readFont looks up, so the suffixes must match it exactly, including the
// short forms Under and Strike. The prefix keeps the three fonts apart within the one section.
void writeFont(IniSettings &ini, const QString &prefix, const FontSpec &font)
{
    ini.WriteString(Section, prefix + QLatin1String("Name"), font.name);
    ini.WriteInteger(Section, prefix + QLatin1String("Size"), font.size);
    ini.WriteBool(Section, prefix + QLatin1String("Bold"), font.bold);
    ini.WriteBool(Section, prefix + QLatin1String("Italic"), font.italic);
    ini.WriteBool(Section, prefix + QLatin1String("Under"), font.underline);
    ini.WriteBool(Section, prefix + QLatin1String("Strike"), font.strikeOut);
}
} // namespace

// Replaces every option member, so changes made to this object but not yet saved are lost.
void ProgramOptions::ReadSettings()
{
    // Holds the initial values from the struct definition. A missing key therefore gives the
    // built-in default, not whatever this object held before the call.
    const ProgramOptions d;
    const IniSettings ini;
    cbShadow = ini.ReadBool(Section, QStringLiteral("Shadows"), d.cbShadow);
    cbStrikeout = ini.ReadBool(Section, QStringLiteral("StrikeOut"), d.cbStrikeout);
    cbFlyBy = ini.ReadBool(Section, QStringLiteral("FlyBy"), d.cbFlyBy);
    cbCategory = ini.ReadString(Section, QStringLiteral("Category"), d.cbCategory);
    cbConfirm = ini.ReadBool(Section, QStringLiteral("Confirm"), d.cbConfirm);
    cbDragConfirm = ini.ReadBool(Section, QStringLiteral("DragConfirm"), d.cbDragConfirm);
    cbColorDone = ini.ReadBool(Section, QStringLiteral("DoneColor"), d.cbColorDone);
    cbColorNotDone = ini.ReadBool(Section, QStringLiteral("NotDoneColor"), d.cbColorNotDone);
    cbHoliday = ini.ReadBool(Section, QStringLiteral("HolidayColor"), d.cbHoliday);
    cbCurrentMonth = ini.ReadBool(Section, QStringLiteral("MonthColor"), d.cbCurrentMonth);
    // Some keys do not follow the member names, as AutoStart here; look a key up in both methods
    // before renaming or reusing it.
    cbStartInTray = ini.ReadBool(Section, QStringLiteral("AutoStart"), d.cbStartInTray);
    cbPopup = ini.ReadBool(Section, QStringLiteral("qPopup"), d.cbPopup);
    cbIconDay = ini.ReadBool(Section, QStringLiteral("qIcons"), d.cbIconDay);
    doneColorFG = ini.ReadInteger(Section, QStringLiteral("DoneColorFG"), d.doneColorFG);
    // A stored value outside 0 to 120 is pulled to the nearer end: 500 becomes 120 and -5 becomes
    // 0.
    edMin = std::clamp(ini.ReadInteger(Section, QStringLiteral("AlarmMin"), d.edMin), 0, 120);
    doneColorBG = ini.ReadInteger(Section, QStringLiteral("DoneColorBG"), d.doneColorBG);
    notDoneColorFG = ini.ReadInteger(Section, QStringLiteral("NotDoneColorFG"), d.notDoneColorFG);
    notDoneColorBG = ini.ReadInteger(Section, QStringLiteral("NotDoneColorBG"), d.notDoneColorBG);
    holidayColorFG = ini.ReadInteger(Section, QStringLiteral("HolidayColorFG"), d.holidayColorFG);
    holidayColorBG = ini.ReadInteger(Section, QStringLiteral("HolidayColorBG"), d.holidayColorBG);
    monthColorBG = ini.ReadInteger(Section, QStringLiteral("MonthColorBG"), d.monthColorBG);
    hintColorBG = ini.ReadInteger(Section, QStringLiteral("HintColorBG"), d.hintColorBG);
    hintColorFG = ini.ReadInteger(Section, QStringLiteral("HintColorFG"), d.hintColorFG);
    // The one fallback not taken from the defaults object, whose path is empty; the location of
    // alarm.wav has to be worked out at run time.
    edPath = ini.ReadString(Section, QStringLiteral("AlarmPath"), ProgramFile("alarm.wav"));
    cbAlarm = ini.ReadBool(Section, QStringLiteral("PlayAlarm"), d.cbAlarm);
    cbDoubleClick = ini.ReadBool(Section, QStringLiteral("DoubleClick"), d.cbDoubleClick);
    rbPlayAlarmSound = ini.ReadBool(Section, QStringLiteral("PlayAlarmSound"), d.rbPlayAlarmSound);
    cbRepeat = ini.ReadBool(Section, QStringLiteral("RepeatAlarm"), d.cbRepeat);
    rbSystemSound = ini.ReadBool(Section, QStringLiteral("SysSound"), d.rbSystemSound);
    // One key serves a pair of choices: rbMon() is the opposite of this flag and is not stored.
    // ExitF4 and rbMinimize() work the same way.
    rbSun = ini.ReadBool(Section, QStringLiteral("Sunday"), d.rbSun);
    cbHourChime = ini.ReadBool(Section, QStringLiteral("HourChime"), d.cbHourChime);
    cbHalfChime = ini.ReadBool(Section, QStringLiteral("HalfChime"), d.cbHalfChime);
    rbExit = ini.ReadBool(Section, QStringLiteral("ExitF4"), d.rbExit);
    // Keeps the row height between 8 and 50, so a stored 4 is used as 8 and a stored 90 as 50.
    edRowHeight = std::clamp(ini.ReadInteger(Section, QStringLiteral("RowHeight"), d.edRowHeight),
                             8, 50);
    calFont = readFont(ini, QStringLiteral("CalFont"), d.calFont);
    gridFont = readFont(ini, QStringLiteral("GridFont"), d.gridFont);
    titleFont = readFont(ini, QStringLiteral("TitleFont"), d.titleFont);
}

// Writes every option, changed or not, so a key that was missing and read as its default is stored
// explicitly from then on.
void ProgramOptions::SaveSettings() const
{
    IniSettings ini;
    // A fixed marker written at each save; it mirrors no member, and ReadSettings does not look at
    // it.
    ini.WriteString(Section, QStringLiteral("FirstTime"), QStringLiteral("first"));
    ini.WriteBool(Section, QStringLiteral("Shadows"), cbShadow);
    ini.WriteBool(Section, QStringLiteral("StrikeOut"), cbStrikeout);
    ini.WriteBool(Section, QStringLiteral("FlyBy"), cbFlyBy);
    ini.WriteString(Section, QStringLiteral("Category"), cbCategory);
    ini.WriteBool(Section, QStringLiteral("Confirm"), cbConfirm);
    ini.WriteBool(Section, QStringLiteral("DragConfirm"), cbDragConfirm);
    ini.WriteBool(Section, QStringLiteral("DoneColor"), cbColorDone);
    ini.WriteBool(Section, QStringLiteral("NotDoneColor"), cbColorNotDone);
    ini.WriteBool(Section, QStringLiteral("HolidayColor"), cbHoliday);
    ini.WriteBool(Section, QStringLiteral("MonthColor"), cbCurrentMonth);
    ini.WriteBool(Section, QStringLiteral("AutoStart"), cbStartInTray);
    ini.WriteBool(Section, QStringLiteral("qPopup"), cbPopup);
    ini.WriteBool(Section, QStringLiteral("qIcons"), cbIconDay);
    ini.WriteInteger(Section, QStringLiteral("DoneColorFG"), doneColorFG);
    // Written as it stands: the limits are applied by ReadSettings, so 150 here would be stored as
    // 150 and come back as 120.
    ini.WriteInteger(Section, QStringLiteral("AlarmMin"), edMin);
    ini.WriteInteger(Section, QStringLiteral("DoneColorBG"), doneColorBG);
    ini.WriteInteger(Section, QStringLiteral("NotDoneColorFG"), notDoneColorFG);
    ini.WriteInteger(Section, QStringLiteral("NotDoneColorBG"), notDoneColorBG);
    ini.WriteInteger(Section, QStringLiteral("HolidayColorFG"), holidayColorFG);
    ini.WriteInteger(Section, QStringLiteral("HolidayColorBG"), holidayColorBG);
    ini.WriteInteger(Section, QStringLiteral("MonthColorBG"), monthColorBG);
    ini.WriteInteger(Section, QStringLiteral("HintColorBG"), hintColorBG);
    ini.WriteInteger(Section, QStringLiteral("HintColorFG"), hintColorFG);
    // After a read that found no stored path, this writes the default location just like a path
    // the user chose.
    ini.WriteString(Section, QStringLiteral("AlarmPath"), edPath);
    ini.WriteBool(Section, QStringLiteral("PlayAlarm"), cbAlarm);
    ini.WriteBool(Section, QStringLiteral("DoubleClick"), cbDoubleClick);
    ini.WriteBool(Section, QStringLiteral("PlayAlarmSound"), rbPlayAlarmSound);
    ini.WriteBool(Section, QStringLiteral("RepeatAlarm"), cbRepeat);
    ini.WriteBool(Section, QStringLiteral("SysSound"), rbSystemSound);
    ini.WriteBool(Section, QStringLiteral("Sunday"), rbSun);
    ini.WriteBool(Section, QStringLiteral("HourChime"), cbHourChime);
    ini.WriteBool(Section, QStringLiteral("HalfChime"), cbHalfChime);
    ini.WriteBool(Section, QStringLiteral("ExitF4"), rbExit);
    ini.WriteInteger(Section, QStringLiteral("RowHeight"), edRowHeight);
    writeFont(ini, QStringLiteral("CalFont"), calFont);
    writeFont(ini, QStringLiteral("GridFont"), gridFont);
    writeFont(ini, QStringLiteral("TitleFont"), titleFont);
}
