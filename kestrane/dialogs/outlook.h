#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

// Outlook's object model, as far as the import reads it: the folders of the
// first store of the "MAPI" namespace, each folder's default item type and
// its items' properties. Folders and items count from 1, as Outlook's do.
class OutlookSession
{
public:
    enum ItemType
    {
        AppointmentItems = 1,
        TaskItems = 3
    };

    virtual ~OutlookSession() = default;
    // Each count is empty when Outlook could not give it.
    virtual std::optional<int> folderCount() = 0;
    virtual std::optional<int> defaultItemType(int folder) = 0;
    virtual std::optional<int> itemCount(int folder) = 0;
    // An item's property ("Start", "Subject", ...); invalid when it cannot be read.
    virtual QVariant itemProperty(int folder, int item, const QString &name) = 0;
};

// The way to a running Outlook. Where there is none (every system but
// Windows with Outlook installed) connecting fails.
class Outlook
{
public:
    virtual ~Outlook() = default;
    // Null when Outlook cannot be reached.
    virtual std::unique_ptr<OutlookSession> connect() = 0;

    static Outlook &current();
    // Installs an Outlook (not owned); nullptr restores the system's own.
    static void install(Outlook *outlook);
};

struct OutlookAppointment
{
    QDateTime start;
    QString note;
    bool cancelled = false;
    bool reminder = false;
};

struct OutlookTask
{
    QString note;
    bool completed = false;
};

struct OutlookItems
{
    QList<OutlookAppointment> appointments;
    QList<OutlookTask> tasks;
    // Appointments left out because their start could not be read.
    int unreadable = 0;
};

// Reads every appointment and task of the session; a property that cannot
// be read counts as empty. Empty when Outlook failed to count its folders or
// items on the way, so that no half-read import is taken for a whole one.
std::optional<OutlookItems> ReadOutlookItems(OutlookSession &session);

// The note of an item: subject, location and body on three lines.
QString OutlookNote(const QString &subject, const QString &location, const QString &body);
