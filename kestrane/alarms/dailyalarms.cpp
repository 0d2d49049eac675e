#include "alarms/dailyalarms.h"

#include "base/clock.h"
#include "base/settings.h"
#include "base/timeofday.h"
#include "base/utility.h"

#include <algorithm>

namespace {
const QString Section = QStringLiteral("DailyOptions");
// These form value names in the settings, such as "Mon3", so changing one would lose the choices
// already saved under it.
const char *const WeekdayNames[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

// The flag of a weekday, 1 = Sunday .. 7 = Saturday, of a const or non-const alarm.
template <typename Alarm> auto &weekdayFlag(Alarm &alarm, int day)
{
    // The decltype gives a pointer to bool or to const bool, so one body serves both forms of
    // weekday. A day out of range is clamped: 0 gives Sunday and 9 gives Saturday.
    decltype(&alarm.Sun) const flags[7] = {&alarm.Sun, &alarm.Mon, &alarm.Tue, &alarm.Wed,
                                           &alarm.Thu, &alarm.Fri, &alarm.Sat};
    return *flags[std::clamp(day, 1, 7) - 1];
}

QString valueName(const char *name, int n)
{
    return QString::fromLatin1(name) + QString::number(n);
}
} // namespace

bool &DailyAlarm::weekday(int day)
{
    return weekdayFlag(*this, day);
}

bool DailyAlarm::weekday(int day) const
{
    return weekdayFlag(*this, day);
}

void DailyAlarms::setAlarm(int n, const DailyAlarm &alarm)
{
    DailyAlarm &kept = m_alarms.at(n - 1);
    kept = alarm;
    kept.Text = alarm.Text.left(DailyAlarm::TextLength);
    kept.Sound = alarm.Sound.left(DailyAlarm::SoundLength);
}

void DailyAlarms::readDailyAlarmSettings()
{
    for (int n = 1; n <= Count; ++n)
        readDailyAlarm(n);
}

void DailyAlarms::saveDailyAlarmSettings() const
{
    for (int n = 1; n <= Count; ++n)
        writeDailyAlarm(n);
}

void DailyAlarms::readDailyAlarm(int n)
{
    const IniSettings ini;
    DailyAlarm &alarm = m_alarms.at(n - 1);
    alarm.Enabled = ini.readBool(Section, valueName("Daily", n), false);
    const QString timeText = ini.readString(Section, valueName("Time", n), QString());
    if (timeText.isEmpty())
        return;
    // A time that cannot be read is taken as the time of reading, as before;
    // the editor shows it so the user can correct it.
    const QTime time = ReadTimeOfDay(timeText).value_or(Now().time());
    alarm.Hour = time.hour();
    alarm.Minute = time.minute();
    alarm.Text =
        ini.readString(Section, valueName("Edit", n), QString()).left(DailyAlarm::TextLength);
    alarm.Sound =
        ini.readString(Section, valueName("Sound", n), QString()).left(DailyAlarm::SoundLength);
    for (int day = 1; day <= 7; ++day)
        alarm.weekday(day) = ini.readBool(Section, valueName(WeekdayNames[day - 1], n), true);
}

void DailyAlarms::writeDailyAlarm(int n) const
{
    IniSettings ini;
    const DailyAlarm &alarm = m_alarms.at(n - 1);
    ini.writeBool(Section, valueName("Daily", n), alarm.Enabled);
    ini.writeString(Section, valueName("Time", n),
                    StoredTimeOfDay(QTime(alarm.Hour, alarm.Minute)));
    ini.writeString(Section, valueName("Edit", n), alarm.Text);
    ini.writeString(Section, valueName("Sound", n), alarm.Sound);
    for (int day = 1; day <= 7; ++day)
        ini.writeBool(Section, valueName(WeekdayNames[day - 1], n), alarm.weekday(day));
}

bool DailyAlarms::dailyAlarmMatches(int n, const QDateTime &minute) const
{
    const DailyAlarm &alarm = m_alarms.at(n - 1);
    const QTime time = minute.time();
    return !IsBlank(alarm.Text) && alarm.weekday(DayOfWeek(minute.date())) &&
           alarm.Hour == time.hour() && alarm.Minute == time.minute();
}

QList<DailyAlarmHit> DailyAlarms::isADailyAlarmReady(const QDateTime &minute) const
{
    QList<DailyAlarmHit> hits;
    for (int n = 1; n <= Count; ++n) {
        const DailyAlarm &alarm = m_alarms.at(n - 1);
        if (alarm.Enabled && dailyAlarmMatches(n, minute))
            hits.append(DailyAlarmHit{alarm.Text, alarm.Sound});
    }
    return hits;
}
