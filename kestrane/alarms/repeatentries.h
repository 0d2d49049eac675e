#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>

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
    QDateTime due; // whole minute, in the time zone of the clock that made it
    QString text;  // the alarm's text, at most 40 characters
    QString sound; // the alarm's own sound file; empty for a task alarm
    // The day of the task a repeat of a task alarm belongs to: a repeat may
    // fall due after midnight, or an alarm may ring late on the next day.
    QDate taskDay;

    // The entry made by "Repeat" clicked at a moment with a repeat choice.
    static SnoozeEntry make(Kind kind, const QDateTime &clickedAt, int choice, const QString &text,
                            const QString &sound, const QDate &taskDay);

    // The minute it rings in: its due minute, or the first one after the
    // night housekeeping when it falls due in one of those minutes.
    QDateTime ringsAt() const;
};

// The repeat list. It is kept across runs, so that a repeat made before the
// program ended still rings when the program runs again in its minute or
// catches that minute up.
class RepeatEntries
{
public:
    void append(const SnoozeEntry &entry) { m_entries.append(entry); }
    const QList<SnoozeEntry> &entries() const { return m_entries; }

    // The entries ringing in this minute that `accept` takes, in the order
    // they were made. Every entry ringing in or before the minute leaves the
    // list: each is due once.
    QList<SnoozeEntry> takeDue(const QDateTime &minute,
                               const std::function<bool(const SnoozeEntry &)> &accept);

    // The list as kept in the settings (a JSON array: a note may hold any
    // character), and read back; unreadable entries are left out.
    QString toText() const;
    static RepeatEntries fromText(const QString &text);

private:
    QList<SnoozeEntry> m_entries;
};
