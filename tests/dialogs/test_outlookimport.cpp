#include "app/mainwindow.h"
#include "base/clock.h"
#include "base/dateformats.h"
#include "base/programfolder.h"
#include "base/programoptions.h"
#include "base/settings.h"
#include "dialogs/outlook.h"
#include "dialogs/outlookimportdialog.h"
#include "recordingmessages.h"
#include "store/taskfilter.h"
#include "store/taskstore.h"
#include "testfiles.h"
#include "testmain.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

// Outlook's folders, each with its items given as property tables.
class FakeSession : public OutlookSession
{
public:
    using Item = QHash<QString, QVariant>;
    struct Folder
    {
        // Compared with OutlookSession::AppointmentItems and TaskItems; the import passes over a
        // folder of another type.
        int type;
        QList<Item> items;
    };

    // Counts fail from this folder on (0: the folder count itself); -1: never.
    std::optional<int> folderCount() override
    {
        return failsFrom == 0 ? std::nullopt : std::optional<int>(int(folders.size()));
    }
    std::optional<int> defaultItemType(int folder) override
    {
        // Folders and items are numbered from 1, hence the minus 1. The failure check comes first,
        // so a failing folder is not looked up at all.
        return fails(folder) ? std::nullopt : std::optional<int>(folders.at(folder - 1).type);
    }
    std::optional<int> itemCount(int folder) override
    {
        return fails(folder) ? std::nullopt
                             : std::optional<int>(int(folders.at(folder - 1).items.size()));
    }
    QVariant itemProperty(int folder, int item, const QString &name) override
    {
        // A property missing from the table comes back as an invalid QVariant, as the location of
        // the cancelled appointment does.
        return folders.at(folder - 1).items.at(item - 1).value(name);
    }

    QList<Folder> folders;
    int failsFrom = -1;

private:
    // With failsFrom 2, folder 1 still answers while 2 and 3 fail. Without the test for >= 0, the
    // default -1 would make each folder fail.
    bool fails(int folder) const { return failsFrom >= 0 && folder >= failsFrom; }
};

class FakeOutlook : public Outlook
{
public:
    FakeOutlook() { Outlook::install(this); }
    // Uninstalling here keeps the installed pointer from outliving the fake.
    ~FakeOutlook() override { Outlook::install(nullptr); }

    std::unique_ptr<OutlookSession> connect() override
    {
        // The caller owns a copy, so a change to the session member after this call does not reach
        // a session already handed out.
        return reachable ? std::make_unique<FakeSession>(session) : nullptr;
    }

    bool reachable = true;
    FakeSession session;
};

} // namespace

class TestOutlookImport : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void readsAppointmentsAndTasks();
    void importsIntoStoreAndTodoList();
    void importingTwiceGivesEveryRowTwice();
    void connectionFailureChangesNothing();
    void unreadableItemsAreCounted();
    void failureHalfWayImportsNothing_data();
    void failureHalfWayImportsNothing();
    void noOutlookOnThisSystem();

private:
    std::unique_ptr<QTemporaryDir> m_folder;
    FixedClock m_clock{QDateTime(QDate(2026, 12, 21), QTime(9, 0))};
    ProgramOptions m_options;
    TaskFilter m_filter;
    // Lives as long as the test object, not for one test, so init() has to put back the folders
    // and the reachable flag that tests change.
    FakeOutlook m_outlook;
};

void TestOutlookImport::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    SetProgramFolder(m_folder->path());
    Clock::install(&m_clock);
    writeFile(DataFile("grid.grd"), "6,1\r\n");
    writeFile(DataFile("gridNon.grd"), "3,2\r\n");
    writeFile(DataFile("category.xxx"), "Meetings\r\nHome\r\n");
    const FakeSession::Item appointment = {{"Start", QDateTime(QDate(2003, 5, 6), QTime(14, 30))},
                                           {"Subject", "Budget"},
                                           {"Location", "Room 4"},
                                           {"Body", "Bring figures"},
                                           {"MeetingStatus", 1},
                                           {"ReminderSet", true}};
    const FakeSession::Item cancelled = {
        // 2003-05-07 06:00 as Outlook counts it: days since 1899-12-30.
        {"Start", DayNumber(QDate(2003, 5, 7)) + 0.25},
        {"Subject", "Lunch"},
        {"MeetingStatus", 5},
        {"ReminderSet", false}};
    const FakeSession::Item finishedTask = {{"Subject", "Taxes"}, {"Status", 2}};
    const FakeSession::Item openTask = {{"Subject", "Garden"}, {"Body", "Weed"}, {"Status", 1}};
    m_outlook.reachable = true;
    m_outlook.session.folders = {{OutlookSession::AppointmentItems, {appointment, cancelled}},
                                 {6, {finishedTask}}, // an inbox: skipped
                                 {OutlookSession::TaskItems, {finishedTask, openTask}}};
}

void TestOutlookImport::cleanup()
{
    Clock::install(nullptr);
}

void TestOutlookImport::readsAppointmentsAndTasks()
{
    const std::unique_ptr<OutlookSession> session = m_outlook.connect();
    const std::optional<OutlookItems> read = ReadOutlookItems(*session);
    QVERIFY(read);
    const OutlookItems &items = *read;
    QCOMPARE(items.appointments.size(), 2);
    QCOMPARE(items.appointments[0].start, QDateTime(QDate(2003, 5, 6), QTime(14, 30)));
    // Subject, location and body are joined by line breaks. The breaks stay when parts are
    // missing, so a lone subject gives "Lunch" followed by two of them.
    QCOMPARE(items.appointments[0].note, QStringLiteral("Budget\r\nRoom 4\r\nBring figures"));
    QVERIFY(items.appointments[0].reminder);
    QVERIFY(!items.appointments[0].cancelled);
    // The fraction 0.25 is a quarter of a day, so the number has to come back as 06:00.
    QCOMPARE(items.appointments[1].start, QDateTime(QDate(2003, 5, 7), QTime(6, 0)));
    QCOMPARE(items.appointments[1].note, QStringLiteral("Lunch\r\n\r\n"));
    QVERIFY(items.appointments[1].cancelled);
    QCOMPARE(items.tasks.size(), 2);
    QVERIFY(items.tasks[0].completed);
    QVERIFY(!items.tasks[1].completed);
}

void TestOutlookImport::importsIntoStoreAndTodoList()
{
    RecordingMessages messages;
    MainWindow window(m_options, m_filter);
    OutlookImportDialog dialog(window.document(), window.currentRow(window.document().todos()),
                               window.titleShadows(), &window);
    QCOMPARE(dialog.categoryCombo()->currentText(), QStringLiteral("Meetings"));
    dialog.startButton()->click();

    QVERIFY(messages.texts().isEmpty());
    QVERIFY(!dialog.startButton()->isEnabled());
    QCOMPARE(dialog.appointmentStatus()->text(), QStringLiteral("Items added 2"));
    QCOMPARE(dialog.todoStatus()->text(), QStringLiteral("Todos added 2"));
    const TextGrid &store = window.document().tasks();
    const int day = DayNumber(QDate(2003, 5, 6));
    QCOMPARE(store.rowCells(1),
             (QStringList{QString::number(day) + ".100",
                          QTime(14, 30).toString(DateFormats::shortTime()), "Meetings",
                          "Budget\r\nRoom 4\r\nBring figures", "No", "Yes"}));
    QCOMPARE(store.cell(0, 2), QString::number(day + 1) + ".100");
    QCOMPARE(store.cell(4, 2), QStringLiteral("Yes"));
    // The store is saved at once.
    window.document().store().waitForSaves();
    QFile saved(DataFile("grid.grd"));
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QVERIFY(saved.readAll().contains("Budget\t\bRoom 4\t\bBring figures"));

    const TextGrid &todos = window.document().todos();
    QCOMPARE(todos.rowCells(1), (QStringList{"Meetings", "Garden\r\n\r\nWeed", "No"}));
    QCOMPARE(todos.rowCells(2), (QStringList{"Meetings", "Taxes\r\n\r\n", "Yes"}));
}

void TestOutlookImport::importingTwiceGivesEveryRowTwice()
{
    RecordingMessages messages;
    MainWindow window(m_options, m_filter);
    for (int run = 0; run < 2; ++run) {
        OutlookImportDialog dialog(window.document(), window.currentRow(window.document().todos()),
                                   window.titleShadows(), &window);
        dialog.startButton()->click();
    }
    QCOMPARE(window.document().tasks().rowCountTotal(), 5);
    QCOMPARE(window.document().tasks().cell(3, 1), window.document().tasks().cell(3, 2));
}

void TestOutlookImport::connectionFailureChangesNothing()
{
    m_outlook.reachable = false;
    RecordingMessages messages;
    MainWindow window(m_options, m_filter);
    OutlookImportDialog dialog(window.document(), window.currentRow(window.document().todos()),
                               window.titleShadows(), &window);
    dialog.startButton()->click();
    QCOMPARE(messages.texts(),
             QStringList{"Unable to connect to Outlook via OLE.  Are you sure you have Outlook "
                         "(not Outlook Express) installed as your default MAPI client?"});
    QCOMPARE(window.document().tasks().rowCountTotal(), 1);
    QVERIFY(dialog.appointmentStatus()->text().isEmpty());
}

void TestOutlookImport::unreadableItemsAreCounted()
{
    m_outlook.session.folders[0].items.append({{"Start", "next Tuesday"}, {"Subject", "Vague"}});
    RecordingMessages messages;
    MainWindow window(m_options, m_filter);
    OutlookImportDialog dialog(window.document(), window.currentRow(window.document().todos()),
                               window.titleShadows(), &window);
    dialog.startButton()->click();
    QVERIFY(messages.texts().isEmpty());
    QCOMPARE(dialog.appointmentStatus()->text(),
             QStringLiteral("Items added 2, 1 could not be read"));
    QCOMPARE(dialog.todoStatus()->text(), QStringLiteral("Todos added 2"));
}

void TestOutlookImport::failureHalfWayImportsNothing_data()
{
    QTest::addColumn<int>("failsFrom");
    // With 0 the folder count fails. With 2 the calendar has been read before the inbox fails, and
    // with 3 the task folder fails; the appointments already read must then be dropped.
    QTest::newRow("folder count") << 0;
    QTest::newRow("after the calendar") << 2;
    QTest::newRow("task folder") << 3;
}

void TestOutlookImport::failureHalfWayImportsNothing()
{
    QFETCH(int, failsFrom);
    m_outlook.session.failsFrom = failsFrom;
    RecordingMessages messages;
    MainWindow window(m_options, m_filter);
    OutlookImportDialog dialog(window.document(), window.currentRow(window.document().todos()),
                               window.titleShadows(), &window);
    dialog.startButton()->click();
    QCOMPARE(messages.texts(), QStringList{"Outlook stopped answering while its items were "
                                           "read.  Nothing was imported."});
    QCOMPARE(window.document().tasks().rowCountTotal(), 1);
    QCOMPARE(window.document().todos().cell(1, 1), QString());
    QVERIFY(dialog.appointmentStatus()->text().isEmpty());
    QVERIFY(dialog.todoStatus()->text().isEmpty());
}

void TestOutlookImport::noOutlookOnThisSystem()
{
    // Even with nothing installed, current() returns an object that can be asked, and its
    // connect() gives null.
    Outlook::install(nullptr);
    QVERIFY(!Outlook::current().connect());
    Outlook::install(&m_outlook);
}

KESTRANE_TEST_MAIN(TestOutlookImport)
#include "test_outlookimport.moc"
