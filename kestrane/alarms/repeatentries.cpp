#include "alarms/repeatentries.h"

#include "base/timeofday.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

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

QList<SnoozeEntry> RepeatEntries::takeDue(const QDateTime &minute,
                                          const std::function<bool(const SnoozeEntry &)> &accept)
{
    const QDateTime checked = StartOfMinute(minute);
    QList<SnoozeEntry> due;
    for (auto entry = m_entries.begin(); entry != m_entries.end();) {
        const QDateTime rings = entry->ringsAt();
        if (rings > checked) {
            ++entry;
            continue;
        }
        if (rings == checked && accept(*entry))
            due.append(*entry);
        entry = m_entries.erase(entry);
    }
    return due;
}

QString RepeatEntries::toText() const
{
    QJsonArray list;
    for (const SnoozeEntry &entry : m_entries) {
        list.append(QJsonObject{
            {QLatin1String("kind"),
             QLatin1String(entry.kind == SnoozeEntry::Kind::Daily ? "d" : "a")},
            {QLatin1String("due"),
             entry.due.toOffsetFromUtc(entry.due.offsetFromUtc()).toString(Qt::ISODate)},
            {QLatin1String("text"), entry.text},
            {QLatin1String("sound"), entry.sound},
            {QLatin1String("taskDay"), entry.taskDay.toString(Qt::ISODate)}});
    }
    return QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Compact));
}

RepeatEntries RepeatEntries::fromText(const QString &text)
{
    RepeatEntries repeats;
    for (const QJsonValue &value : QJsonDocument::fromJson(text.toUtf8()).array()) {
        const QJsonObject object = value.toObject();
        SnoozeEntry entry;
        entry.kind = object.value(QLatin1String("kind")).toString() == QLatin1String("d")
                         ? SnoozeEntry::Kind::Daily
                         : SnoozeEntry::Kind::Task;
        // The offset keeps the wall-clock minute it was made for.
        entry.due =
            QDateTime::fromString(object.value(QLatin1String("due")).toString(), Qt::ISODate);
        entry.text = object.value(QLatin1String("text")).toString();
        entry.sound = object.value(QLatin1String("sound")).toString();
        entry.taskDay =
            QDate::fromString(object.value(QLatin1String("taskDay")).toString(), Qt::ISODate);
        if (entry.due.isValid())
            repeats.append(entry);
    }
    return repeats;
}
