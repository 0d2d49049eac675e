#include "calendar/activitycounts.h"

#include "alarms/timeofday.h"
#include "app/dateformats.h"
#include "app/utility.h"
#include "store/taskfilter.h"
#include "store/taskstore.h"
#include "store/textgrid.h"

#include <QLocale>

#include <algorithm>

namespace {

int rowDay(const TextGrid &store, int row)
{
    return int(StrToFloatSafe(store.cell(StoreColumn::Key, row)));
}

bool isDone(const TextGrid &store, int row)
{
    return store.cell(StoreColumn::Done, row) == BoolToYesNo(true);
}

void countCategory(QList<CategoryCount> &categories, const QString &category, bool done)
{
    const QString name = IsBlank(category) ? QStringLiteral("BLANK CATEGORY") : category;
    auto found = std::find_if(categories.begin(), categories.end(),
                              [&name](const CategoryCount &count) { return count.name == name; });
    if (found == categories.end())
        found = categories.insert(categories.end(), CategoryCount{name});
    ++(done ? found->done : found->notDone);
}

} // namespace

int HalfHourSlot(const QTime &time)
{
    return time.hour() * 2 + (time.minute() >= 30 ? 1 : 0);
}

QDate BucketStart(const QDate &day, bool daily)
{
    if (daily)
        return day;
    const int part = day.day() / 7;
    return QDate(day.year(), day.month(), part == 0 ? 1 : part * 7);
}

bool IsEventOkToChart(const TextGrid &store, int row, const TaskFilter &filter, int firstDay,
                      int lastDay)
{
    const int day = rowDay(store, row);
    return day >= firstDay && day <= lastDay &&
           filter.TaskPassesFilter(store.cell(StoreColumn::Done, row),
                                   store.cell(StoreColumn::Category, row));
}

ActivityCounts CountActivity(const TextGrid &store, const TaskFilter &filter, int firstDay,
                             int lastDay)
{
    ActivityCounts counts;
    counts.daily = store.rowCountTotal() < 100 || lastDay - firstDay < 100;

    QDate bucket;
    int bucketDone = 0;
    int bucketNotDone = 0;
    auto flush = [&] {
        if (!bucket.isValid())
            return;
        if (bucketDone > 0)
            counts.dayDone.append({bucket, bucketDone});
        if (bucketNotDone > 0)
            counts.dayNotDone.append({bucket, bucketNotDone});
    };

    for (int row = 1; row < store.rowCountTotal(); ++row) {
        if (!IsEventOkToChart(store, row, filter, firstDay, lastDay))
            continue;
        const QDate day = DateOfDayNumber(rowDay(store, row));
        const bool done = isDone(store, row);
        ++(done ? counts.weekDone : counts.weekNotDone)[size_t(DayOfWeek(day) - 1)];
        if (const auto time = ReadTimeOfDay(store.cell(StoreColumn::Time, row)))
            ++(done ? counts.hourDone : counts.hourNotDone)[size_t(HalfHourSlot(*time))];
        const QDate start = BucketStart(day, counts.daily);
        if (start != bucket) {
            flush();
            bucket = start;
            bucketDone = 0;
            bucketNotDone = 0;
        }
        ++(done ? bucketDone : bucketNotDone);
        countCategory(counts.categories, store.cell(StoreColumn::Category, row), done);
    }
    flush();
    std::stable_sort(
        counts.categories.begin(), counts.categories.end(),
        [](const CategoryCount &a, const CategoryCount &b) { return a.done > b.done; });
    return counts;
}

QString ChartTitle(bool filterOn, const QDate &first, const QDate &last)
{
    return (filterOn ? QStringLiteral("Filtered tasks ") : QStringLiteral("All tasks ")) +
           QStringLiteral("from %1 through %2")
               .arg(QLocale().toString(first, DateFormats::shortDate()),
                    QLocale().toString(last, DateFormats::shortDate()));
}

QPair<QDate, QDate> DateRangeChoice::range(const QDate &today) const
{
    switch (kind) {
    case Between:
        return {start, end};
    case Months: {
        QDate first(today.year(), today.month(), 1);
        first = first.addMonths(-months);
        return {QDate(first.year(), first.month(), std::min(today.day(), first.daysInMonth())),
                today};
    }
    case Days:
        return {today.addDays(-days), today};
    }
    return {start, end};
}
