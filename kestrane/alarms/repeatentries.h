#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

// The ten repeat choices of the alarm screen, by item index.
namespace SnoozeChoices {
constexpr int Count = 10;
constexpr int DefaultIndex = 1;
QString caption(int index);
// Minutes of a choice; an index outside the list counts as the default.
int minutes(int index);
} // namespace SnoozeChoices

// One repeat ("snooze") of an alarm: due once, in the minute it was made for.
struct SnoozeEntry
{
    enum class Kind
    {
        Daily, // a daily alarm or a repeat of one
        Task   // a task alarm or a repeat of one
    };

    Kind kind = Kind::Task;
    QDateTime due; // whole minute
    QString text;  // the alarm's text, at most 40 characters
    QString sound; // the alarm's own sound file; empty for a task alarm

    // The entry made by "Repeat" clicked at a moment with a repeat choice.
    static SnoozeEntry make(Kind kind, const QDateTime &clickedAt, int choice, const QString &text,
                            const QString &sound);
};

// The repeat list of one run; it is never saved.
class RepeatEntries
{
public:
    void append(const SnoozeEntry &entry) { m_entries.append(entry); }
    const QList<SnoozeEntry> &entries() const { return m_entries; }

    // The first entry due in this minute that `accept` takes. Every entry due
    // in or before the minute leaves the list: each is due exactly once.
    std::optional<SnoozeEntry> takeDue(const QDateTime &minute,
                                       const std::function<bool(const SnoozeEntry &)> &accept);

private:
    QList<SnoozeEntry> m_entries;
};
