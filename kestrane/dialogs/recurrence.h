#pragma once

#include "store/gridtextfile.h"
#include "store/organiserdocument.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <array>

class TaskStore;

enum class RecurrenceKind
{
    WeekOfMonth,
    DaysOfMonth,
    Weekly,
    Daily,
    Annually
};

// The choices of the repeating-event dialog. Only the fields of the chosen
// kind are read.
struct RecurrenceRule
{
    // The ordinals of a week of month: 1st to 5th, then the last one.
    enum
    {
        Last = 6
    };

    RecurrenceKind kind = RecurrenceKind::WeekOfMonth;
    // Months (week of month, days of month), weeks (weekly) or days (daily).
    int every = 1;
    // Week of month: ordinals[0] is the 1st ... ordinals[5] the last.
    std::array<bool, 6> ordinals{};
    // Week of month and weekly: weekdays[0] is Sunday ... weekdays[6] Saturday.
    std::array<bool, 7> weekdays{};
    // Days of month: days[0] is the 1st ... days[30] the 31st.
    std::array<bool, 31> days{};
    bool lastDayOfMonth = false;
    // Days of month and daily: such days are skipped, not moved.
    bool avoidSaturdays = false;
    bool avoidSundays = false;

    void setOrdinal(int ordinal, bool on) { ordinals[ordinal - 1] = on; }
    // Weekday numbered 1 (Sunday) to 7 (Saturday).
    void setWeekday(int dayOfWeek, bool on) { weekdays[dayOfWeek - 1] = on; }
    void setDay(int dayOfMonth, bool on) { days[dayOfMonth - 1] = on; }
};

// The dates of a rule between two dates, both included, in the order the
// rule produces them; a date that two choices produce is listed once.
class RecurrenceGenerator
{
public:
    // The longest range the dialog previews, end minus start in days.
    static constexpr int MaxRangeDays = 7400;

    struct Result
    {
        QList<QDate> dates;
        // The message to show; empty when dates were generated.
        QString error;
        // The range was refused: the previous preview stays as it was.
        bool rangeRefused = false;
    };

    static Result preview(const RecurrenceRule &rule, const QDate &start, const QDate &end);
    static QList<QDate> generate(const RecurrenceRule &rule, const QDate &start, const QDate &end);

    // The ordinal-th (1 to 5, or Last) day of the month on the weekday
    // (1 Sunday .. 7 Saturday); an invalid date when the month has no such day.
    static QDate nthWeekdayOfMonth(int ordinal, int dayOfWeek, int year, int month);
};

// The date format of the preview lines: the program's short date format cut
// to 25 characters, with a two-digit year widened to four digits.
QString RecurrenceDateFormat();
// Date, TAB, short day name, TAB, the date against now.
QString RecurrencePreviewLine(const QDate &date, const QString &dateFormat, const QDateTime &now);

// The task that every generated date receives.
struct RecurringTask
{
    QString time;
    QString category;
    QString text;
    QString alarm;
};

// One not-done task per date.
QList<DatedTask> RecurringTasks(const QList<QDate> &dates, const RecurringTask &task);
