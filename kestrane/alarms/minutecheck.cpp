#include "alarms/minutecheck.h"

#include "alarms/dailyalarms.h"
#include "alarms/repeatentries.h"
#include "alarms/timeofday.h"
#include "dialogs/programoptions.h"

QString RaisedAlarm::caption() const
{
    const char *const words[] = {"Repeated alarm", "Daily alarm", "Alarm"};
    return QString::fromLatin1(words[int(source)]) + QStringLiteral(" \"") + AlarmTextOf(text) +
           QLatin1Char('"');
}

MinuteCheck::MinuteCheck(const TextGrid &store, const TaskFilter &filter,
                         const ProgramOptions &options, const DailyAlarms &daily,
                         RepeatEntries &repeats)
    : m_tasks(store, filter), m_options(options), m_daily(daily), m_repeats(repeats)
{
}

bool MinuteCheck::isHousekeepingMinute(const QTime &time)
{
    return time.hour() <= 1 && time.minute() <= 1;
}

MinuteCheck::Outcome MinuteCheck::Timer1Timer(const QDateTime &now)
{
    const QDateTime current = StartOfMinute(now);
    const QDateTime oldest = current.addSecs(-60 * qint64(MaxCatchUpMinutes - 1));
    if (!m_lastChecked.isValid() || m_lastChecked > current)
        m_lastChecked = current.addSecs(-60); // first check, or a clock set back
    else if (m_lastChecked < oldest)
        m_lastChecked = oldest.addSecs(-60);

    Outcome outcome;
    while (m_lastChecked < current) {
        const QDateTime minute = m_lastChecked.addSecs(60);
        m_lastChecked = minute;
        if (isHousekeepingMinute(minute.time())) {
            outcome.housekeeping = true;
            continue;
        }
        outcome.alarm = checkMinute(minute);
        if (outcome.alarm)
            break;
    }
    return outcome;
}

std::optional<RaisedAlarm> MinuteCheck::checkMinute(const QDateTime &minute)
{
    if (auto repeat = IsASnoozeAlarmReady(minute))
        return repeat;
    if (auto daily = IsADailyAlarmReady(minute))
        return daily;
    return isThereAnAlarmReady(minute);
}

std::optional<RaisedAlarm> MinuteCheck::IsASnoozeAlarmReady(const QDateTime &minute)
{
    const auto entry = m_repeats.takeDue(minute, [this, &minute](const SnoozeEntry &due) {
        return due.kind != SnoozeEntry::Kind::Task ||
               m_tasks.IsTaskAlarmStillSet(minute.date(), due.text);
    });
    if (!entry)
        return std::nullopt;
    return RaisedAlarm{RaisedAlarm::Source::Repeat, entry->kind == SnoozeEntry::Kind::Daily,
                       entry->text, entry->sound};
}

std::optional<RaisedAlarm> MinuteCheck::IsADailyAlarmReady(const QDateTime &minute) const
{
    const auto hit = m_daily.IsADailyAlarmReady(minute);
    if (!hit)
        return std::nullopt;
    return RaisedAlarm{RaisedAlarm::Source::Daily, true, hit->text, hit->sound};
}

std::optional<RaisedAlarm> MinuteCheck::isThereAnAlarmReady(const QDateTime &minute)
{
    // "Enable alarms?" governs task alarms only.
    if (!m_options.cbAlarm)
        return std::nullopt;
    const auto hit = m_tasks.isThereAnAlarmReady(minute, m_options.edMin, FirstAlarmCheck);
    if (!hit)
        return std::nullopt;
    return RaisedAlarm{RaisedAlarm::Source::Task, false, hit->text, QString()};
}
