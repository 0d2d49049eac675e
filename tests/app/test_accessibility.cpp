#include "accessiblecontrols.h"
#include "alarms/dailyalarms.h"
#include "alarms/dailytimerdialog.h"
#include "app/mainwindow.h"
#include "app/printwiring.h"
#include "base/clock.h"
#include "base/programfolder.h"
#include "base/programoptions.h"
#include "base/settings.h"
#include "calendar/chartwindow.h"
#include "calendar/editholidaydialog.h"
#include "calendar/finddialog.h"
#include "calendar/holidaydialog.h"
#include "calendar/importdialog.h"
#include "calendar/monthcalendar.h"
#include "calendar/webcaldialog.h"
#include "calendar/yearview.h"
#include "controls/abbreviationedit.h"
#include "controls/abbreviationtextedit.h"
#include "controls/abbreviationwindow.h"
#include "controls/timepopup.h"
#include "dialogs/aboutbox.h"
#include "dialogs/categoryeditor.h"
#include "dialogs/completedwindow.h"
#include "dialogs/filterstate.h"
#include "dialogs/filterwindow.h"
#include "dialogs/optionsdialog.h"
#include "dialogs/outlookimportdialog.h"
#include "dialogs/printdialog.h"
#include "dialogs/recurdialog.h"
#include "dialogs/reschedule.h"
#include "dialogs/taskeditor.h"
#include "dialogs/versioncheckdialog.h"
#include "recordingsoundplayer.h"
#include "secure/passwordwindow.h"
#include "store/taskfilter.h"
#include "store/taskstore.h"
#include "testfiles.h"
#include "testmain.h"
#include "yearviewparts.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>

namespace {
const QDateTime Now0(QDate(2026, 3, 10), QTime(10, 0));

QByteArray crlf(const QByteArray &lines)
{
    QByteArray out = lines;
    out.replace('\n', "\r\n");
    return out;
}

// Two tasks on 10 March 2026, the first with a note; one to-do.
const QByteArray StoreFile =
    crlf("6,4\n0,0,Key\n1,0,Time\n2,0,Category\n3,0,What\n4,0,Done\n5,0,Alarm\n"
         "0,1,46091.101\n1,1,9:00 AM\n2,1,Work\n3,1,Report\n4,1,No\n5,1,No\n"
         "0,2,46091.102\n1,2,11:00 AM\n2,2,Home\n3,2,Call\n4,2,No\n5,2,No\n"
         "0,3,46093.100\n1,3,8:00 AM\n2,3,Home\n3,3,Post\n4,3,Yes\n5,3,No\n");
const QByteArray TodoFile =
    crlf("3,2\n0,0,Category\n1,0,What\n2,0,Done?\n0,1,Home\n1,1,Paint the fence\n2,1,No\n");

QString describe(QWidget *widget)
{
    return widget ? widget->objectName() : QStringLiteral("(none)");
}
} // namespace

class TestAccessibility : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void tabWalksThePanesInReadingOrder();
    void f6CyclesThePanes();
    void aCalendarReachedByTabBecomesActive();
    void keysMoveTheFocusedCalendarsDay_data();
    void keysMoveTheFocusedCalendarsDay();
    void theFocusedCalendarRingsItsDay();
    void keypadEnterEditsLikeReturn_data();
    void keypadEnterEditsLikeReturn();
    void toggleAlarmHasAKey();
    void tabLeavesEveryTable_data();
    void tabLeavesEveryTable();
    void listCommandsHaveAccessLetters();
    void theAboutBoxLinkIsReachable();
    void calendarDaysAreNamedCells();
    void aScreenReaderHearsTheNewDay();
    void everyControlOfTheMainWindowHasAName();
    void theStatusClockIsNotReadOutEverySecond();
    void everyControlOfEveryDialogHasAName_data();
    void everyControlOfEveryDialogHasAName();

private:
    QString path(const char *name) const { return m_folder->filePath(QString::fromLatin1(name)); }
    std::unique_ptr<MainWindow> shownWindow();
    // The focus widgets met by pressing a key on the focus widget, count times.
    static QStringList walk(Qt::Key key, Qt::KeyboardModifiers modifiers, int count);

    std::unique_ptr<QTemporaryDir> m_folder;
    FixedClock m_clock{Now0};
    ProgramOptions m_options;
    TaskFilter m_passAll;
    FilterState m_filterState;
    RecordingSoundPlayer m_player;
    DailyAlarms m_alarms;
    PrintFont m_printFont;
};

void TestAccessibility::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    SetProgramFolder(m_folder->path());
    Clock::install(&m_clock);
    IniSettings().eraseSection(QStringLiteral("Options"));
    m_options = ProgramOptions();
    writeFile(path("grid.grd"), StoreFile);
    writeFile(path("gridNon.grd"), TodoFile);
    writeFile(path("holiday.grd"), crlf("4,2\n0,0,Holiday name\n1,0,Month\n2,0,Month name\n"
                                        "3,0,Day of month\n0,1,Busy holiday\n1,1,03\n"
                                        "2,1,March\n3,1,10\n"));
}

void TestAccessibility::cleanup()
{
    Clock::install(nullptr);
}

std::unique_ptr<MainWindow> TestAccessibility::shownWindow()
{
    auto window = std::make_unique<MainWindow>(m_options, m_passAll);
    window->resize(900, 700);
    window->show();
    QApplication::setActiveWindow(window.get());
    QTest::qWaitForWindowActive(window.get());
    return window;
}

QStringList TestAccessibility::walk(Qt::Key key, Qt::KeyboardModifiers modifiers, int count)
{
    QStringList met;
    for (int i = 0; i < count; ++i) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        met << describe(QApplication::focusWidget());
    }
    return met;
}

void TestAccessibility::tabWalksThePanesInReadingOrder()
{
    auto window = shownWindow();
    // The first task of the day has a note, so the note shows; Tab types
    // into it and Ctrl+Tab leaves it.
    window->gridDayView()->setFocus();
    QCOMPARE(walk(Qt::Key_Tab, Qt::NoModifier, 1), QStringList({"memWhat"}));
    QCOMPARE(walk(Qt::Key_Tab, Qt::ControlModifier, 1), QStringList({"gridNonday"}));
    QCOMPARE(walk(Qt::Key_Tab, Qt::NoModifier, 5),
             QStringList({"cal1", "cal2", "cal3", "cal4", "gridDay"}));

    window->calendar(2)->setFocus(Qt::TabFocusReason);
    window->gridNondayView()->setFocus();
    QCOMPARE(walk(Qt::Key_Backtab, Qt::ShiftModifier, 1), QStringList({"memWhat"}));
    QCOMPARE(walk(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, 1),
             QStringList({"gridDay"}));
    QCOMPARE(walk(Qt::Key_Backtab, Qt::ShiftModifier, 2), QStringList({"cal4", "cal3"}));
}

void TestAccessibility::f6CyclesThePanes()
{
    auto window = shownWindow();
    window->gridNondayView()->setFocus();
    // cal2 is the active calendar after the first showing.
    QCOMPARE(walk(Qt::Key_F6, Qt::NoModifier, 4),
             QStringList({"cal2", "gridDay", "memWhat", "gridNonday"}));
    QCOMPARE(walk(Qt::Key_F6, Qt::ShiftModifier, 2), QStringList({"memWhat", "gridDay"}));
}

void TestAccessibility::aCalendarReachedByTabBecomesActive()
{
    auto window = shownWindow();
    window->calendar(1)->setFocus(Qt::OtherFocusReason);
    QCOMPARE(window->activeCalendar(), window->calendar(2));
    QTest::keyClick(window->calendar(1), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), window->calendar(2));
    QTest::keyClick(window->calendar(2), Qt::Key_Tab);
    QCOMPARE(window->activeCalendar(), window->calendar(3));
    QCOMPARE(window->calendar(3)->bevel(), MonthCalendar::Bevel::Raised);
    QCOMPARE(window->calendar(2)->bevel(), MonthCalendar::Bevel::Lowered);
}

void TestAccessibility::keysMoveTheFocusedCalendarsDay_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QDate>("expected");
    // From Tuesday 10 March 2026.
    QTest::newRow("Left") << int(Qt::Key_Left) << 0 << QDate(2026, 3, 9);
    QTest::newRow("Right") << int(Qt::Key_Right) << 0 << QDate(2026, 3, 11);
    QTest::newRow("Up") << int(Qt::Key_Up) << 0 << QDate(2026, 3, 3);
    QTest::newRow("Down") << int(Qt::Key_Down) << 0 << QDate(2026, 3, 17);
    QTest::newRow("PgUp") << int(Qt::Key_PageUp) << 0 << QDate(2026, 2, 10);
    QTest::newRow("PgDn") << int(Qt::Key_PageDown) << 0 << QDate(2026, 4, 10);
    QTest::newRow("Ctrl+PgDn") << int(Qt::Key_PageDown) << int(Qt::ControlModifier)
                               << QDate(2027, 3, 10);
    QTest::newRow("Home") << int(Qt::Key_Home) << 0 << QDate(2026, 3, 1);
    QTest::newRow("End") << int(Qt::Key_End) << 0 << QDate(2026, 3, 31);
}

void TestAccessibility::keysMoveTheFocusedCalendarsDay()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QDate, expected);
    auto window = shownWindow();
    MonthCalendar *calendar = window->activeCalendar();
    calendar->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(calendar, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(window->activeCalendar()->date(), expected);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(window->activeCalendar()));
}

void TestAccessibility::theFocusedCalendarRingsItsDay()
{
    auto window = shownWindow();
    MonthCalendar *calendar = window->activeCalendar();
    // Today has a frame of its own; the ring is looked for on another day.
    calendar->setDate(QDate(2026, 3, 11));
    window->gridDayView()->setFocus();
    const QImage before = calendar->grab().toImage();
    calendar->setFocus(Qt::OtherFocusReason);
    const QImage focused = calendar->grab().toImage();
    const QRect cell = calendar->cellRect(calendar->cellOfDate(calendar->date()));
    // The ring lies on the cell's edge; the rest of the calendar is unchanged.
    QCOMPARE(focused.pixelColor(cell.topLeft() + QPoint(1, cell.height() / 2)), QColor(Qt::black));
    QVERIFY(before.pixelColor(cell.topLeft() + QPoint(1, cell.height() / 2)) != QColor(Qt::black));
    const QRect other = calendar->cellRect(1);
    QCOMPARE(focused.copy(other), before.copy(other));
}

void TestAccessibility::keypadEnterEditsLikeReturn_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Ctrl+Enter") << "Editexistingtask1" << int(Qt::ControlModifier);
    QTest::newRow("Shift+Enter") << "Editexistingtodo1" << int(Qt::ShiftModifier);
}

void TestAccessibility::keypadEnterEditsLikeReturn()
{
    QFETCH(QString, item);
    QFETCH(int, modifiers);
    auto window = shownWindow();
    QAction *edit = window->action(item);
    QVERIFY(edit);
    // Nothing else should run from the key; see only that the item fires.
    edit->disconnect();
    QSignalSpy triggered(edit, &QAction::triggered);
    QTest::keyClick(window->gridDayView(), Qt::Key_Enter,
                    Qt::KeyboardModifiers(modifiers) | Qt::KeypadModifier);
    QCOMPARE(triggered.count(), 1);
}

void TestAccessibility::toggleAlarmHasAKey()
{
    auto window = shownWindow();
    window->gridDayView()->setFocus();
    // The grid's title row is the view's header; grid row 1 is view row 0.
    window->gridDayView()->selectRow(0);
    QCOMPARE(window->gridDay().cell(DayColumn::Alarm, 1), QStringLiteral("No"));
    QTest::keyClick(window->gridDayView(), Qt::Key_L, Qt::ControlModifier);
    QCOMPARE(window->gridDay().cell(DayColumn::Alarm, 1), QStringLiteral("Yes"));
}

using MakeTable = std::function<std::unique_ptr<QWidget>(QTableView *&table)>;
Q_DECLARE_METATYPE(MakeTable)

void TestAccessibility::tabLeavesEveryTable_data()
{
    QTest::addColumn<MakeTable>("make");
    QTest::newRow("holidays") << MakeTable([](QTableView *&table) {
        auto window = std::make_unique<HolidayListDialog>(false);
        table = window->gridView();
        return window;
    });
    QTest::newRow("completed log") << MakeTable([this](QTableView *&table) {
        auto window = std::make_unique<CompletedWindow>(m_options);
        table = window->gridView();
        return window;
    });
    QTest::newRow("password list") << MakeTable([](QTableView *&table) {
        auto window = std::make_unique<PasswordWindow>([] { return std::optional<QByteArray>(); });
        table = window->grid();
        return window;
    });
    QTest::newRow("abbreviations") << MakeTable([](QTableView *&table) {
        auto window = std::make_unique<AbbreviationWindow>(false);
        table = window->grid();
        return window;
    });
}

void TestAccessibility::tabLeavesEveryTable()
{
    QFETCH(MakeTable, make);
    QTableView *table = nullptr;
    std::unique_ptr<QWidget> window = make(table);
    window->show();
    QApplication::setActiveWindow(window.get());
    table->setFocus();
    QTest::keyClick(table, Qt::Key_Tab);
    QWidget *after = QApplication::focusWidget();
    QVERIFY(after && after != table && window->isAncestorOf(after));
    QTest::keyClick(after, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(table));
}

void TestAccessibility::listCommandsHaveAccessLetters()
{
    HolidayListDialog holidays(false);
    QStringList letters;
    for (QPushButton *button : holidays.findChildren<QPushButton *>()) {
        const qsizetype at = button->text().indexOf(QLatin1Char('&'));
        QVERIFY2(at >= 0, qPrintable(button->text()));
        letters << button->text().mid(at + 1, 1).toLower();
    }
    letters.removeDuplicates();
    QCOMPARE(letters.size(), holidays.findChildren<QPushButton *>().size());

    CompletedWindow log(m_options);
    QMenuBar *bar = log.findChild<QMenuBar *>();
    QVERIFY(bar);
    for (QAction *menu : bar->actions())
        for (QAction *item : menu->menu()->actions())
            QVERIFY2(item->isSeparator() || item->text().contains(QLatin1Char('&')),
                     qPrintable(item->text()));
}

void TestAccessibility::theAboutBoxLinkIsReachable()
{
    AboutBox about;
    QLabel *link = nullptr;
    for (QLabel *label : about.findChildren<QLabel *>())
        if (label->text().contains(QLatin1String("<a ")))
            link = label;
    QVERIFY(link);
    QVERIFY(link->focusPolicy() & Qt::TabFocus);
    QVERIFY(link->textInteractionFlags() & Qt::LinksAccessibleByKeyboard);
}

void TestAccessibility::calendarDaysAreNamedCells()
{
    auto window = shownWindow();
    MonthCalendar *calendar = window->activeCalendar();
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(calendar);
    QCOMPARE(table->role(), QAccessible::Table);
    QCOMPARE(table->text(QAccessible::Name), QStringLiteral("March 2026"));
    QCOMPARE(table->childCount(), MonthCalendar::CellCount);
    QAccessibleTableInterface *cells = table->tableInterface();
    QVERIFY(cells);
    QCOMPARE(cells->columnCount(), 7);
    QCOMPARE(cells->rowCount(), 6);
    QAccessibleInterface *day = table->child(calendar->cellOfDate(QDate(2026, 3, 10)) - 1);
    QCOMPARE(day->role(), QAccessible::Cell);
    QCOMPARE(
        day->text(QAccessible::Name),
        QStringLiteral("Tuesday 10 March 2026, today, holiday: Busy holiday, 2 tasks not done"));
    QVERIFY(day->state().selected);
    QCOMPARE(table->child(calendar->cellOfDate(QDate(2026, 3, 11)) - 1)->text(QAccessible::Name),
             QStringLiteral("Wednesday 11 March 2026"));
    QCOMPARE(table->child(calendar->cellOfDate(QDate(2026, 3, 12)) - 1)->text(QAccessible::Name),
             QStringLiteral("Thursday 12 March 2026, 1 task done"));
    QCOMPARE(cells->cellAt(1, 2), table->child(9));
}

void TestAccessibility::aScreenReaderHearsTheNewDay()
{
    auto window = shownWindow();
    MonthCalendar *calendar = window->activeCalendar();
    calendar->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(calendar, Qt::Key_Right);
    QAccessibleInterface *focused = QAccessible::queryAccessibleInterface(calendar)->focusChild();
    QVERIFY(focused);
    QCOMPARE(focused->text(QAccessible::Name), QStringLiteral("Wednesday 11 March 2026"));
    QVERIFY(focused->state().focused && focused->state().selected);
}

void TestAccessibility::everyControlOfTheMainWindowHasAName()
{
    auto window = shownWindow();
    const QStringList nameless = namelessControls(window.get());
    QVERIFY2(nameless.isEmpty(), qPrintable(nameless.join(QStringLiteral("; "))));
}

void TestAccessibility::theStatusClockIsNotReadOutEverySecond()
{
    auto window = shownWindow();
    auto *status = window->findChild<QLabel *>(QStringLiteral("StatusBar1"));
    QVERIFY(status);
    // A label with a name of its own announces no change of its text.
    QCOMPARE(QAccessible::queryAccessibleInterface(status)->text(QAccessible::Name),
             QStringLiteral("Status"));
    QVERIFY(!status->accessibleName().isEmpty());
}

using MakeDialog = std::function<std::unique_ptr<QWidget>(MainWindow &main)>;
Q_DECLARE_METATYPE(MakeDialog)

void TestAccessibility::everyControlOfEveryDialogHasAName_data()
{
    QTest::addColumn<MakeDialog>("make");
    auto row = [](const char *name, MakeDialog make) { QTest::newRow(name) << make; };
    row("task editor", [](MainWindow &main) {
        CompletedLog &log = main.printWiring()->frmComplete().log();
        return std::make_unique<TaskEditorDialog>(
            main.taskEditorNeeds(),
            TaskEditorDialog::Subject{TaskList::Dated, std::nullopt, QString()}, log);
    });
    row("options",
        [this](MainWindow &) { return std::make_unique<OptionsDialog>(m_options, m_player); });
    row("filters", [this](MainWindow &) { return std::make_unique<FilterWindow>(m_filterState); });
    row("holidays", [](MainWindow &) { return std::make_unique<HolidayListDialog>(false); });
    row("holiday", [](MainWindow &) { return std::make_unique<EditHolidayDialog>(); });
    row("holiday import", [](MainWindow &) { return std::make_unique<HolidayImportDialog>(); });
    row("password list", [](MainWindow &) {
        return std::make_unique<PasswordWindow>([] { return std::optional<QByteArray>(); });
    });
    row("abbreviations", [](MainWindow &) { return std::make_unique<AbbreviationWindow>(false); });
    row("abbreviation", [](MainWindow &) { return std::make_unique<AbbreviationEditDialog>(); });
    row("completed log",
        [this](MainWindow &) { return std::make_unique<CompletedWindow>(m_options); });
    row("charts", [](MainWindow &main) {
        return std::make_unique<ChartWindow>(main.document(), main.options(), &main);
    });
    row("daily alarms", [this](MainWindow &) {
        return std::make_unique<DailyTimerDialog>(m_alarms, m_options, m_player, true);
    });
    row("find", [](MainWindow &) { return std::make_unique<FindDialog>(); });
    row("print",
        [this](MainWindow &) { return std::make_unique<PrintDialog>(m_passAll, m_printFont); });
    row("repeat", [](MainWindow &main) { return std::make_unique<RecurDialog>(main.document()); });
    row("reschedule", [](MainWindow &) { return std::make_unique<RescheduleDialog>(Qt::Sunday); });
    row("web calendar", [](MainWindow &main) {
        return std::make_unique<WebCalendarDialog>(main.document(), main.options(), &main);
    });
    row("time", [](MainWindow &) { return std::make_unique<TimePopup>(); });
    row("about", [](MainWindow &) { return std::make_unique<AboutBox>(); });
    row("version check", [](MainWindow &) { return std::make_unique<VersionCheckDialog>(); });
    row("outlook import", [](MainWindow &main) {
        return std::make_unique<OutlookImportDialog>(
            main.document(), main.currentRow(main.document().todos()), main.titleShadows(), &main);
    });
    row("categories", [](MainWindow &main) {
        return std::make_unique<CategoryEditorDialog>(main.document().tasks(), nullptr);
    });
    row("date range",
        [](MainWindow &) { return std::make_unique<DateRangeDialog>(DateRangeChoice(), nullptr); });
    row("year view", [](MainWindow &main) {
        return std::make_unique<YearView>(
            main.document(), main.options(), yearViewParts(main),
            [](MonthCalendar &, MonthCalendar::DrawCellEvent &, bool) {}, &main);
    });
}

void TestAccessibility::everyControlOfEveryDialogHasAName()
{
    QFETCH(MakeDialog, make);
    auto window = shownWindow();
    std::unique_ptr<QWidget> dialog = make(*window);
    dialog->show();
    QStringList nameless = namelessControls(dialog.get());
    // The controls of the pages not shown are met on their own pages.
    for (QTabWidget *pages : dialog->findChildren<QTabWidget *>()) {
        for (int page = 1; page < pages->count(); ++page) {
            pages->setCurrentIndex(page);
            nameless << namelessControls(pages->currentWidget());
        }
    }
    QVERIFY2(nameless.isEmpty(), qPrintable(nameless.join(QStringLiteral("; "))));
}

KESTRANE_TEST_MAIN(TestAccessibility)
#include "test_accessibility.moc"
