#include "calendar/activitycounts.h"

#include "base/dateformats.h"
#include "base/timeofday.h"
#include "base/utility.h"
#include "store/taskfilter.h"
#include "store/taskstore.h"
#include "store/textgrid.h"

#include <QHash>
#include <QLocale>

#include <algorithm>
#include <optional>

namespace {

// A charted row's day and the cells the filter read, each read once: the
// counting goes over every row of the store.
struct ChartedRow
{
    int day = 0;
    QString done;
    QString category;
};

std::optional<ChartedRow> chartedRow(const GridContent &store, int row, const TaskFilter &filter,
                                     int firstDay, int lastDay)
{
    QString scratch;
    const int day = KeyDay(store.cellView(StoreColumn::Key, row, scratch));
    if (day < firstDay || day > lastDay)
        return std::nullopt;
    ChartedRow charted{day, store.cell(StoreColumn::Done, row),
                       store.cell(StoreColumn::Category, row)};
    if (!filter.taskPassesFilter(charted.done, charted.category))
        return std::nullopt;
    return charted;
}

// The category table, with each name found by a look-up rather than a walk.
class CategoryTable
{
public:
    explicit CategoryTable(QList<CategoryCount> &categories) : m_categories(categories) {}

    void count(const QString &category, bool done)
    {
        const QString name = IsBlank(category) ? QStringLiteral("BLANK CATEGORY") : category;
        auto found = m_index.constFind(name);
        if (found == m_index.constEnd()) {
            found = m_index.insert(name, m_categories.size());
            m_categories.append(CategoryCount{name});
        }
        CategoryCount &entry = m_categories[*found];
        ++(done ? entry.done : entry.notDone);
    }

private:
    QList<CategoryCount> &m_categories;
    QHash<QString, qsizetype> m_index;
};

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
    return chartedRow(store.content(), row, filter, firstDay, lastDay).has_value();
}

ActivityCounts CountActivity(const GridContent &store, const TaskFilter &filter, int firstDay,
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

    CategoryTable categories(counts.categories);
    TimeOfDayReader times;
    // Rows come by day: the date of a day is worked out once.
    int previousDay = 0;
    size_t weekday = 0;
    QDate start;
    const QString yes = BoolToYesNo(true);
    for (int row = 1; row < store.rowCountTotal(); ++row) {
        const std::optional<ChartedRow> charted = chartedRow(store, row, filter, firstDay, lastDay);
        if (!charted)
            continue;
        if (!start.isValid() || charted->day != previousDay) {
            previousDay = charted->day;
            const QDate day = DateOfDayNumber(previousDay);
            weekday = size_t(DayOfWeek(day) - 1);
            start = BucketStart(day, counts.daily);
        }
        const bool done = charted->done == yes;
        ++(done ? counts.weekDone : counts.weekNotDone)[weekday];
        if (const auto time = times.read(store.cell(StoreColumn::Time, row)))
            ++(done ? counts.hourDone : counts.hourNotDone)[size_t(HalfHourSlot(*time))];
        if (start != bucket) {
            flush();
            bucket = start;
            bucketDone = 0;
            bucketNotDone = 0;
        }
        ++(done ? bucketDone : bucketNotDone);
        categories.count(charted->category, done);
    }
    flush();
    std::stable_sort(
        counts.categories.begin(), counts.categories.end(),
        [](const CategoryCount &a, const CategoryCount &b) { return a.done > b.done; });
    return counts;
}

ActivityCounts CountActivity(const TextGrid &store, const TaskFilter &filter, int firstDay,
                             int lastDay)
{
    return CountActivity(store.content(), filter, firstDay, lastDay);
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
