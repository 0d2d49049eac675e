#include "alarms/alarmrules.h"

#include "base/timeofday.h"
#include "store/taskfilter.h"
#include "store/taskstore.h"
#include "store/textgrid.h"

namespace {
bool alarmOn(const TextGrid &store, int row)
{
    return store.cell(StoreColumn::Alarm, row) == BoolToYesNo(true);
}
} // namespace

QString AlarmTextOf(const QString &text)
{
    return text.left(AlarmTextLength);
}

TaskAlarmRules::TaskAlarmRules(const TextGrid &store, const TaskFilter &filter)
    : m_store(store), m_filter(filter)
{
}

template <typename Visit> bool TaskAlarmRules::forEachDayRow(const QDate &day, Visit visit) const
{
    const int dayNumber = DayNumber(day);
    const int first = FindDayRow(m_store, dayNumber, true, m_filter);
    if (first < 0)
        return false;
    const int rows = m_store.rowCountTotal();
    for (int row = first; row < rows && KeyDay(m_store.cell(StoreColumn::Key, row)) == dayNumber;
         ++row) {
        const bool passes = m_filter.taskPassesFilter(m_store.cell(StoreColumn::Done, row),
                                                      m_store.cell(StoreColumn::Category, row));
        if (passes && visit(row))
            break;
    }
    return true;
}

QList<TaskAlarm> TaskAlarmRules::isThereAnAlarmReady(const QDateTime &after, const QDateTime &upTo,
                                                     bool &anyTask) const
{
    QList<TaskAlarm> hits;
    for (QDate day = after.addSecs(60).date(); day <= upTo.date(); day = day.addDays(1)) {
        const bool dayHasTasks = forEachDayRow(day, [&](int row) {
            if (!alarmOn(m_store, row))
                return false;
            // A time that cannot be read must not ring at some other time.
            const std::optional<QTime> time = ReadTimeOfDay(m_store.cell(StoreColumn::Time, row));
            if (!time)
                return false;
            const QDateTime at = WallClock(day, QTime(time->hour(), time->minute()));
            if (at > after && at <= upTo)
                hits.append(TaskAlarm{m_store.cell(StoreColumn::What, row),
                                      m_store.cell(StoreColumn::Time, row), day});
            return false;
        });
        anyTask = anyTask || dayHasTasks;
    }
    return hits;
}

bool TaskAlarmRules::isTaskAlarmStillSet(const QDate &day, const QString &alarmText) const
{
    bool stillSet = false;
    forEachDayRow(day, [&](int row) {
        stillSet = !m_store.cell(StoreColumn::Time, row).isEmpty() && alarmOn(m_store, row) &&
                   AlarmTextOf(m_store.cell(StoreColumn::What, row)) == alarmText;
        return stillSet;
    });
    return stillSet;
}
