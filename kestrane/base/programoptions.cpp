#include "base/programoptions.h"

#include "base/autostart.h"
#include "base/messages.h"
#include "base/programfolder.h"
#include "base/settings.h"
#include "settingstable.h"

namespace {
const QString Section = QStringLiteral("Options");
const QString FirstTime = QStringLiteral("FirstTime");
// What a missing FirstTime reads as; a save stores "first" there, which is how ReadSettings tells
// whether a save has happened.
const QString NeverSaved = QStringLiteral("000");

// Every value of the section but the fonts, in the order they are saved.
const SettingKey<ProgramOptions> Values[] = {
    {"Shadows", &ProgramOptions::titleShadows},
    {"Confirm", &ProgramOptions::confirmDeletes},
    {"DragConfirm", &ProgramOptions::confirmDrops},
    {"Category", &ProgramOptions::defaultCategory},
    {"DoneColor", &ProgramOptions::colorDoneDays},
    {"NotDoneColor", &ProgramOptions::colorNotDoneDays},
    {"HolidayColor", &ProgramOptions::colorHolidays},
    {"MonthColor", &ProgramOptions::colorCurrentMonth},
    {"AutoStart", &ProgramOptions::startInTray},
    {"qPopup", &ProgramOptions::popupSummary},
    {"qIcons", &ProgramOptions::dayOfMonthIcon},
    {"DoneColorFG", &ProgramOptions::doneColorFG},
    {"DoneColorBG", &ProgramOptions::doneColorBG},
    {"NotDoneColorFG", &ProgramOptions::notDoneColorFG},
    {"NotDoneColorBG", &ProgramOptions::notDoneColorBG},
    {"HolidayColorFG", &ProgramOptions::holidayColorFG},
    {"HolidayColorBG", &ProgramOptions::holidayColorBG},
    {"MonthColorBG", &ProgramOptions::monthColorBG},
    {"HintColorBG", &ProgramOptions::hintColorBG},
    {"HintColorFG", &ProgramOptions::hintColorFG},
    {"AlarmMin", &ProgramOptions::alarmMinutesAhead, ProgramOptions::MinAlarmMinutes,
     ProgramOptions::MaxAlarmMinutes},
    {"StrikeOut", &ProgramOptions::strikeOutDone},
    {"FlyBy", &ProgramOptions::flyByHints},
    {"AlarmPath", &ProgramOptions::alarmSoundPath},
    {"PlayAlarm", &ProgramOptions::alarmsEnabled},
    {"DoubleClick", &ProgramOptions::alarmNeedsDoubleClick},
    {"PlayAlarmSound", &ProgramOptions::alarmPlaysSoundFile},
    {"RepeatAlarm", &ProgramOptions::repeatAlarm},
    {"SysSound", &ProgramOptions::alarmSystemSound},
    {"Sunday", &ProgramOptions::weekStartsSunday},
    {"HourChime", &ProgramOptions::hourChime},
    {"HalfChime", &ProgramOptions::halfHourChime},
    {"ExitF4", &ProgramOptions::closeExits},
    {"RowHeight", &ProgramOptions::rowHeight, ProgramOptions::MinRowHeight,
     ProgramOptions::MaxRowHeight},
};

// Fonts follow the other values, in this order.
const std::pair<const char *, FontSpec ProgramOptions::*> Fonts[] = {
    {"CalFont", &ProgramOptions::calFont},
    {"GridFont", &ProgramOptions::gridFont},
    {"TitleFont", &ProgramOptions::titleFont},
};

ProgramOptions defaults()
{
    ProgramOptions options;
    options.alarmSoundPath = DataFile(QStringLiteral("alarm.wav"));
    return options;
}

FontSpec readFont(const IniSettings &ini, const QString &prefix, const FontSpec &fallback)
{
    FontSpec font;
    font.name = ini.readString(Section, prefix + QLatin1String("Name"), fallback.name);
    font.size = ini.readInteger(Section, prefix + QLatin1String("Size"), fallback.size);
    font.bold = ini.readBool(Section, prefix + QLatin1String("Bold"), fallback.bold);
    font.italic = ini.readBool(Section, prefix + QLatin1String("Italic"), fallback.italic);
    font.underline = ini.readBool(Section, prefix + QLatin1String("Under"), fallback.underline);
    font.strikeOut = ini.readBool(Section, prefix + QLatin1String("Strike"), fallback.strikeOut);
    return font;
}

void writeFont(IniSettings &ini, const QString &prefix, const FontSpec &font)
{
    ini.writeString(Section, prefix + QLatin1String("Name"), font.name);
    ini.writeInteger(Section, prefix + QLatin1String("Size"), font.size);
    ini.writeBool(Section, prefix + QLatin1String("Bold"), font.bold);
    ini.writeBool(Section, prefix + QLatin1String("Italic"), font.italic);
    ini.writeBool(Section, prefix + QLatin1String("Under"), font.underline);
    ini.writeBool(Section, prefix + QLatin1String("Strike"), font.strikeOut);
}

} // namespace

void ProgramOptions::readSettings()
{
    const ProgramOptions fallback = defaults();
    const IniSettings ini;
    startWithSession = Autostart().checkAutostart() ||
                       ini.readString(Section, FirstTime, NeverSaved) == NeverSaved;
    readSettingKeys(IniSection(ini, Section), Values, fallback, *this);
    for (const auto &[prefix, font] : Fonts)
        this->*font = readFont(ini, QLatin1String(prefix), fallback.*font);
}

void ProgramOptions::saveSettings() const
{
    IniSettings ini;
    ini.writeString(Section, FirstTime, QStringLiteral("first"));
    IniSection section(ini, Section);
    writeSettingKeys(section, Values, *this);
    for (const auto &[prefix, font] : Fonts)
        writeFont(ini, QLatin1String(prefix), this->*font);
    // All values in one write of the file, checked once.
    if (!IniSettings::flush())
        ShowError(QStringLiteral(
            "Kestrane is attempting to save your settings in the registry under the key "
            "HKEY_CURRENT_USER\\Software\\Brellwick Corporation\\Task.  Perhaps an anti-virus "
            "program is disallowing legitimate use of the windows registry?"));
    const Autostart autostart;
    if (!autostart.writeAutostart(startWithSession))
        ShowError(QStringLiteral("Kestrane could not change its start with the system (%1).")
                      .arg(autostart.location()));
}
