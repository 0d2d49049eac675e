/*
 * Reads the appointments and tasks of an Outlook session into plain lists and holds the
 * program-wide choice of which Outlook is used. A caller takes Outlook::current(), connects, and
 * hands the session to ReadOutlookItems, which walks the folders and builds each note through
 * OutlookNote. A failed count abandons the whole read, while an unreadable property costs just its
 * own value, or the appointment if it is the start.
 */
#include "dialogs/outlook.h"

namespace {

class NoOutlook : public Outlook
{
public:
    std::unique_ptr<OutlookSession> connect() override { return nullptr; }
};

NoOutlook noOutlook;
// Not owned: an installed Outlook must stay alive until another one or nullptr replaces it.
Outlook *installed = nullptr;

// Outlook's dates count days since 1899-12-30, the time as the fraction.
QDateTime startOf(const QVariant &value)
{
    if (value.typeId() == QMetaType::QDateTime || value.typeId() == QMetaType::QDate)
        return value.toDateTime();
    bool isNumber = false;
    const double days = value.toDouble(&isNumber);
    // An invalid QVariant fails the conversion too, so an unreadable start ends as an invalid
    // QDateTime.
    if (!isNumber)
        return {};
    const QDateTime origin(QDate(1899, 12, 30), QTime(0, 0));
    // The cast truncates, so half a millisecond is added away from zero to round: 53999999.9999
    // becomes 54000000, not 53999999.
    return origin.addMSecs(qint64(days * 86400000.0 + (days < 0 ? -0.5 : 0.5)));
}

QString noteOf(OutlookSession &session, int folder, int item)
{
    return OutlookNote(session.itemProperty(folder, item, QStringLiteral("Subject")).toString(),
                       session.itemProperty(folder, item, QStringLiteral("Location")).toString(),
                       session.itemProperty(folder, item, QStringLiteral("Body")).toString());
}

int integerOf(OutlookSession &session, int folder, int item, const char *name)
{
    // A missing value gives 0, which matches neither status constant, so it reads as not completed
    // or not cancelled.
    return session.itemProperty(folder, item, QString::fromLatin1(name)).toInt();
}

} // namespace

Outlook &Outlook::current()
{
    return installed ? *installed : noOutlook;
}

void Outlook::install(Outlook *outlook)
{
    installed = outlook;
}

QString OutlookNote(const QString &subject, const QString &location, const QString &body)
{
    return subject + QStringLiteral("\r\n") + location + QStringLiteral("\r\n") + body;
}

std::optional<OutlookItems> ReadOutlookItems(OutlookSession &session)
{
    // Outlook's values for a cancelled meeting and a completed task.
    const int MeetingCanceled = 5;
    const int TaskComplete = 2;

    OutlookItems items;
    const std::optional<int> folders = session.folderCount();
    if (!folders)
        return std::nullopt;
    for (int folder = 1; folder <= *folders; ++folder) {
        const std::optional<int> type = session.defaultItemType(folder);
        if (!type)
            return std::nullopt;
        // Other folders are skipped before their items are counted, so a failing count there
        // cannot abort the read.
        if (*type != OutlookSession::AppointmentItems && *type != OutlookSession::TaskItems)
            continue;
        const std::optional<int> count = session.itemCount(folder);
        if (!count)
            return std::nullopt;
        for (int item = 1; item <= *count; ++item) {
            if (*type == OutlookSession::TaskItems) {
                items.tasks.append({noteOf(session, folder, item),
                                    integerOf(session, folder, item, "Status") == TaskComplete});
                continue;
            }
            const QDateTime start =
                startOf(session.itemProperty(folder, item, QStringLiteral("Start")));
            // Without a start there is no day to file the appointment under, so it is counted and
            // left out.
            if (!start.isValid()) {
                ++items.unreadable;
                continue;
            }
            items.appointments.append(
                {start, noteOf(session, folder, item),
                 integerOf(session, folder, item, "MeetingStatus") == MeetingCanceled,
                 session.itemProperty(folder, item, QStringLiteral("ReminderSet")).toBool()});
        }
    }
    return items;
}
