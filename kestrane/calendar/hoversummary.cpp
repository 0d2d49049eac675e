#include "calendar/hoversummary.h"

#include "store/taskfilter.h"
#include "store/taskstore.h"
#include "store/textgrid.h"

#include <cstdlib>

namespace HoverSummary {

QStringList TaskLines(const TextGrid &store, int day, const TaskFilter &filter)
{
    QStringList pending;
    QStringList completed;
    const int first = FindDayRow(store, day, true, filter);
    for (int r = first;
         first > 0 && r < store.rowCountTotal() && KeyDay(store.cell(StoreColumn::Key, r)) == day;
         ++r) {
        const QString done = store.cell(StoreColumn::Done, r);
        if (!filter.taskPassesFilter(done, store.cell(StoreColumn::Category, r)))
            continue;
        const QString line = store.cell(StoreColumn::Time, r) + QLatin1Char('\t') +
                             FirstLineOf(store.cell(StoreColumn::What, r));
        (done == QLatin1String("Yes") ? completed : pending).append(line);
    }

    QStringList lines;
    const auto addGroup = [&lines](const QStringList &tasks, const QString &title) {
        if (tasks.isEmpty())
            return;
        if (!lines.isEmpty())
            lines.append(QString());
        lines << QString::number(tasks.size()) + QLatin1Char('\t') + title << QString() << tasks;
    };
    addGroup(pending, QStringLiteral(" Pending tasks"));
    addGroup(completed, QStringLiteral(" Completed tasks"));
    return lines;
}

QStringList Lines(const QString &holidayName, const QStringList &taskLines)
{
    QStringList lines;
    if (!holidayName.isEmpty())
        lines << holidayName << QString();
    return lines + taskLines;
}

} // namespace HoverSummary

bool HoverTracker::move(int cell, int x, int y, bool summaryVisible)
{
    const bool hide =
        std::abs(x - HoverLastX) > HideDistance || std::abs(y - HoverLastY) > HideDistance;
    HoverLastX = x;
    HoverLastY = y;
    if (cell != HoverCell) {
        HoverCell = cell;
        HoverCountdown = summaryVisible && !hide ? TicksWhileShown : TicksWhileHidden;
    }
    return hide;
}

bool HoverTracker::tick()
{
    --HoverCountdown;
    return HoverCountdown == 0;
}
