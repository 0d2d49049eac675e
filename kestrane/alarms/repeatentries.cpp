/*
 * Makes the repeats of alarms and hands them out when their minute comes. A choice index becomes
 * minutes, make() adds them to the moment of the click, and takeDue() compares each entry's
 * ringsAt() with the minute being checked.
 */
#include "alarms/repeatentries.h"

#include "base/timeofday.h"

namespace {
struct Choice
{
    const char *caption;
    int minutes;
};

// The row number is the choice index, which TaskAlarms also saves in the settings, so reordering
// rows changes what a saved index means.
const Choice Choices[SnoozeChoices::Count] = {
    {"1 minute", 1},    {"2 minutes", 2},   {"3 minutes", 3},   {"5 minutes", 5},
    {"10 minutes", 10}, {"15 minutes", 15}, {"20 minutes", 20}, {"30 minutes", 30},
    {"1 hour", 60},     {"2 hours", 120}};

const Choice &choiceAt(int index)
{
    const bool inside = index >= 0 && index < SnoozeChoices::Count;
    return Choices[inside ? index : SnoozeChoices::DefaultIndex];
}
} // namespace

QString SnoozeChoices::caption(int index)
{
    return QString::fromLatin1(choiceAt(index).caption);
}

int SnoozeChoices::minutes(int index)
{
    return choiceAt(index).minutes;
}

SnoozeEntry SnoozeEntry::make(Kind kind, const QDateTime &clickedAt, int choice,
                              const QString &text, const QString &sound, const QDate &taskDay)
{
    const QDateTime due = clickedAt.addSecs(qint64(SnoozeChoices::minutes(choice)) * 60);
    // Seconds are dropped after the addition: a click at 10:00:45 with "2 minutes" is due at
    // 10:02.
    return {kind, StartOfMinute(due), text, sound, taskDay};
}

QDateTime SnoozeEntry::ringsAt() const
{
    QDateTime minute = due;
    while (IsHousekeepingMinute(minute.time()))
        minute = minute.addSecs(60);
    return minute;
}

std::optional<SnoozeEntry>
RepeatEntries::takeDue(const QDateTime &minute,
                       const std::function<bool(const SnoozeEntry &)> &accept)
{
    const QDateTime checked = StartOfMinute(minute);
    std::optional<SnoozeEntry> hit;
    for (auto entry = m_entries.begin(); entry != m_entries.end();) {
        const QDateTime rings = entry->ringsAt();
        if (rings > checked) {
            ++entry;
            continue;
        }
        // accept is asked only for entries of exactly this minute, and no more once one was taken.
        // The hit is a copy, as the entry is erased next.
        if (!hit && rings == checked && accept(*entry))
            hit = *entry;
        entry = m_entries.erase(entry);
    }
    return hit;
}
