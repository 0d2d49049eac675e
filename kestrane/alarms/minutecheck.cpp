/*
 * Finds the alarms and housekeeping minutes between the last check and now. checkUpTo walks two
 * cursors forward together: m_lastChecked counts absolute minutes in UTC, m_lastWall the readings
 * of the wall clock. Repeats are tested against the absolute minute, daily and task alarms against
 * the wall-clock one, so a daylight-saving change affects only the latter. An alarm ends the walk
 * with both cursors kept, and the next call goes on from there.
 */
#include "alarms/minutecheck.h"

#include "alarms/dailyalarms.h"
#include "base/programoptions.h"
#include "base/timeofday.h"

#include <algorithm>

namespace {
// The longest step by which a daylight-saving change sets the clock back.
constexpr qint64 LongestSetBackSecs = 3 * 3600;

// A moment in the time zone of the clock's reading.
QDateTime inZoneOf(const QDateTime &moment, const QDateTime &clock)
{
    // Moves the clock's own reading by the distance to the moment, so the result keeps the clock's
    // time zone.
    return clock.addMSecs(clock.msecsTo(moment));
}

// The latest wall-clock minute read up to a moment: for a while after the
// clock went back, the minutes before the change read later than it.
QDateTime latestWallMinute(const QDateTime &moment, const QDateTime &clock)
{
    const QDateTime here = inZoneOf(moment, clock);
    QDateTime latest = WallClockMinute(here);
    const QDateTime earliest = here.addSecs(-LongestSetBackSecs);
    // An offset that did not shrink within the last three hours means the clock was not set back,
    // so the current reading is the latest.
    if (earliest.offsetFromUtc() <= here.offsetFromUtc())
        return latest;
    // Takes the highest reading of those hours. If the clock went from 03:00 back to 02:00 and now
    // reads 02:10 for the second time, the walk starts at 00:10 and finds 02:59.
    for (QDateTime at = earliest; at < here; at = at.addSecs(60))
        latest = std::max(latest, WallClockMinute(at));
    return latest;
}
} // namespace

QString RaisedAlarm::caption() const
{
    // The words stand in the order of RaisedAlarm::Source, which indexes them; a new source needs
    // its word at the same place.
    const char *const words[] = {"Repeated alarm", "Daily alarm", "Alarm"};
    return QString::fromLatin1(words[int(source)]) + QStringLiteral(" \"") + AlarmTextOf(text) +
           QLatin1Char('"');
}

SnoozeEntry RaisedAlarm::repeatEntry(const QDateTime &clickedAt, int choice) const
{
    // isDaily also holds for the repeat of a daily alarm, so a repeat of a repeat keeps its kind.
    const auto kind = isDaily ? SnoozeEntry::Kind::Daily : SnoozeEntry::Kind::Task;
    return SnoozeEntry::make(kind, clickedAt, choice, AlarmTextOf(text), sound,
                             isDaily ? QDate() : taskDay);
}

MinuteCheck::MinuteCheck(const TextGrid &store, const TaskFilter &filter,
                         const ProgramOptions &options, const DailyAlarms &daily,
                         RepeatEntries &repeats)
    : m_tasks(store, filter), m_options(options), m_daily(daily), m_repeats(repeats)
{
}

void MinuteCheck::resumeAfter(const QDateTime &lastChecked)
{
    m_lastChecked = StartOfMinute(lastChecked).toUTC();
    // An invalid wall cursor makes the next alignWallCursor derive it from m_lastChecked.
    m_lastWall = QDateTime();
    FirstAlarmCheck = false;
}

void MinuteCheck::alignWallCursor(const QDateTime &now)
{
    const QDateTime settled = latestWallMinute(m_lastChecked, now);
    const QDateTime next = WallClockMinute(inZoneOf(m_lastChecked.addSecs(60), now));
    // The cursor may stand ahead of the settled minute while a skipped hour is caught up. With
    // 01:59 checked and 03:00 next, a cursor left at 02:30 by an alarm lies in the range and is
    // kept; resetting it would check 02:00 to 02:30 again.
    if (!m_lastWall.isValid() || m_lastWall < settled || m_lastWall > std::max(settled, next))
        m_lastWall = settled;
}

MinuteCheck::Outcome MinuteCheck::checkUpTo(const QDateTime &now)
{
    const QDateTime current = StartOfMinute(now).toUTC();
    // The current minute counts as one of the 1440, hence the minus 1. The cursor is then put one
    // minute before the oldest, as the loop starts with the minute after it.
    const QDateTime oldest = current.addSecs(-60 * qint64(MaxCatchUpMinutes - 1));
    if (!m_lastChecked.isValid() || m_lastChecked > current)
        m_lastChecked = current.addSecs(-60); // first check, or a clock set back
    else if (m_lastChecked < oldest)
        m_lastChecked = oldest.addSecs(-60);
    alignWallCursor(now);

    Outcome outcome;
    while (m_lastChecked < current) {
        const QDateTime minute = inZoneOf(m_lastChecked.addSecs(60), now);
        const QDateTime wall = WallClockMinute(minute);
        // The minutes of an hour the clock skipped ring with the first one after it.
        while (m_lastWall.addSecs(60) < wall) {
            // The wall cursor moves before the test, while m_lastChecked stays. If an alarm
            // returns from here, the next call goes on with the following skipped minute.
            m_lastWall = m_lastWall.addSecs(60);
            if (IsHousekeepingMinute(m_lastWall.time())) {
                outcome.housekeeping = true;
                continue;
            }
            outcome.alarm = checkWallMinute(m_lastWall);
            if (outcome.alarm)
                return outcome;
        }
        // Moved before the tests, so an alarm that ends the loop does not have its minute checked
        // again.
        m_lastChecked = minute.toUTC();
        // In the hour the clock repeats, its minutes were checked the first time.
        const bool wallIsNew = wall > m_lastWall;
        if (wallIsNew)
            m_lastWall = wall;
        // Repeats need no test here, since SnoozeEntry::ringsAt moves them past these minutes.
        if (IsHousekeepingMinute(wall.time())) {
            outcome.housekeeping = outcome.housekeeping || wallIsNew;
            continue;
        }
        outcome.alarm = IsASnoozeAlarmReady(minute);
        if (!outcome.alarm && wallIsNew)
            outcome.alarm = checkWallMinute(wall);
        if (outcome.alarm)
            break;
    }
    return outcome;
}

std::optional<RaisedAlarm> MinuteCheck::checkMinute(const QDateTime &minute)
{
    if (auto repeat = IsASnoozeAlarmReady(minute))
        return repeat;
    return checkWallMinute(WallClockMinute(minute));
}

std::optional<RaisedAlarm> MinuteCheck::checkWallMinute(const QDateTime &wall)
{
    if (auto daily = IsADailyAlarmReady(wall))
        return daily;
    return isThereAnAlarmReady(wall);
}

std::optional<RaisedAlarm> MinuteCheck::IsASnoozeAlarmReady(const QDateTime &minute)
{
    // A task's repeat rings only while the task's alarm is still set; a refused one leaves the
    // list all the same. Repeats of daily alarms are not looked up again.
    const auto entry = m_repeats.takeDue(minute, [this](const SnoozeEntry &due) {
        return due.kind != SnoozeEntry::Kind::Task ||
               m_tasks.IsTaskAlarmStillSet(due.taskDay, due.text);
    });
    if (!entry)
        return std::nullopt;
    return RaisedAlarm{RaisedAlarm::Source::Repeat, entry->kind == SnoozeEntry::Kind::Daily,
                       entry->text, entry->sound, entry->taskDay};
}

std::optional<RaisedAlarm> MinuteCheck::IsADailyAlarmReady(const QDateTime &minute) const
{
    const auto hit = m_daily.IsADailyAlarmReady(WallClockMinute(minute));
    if (!hit)
        return std::nullopt;
    return RaisedAlarm{RaisedAlarm::Source::Daily, true, hit->text, hit->sound, QDate()};
}

std::optional<RaisedAlarm> MinuteCheck::isThereAnAlarmReady(const QDateTime &minute)
{
    // "Enable alarms?" governs task alarms only.
    if (!m_options.cbAlarm)
        return std::nullopt;
    // The advance warning counts on the wall clock; past midnight it reaches
    // the tasks of the next day.
    const QDateTime wall = WallClockMinute(minute);
    // With edMin at 15, the minute 23:50 looks for tasks at 00:05 of the next day.
    const QDateTime reference = wall.addSecs(qint64(m_options.edMin) * 60);
    // Normally the window is one minute wide: at 10:00 with edMin at 5 it runs from 10:04 to
    // 10:05. On the first check it starts one minute before today's midnight, so a task at 00:00
    // is included.
    const QDateTime after =
        FirstAlarmCheck ? WallClock(wall.date(), QTime(0, 0)).addSecs(-60) : reference.addSecs(-60);
    bool anyTask = false;
    const auto hit = m_tasks.isThereAnAlarmReady(after, reference, anyTask);
    // The wide window stays in use until the rules report a task through anyTask.
    if (anyTask)
        FirstAlarmCheck = false;
    if (!hit)
        return std::nullopt;
    return RaisedAlarm{RaisedAlarm::Source::Task, false, hit->text, QString(), hit->day};
}
