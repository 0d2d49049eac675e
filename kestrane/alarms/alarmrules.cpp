#include "alarms/alarmrules.h"

#include "alarms/timeofday.h"
#include "store/taskfilter.h"
#include "store/taskstore.h"
#include "store/textgrid.h"

namespace {
bool alarmOn(const TextGrid &store, int row)
{
    return store.cell(StoreColumn::Alarm, row) == BoolToYesNo(true);
}

int minuteOfDay(const QTime &time)
{
    return time.hour() * 60 + time.minute();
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
        const bool passes = m_filter.TaskPassesFilter(m_store.cell(StoreColumn::Done, row),
                                                      m_store.cell(StoreColumn::Category, row));
        if (passes && visit(row))
            break;
    }
    return true;
}

std::optional<TaskAlarm> TaskAlarmRules::isThereAnAlarmReady(const QDateTime &minute,
                                                             int advanceMinutes,
                                                             bool &firstAlarmCheck) const
{
    const int reference = minuteOfDay(minute.addSecs(qint64(advanceMinutes) * 60).time());
    std::optional<TaskAlarm> hit;
    const bool anyRow = forEachDayRow(minute.date(), [&](int row) {
        if (!alarmOn(m_store, row))
            return false;
        // A time that cannot be read must not ring at some other time.
        const std::optional<QTime> time = ReadTimeOfDay(m_store.cell(StoreColumn::Time, row));
        if (!time)
            return false;
        const int at = minuteOfDay(*time);
        if (at == reference || (firstAlarmCheck && at < reference)) {
            hit = TaskAlarm{m_store.cell(StoreColumn::What, row),
                            m_store.cell(StoreColumn::Time, row)};
            return true;
        }
        return false;
    });
    if (anyRow)
        firstAlarmCheck = false;
    return hit;
}

bool TaskAlarmRules::IsTaskAlarmStillSet(const QDate &day, const QString &alarmText) const
{
    bool stillSet = false;
    forEachDayRow(day, [&](int row) {
        stillSet = !m_store.cell(StoreColumn::Time, row).isEmpty() && alarmOn(m_store, row) &&
                   AlarmTextOf(m_store.cell(StoreColumn::What, row)) == alarmText;
        return stillSet;
    });
    return stillSet;
}
