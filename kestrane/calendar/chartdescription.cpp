#include "calendar/chartdescription.h"

#include <QLocale>
#include <QStringList>

namespace {

QString kindText(const QString &kind, const QStringList &counts)
{
    return kind + QStringLiteral(": ") +
           (counts.isEmpty() ? QStringLiteral("none") : counts.join(QStringLiteral(", ")));
}

QString doneAndNotDone(const QStringList &done, const QStringList &notDone)
{
    return kindText(QStringLiteral("Done"), done) + QStringLiteral(". ") +
           kindText(QStringLiteral("Not done"), notDone) + QLatin1Char('.');
}

// Every half hour with tasks: all 48 would bury the few that count.
QStringList halfHourCounts(const std::array<int, 48> &halfHours)
{
    QStringList counts;
    for (int slot = 0; slot < 48; ++slot) {
        if (halfHours[size_t(slot)] > 0)
            counts << QTime(slot / 2, slot % 2 * 30).toString(QStringLiteral("HH:mm")) +
                          QLatin1Char(' ') + QString::number(halfHours[size_t(slot)]);
    }
    return counts;
}

// The total and the busiest day: a range of years has too many days to read out.
QStringList dayCounts(const QList<QPair<QDate, int>> &points, bool daily)
{
    if (points.isEmpty())
        return {};
    int total = 0;
    QPair<QDate, int> busiest = points.first();
    for (const auto &point : points) {
        total += point.second;
        if (point.second > busiest.second)
            busiest = point;
    }
    const QString date = QLocale().toString(busiest.first, QStringLiteral("d MMMM yyyy"));
    return {QString::number(total) + QStringLiteral(" in all"),
            QStringLiteral("most ") + QString::number(busiest.second) +
                (daily ? QStringLiteral(" on ") : QStringLiteral(" from ")) + date};
}

} // namespace

QString WeekChartText(const ActivityCounts &counts)
{
    QStringList done;
    QStringList notDone;
    for (int day = 0; day < 7; ++day) {
        const QString name = QLocale().dayName(day == 0 ? 7 : day) + QLatin1Char(' ');
        done << name + QString::number(counts.weekDone[size_t(day)]);
        notDone << name + QString::number(counts.weekNotDone[size_t(day)]);
    }
    return doneAndNotDone(done, notDone);
}

QString HourChartText(const ActivityCounts &counts)
{
    return doneAndNotDone(halfHourCounts(counts.hourDone), halfHourCounts(counts.hourNotDone));
}

QString DayChartText(const ActivityCounts &counts)
{
    return doneAndNotDone(dayCounts(counts.dayDone, counts.daily),
                          dayCounts(counts.dayNotDone, counts.daily));
}

QString CategoryChartText(const ActivityCounts &counts)
{
    QStringList top;
    for (const CategoryCount &count : counts.categories.mid(0, 10))
        top << count.name + QStringLiteral(": ") + QString::number(count.done) +
                   QStringLiteral(" done, ") + QString::number(count.notDone) +
                   QStringLiteral(" not done");
    return top.isEmpty() ? QStringLiteral("No tasks.")
                         : top.join(QStringLiteral("; ")) + QLatin1Char('.');
}
