#include "alarms/minutecheck.h"

#include "alarms/dailyalarms.h"
#include "base/programoptions.h"
#include "base/timeofday.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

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

// The latest wall-clock minute read up to a moment, since a moment when
// known: for a while after the clock went back, the minutes before the change
// read later than it.
QDateTime latestWallMinute(const QDateTime &moment, const QDateTime &clock, const QDateTime &since)
{
    const QDateTime here = inZoneOf(moment, clock);
    QDateTime latest = WallClockMinute(here);
    QDateTime earliest = here.addSecs(-LongestSetBackSecs);
    if (since.isValid() && since > earliest)
        earliest = inZoneOf(since, clock);
    if (earliest.offsetFromUtc() <= here.offsetFromUtc())
        return latest;
    for (QDateTime at = earliest; at < here; at = at.addSecs(60))
        latest = std::max(latest, WallClockMinute(at));
    return latest;
}

// The wall-clock minute before one whose alarms ring, past the night
// housekeeping: the task alarms of those minutes ring with the next one.
QDateTime previousAlarmMinute(const QDateTime &wall)
{
    QDateTime minute = wall.addSecs(-60);
    while (IsHousekeepingMinute(minute.time()))
        minute = minute.addSecs(-60);
    return minute;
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

QString RaisedAlarm::listToText(const QList<RaisedAlarm> &alarms)
{
    QJsonArray list;
    for (const RaisedAlarm &alarm : alarms) {
        list.append(QJsonObject{{QLatin1String("source"), int(alarm.source)},
                                {QLatin1String("daily"), alarm.isDaily},
                                {QLatin1String("text"), alarm.text},
                                {QLatin1String("sound"), alarm.sound},
                                {QLatin1String("taskDay"), alarm.taskDay.toString(Qt::ISODate)}});
    }
    return QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Compact));
}

QList<RaisedAlarm> RaisedAlarm::listFromText(const QString &text)
{
    QList<RaisedAlarm> alarms;
    for (const QJsonValue &value : QJsonDocument::fromJson(text.toUtf8()).array()) {
        const QJsonObject object = value.toObject();
        const int source = object.value(QLatin1String("source")).toInt(-1);
        if (source < int(Source::Repeat) || source > int(Source::Task))
            continue;
        alarms.append(RaisedAlarm{
            Source(source), object.value(QLatin1String("daily")).toBool(),
            object.value(QLatin1String("text")).toString(),
            object.value(QLatin1String("sound")).toString(),
            QDate::fromString(object.value(QLatin1String("taskDay")).toString(), Qt::ISODate)});
    }
    return alarms;
}

MinuteCheck::MinuteCheck(const TextGrid &store, const TaskFilter &filter,
                         const ProgramOptions &options, const DailyAlarms &daily,
                         RepeatEntries &repeats)
    : m_tasks(store, filter), m_options(options), m_daily(daily), m_repeats(repeats)
{
}

void MinuteCheck::resumeAfter(const QDateTime &lastChecked, const QList<RaisedAlarm> &waiting)
{
    m_lastChecked = StartOfMinute(lastChecked).toUTC();
    m_watchedSince = QDateTime();
    m_lastWall = QDateTime();
    m_waiting = waiting;
    FirstAlarmCheck = false;
}

void MinuteCheck::alignWallCursor(const QDateTime &now)
{
    const QDateTime settled = latestWallMinute(m_lastChecked, now, m_watchedSince);
    const QDateTime next = WallClockMinute(inZoneOf(m_lastChecked.addSecs(60), now));
    if (!m_lastWall.isValid() || m_lastWall < settled || m_lastWall > std::max(settled, next))
        m_lastWall = settled;
}

MinuteCheck::Outcome MinuteCheck::checkUpTo(const QDateTime &now)
{
    Outcome outcome;
    const QDateTime current = StartOfMinute(now).toUTC();
    const QDateTime oldest = current.addSecs(-60 * qint64(MaxCatchUpMinutes - 1));
    // The waiting alarms belong to the last minute checked; beyond the
    // longest catch-up they are gone, as the alarms of every older minute.
    if (m_lastChecked.isValid() && m_lastChecked < oldest)
        m_waiting.clear();
    if (!m_waiting.isEmpty()) {
        outcome.alarm = m_waiting.takeFirst();
        return outcome;
    }
    if (!m_lastChecked.isValid()) {
        m_lastChecked = current.addSecs(-60);
        m_watchedSince = m_lastChecked;
    } else if (m_lastChecked > current) {
        m_lastChecked = current.addSecs(-60); // the clock was set back
    } else if (m_lastChecked < oldest) {
        m_lastChecked = oldest.addSecs(-60);
    }
    alignWallCursor(now);

    while (m_lastChecked < current) {
        const QDateTime minute = inZoneOf(m_lastChecked.addSecs(60), now);
        const QDateTime wall = WallClockMinute(minute);
        m_lastChecked = minute.toUTC();
        QList<RaisedAlarm> due = isASnoozeAlarmReady(minute);
        // In the hour the clock repeats, its minutes were checked the first
        // time; the minutes of an hour it skipped are checked with this one.
        while (m_lastWall < wall) {
            m_lastWall = m_lastWall.addSecs(60);
            if (IsHousekeepingMinute(m_lastWall.time()))
                outcome.housekeeping = true;
            else
                due += checkWallMinute(m_lastWall);
        }
        if (!due.isEmpty()) {
            m_waiting = due;
            outcome.alarm = m_waiting.takeFirst();
            break;
        }
    }
    return outcome;
}

QList<RaisedAlarm> MinuteCheck::checkMinute(const QDateTime &minute)
{
    return isASnoozeAlarmReady(minute) + checkWallMinute(WallClockMinute(minute));
}

QList<RaisedAlarm> MinuteCheck::checkWallMinute(const QDateTime &wall)
{
    return isADailyAlarmReady(wall) + isThereAnAlarmReady(wall);
}

QList<RaisedAlarm> MinuteCheck::isASnoozeAlarmReady(const QDateTime &minute)
{
    const QList<SnoozeEntry> entries = m_repeats.takeDue(minute, [this](const SnoozeEntry &due) {
        return due.kind != SnoozeEntry::Kind::Task ||
               m_tasks.isTaskAlarmStillSet(due.taskDay, due.text);
    });
    QList<RaisedAlarm> alarms;
    for (const SnoozeEntry &entry : entries)
        alarms.append(RaisedAlarm{RaisedAlarm::Source::Repeat,
                                  entry.kind == SnoozeEntry::Kind::Daily, entry.text, entry.sound,
                                  entry.taskDay});
    return alarms;
}

QList<RaisedAlarm> MinuteCheck::isADailyAlarmReady(const QDateTime &minute) const
{
    QList<RaisedAlarm> alarms;
    for (const DailyAlarmHit &hit : m_daily.isADailyAlarmReady(WallClockMinute(minute)))
        alarms.append(RaisedAlarm{RaisedAlarm::Source::Daily, true, hit.text, hit.sound, QDate()});
    return alarms;
}

QList<RaisedAlarm> MinuteCheck::isThereAnAlarmReady(const QDateTime &minute)
{
    // "Enable alarms?" governs task alarms only.
    if (!m_options.alarmsEnabled)
        return {};
    // The advance warning counts on the wall clock; past midnight it reaches
    // the tasks of the next day. The minutes since the last one whose alarms
    // ring are looked at, so none of the night housekeeping is lost.
    const QDateTime wall = WallClockMinute(minute);
    const qint64 advanceSecs = qint64(m_options.alarmMinutesAhead) * 60;
    const QDateTime after = FirstAlarmCheck ? WallClock(wall.date(), QTime(0, 0)).addSecs(-60)
                                            : previousAlarmMinute(wall).addSecs(advanceSecs);
    bool anyTask = false;
    const QList<TaskAlarm> hits =
        m_tasks.isThereAnAlarmReady(after, wall.addSecs(advanceSecs), anyTask);
    if (anyTask)
        FirstAlarmCheck = false;
    QList<RaisedAlarm> alarms;
    for (const TaskAlarm &hit : hits)
        alarms.append(RaisedAlarm{RaisedAlarm::Source::Task, false, hit.text, QString(), hit.day});
    return alarms;
}
