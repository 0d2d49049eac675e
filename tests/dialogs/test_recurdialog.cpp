#include "base/clock.h"
#include "base/dateformats.h"
#include "base/utility.h"
#include "dialogs/recurdialog.h"
#include "recordingmessages.h"
#include "store/organiserdocument.h"
#include "store/taskfilter.h"
#include "store/taskstore.h"
#include "testmain.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTreeWidget>

namespace {

// Shared by the fixed clock and the expected relative texts, which must count from the same
// moment.
const QDateTime Now0(QDate(2024, 1, 2), QTime(9, 0));

// Finds a widget by type and object name and gives null if there is none. The tests use the result
// unchecked, so the names here must match those in the dialog.
template <typename T> T *child(QWidget *window, const char *name)
{
    return window->findChild<T *>(QString::fromLatin1(name));
}

} // namespace

class TestRecurDialog : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void startsOnTheOfferedDateForThirtyDays();
    void previewListsTheDatesOfTheChosenRule();
    void deletingPreviewLinesUpdatesCountAndButtons();
    void okInsertsOneRowPerDateAndSavesOnce();
    void okTellsTheDaysItAdded();
    void okAsksFirst();
    void rangeLimit_data();
    void rangeLimit();
    void noDatesIsReported();
    void fourthAndLastExcludeEachOther();
    void dayGridTogglesItsNumberedCells();
    void resetEmptiesThePreview();

private:
    // The task of 9:30 on the 5th and the last day of January 2024.
    static void previewFifthAndLastDays(RecurDialog &recur);

    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<OrganiserDocument> m_document;
    FixedClock m_clock{Now0};
    QString m_shortDate;
};

void TestRecurDialog::init()
{
    Clock::install(&m_clock);
    m_shortDate = DateFormats::shortDate();
    DateFormats::set(QStringLiteral("M/d/yy"), DateFormats::longDate(), DateFormats::shortTime(),
                     DateFormats::longTime());
    m_folder = std::make_unique<QTemporaryDir>();
    m_document = std::make_unique<OrganiserDocument>(TaskFilter::passAll());
    m_document->tasks().setRowCountTotal(2);
    m_document->tasks().setRowCells(1, {StoreKey(DayNumber(QDate(2024, 1, 20)), 101), "8:00 AM",
                                        "Home", "Existing", "Yes", "No"});
    m_document->store().setFileName(m_folder->filePath("grid.grd"));
}

void TestRecurDialog::cleanup()
{
    DateFormats::set(m_shortDate, DateFormats::longDate(), DateFormats::shortTime(),
                     DateFormats::longTime());
    Clock::install(nullptr);
}

void TestRecurDialog::startsOnTheOfferedDateForThirtyDays()
{
    RecurDialog recur(*m_document);
    recur.init(QStringLiteral("9:30 AM"), QStringLiteral("Work"),
               QStringLiteral("Weekly report\r\nfor the team and anybody else who asks"),
               QStringLiteral("Yes"));
    recur.setStartDate(QDate(2024, 1, 3));
    QCOMPARE(recur.windowTitle(),
             QStringLiteral("Repeating event for Weekly report for the team and any..."));
    QCOMPARE(child<QDateEdit>(&recur, "date2")->date(), QDate(2024, 2, 2));
    QCOMPARE(child<QLabel>(&recur, "lblNdays")->text(), QStringLiteral("30"));
    QVERIFY(child<QRadioButton>(&recur, "rbWofM")->isChecked());
    QVERIFY(!child<QPushButton>(&recur, "btOK")->isEnabled());
    QVERIFY(!child<QPushButton>(&recur, "btDelete")->isEnabled());
    child<QDateEdit>(&recur, "date2")->setDate(QDate(2024, 1, 13));
    QCOMPARE(child<QLabel>(&recur, "lblNdays")->text(), QStringLiteral("10"));
}

void TestRecurDialog::previewListsTheDatesOfTheChosenRule()
{
    RecurDialog recur(*m_document);
    recur.setStartDate(QDate(2024, 1, 3));
    child<QRadioButton>(&recur, "rbWeekly")->click();
    child<QSpinBox>(&recur, "cntWeekly")->setValue(2);
    child<QCheckBox>(&recur, "cbWeeklyMon")->setChecked(true);
    QCOMPARE(recur.rule().kind, RecurrenceKind::Weekly);
    recur.showPreview();
    const QList<QDate> dates{QDate(2024, 1, 15), QDate(2024, 1, 29)};
    QCOMPARE(recur.previewDates(), dates);
    QCOMPARE(recur.previewLines(),
             QStringList({"1/15/2024\tMon\t" + RelativeDateText(dates[0], Now0),
                          "1/29/2024\tMon\t" + RelativeDateText(dates[1], Now0)}));
    QCOMPARE(child<QLabel>(&recur, "lblCount")->text(), QStringLiteral("Number of dates: 2"));
    QVERIFY(child<QPushButton>(&recur, "btOK")->isEnabled());
}

void TestRecurDialog::deletingPreviewLinesUpdatesCountAndButtons()
{
    RecurDialog recur(*m_document);
    recur.setStartDate(QDate(2024, 1, 3));
    child<QRadioButton>(&recur, "rbDaily")->click();
    child<QSpinBox>(&recur, "cntDaily")->setValue(10);
    recur.showPreview();
    QCOMPARE(recur.previewDates().size(), 4);
    auto *list = child<QTreeWidget>(&recur, "lbPreview");
    list->topLevelItem(1)->setSelected(true);
    list->topLevelItem(3)->setSelected(true);
    QVERIFY(child<QPushButton>(&recur, "btDelete")->isEnabled());
    recur.deleteSelectedDates();
    QCOMPARE(recur.previewDates(), QList<QDate>({QDate(2024, 1, 3), QDate(2024, 1, 23)}));
    QCOMPARE(child<QLabel>(&recur, "lblCount")->text(), QStringLiteral("Number of dates: 2"));
    QVERIFY(!child<QPushButton>(&recur, "btDelete")->isEnabled());

    list->selectAll();
    recur.deleteSelectedDates();
    QVERIFY(!child<QPushButton>(&recur, "btOK")->isEnabled());
}

void TestRecurDialog::previewFifthAndLastDays(RecurDialog &recur)
{
    recur.init(QStringLiteral("9:30 AM"), QStringLiteral("Work"), QStringLiteral("Report"),
               QStringLiteral("Yes"));
    recur.setStartDate(QDate(2024, 1, 3));
    child<QRadioButton>(&recur, "rbDofM")->click();
    recur.toggleDayOfMonth(0, 4); // the 5th
    child<QCheckBox>(&recur, "cbLastDay")->setChecked(true);
    recur.showPreview();
}

void TestRecurDialog::okInsertsOneRowPerDateAndSavesOnce()
{
    RecordingMessages messages;
    messages.answers = {true};
    RecurDialog recur(*m_document);
    previewFifthAndLastDays(recur);
    QCOMPARE(recur.previewDates(), QList<QDate>({QDate(2024, 1, 5), QDate(2024, 1, 31)}));
    recur.open();
    child<QPushButton>(&recur, "btOK")->click();
    QCOMPARE(messages.questions,
             QStringList({QStringLiteral("Really add 2 events to the calendar?")}));
    QCOMPARE(recur.result(), int(QDialog::Accepted));
    QVERIFY(messages.shown.isEmpty());

    QCOMPARE(m_document->tasks().rowCountTotal(), 4);
    const auto row = [](const QDate &date) {
        return QStringList{
            StoreKey(DayNumber(date), 100), "9:30 AM", "Work", "Report", "No", "Yes"};
    };
    QCOMPARE(m_document->tasks().rowCells(1), row(QDate(2024, 1, 5)));
    QCOMPARE(m_document->tasks().cell(StoreColumn::What, 2), QStringLiteral("Existing"));
    QCOMPARE(m_document->tasks().rowCells(3), row(QDate(2024, 1, 31)));
    QVERIFY(QFileInfo::exists(m_document->store().fileName()));
}

// The calendars of the added days repaint once they are told.
void TestRecurDialog::okTellsTheDaysItAdded()
{
    RecordingMessages messages;
    messages.answers = {true};
    RecurDialog recur(*m_document);
    previewFifthAndLastDays(recur);
    QSignalSpy changed(m_document.get(), &OrganiserDocument::tasksChanged);
    recur.open();
    child<QPushButton>(&recur, "btOK")->click();
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.first(),
             (QVariantList{DayNumber(QDate(2024, 1, 5)), DayNumber(QDate(2024, 1, 31))}));
}

void TestRecurDialog::okAsksFirst()
{
    RecordingMessages messages;
    RecurDialog recur(*m_document);
    recur.setStartDate(QDate(2024, 1, 3));
    child<QRadioButton>(&recur, "rbAnnually")->click();
    recur.showPreview();
    recur.open();
    recur.addEvents();
    QCOMPARE(messages.questions.size(), 1);
    QVERIFY(recur.isVisible());
    QCOMPARE(m_document->tasks().rowCountTotal(), 2);
    QVERIFY(!QFileInfo::exists(m_document->store().fileName()));
}

void TestRecurDialog::rangeLimit_data()
{
    QTest::addColumn<int>("days");
    QTest::addColumn<int>("lines");
    QTest::addColumn<QStringList>("messages");
    // 7400 days reach into April 2044, so January 3 occurs 21 times, 2024 and 2044 included. One
    // day more is refused, and the single line of the first preview remains.
    QTest::newRow("20 years") << 7400 << 21 << QStringList();
    QTest::newRow("one day more") << 7401 << 1 << QStringList{"Date range exceeds 20 years!"};
}

void TestRecurDialog::rangeLimit()
{
    QFETCH(int, days);
    QFETCH(int, lines);
    QFETCH(QStringList, messages);
    RecordingMessages recorded;
    RecurDialog recur(*m_document);
    recur.setStartDate(QDate(2024, 1, 3));
    child<QRadioButton>(&recur, "rbAnnually")->click();
    recur.showPreview();
    QCOMPARE(recur.previewDates().size(), 1);
    child<QDateEdit>(&recur, "date2")->setDate(QDate(2024, 1, 3).addDays(days));
    recur.showPreview();
    // A refused range keeps the preview as it was.
    QCOMPARE(recur.previewDates().size(), lines);
    QCOMPARE(recorded.texts(), messages);
}

void TestRecurDialog::noDatesIsReported()
{
    RecordingMessages messages;
    RecurDialog recur(*m_document);
    recur.setStartDate(QDate(2024, 1, 3));
    recur.showPreview();
    QCOMPARE(messages.texts(), QStringList({"No dates were generated.  Check your "
                                            "starting/ending dates and selections."}));
    QCOMPARE(child<QLabel>(&recur, "lblCount")->text(), QStringLiteral("Number of dates: 0"));
    QVERIFY(!child<QPushButton>(&recur, "btOK")->isEnabled());
}

void TestRecurDialog::fourthAndLastExcludeEachOther()
{
    RecurDialog recur(*m_document);
    auto *fourth = child<QCheckBox>(&recur, "cbOrdinal4");
    auto *last = child<QCheckBox>(&recur, "cbOrdinal6");
    fourth->click();
    last->click();
    QVERIFY(fourth->isChecked());
    QVERIFY(!last->isChecked());
    fourth->click();
    last->click();
    fourth->click();
    QVERIFY(!fourth->isChecked());
    QVERIFY(last->isChecked());
    child<QCheckBox>(&recur, "cbOrdinal5")->click();
    child<QCheckBox>(&recur, "cbWofMThu")->click();
    const RecurrenceRule rule = recur.rule();
    QCOMPARE(rule.ordinals, (std::array<bool, 6>{false, false, false, false, true, true}));
    QCOMPARE(rule.weekdays, (std::array<bool, 7>{false, false, false, false, true, false, false}));
}

void TestRecurDialog::dayGridTogglesItsNumberedCells()
{
    RecurDialog recur(*m_document);
    child<QRadioButton>(&recur, "rbDofM")->click();
    auto *grid = child<QTableWidget>(&recur, "gridDays");
    QCOMPARE(grid->item(4, 2)->text(), QStringLiteral("31"));
    QVERIFY(grid->item(4, 3)->text().isEmpty());
    recur.toggleDayOfMonth(4, 3);
    recur.toggleDayOfMonth(4, 2);
    recur.toggleDayOfMonth(0, 0);
    recur.toggleDayOfMonth(0, 0);
    const RecurrenceRule rule = recur.rule();
    QCOMPARE(rule.kind, RecurrenceKind::DaysOfMonth);
    QVERIFY(rule.days[30]);
    QCOMPARE(std::count(rule.days.begin(), rule.days.end(), true), 1);
    QCOMPARE(grid->item(4, 2)->background().color(), QColor(Qt::black));
    QCOMPARE(grid->item(0, 0)->background().color(), QColor(Qt::white));
}

void TestRecurDialog::resetEmptiesThePreview()
{
    RecurDialog recur(*m_document);
    recur.setStartDate(QDate(2024, 1, 3));
    child<QRadioButton>(&recur, "rbDaily")->click();
    recur.showPreview();
    QCOMPARE(recur.previewDates().size(), 31);
    recur.clearPreview();
    QVERIFY(recur.previewDates().isEmpty());
    QVERIFY(child<QLabel>(&recur, "lblCount")->text().isEmpty());
    QVERIFY(!child<QPushButton>(&recur, "btOK")->isEnabled());
}

KESTRANE_TEST_MAIN(TestRecurDialog)
#include "test_recurdialog.moc"
