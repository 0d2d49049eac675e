#include "app/mainwindow.h"

#include "alarms/qtsoundplayer.h"
#include "alarms/taskalarms.h"
#include "alarms/timerpool.h"
#include "app/archivecommands.h"
#include "app/filterwiring.h"
#include "app/findwiring.h"
#include "app/helpmenu.h"
#include "app/holidaywiring.h"
#include "app/hoverwiring.h"
#include "app/listwindowswiring.h"
#include "app/optionswiring.h"
#include "app/printwiring.h"
#include "app/yearwiring.h"
#include "base/clock.h"
#include "base/dateformats.h"
#include "base/messages.h"
#include "base/programfolder.h"
#include "base/programoptions.h"
#include "base/settings.h"
#include "base/utility.h"
#include "calendar/chartwindow.h"
#include "calendar/holidaylist.h"
#include "calendar/holidayrules.h"
#include "calendar/monthcalendar.h"
#include "calendar/webcaldialog.h"
#include "controls/abbreviationtextedit.h"
#include "desktop/appearance.h"
#include "desktop/toolicons.h"
#include "dialogs/filterwindow.h"
#include "dialogs/optionsdialog.h"
#include "dialogs/outlookimportdialog.h"
#include "secure/passwordwindow.h"
#include "store/backgroundsaver.h"
#include "store/taskfilesload.h"
#include "store/taskfilter.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDropEvent>
#include <QFile>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QSplitter>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWindowStateChangeEvent>

#include <cstdio>

namespace {

const QString OptionsSection = QStringLiteral("Options");

// The panel a size bar sets keeps its size when the splitter grows or shrinks
// (a new title font, a resized window): only the user's drag changes it, so
// the layout written back at the end is the one read at the start.
void keepSizeOf(QSplitter *splitter, int keptIndex)
{
    splitter->setStretchFactor(keptIndex, 0);
    splitter->setStretchFactor(1 - keptIndex, 1);
}

using Command = MainWindow::Command;

// Every item of the window: menu items, pop-up items, tray items and tool
// buttons. An item whose command nothing carries out is shown disabled.
const MainWindow::ActionSpec Actions[] = {
    // File
    {"Print1", "Print", "", Command::PrintTasks},
    {"Search1", "Find", "Ctrl+F", Command::Find},
    {"Hourvane1", "Hourvane", "Ctrl+Alt+T", Command::StartCountdown},
    {"ImportfromOutlook1", "Import from Outlook", "", Command::ImportFromOutlook},
    {"HTMLFormat3", "HTML Format", "", Command::ExportDayTasksAsHtml},
    {"CommaDelimitedFormat1", "Comma-Delimited Format", "", Command::ExportDayTasksAsCsv},
    {"HTMLFormat4", "HTML Format", "", Command::ExportTodosAsHtml},
    {"CommaDelimitedFormat2", "Comma Delimited Format", "", Command::ExportTodosAsCsv},
    {"Dailytimer1", "Daily alarms", "Alt+D", Command::ShowDailyAlarms},
    {"Charts1", "Charts", "", Command::ShowCharts},
    {"PublishCalendarasWebPage1", "Publish Calendar as Web Page", "", Command::PublishWebCalendar},
    {"N12monthcalendar1", "12 - month calendar", "Shift+Ctrl+C", Command::ShowYearView},
    {"Holidays1", "Holidays", "Ctrl+H", Command::ShowHolidays},
    {"Options1", "Options", "Ctrl+O", Command::ShowOptions},
    {"Abbreviations1", "Abbreviations", "", Command::ShowAbbreviations},
    {"Categories1", "Categories", "", Command::EditCategories},
    {"CompletedTasks1", "View Completed Tasks", "", Command::ShowCompletedTasks},
    {"PasswordList2", "Password List", "", Command::ShowPasswordList},
    {"Archive1", "Backup current data", "", Command::BackUpData},
    {"Restore1", "Restore old data", "", Command::RestoreData},
    {"ClearAll1", "Clear all data", "", Command::ClearData},
    {"Hide1", "Hide", "Alt+H", Command::HideProgram},
    {"Exit1", "Exit", "Alt+X", Command::Quit},
    // Edit
    {"Insertnewtask1", "Insert new task", "Ctrl+Ins", Command::AddDatedTask},
    {"Insertnewtodo1", "Insert new to-do", "Shift+Ins", Command::AddTodo},
    {"Editexistingtask1", "Edit existing task", "Ctrl+Return", Command::EditDatedTask},
    {"Editexistingtodo1", "Edit existing to-do", "Shift+Return", Command::EditTodo},
    {"Deleteexistingtask1", "Delete existing task", "Ctrl+Del", Command::DeleteDatedTask},
    {"Deleteexistingtodo1", "Delete existing to-do", "Shift+Del", Command::DeleteTodo},
    // Navigate
    {"NextTask1", "Next Highlighted Task", "Ctrl+N", Command::ShowNextHighlightedDay},
    {"PriorTask1", "Prior Highlighted Task", "Ctrl+P", Command::ShowPriorHighlightedDay},
    {"NextMonth1", "Next Month", "PgDown", Command::ShowNextMonth},
    {"PriorMonth1", "Prior Month", "PgUp", Command::ShowPriorMonth},
    {"NextYear1", "Next Year", "Ctrl+PgDown", Command::ShowNextYear},
    {"PriorYear1", "Prior Year", "Ctrl+PgUp", Command::ShowPriorYear},
    {"Today1", "Today", "Ctrl+Home", Command::ShowToday},
    // Filters (a top-level item)
    {"Filters1", "Fi&lters", "", Command::ShowFilterWindow},
    // Resize
    {"N4monthCalendars1", "4-month Calendars Width", "", Command::PointAtCalendarSizeBar},
    {"DaytoNonDayEvents1", "Day to To-do Tasks", "", Command::PointAtTodoSizeBar},
    {"DailyEventsNotes1", "Daily Tasks/Notes", "", Command::PointAtNoteSizeBar},
    {"Maximizedailyevents1", "Maximize daily tasks", "Ctrl+D", Command::MaximizeDayTasks},
    {"Maximizenondaytasks1", "Maximize to-do tasks", "Ctrl+T", Command::MaximizeTodos},
    {"Memorizescreensizepositions1", "Memorize screen size/positions", "", Command::MemorizeLayout},
    {"Recoverscreensizepositions1", "Restore screen size/positions", "Ctrl+R",
     Command::RestoreLayout},
    // Help
    {"Help2", "Help", "F1", Command::ShowHelp},
    {"Versioncheck1", "Version check", "", Command::CheckVersion},
    {"About1", "About", "", Command::ShowAbout},
    {"RecommendKestranetoafriend1", "Recommend Kestrane to a friend", "",
     Command::RecommendToFriend},
    {"BrellwickHomePage1", "Brellwick Home Page", "", Command::OpenMakerHomePage},
    // Day view pop-up
    {"Add1", "Add", "", Command::AddDatedTask},
    {"Edit1", "Edit", "", Command::EditDatedTask},
    {"Clone1", "Clone", "", Command::CloneDatedTask},
    {"Del1", "Delete", "", Command::DeleteDatedTask},
    {"Print3", "Print", "", Command::PrintDayTasks},
    {"HTMLFormat1", "HTML Format", "", Command::ExportDatedListAsHtml},
    {"CSVFormat1", "CSV Format", "", Command::ExportDatedListAsCsv},
    {"Markascompleted2", "Mark as completed", "", Command::CompleteDatedTask},
    // To-do pop-up
    {"Add2", "Add", "", Command::AddTodo},
    {"Edit2", "Edit", "", Command::EditTodo},
    {"Clone2", "Clone", "", Command::CloneTodo},
    {"Del2", "Delete", "", Command::DeleteTodo},
    {"Print2", "Print", "", Command::PrintTodos},
    {"HTMLFormat2", "HTML Format", "", Command::ExportTodoListAsHtml},
    {"CSVFormat2", "CSV Format", "", Command::ExportTodoListAsCsv},
    {"Markascompleted1", "Mark as completed", "", Command::CompleteTodo},
    // Tray
    {"Showcalendar1", "Calendar", "", Command::ShowCalendar},
    {"Dailytimer2", "Daily alarms", "", Command::ShowDailyAlarms},
    {"Passwordlist1", "Password list", "", Command::ShowPasswordList},
    {"Hourvane2", "Hourvane", "", Command::StartCountdown},
    {"Mutechimes1", "Mute chimes?", "", Command::MuteChimes},
    {"Exit2", "Exit Kestrane", "", Command::Quit},
    // Calendar pop-up
    {"Enablepopupsummary1", "Enable popup summary", "", Command::EnablePopupSummary},
    {"Disablepopupsummary1", "Disable popup summary", "", Command::DisablePopupSummary},
    // Main tool bar
    {"ToolButton1", "Daily alarms", "", Command::ShowDailyAlarms},
    {"ToolButton2", "Find text in date oriented task", "", Command::Find},
    {"btFilter", "Filter tasks", "", Command::ShowFilterWindow},
    {"ToolButton4", "Print", "", Command::PrintTasks},
    {"ToolButton5", "Publish calendar as web page", "", Command::PublishWebCalendar},
    {"ToolButton6", "Hourvane", "", Command::StartCountdown},
    {"ToolButton7", "View Completed Tasks", "", Command::ShowCompletedTasks},
    {"ToolButton8", "Options", "", Command::ShowOptions},
    {"ToolButton9", "Holidays", "", Command::ShowHolidays},
    {"ToolButton10", "Charts", "", Command::ShowCharts},
    {"ToolButton11", "12-month calendar", "", Command::ShowYearView},
    {"ToolButton14", "Hide calendar", "", Command::HideCalendar},
    // Day view tool bar
    {"tbAdd1", "Add new task - Ctrl+Ins", "", Command::AddDatedTask},
    {"tbEdit1", "Edit task - Ctrl+Enter", "", Command::EditDatedTask},
    {"tbDel1", "Delete task - Ctrl+Del", "", Command::DeleteDatedTask},
    {"tbPrint1", "Print date tasks", "", Command::PrintDayTasks},
    {"tbDone1", "Mark as completed", "", Command::CompleteDatedTask},
    {"tbClone1", "Clone existing task", "", Command::CloneDatedTask},
    {"ToolButton15", "Toggle alarm (yes/no)", "Ctrl+L", Command::ToggleTaskAlarm},
    {"tbToday1", "Today - Ctrl-Home", "", Command::ShowToday},
    // To-do tool bar
    {"tbAdd2", "Add new todo - Shift+Ins", "", Command::AddTodo},
    {"tbEdit2", "Edit todo - Shift+Enter", "", Command::EditTodo},
    {"tbDel2", "Delete Todo - Shift+Del", "", Command::DeleteTodo},
    {"tbPrint2", "Print tasks", "", Command::PrintTodos},
    {"tbDone2", "Mark as completed", "", Command::CompleteTodo},
    {"tbClone2", "Clone existing task", "", Command::CloneTodo},
    // Navigation tool bar
    {"tbPriorYear", "Prior year - Ctrl-PgUp", "", Command::ShowPriorYear},
    {"tbPriorMonth", "Prior month - PgUp", "", Command::ShowPriorMonth},
    {"tbPriorTask", "Prior highlighted date - Ctrl-P", "", Command::ShowPriorHighlightedDay},
    {"tbToday", "Today - Ctrl-Home", "", Command::ShowToday},
    {"tbNextTask", "Next highlighted date - Ctrl-N", "", Command::ShowNextHighlightedDay},
    {"tbNextMonth", "Next month - PgDn", "", Command::ShowNextMonth},
    {"tbNextYear", "Next year - Ctrl-PgDn", "", Command::ShowNextYear},
};

// A tool bar standing beside a panel shrinks its icons, down to a least
// size, so that every button fits its height instead of hiding behind the
// tool bar's extension button (at 144 dots per inch a 1024 x 600 screen has
// room for both side bars only at the least size).
class ToolBarHeightFit : public QObject
{
public:
    explicit ToolBarHeightFit(QToolBar *bar) : QObject(bar), m_bar(bar)
    {
        bar->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Resize)
            fit();
        return false;
    }

public:
    static constexpr int Largest = 20;
    static constexpr int Least = 8;

    // Each button is its icon and a frame of its own, so the bar's height
    // grows by the number of buttons with each pixel of the icons.
    static int heightAt(const QToolBar *bar, int side)
    {
        int buttons = 0;
        for (const QAction *item : bar->actions())
            buttons += item->isVisible() && !item->isSeparator() ? 1 : 0;
        return bar->sizeHint().height() + buttons * (side - bar->iconSize().height());
    }

private:
    void fit()
    {
        int side = Largest;
        while (side > Least && heightAt(m_bar, side) > m_bar->height())
            side -= 2;
        if (side != m_bar->iconSize().height())
            m_bar->setIconSize(QSize(side, side));
    }

    QToolBar *m_bar;
};
} // namespace

std::unique_ptr<TaskFilesLoad> MainWindow::startLoadingTaskFiles()
{
    return std::make_unique<TaskFilesLoad>(ArchiveCommands::journalFile());
}

MainWindow::MainWindow(ProgramOptions &options, const TaskFilter &filter, SoundPlayer *soundPlayer,
                       QWidget *parent)
    : MainWindow(options, filter, soundPlayer, parent, startLoadingTaskFiles())
{
}

MainWindow::MainWindow(ProgramOptions &options, const TaskFilter &filter,
                       std::unique_ptr<TaskFilesLoad> taskFiles)
    : MainWindow(options, filter, nullptr, nullptr, std::move(taskFiles))
{
}

MainWindow::MainWindow(ProgramOptions &options, const TaskFilter &filter, SoundPlayer *soundPlayer,
                       QWidget *parent, std::unique_ptr<TaskFilesLoad> taskFiles)
    : QMainWindow(parent), m_options(options), m_document(filter),
      m_taskFiles(std::move(taskFiles)),
      m_soundPlayer(soundPlayer ? soundPlayer : new QtSoundPlayer(this))
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Kestrane"));
    setWindowIcon(ToolIcons::program());
    setMinimumWidth(396 * logicalDpiX() / 96);
    resize(772, 654 + 60);

    const QStringList dayHeaders = {QStringLiteral("Time"), QStringLiteral("Category"),
                                    QStringLiteral("What"), QStringLiteral("Done?"),
                                    QStringLiteral("Alarm?")};
    m_gridDay.setRowCells(0, dayHeaders);
    m_document.todos().setRowCells(
        0, {QStringLiteral("Category"), QStringLiteral("What"), QStringLiteral("Done?")});
    m_document.holidays().setRowCells(0, {QStringLiteral("Holiday name"), QStringLiteral("Month"),
                                          QStringLiteral("Day of month")});

    connect(&m_document, &OrganiserDocument::saveFailed, this,
            [](const QString &message) { ShowError(message); });
    connect(&m_document, &OrganiserDocument::tasksChanged, this, &MainWindow::colourChangedDays);
    connect(&m_document, &OrganiserDocument::filterChanged, this, [this] {
        colorAllCalendars();
        readFromStore(DayNumber(m_document.activeDate()));
        updateLabels();
    });
    connect(&m_document, &OrganiserDocument::holidaysChanged, this, [this] {
        colorAllCalendars();
        updateLabels();
    });
    buildActions();
    buildMenus();
    buildToolBars();
    buildCentralArea();
    buildTray();
    connectCommands();
    connectWirings();

    recoverScreenSize(false);
    m_loadError = m_taskFiles->journalError();
    if (m_loadError.isEmpty())
        loadTaskFiles();
    m_taskFiles.reset();
    m_archive->taskFilesLoaded();
    // The store's file is written on a thread of its own; a failed write is
    // shown as a failed save.
    m_document.store().saveInBackground();
    connect(m_document.store().saver(), &BackgroundSaver::saveFailed, this,
            [](const QString &message) { ShowError(message); });
    createTimerTriggers();
    m_hoverWiring = new HoverWiring(*this);
    m_taskAlarms = new TaskAlarms(*this, *this, m_document, m_options, *m_timerPool,
                                  {m_minuteTrigger, m_flashTrigger, m_clockTrigger}, *m_soundPlayer,
                                  m_statusText, m_trayIcon, action(QStringLiteral("Mutechimes1")));
    setTriggerHandler(m_minuteTrigger, [this] { m_taskAlarms->checkMinutes(); });
    setTriggerHandler(m_flashTrigger, [this] { m_taskAlarms->flashAlarmPanel(); });
    setTriggerHandler(m_clockTrigger, [this] { m_taskAlarms->updateStatusClock(); });
    setTriggerHandler(m_chimeTrigger, [this] { m_taskAlarms->chimeIfDue(); });
    connectCommand(Command::ShowDailyAlarms, m_taskAlarms, &TaskAlarms::editDailyAlarms);
    // The checkable item flips its own check mark; the chimes read it.
    connectCommand(Command::MuteChimes, m_taskAlarms, [] {});
    m_taskAlarms->addHousekeepingStep([this] { updateTrayIcon(); });
    m_taskAlarms->addHousekeepingStep([this] { updateLabels(); });
    m_taskAlarms->addHousekeepingStep([this] { m_archive->autoBackup(); });
    connect(m_optionsWiring->frmOptions(), &OptionsDialog::chimeTestRequested, m_taskAlarms,
            &TaskAlarms::playChime);
}

void MainWindow::createTimerTriggers()
{
    m_timerPool = new TimerPool(this);
    m_minuteTrigger = m_timerPool->add(60000);
    m_flashTrigger = m_timerPool->add(1000);
    m_resizeTrigger = m_timerPool->add(40);
    m_popupTrigger = m_timerPool->add(120);
    m_clockTrigger = m_timerPool->add(1000);
    m_chimeTrigger = m_timerPool->add(15000);
    m_timerPool->setEnabled(m_flashTrigger, false);
    m_triggerHandlers.insert(m_resizeTrigger, [this] { resizeTick(); });
    connect(m_timerPool, &TimerPool::fired, this, &MainWindow::timerPoolAllTriggers);
}

void MainWindow::timerPoolAllTriggers(int handle)
{
    // A trigger handler's failure must never stop the program.
    try {
        // A trigger that fires before a handler is registered for it is passed over.
        const auto handler = m_triggerHandlers.constFind(handle);
        if (handler != m_triggerHandlers.constEnd())
            handler.value()();
    } catch (...) {
    }
}

void MainWindow::resumeAfterCancelledEnd()
{
    m_alarmShowing = false;
    m_timerPool->setEnabled(m_minuteTrigger, true);
    m_timerPool->setEnabled(m_clockTrigger, true);
    m_timerPool->setEnabled(m_chimeTrigger, m_options.hourChime || m_options.halfHourChime);
    m_timerPool->setEnabled(m_popupTrigger, m_options.popupSummary);
}

// Stops the triggers and the sound before the last save. Where that save can be refused, in
// closeEvent and quit, resumeAfterCancelledEnd has to follow.
void MainWindow::turnOffAlarmSignals()
{
    m_timerPool->disableAll();
    m_soundPlayer->stop();
}

MainWindow::~MainWindow() = default;

// An unknown name gives a null pointer. The building code uses the result unchecked, so the names
// it asks for must match the table entries exactly.
QAction *MainWindow::action(const QString &objectName) const
{
    return m_actions.value(objectName);
}

void MainWindow::followActiveCalendar()
{
    if (m_activeCalendar)
        m_document.setActiveDate(m_activeCalendar->date());
}

void MainWindow::showDay(const QDate &day)
{
    // Before the first showing no calendar is active yet.
    if (!m_activeCalendar) {
        m_document.setActiveDate(day);
    } else if (m_dropCalendar) {
        // A drop on a calendar day selects that day as a click would.
        MonthCalendar *previous = m_activeCalendar;
        m_activeCalendar = m_dropCalendar;
        followActiveCalendar();
        m_dropCalendar->setDate(day);
        activateCalendar(m_dropCalendar, previous);
        colorAllCalendars();
    } else {
        m_activeCalendar->setDate(day);
    }
    readFromStore(DayNumber(day));
    updateLabels();
}

// Takes drags from the two grids over a month calendar. A drag from elsewhere is refused but still
// counts as handled. The event is accepted wherever the pointer is, yet a task moves only if
// dateAt finds a valid day there.
bool MainWindow::handleCalendarDrop(QObject *watched, QEvent *event)
{
    const auto type = event->type();
    auto *calendar = qobject_cast<MonthCalendar *>(watched);
    if (!calendar ||
        (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop))
        return false;
    auto *drop = static_cast<QDropEvent *>(event);
    QTableView *source = dragSourceOf(drop->mimeData());
    if (!source) {
        drop->ignore();
        return true;
    }
    drop->setDropAction(Qt::MoveAction);
    drop->accept();
    const QDate day = calendar->dateAt(drop->position().toPoint());
    if (type == QEvent::Drop && day.isValid() && m_activeCalendar) {
        // Set just for the length of the call, so that showDay at its end switches to this
        // calendar. Left in place, it would draw every later showDay to the same calendar.
        m_dropCalendar = calendar;
        dropOnCalendarDay(gridOf(source), day);
        m_dropCalendar = nullptr;
    }
    return true;
}

void MainWindow::colorAllCalendars()
{
    for (MonthCalendar *calendar : calendars())
        calendar->update();
}

void MainWindow::colourChangedDays(int firstDay, int lastDay)
{
    // Only the calendars whose month holds a changed day repaint.
    for (MonthCalendar *calendar : calendars()) {
        const QDate shown = calendar->date();
        const QDate first(shown.year(), shown.month(), 1);
        if (DayNumber(first) <= lastDay && DayNumber(first.addMonths(1)) > firstDay)
            calendar->update();
    }
}

void MainWindow::paintCalendarsNow(bool forceMonthColor)
{
    // At once: the forcing holds for this painting only.
    m_forceMonthColor = forceMonthColor;
    for (MonthCalendar *calendar : calendars())
        calendar->repaint();
    m_forceMonthColor = false;
}

void MainWindow::loadTaskFiles()
{
    if (const auto failure = m_document.takeTaskFiles(*m_taskFiles)) {
        m_loadError = failure->message;
        m_failedTaskFile = failure->fileName;
    }
}

QAction *MainWindow::makeAction(const ActionSpec &spec)
{
    auto *item = new QAction(QString::fromLatin1(spec.caption), this);
    item->setObjectName(QString::fromLatin1(spec.name));
    // Enabled once something carries out its command.
    item->setEnabled(false);
    // Connected first, so it runs before the command's own slot.
    connect(item, &QAction::triggered, this, &MainWindow::commitTypedNote);
    if (spec.shortcut[0] != '\0') {
        const QString shortcut = QString::fromLatin1(spec.shortcut);
        QList<QKeySequence> keys{QKeySequence(shortcut)};
        // The keypad's Enter is the same key as Return to a user.
        if (shortcut.contains(QLatin1String("Return")))
            keys << QKeySequence(
                QString(shortcut).replace(QLatin1String("Return"), QLatin1String("Enter")));
        item->setShortcuts(keys);
        item->setShortcutContext(Qt::WindowShortcut);
    }
    const QIcon icon = ToolIcons::forCommand(item->objectName());
    if (!icon.isNull()) {
        item->setIcon(icon);
        item->setToolTip(QString::fromLatin1(spec.caption));
    }
    m_actions.insert(item->objectName(), item);
    m_commandActions.insert(spec.command, item);
    return item;
}

void MainWindow::buildActions()
{
    for (const ActionSpec &spec : Actions)
        makeAction(spec);
    action(QStringLiteral("Mutechimes1"))->setCheckable(true);
    for (const char *name : {"Enablepopupsummary1", "Disablepopupsummary1"})
        action(QString::fromLatin1(name))->setCheckable(true);
    // An action group is exclusive by default, so checking one of the two entries unchecks the
    // other.
    auto *popupChoice = new QActionGroup(this);
    popupChoice->addAction(action(QStringLiteral("Enablepopupsummary1")));
    popupChoice->addAction(action(QStringLiteral("Disablepopupsummary1")));
    action(QStringLiteral("Enablepopupsummary1"))->setChecked(true);
}

// A name of "-" stands for a separator; other names must be in the action table. The menu is
// returned so that a caller can name it in the same statement.
QMenu *MainWindow::addMenuItems(QMenu *menu, std::initializer_list<const char *> names)
{
    for (const char *name : names) {
        if (qstrcmp(name, "-") == 0)
            menu->addSeparator();
        else
            menu->addAction(action(QString::fromLatin1(name)));
    }
    return menu;
}

void MainWindow::buildMenus()
{
    QMenu *file = menuBar()->addMenu(QStringLiteral("&File"));
    addMenuItems(file, {"Print1", "Search1", "Hourvane1", "ImportfromOutlook1"});
    QMenu *exportMenu = file->addMenu(QStringLiteral("Export"));
    exportMenu->setObjectName(QStringLiteral("Export3"));
    addMenuItems(exportMenu->addMenu(QStringLiteral("Daily Tasks")),
                 {"HTMLFormat3", "CommaDelimitedFormat1"})
        ->setObjectName(QStringLiteral("AllDateOrientedTasks1"));
    addMenuItems(exportMenu->addMenu(QStringLiteral("To-do tasks")),
                 {"HTMLFormat4", "CommaDelimitedFormat2"})
        ->setObjectName(QStringLiteral("NonDateOrientedTasks1"));
    addMenuItems(file, {"Dailytimer1", "Charts1", "PublishCalendarasWebPage1", "N12monthcalendar1",
                        "-", "Holidays1", "Options1", "Abbreviations1", "Categories1",
                        "CompletedTasks1", "PasswordList2", "-", "Archive1", "Restore1",
                        "ClearAll1", "-", "Hide1", "Exit1"});

    addMenuItems(menuBar()->addMenu(QStringLiteral("&Edit")),
                 {"Insertnewtask1", "Insertnewtodo1", "-", "Editexistingtask1", "Editexistingtodo1",
                  "-", "Deleteexistingtask1", "Deleteexistingtodo1"});
    addMenuItems(menuBar()->addMenu(QStringLiteral("&Navigate")),
                 {"NextTask1", "PriorTask1", "-", "NextMonth1", "PriorMonth1", "-", "NextYear1",
                  "PriorYear1", "-", "Today1"});
    menuBar()->addAction(action(QStringLiteral("Filters1")));
    addMenuItems(menuBar()->addMenu(QStringLiteral("&Resize")),
                 {"N4monthCalendars1", "DaytoNonDayEvents1", "DailyEventsNotes1", "-",
                  "Maximizedailyevents1", "Maximizenondaytasks1", "-",
                  "Memorizescreensizepositions1", "Recoverscreensizepositions1"});
    // Alt+H is File > Hide.
    addMenuItems(menuBar()->addMenu(QStringLiteral("Hel&p")),
                 {"Help2", "Versioncheck1", "About1", "-", "RecommendKestranetoafriend1",
                  "BrellwickHomePage1"});

    m_dayTasksMenu = new QMenu(this);
    m_dayTasksMenu->setObjectName(QStringLiteral("PopupMenu1"));
    addMenuItems(m_dayTasksMenu, {"Add1", "Edit1", "Clone1", "Del1", "-", "Print3"});
    addMenuItems(m_dayTasksMenu->addMenu(QStringLiteral("Export")), {"HTMLFormat1", "CSVFormat1"});
    addMenuItems(m_dayTasksMenu, {"Markascompleted2"});

    m_todosMenu = new QMenu(this);
    m_todosMenu->setObjectName(QStringLiteral("PopupMenu2"));
    addMenuItems(m_todosMenu, {"Add2", "Edit2", "Clone2", "Del2", "-", "Print2"});
    addMenuItems(m_todosMenu->addMenu(QStringLiteral("Export")), {"HTMLFormat2", "CSVFormat2"});
    addMenuItems(m_todosMenu, {"Markascompleted1"});

    m_popTray = new QMenu(this);
    m_popTray->setObjectName(QStringLiteral("popTray"));
    addMenuItems(m_popTray, {"Showcalendar1", "Dailytimer2", "Passwordlist1", "Hourvane2", "-",
                             "Mutechimes1", "-", "Exit2"});
}

void MainWindow::buildToolBars()
{
    m_toolBar = addToolBar(QStringLiteral("Tools"));
    m_toolBar->setObjectName(QStringLiteral("ToolBar1"));
    m_toolBar->setMovable(false);
    m_toolBar->setIconSize(QSize(24, 24));
    for (const char *name : {"ToolButton1", "ToolButton2", "btFilter", "ToolButton4", "ToolButton5",
                             "ToolButton6", "ToolButton7", "ToolButton8", "ToolButton9",
                             "ToolButton10", "ToolButton11", "ToolButton14"})
        m_toolBar->addAction(action(QString::fromLatin1(name)));
}

int MainWindow::leastTodoHeight() const
{
    return ToolBarHeightFit::heightAt(m_todoBar, ToolBarHeightFit::Least);
}

void MainWindow::buildCentralArea()
{
    auto verticalBar = [this](const char *name, std::initializer_list<const char *> items) {
        auto *bar = new QToolBar(this);
        bar->setObjectName(QString::fromLatin1(name));
        bar->setOrientation(Qt::Vertical);
        bar->setIconSize(QSize(20, 20));
        for (const char *item : items)
            bar->addAction(action(QString::fromLatin1(item)));
        new ToolBarHeightFit(bar);
        return bar;
    };
    auto gridView = [this](TextGrid &model, const char *name, QMenu *popup) {
        auto *view = new QTableView(this);
        view->setObjectName(QString::fromLatin1(name));
        view->setModel(&model);
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
        view->setSelectionMode(QAbstractItemView::SingleSelection);
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        // Tab moves on to the next pane; the arrows walk the cells.
        view->setTabKeyNavigation(false);
        view->setWordWrap(true);
        view->verticalHeader()->hide();
        view->horizontalHeader()->setStretchLastSection(true);
        view->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(view, &QWidget::customContextMenuRequested, this, [view, popup](QPoint at) {
            view->setFocus();
            popup->popup(view->viewport()->mapToGlobal(at));
        });
        return view;
    };
    auto titleLabel = [this](const char *name, const QString &caption) {
        auto *label = new QLabel(caption, this);
        label->setObjectName(QString::fromLatin1(name));
        label->setTextFormat(Qt::PlainText);
        return label;
    };

    // Calendars and the navigation bar under them.
    m_pnlCalendars = new QWidget(this);
    m_pnlCalendars->setObjectName(QStringLiteral("pnlCalendars"));
    auto *calendarsLayout = new QVBoxLayout(m_pnlCalendars);
    calendarsLayout->setContentsMargins(0, 0, 0, 0);
    calendarsLayout->addWidget(buildCalendarBlock(), 1);
    m_monthNav = new QToolBar(m_pnlCalendars);
    m_monthNav->setObjectName(QStringLiteral("tbMonthNav"));
    m_monthNav->setIconSize(QSize(20, 20));
    for (const char *item : {"tbPriorYear", "tbPriorMonth", "tbPriorTask", "-", "tbToday", "-",
                             "tbNextTask", "tbNextMonth", "tbNextYear"}) {
        if (qstrcmp(item, "-") == 0)
            m_monthNav->addSeparator();
        else
            m_monthNav->addAction(action(QString::fromLatin1(item)));
    }
    calendarsLayout->addWidget(m_monthNav, 0, Qt::AlignHCenter);

    // The day: title, tool bar, grid and note panel.
    m_lblDate = titleLabel("lblDate", QStringLiteral("Tasks for "));
    m_gridDayView = gridView(m_gridDay, "gridDay", m_dayTasksMenu);
    m_gridDayView->setAccessibleName(QStringLiteral("Tasks of the day"));
    m_memWhat = new AbbreviationTextEdit(this);
    m_memWhat->setObjectName(QStringLiteral("memWhat"));
    m_memWhat->setAccessibleName(QStringLiteral("Note of the task"));
    m_memWhat->setPalette(NotePalette(QApplication::palette(), false));
    m_memWhat->hide();
    auto *dayPanel = new QWidget(this);
    dayPanel->setObjectName(QStringLiteral("RzSizePanel4"));
    auto *dayLayout = new QGridLayout(dayPanel);
    dayLayout->setContentsMargins(0, 0, 0, 0);
    // The panel carries the filter colour; the title's shadow is drawn from its text alone.
    m_dayTitlePanel = new QWidget(dayPanel);
    m_dayTitlePanel->setObjectName(QStringLiteral("Panel2"));
    auto *titleLayout = new QVBoxLayout(m_dayTitlePanel);
    titleLayout->setContentsMargins(0, 0, 0, 0);
    titleLayout->addWidget(m_lblDate);
    dayLayout->addWidget(m_dayTitlePanel, 0, 0);
    // The note panel keeps its place while the note itself is hidden.
    auto *pnlMemo = new QWidget(dayPanel);
    pnlMemo->setObjectName(QStringLiteral("pnlMemo"));
    auto *memoLayout = new QVBoxLayout(pnlMemo);
    memoLayout->setContentsMargins(0, 0, 0, 0);
    memoLayout->addWidget(m_memWhat);
    m_memoSplitter = new QSplitter(Qt::Vertical, dayPanel);
    m_memoSplitter->setObjectName(QStringLiteral("splitMemo"));
    m_memoSplitter->addWidget(m_gridDayView);
    m_memoSplitter->addWidget(pnlMemo);
    m_memoSplitter->setSizes({300, 81});
    keepSizeOf(m_memoSplitter, 1);
    dayLayout->addWidget(m_memoSplitter, 1, 0);
    dayLayout->addWidget(
        verticalBar("ToolBar2", {"tbAdd1", "tbEdit1", "tbDel1", "tbPrint1", "tbDone1", "tbClone1",
                                 "ToolButton15", "tbToday1"}),
        0, 1, 2, 1);

    m_pnlTasks = new QSplitter(Qt::Horizontal, this);
    m_pnlTasks->setObjectName(QStringLiteral("pnlTasks"));
    m_pnlTasks->addWidget(m_pnlCalendars);
    m_pnlTasks->addWidget(dayPanel);
    m_pnlTasks->setSizes({294, 478});
    keepSizeOf(m_pnlTasks, 0);

    // The to-do list.
    m_lblTodos = titleLabel("EsLabel1", QStringLiteral("To-do Tasks"));
    m_gridNondayView = gridView(m_document.todos(), "gridNonday", m_todosMenu);
    m_gridNondayView->setAccessibleName(QStringLiteral("To-do tasks"));
    auto *todoPanel = new QWidget(this);
    todoPanel->setObjectName(QStringLiteral("pnlTodo"));
    auto *todoLayout = new QGridLayout(todoPanel);
    todoLayout->setContentsMargins(0, 0, 0, 0);
    todoLayout->addWidget(m_lblTodos, 0, 0);
    todoLayout->addWidget(m_gridNondayView, 1, 0);
    m_todoBar =
        verticalBar("ToolBar3", {"tbAdd2", "tbEdit2", "tbDel2", "tbPrint2", "tbDone2", "tbClone2"});
    todoLayout->addWidget(m_todoBar, 0, 1, 2, 1);

    // The size bars may make any panel as small as the user likes, but for
    // the calendars, which stay readable.
    for (QWidget *panel : {dayPanel, todoPanel, pnlMemo})
        panel->setMinimumSize(1, 1);
    m_mainSplitter = new QSplitter(Qt::Vertical, this);
    m_mainSplitter->setObjectName(QStringLiteral("pnlMain"));
    m_mainSplitter->addWidget(m_pnlTasks);
    m_mainSplitter->addWidget(todoPanel);
    m_mainSplitter->setSizes({413, 241});
    keepSizeOf(m_mainSplitter, 1);
    setCentralWidget(m_mainSplitter);

    setUpGridInteraction(m_gridDayView);
    setUpGridInteraction(m_gridNondayView);
    m_sort.insert(&m_gridDay, {});
    m_sort.insert(&m_document.todos(), {});

    m_statusText = new QLabel(this);
    m_statusText->setObjectName(QStringLiteral("StatusBar1"));
    // A fixed name: a label without one tells a screen reader of every new
    // text, and the clock changes it every second.
    m_statusText->setAccessibleName(QStringLiteral("Status"));
    statusBar()->addWidget(m_statusText, 1);

    connect(new QShortcut(QKeySequence(Qt::Key_F6), this), &QShortcut::activated, this,
            [this] { focusNextPane(true); });
    connect(new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F6), this), &QShortcut::activated, this,
            [this] { focusNextPane(false); });
}

// The tray icon is shown only where the desktop has a tray. hideToTray makes the same test before
// it hides the window, so the user keeps a way back.
void MainWindow::buildTray()
{
    m_trayIcon = new QSystemTrayIcon(ToolIcons::program(), this);
    m_trayIcon->setObjectName(QStringLiteral("TrayIcon"));
    m_trayIcon->setToolTip(QStringLiteral("Right click to open"));
    m_trayIcon->setContextMenu(m_popTray);
    connect(m_trayIcon, &QSystemTrayIcon::activated, this, &MainWindow::answerTrayClick);
    if (QSystemTrayIcon::isSystemTrayAvailable())
        m_trayIcon->show();
}

// Connecting a command is also what enables its menu items and buttons, so an entry left out here
// and in the wirings stays grey.
void MainWindow::connectCommands()
{
    connectCommand(Command::Quit, this, &MainWindow::quit);
    connectCommand(Command::HideProgram, this, &MainWindow::hideProgram);
    connectEditingCommands();
    connectLayoutCommands();
    connectCalendarCommands();
}

void MainWindow::connectWirings()
{
    m_optionsWiring = new OptionsWiring(*this, *m_soundPlayer);
    new HelpMenu(*this);
    new HolidayWiring(*this);
    m_listWindows = new ListWindowsWiring(*this);
    m_printWiring = new PrintWiring(*this);
    m_archive = new ArchiveCommands(*this);
    connectCommand(Command::PublishWebCalendar, this, [this] {
        WebCalendarDialog dialog(m_document, m_options, this);
        dialog.exec();
    });
    connectCommand(Command::ShowCharts, this, [this] {
        ChartWindow chart(m_document, m_options, this);
        chart.exec();
    });
    connectCommand(Command::ImportFromOutlook, this, [this] {
        OutlookImportDialog dialog(m_document, currentRow(m_document.todos()), titleShadows(),
                                   this);
        dialog.exec();
    });
    m_findWiring = new FindWiring(*this);
    new YearWiring(*this, [this](MonthCalendar &calendar, MonthCalendar::DrawCellEvent &cell,
                                 bool selected) { paintCalendarDay(calendar, cell, selected); });
}

// Gives a command a new handler. Connections made earlier for the same command are cut first;
// otherwise one click would run the old and the new handler. All items of the command are then
// enabled together.
void MainWindow::setCommandConnections(Command command,
                                       const QList<QMetaObject::Connection> &connections)
{
    for (const QMetaObject::Connection &earlier : m_commandConnections.value(command))
        disconnect(earlier);
    m_commandConnections.insert(command, connections);
    for (QAction *item : actions(command))
        item->setEnabled(true);
}

// Goes through an action instead of calling the handler directly, so the typed note is committed
// first as with a click. One item is enough, since those of a command share its handler; a command
// without items does nothing.
void MainWindow::runCommand(Command command)
{
    const QList<QAction *> items = actions(command);
    if (!items.isEmpty())
        items.first()->trigger();
}

// Keeps one handler for a trigger: registering again replaces the earlier one.
void MainWindow::setTriggerHandler(int handle, std::function<void()> run)
{
    m_triggerHandlers.insert(handle, std::move(run));
}

// Saved splitter positions are applied at each showing, the start-up steps at the first one alone.
void MainWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    applyPendingSplits();
    if (!m_formShown) {
        // Set before the call, because prepareFirstShowing can open a message box, and a show
        // event arriving meanwhile must not start it again.
        m_formShown = true;
        prepareFirstShowing();
    }
}

void MainWindow::prepareFirstShowing()
{
    const bool countdownThere = QFile::exists(CountdownProgramFile());
    action(QStringLiteral("Hourvane1"))->setVisible(countdownThere);
    action(QStringLiteral("Hourvane2"))->setVisible(countdownThere);

    // Version-check reminder.
    IniSettings ini;
    const int today = DayNumber(Today());
    const int lastCheck = ini.readInteger(OptionsSection, QStringLiteral("Days"), -1);
    if (lastCheck < 0)
        ini.writeInteger(OptionsSection, QStringLiteral("Days"), today);
    if (lastCheck > 0 && std::abs(today - lastCheck) > 42) {
        ShowInfo(QStringLiteral("It has been over 6 weeks since checking for a new version.  "
                                "Click on the Help | Version Check menu to make sure you have "
                                "the latest version."));
        ini.writeInteger(OptionsSection, QStringLiteral("Days"), today);
    }

    DateFormats::fix2000();

    ReloadHolidayGrid(m_document.holidays());
    m_archive->offerRestoreOfEmptyStore();
    m_archive->backupAtFirstShowing();

    readSettings(false);
    selectTodayAtFirstShowing();
    resizeCalendars();
    m_timerPool->setEnabled(m_resizeTrigger, true);
    m_timerPool->setEnabled(m_popupTrigger, m_options.popupSummary);
    m_gridDayView->setFocus();
    if (isMinimized()) {
        m_timerPool->setEnabled(m_flashTrigger, false);
        m_timerPool->setEnabled(m_clockTrigger, false);
    }
}

void MainWindow::readSettings(bool startHidden)
{
    m_savedOptions.readSettings();
    applySettings(m_savedOptions.titleShadows);
    m_timerPool->setEnabled(m_chimeTrigger, m_options.hourChime || m_options.halfHourChime);
    m_timerPool->setEnabled(m_popupTrigger, m_options.popupSummary);
    action(QStringLiteral("Enablepopupsummary1"))->setChecked(m_options.popupSummary);
    action(QStringLiteral("Disablepopupsummary1"))->setChecked(!m_options.popupSummary);
    m_trayIcon->setContextMenu(m_popTray);
    updateTrayIcon();
    if (startHidden) {
        m_timerPool->setEnabled(m_flashTrigger, false);
        m_timerPool->setEnabled(m_clockTrigger, false);
    }
}

void MainWindow::applySettings(bool shadows)
{
    const FontSpec &spec = m_options.titleFont;
    const QFont title = FontOf(spec);
    for (QLabel *label : {m_lblDate, m_lblTodos}) {
        label->setFont(title);
        const int height = std::abs(spec.size * label->logicalDpiY() / 72) + 8;
        label->setFixedHeight(height + (shadows ? 3 : 0));
        ApplyTitleStyle(label, shadows);
    }
    QList<QLabel *> dialogTitles = {m_listWindows->frmPasswords()->lblTitle};
    if (m_filterWiring)
        dialogTitles << m_filterWiring->frmFilter()->titleLabel();
    for (QLabel *label : std::as_const(dialogTitles)) {
        label->setFont(title);
        ApplyTitleStyle(label, shadows);
    }
    m_titleShadowsShown = shadows;
    colourDayTitle(!HolidayNameForDate(m_document.holidays(), m_document.activeDate()).isEmpty());
    const bool hints = m_options.flyByHints;
    for (QAction *item : std::as_const(m_actions)) {
        if (!item->icon().isNull())
            item->setToolTip(hints ? item->text() : QString());
    }
    QPalette tips = QToolTip::palette();
    const QColor tipFill = TColorToQColor(m_options.hintColorBG);
    tips.setColor(QPalette::ToolTipBase, tipFill);
    tips.setColor(QPalette::ToolTipText,
                  ReadableOn(tipFill, TColorToQColor(m_options.hintColorFG)));
    QToolTip::setPalette(tips);
    applyWeekStart();
}

void MainWindow::updateTrayIcon()
{
    const QDate today = Today();
    m_trayIcon->setToolTip(QStringLiteral("Today is ") +
                           QLocale().toString(today, DateFormats::longDate()));
    const QIcon icon =
        m_options.dayOfMonthIcon ? ToolIcons::dayOfMonth(today.day()) : ToolIcons::program();
    m_trayIcon->setIcon(icon);
    setWindowIcon(icon);
}

void MainWindow::readFromStore(int day)
{
    // Every change of the shown day comes here; the typed note goes to its own day first.
    commitTypedNote();
    m_document.store().readFromStore(day, m_gridDay);
    m_dayInView = day;
}

void MainWindow::writeToStore(int day)
{
    m_document.replaceDay(day, m_gridDay);
}

QStringList MainWindow::saveTaskFiles(bool sortStore)
{
    QStringList failures;
    // Whichever way the window goes, the note being typed is saved with it.
    const GridIoResult store = takeTypedNote()
                                   ? m_document.store().writeToStore(m_dayInView, m_gridDay)
                               : sortStore ? m_document.store().sortGridStore()
                                           : m_document.store().save();
    if (!store)
        failures << store.message;
    const GridIoResult todo = m_document.saveTodos();
    if (!todo)
        failures << todo.message;
    return failures;
}

// The last save before the program ends. A failure is never silent: the user
// is asked whether to end anyway, or, at the end of the session, it goes to
// standard error.
bool MainWindow::finalSave(bool askToEndAnyway)
{
    QStringList failures = saveTaskFiles(true);
    // The store's write is on disk or has failed before the program may end.
    m_document.store().waitForSaves();
    failures = m_document.store().saver()->takeFailures() + failures;
    if (failures.isEmpty())
        return true;
    const QString text = failures.join(QLatin1Char('\n'));
    if (!askToEndAnyway) {
        std::fprintf(stderr, "Kestrane: %s\n", qPrintable(text));
        return true;
    }
    return Confirm(text + QStringLiteral("\n\nThe tasks could not be saved. End Kestrane anyway? "
                                         "The unsaved changes will be lost."),
                   QStringLiteral("Kestrane"));
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    if (m_finalSaveDone) {
        event->accept();
        return;
    }
    if (m_options.closeMinimizes() && !m_reallyExit) {
        event->ignore();
        hideToTray();
        return;
    }
    m_alarmShowing = true;
    turnOffAlarmSignals();
    memorizeScreen(false);
    if (!finalSave(!m_endingSession)) {
        resumeAfterCancelledEnd();
        event->ignore();
        return;
    }
    m_finalSaveDone = true;
    event->accept();
    QApplication::exit(0);
}

// Ends the program whatever the minimise option says, saving first.
void MainWindow::quit()
{
    m_reallyExit = true;
    memorizeScreen(false);
    m_alarmShowing = true;
    turnOffAlarmSignals();
    if (!finalSave(true)) {
        // Taken back after a refusal; otherwise a later click on the close button would end the
        // program even though the option asks to minimise.
        m_reallyExit = false;
        resumeAfterCancelledEnd();
        return;
    }
    m_finalSaveDone = true;
    QApplication::exit(0);
}

// Ends without asking. It may be called again or after a finished quit, because the save is
// skipped once it is done. Since m_finalSaveDone is then set, close() passes straight through
// closeEvent without another save.
void MainWindow::endSession()
{
    m_reallyExit = true;
    m_endingSession = true;
    turnOffAlarmSignals();
    if (!m_finalSaveDone) {
        memorizeScreen(false);
        finalSave(false);
        m_finalSaveDone = true;
    }
    close();
    QApplication::exit(0);
}

void MainWindow::hideProgram()
{
    // A looping alarm sound would go on behind the hidden window.
    m_soundPlayer->playAlarmSound(m_options, QString(), false, false);
    hideCalendar();
}

// Saves before hiding, because the program may stay hidden for a long time. A failed save is
// shown, but the window is hidden all the same.
void MainWindow::hideToTray()
{
    saveBeforeMinimizing();
    if (QSystemTrayIcon::isSystemTrayAvailable())
        hide();
    else
        showMinimized(); // no tray to come back from: keep the task-bar entry
}

// Passes false, so the store is saved in its present order unless a typed note has to go in first.
void MainWindow::saveBeforeMinimizing()
{
    const QStringList failures = saveTaskFiles(false);
    if (!failures.isEmpty())
        ShowError(failures.join(QLatin1Char('\n')));
}

void MainWindow::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || !isMinimized())
        return;
    auto *change = static_cast<QWindowStateChangeEvent *>(event);
    // The old state shows whether this is the step into the minimised state; changes made while
    // already minimised would otherwise save and hide again.
    if (change->oldState() & Qt::WindowMinimized)
        return;
    // Minimising hides to the tray; done late so the state change completes first.
    QTimer::singleShot(0, this, [this] {
        // Tested again because the user may have restored the window before the timer ran.
        if (isMinimized()) {
            saveBeforeMinimizing();
            if (QSystemTrayIcon::isSystemTrayAvailable())
                hide();
        }
    });
}

// Reacts to single and double clicks alone. The right-click menu needs no code here, as the icon
// shows the menu set in buildTray by itself.
void MainWindow::answerTrayClick(QSystemTrayIcon::ActivationReason reason)
{
    // A double click is the tray's "Calendar": it also starts the status-bar clock.
    if (reason == QSystemTrayIcon::DoubleClick)
        showCalendar();
    else if (reason == QSystemTrayIcon::Trigger)
        showProgram();
}

// A minimised window needs showNormal, as show alone would leave it minimised. For a hidden one,
// show keeps its former state, for instance maximised. Raising and activating then bring it in
// front of other windows.
void MainWindow::showProgram()
{
    if (isMinimized())
        showNormal();
    else
        show();
    raise();
    activateWindow();
}
