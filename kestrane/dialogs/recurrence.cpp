#include "dialogs/recurrence.h"

#include "base/dateformats.h"
#include "base/utility.h"
#include "store/taskstore.h"

#include <QLocale>
#include <QSet>

#include <algorithm>

namespace {

const int MaxDateFormatLength = 25;

// Collects produced dates: only those inside the range, each once.
class DateCollector
{
public:
    DateCollector(const QDate &start, const QDate &end) : m_start(start), m_end(end) {}

    void add(const QDate &date)
    {
        if (!date.isValid() || date < m_start || date > m_end || m_seen.contains(date))
            return;
        m_seen.insert(date);
        m_dates.append(date);
    }
    QList<QDate> dates() const { return m_dates; }

private:
    QDate m_start;
    QDate m_end;
    QSet<QDate> m_seen;
    // Keeps production order, which need not be chronological: in a month beginning on a Monday,
    // the 1st Sunday (the 7th) is added before the 1st Monday (the 1st).
    QList<QDate> m_dates;
};

bool Avoided(const RecurrenceRule &rule, const QDate &date)
{
    const int weekday = DayOfWeek(date);
    return (weekday == 7 && rule.avoidSaturdays) || (weekday == 1 && rule.avoidSundays);
}

bool WeekdayChosen(const RecurrenceRule &rule, const QDate &date)
{
    return rule.weekdays[DayOfWeek(date) - 1];
}

void Daily(const RecurrenceRule &rule, const QDate &start, const QDate &end, DateCollector &out)
{
    // Steps are counted from start whether or not a date is skipped: every 2 days from a Friday
    // with Sundays avoided gives Friday, then Tuesday. The step must be at least 1 or the loop
    // would not advance; generate() checks that.
    for (QDate date = start; date <= end; date = date.addDays(rule.every)) {
        if (!Avoided(rule, date))
            out.add(date);
    }
}

void Weekly(const RecurrenceRule &rule, const QDate &start, const QDate &end, DateCollector &out)
{
    // Backs up to the Sunday of start's week, so a Wednesday start (4) moves back 3 days.
    // Intervals count from that week, and the collector drops the days before start.
    for (QDate week = start.addDays(1 - DayOfWeek(start)); week <= end;
         week = week.addDays(7 * rule.every)) {
        for (int d = 0; d < 7; ++d) {
            const QDate date = week.addDays(d);
            if (WeekdayChosen(rule, date))
                out.add(date);
        }
    }
}

// Calls produce(first day of the month) for the month of start and every
// rule.every months after it, while the month begins on or before end.
template <typename Produce>
void EachMonth(const RecurrenceRule &rule, const QDate &start, const QDate &end, Produce produce)
{
    // Walking from the 1st keeps addMonths() from shortening the day; stepping from 31 January
    // would reach 28 February and stay on the 28th.
    for (QDate month(start.year(), start.month(), 1); month <= end;
         month = month.addMonths(rule.every))
        produce(month);
}

void DaysOfMonth(const RecurrenceRule &rule, const QDate &start, const QDate &end,
                 DateCollector &out)
{
    const auto produce = [&](const QDate &date) {
        if (!Avoided(rule, date))
            out.add(date);
    };
    EachMonth(rule, start, end, [&](const QDate &month) {
        // Stopping at the month's length means a chosen 31st yields nothing in April instead of
        // running into May.
        for (int day = 1; day <= month.daysInMonth(); ++day) {
            if (rule.days[day - 1])
                produce(month.addDays(day - 1));
        }
        // If the 31st is chosen as well, both branches can produce the same date and the collector
        // keeps one.
        if (rule.lastDayOfMonth)
            produce(month.addMonths(1).addDays(-1));
    });
}

void WeekOfMonth(const RecurrenceRule &rule, const QDate &start, const QDate &end,
                 DateCollector &out)
{
    EachMonth(rule, start, end, [&](const QDate &month) {
        for (int ordinal = 1; ordinal <= RecurrenceRule::Last; ++ordinal) {
            if (!rule.ordinals[ordinal - 1])
                continue;
            for (int weekday = 1; weekday <= 7; ++weekday) {
                if (rule.weekdays[weekday - 1])
                    out.add(RecurrenceGenerator::nthWeekdayOfMonth(ordinal, weekday, month.year(),
                                                                   month.month()));
            }
        }
    });
}

// A 29 February start falls on 28 February in common years.
void Annually(const QDate &start, const QDate &end, DateCollector &out)
{
    for (int year = start.year(); year <= end.year(); ++year) {
        // The day is taken from start again each year, so a 29 February start returns to the 29th
        // in the next leap year.
        const int days = QDate(year, start.month(), 1).daysInMonth();
        out.add(QDate(year, start.month(), std::min(start.day(), days)));
    }
}

} // namespace

QDate RecurrenceGenerator::nthWeekdayOfMonth(int ordinal, int dayOfWeek, int year, int month)
{
    const QDate first(year, month, 1);
    if (ordinal == RecurrenceRule::Last) {
        const QDate last = first.addMonths(1).addDays(-1);
        // Steps back from the month's end to the wanted weekday: if the month ends on a Wednesday
        // (4) and Friday (6) is wanted, (4 - 6 + 7) % 7 = 5 days back. Adding 7 keeps the
        // remainder from going negative.
        return last.addDays(-((DayOfWeek(last) - dayOfWeek + 7) % 7));
    }
    // For the 2nd Monday (2) of a month beginning on a Wednesday (4), the offset is 5 + 7 = 12,
    // the 13th. A 5th one would be offset 33, which lands in the next month and becomes an invalid
    // date.
    const QDate date = first.addDays((dayOfWeek - DayOfWeek(first) + 7) % 7 + 7 * (ordinal - 1));
    return date.month() == month ? date : QDate();
}

QList<QDate> RecurrenceGenerator::generate(const RecurrenceRule &rule, const QDate &start,
                                           const QDate &end)
{
    DateCollector out(start, end);
    if (!start.isValid() || !end.isValid() || end < start || rule.every < 1)
        return out.dates();
    switch (rule.kind) {
    case RecurrenceKind::WeekOfMonth:
        WeekOfMonth(rule, start, end, out);
        break;
    case RecurrenceKind::DaysOfMonth:
        DaysOfMonth(rule, start, end, out);
        break;
    case RecurrenceKind::Weekly:
        Weekly(rule, start, end, out);
        break;
    case RecurrenceKind::Daily:
        Daily(rule, start, end, out);
        break;
    case RecurrenceKind::Annually:
        Annually(start, end, out);
        break;
    }
    return out.dates();
}

RecurrenceGenerator::Result RecurrenceGenerator::preview(const RecurrenceRule &rule,
                                                         const QDate &start, const QDate &end)
{
    // An invalid date makes daysTo() return 0, so it passes this test and ends in the "No dates"
    // message below.
    if (start.daysTo(end) > MaxRangeDays)
        return {{}, QStringLiteral("Date range exceeds 20 years!"), true};
    Result result{generate(rule, start, end), QString()};
    if (result.dates.isEmpty())
        result.error = QStringLiteral(
            "No dates were generated.  Check your starting/ending dates and selections.");
    return result;
}

QString RecurrenceDateFormat()
{
    QString format = DateFormats::shortDate().left(MaxDateFormatLength);
    const int year = DateFormats::findShortYear(format);
    if (year >= 0)
        format.insert(year, QLatin1String("yy"));
    return format;
}

QString RecurrencePreviewLine(const QDate &date, const QString &dateFormat, const QDateTime &now)
{
    const QLocale locale;
    return locale.toString(date, dateFormat) + QLatin1Char('\t') +
           locale.toString(date, QStringLiteral("ddd")) + QLatin1Char('\t') +
           RelativeDateText(date, now);
}

QList<DatedTask> RecurringTasks(const QList<QDate> &dates, const RecurringTask &task)
{
    const QStringList row{task.time, task.category, task.text, BoolToYesNo(false), task.alarm};
    QList<DatedTask> tasks;
    for (const QDate &date : dates)
        tasks.append({date, row});
    return tasks;
}
