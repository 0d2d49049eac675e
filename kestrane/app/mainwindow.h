#pragma once

#include "alarms/alarmhost.h"
#include "base/programoptions.h"
#include "calendar/monthcalendar.h"
#include "dialogs/tasklist.h"
#include "store/gridtextfile.h"
#include "store/organiserdocument.h"
#include "store/taskstore.h"
#include "store/textgrid.h"

#include <QAction>
#include <QDate>
#include <QHash>
#include <QMainWindow>
#include <QMultiMap>
#include <QSystemTrayIcon>
#include <functional>
#include <memory>

class AbbreviationTextEdit;
class ArchiveCommands;
class ListWindowsWiring;
class QMimeData;
class QLabel;
class QMenu;
class QSplitter;
class QTableView;
class QToolBar;
class OptionsWiring;
class SoundPlayer;
class FindWiring;
class FilterWiring;
class HoverWiring;
class TaskAlarms;
class TaskFilter;
class TaskFilesLoad;
struct TaskEditorNeeds;
class PrintWiring;
class TimerPool;

// The main window: shows the organiser document it owns (the calendars, the
// day view, the to-do list) and connects its commands, menus and timers.
class MainWindow : public QMainWindow, public AlarmHost
{
    Q_OBJECT

public:
    // What the user can ask of the window from a menu, pop-up or tray item or
    // a tool button. Items that show different captions for one command all
    // carry it out; a command nothing carries out shows its items disabled.
    enum class Command
    {
        PrintTasks,
        Find,
        StartCountdown,
        ImportFromOutlook,
        ExportDayTasksAsHtml,
        ExportDayTasksAsCsv,
        ExportTodosAsHtml,
        ExportTodosAsCsv,
        ShowDailyAlarms,
        ShowCharts,
        PublishWebCalendar,
        ShowYearView,
        ShowHolidays,
        ShowOptions,
        ShowAbbreviations,
        EditCategories,
        ShowCompletedTasks,
        ShowPasswordList,
        BackUpData,
        RestoreData,
        ClearData,
        HideProgram,
        Quit,
        AddDatedTask,
        AddTodo,
        EditDatedTask,
        EditTodo,
        DeleteDatedTask,
        DeleteTodo,
        CloneDatedTask,
        CloneTodo,
        CompleteDatedTask,
        CompleteTodo,
        PrintDayTasks,
        PrintTodos,
        ExportDatedListAsHtml,
        ExportTodoListAsHtml,
        ExportDatedListAsCsv,
        ExportTodoListAsCsv,
        ToggleTaskAlarm,
        ShowNextHighlightedDay,
        ShowPriorHighlightedDay,
        ShowNextMonth,
        ShowPriorMonth,
        ShowNextYear,
        ShowPriorYear,
        ShowToday,
        ShowFilterWindow,
        PointAtCalendarSizeBar,
        PointAtTodoSizeBar,
        PointAtNoteSizeBar,
        MaximizeDayTasks,
        MaximizeTodos,
        MemorizeLayout,
        RestoreLayout,
        ShowHelp,
        CheckVersion,
        ShowAbout,
        RecommendToFriend,
        OpenMakerHomePage,
        ShowCalendar,
        HideCalendar,
        MuteChimes,
        EnablePopupSummary,
        DisablePopupSummary,
    };

    // One item of the window: its object name, its menu caption (or the hint
    // of a tool button), its shortcut and the command it carries out.
    struct ActionSpec
    {
        const char *name;
        const char *caption;
        const char *shortcut;
        Command command;
    };

    // Loads grid.grd and gridNon.grd from the program folder. When either
    // cannot be read, loadFailed() is set and the program must end without
    // writing anything.
    // The sound player is the program's own unless one is given (tests).
    MainWindow(ProgramOptions &options, const TaskFilter &filter,
               SoundPlayer *soundPlayer = nullptr, QWidget *parent = nullptr);
    // The same with the task files' load started earlier, so that they are
    // read while the window is built.
    MainWindow(ProgramOptions &options, const TaskFilter &filter,
               std::unique_ptr<TaskFilesLoad> taskFiles);
    // Finishes or undoes a commit that was cut off, then starts reading the
    // task files on a thread of their own.
    static std::unique_ptr<TaskFilesLoad> startLoadingTaskFiles();
    ~MainWindow() override;

    bool loadFailed() const { return !m_loadError.isEmpty(); }
    QString loadError() const { return m_loadError; }
    // The task file that was missing or could not be read.
    QString failedTaskFile() const { return m_failedTaskFile; }

    // The tasks, the to-do list, the holidays and the active date.
    OrganiserDocument &document() { return m_document; }
    const OrganiserDocument &document() const { return m_document; }
    // The day view's rows: the active date's tasks as filtered.
    TextGrid &gridDay() { return m_gridDay; }
    TextGrid &gridPrint() { return m_gridPrint; }
    QTableView *gridDayView() const { return m_gridDayView; }
    QTableView *gridNondayView() const { return m_gridNondayView; }
    // The window's parts that other windows follow or take their look from.
    QLabel *dayTitleLabel() const { return m_lblDate; }
    QLabel *todoTitleLabel() const { return m_lblTodos; }
    // The panel behind the day title, coloured while a filter is on.
    QWidget *dayTitlePanel() const { return m_dayTitlePanel; }
    AbbreviationTextEdit *noteEditor() const { return m_memWhat; }
    QWidget *calendarsPanel() const { return m_pnlCalendars; }
    QSplitter *tasksPanel() const { return m_pnlTasks; }
    QToolBar *mainToolBar() const { return m_toolBar; }
    QLabel *statusLabel() const { return m_statusText; }
    QSystemTrayIcon *trayIcon() const { return m_trayIcon; }
    // The four calendars in reading order.
    QList<MonthCalendar *> calendars() const
    {
        return {m_priorMonthCalendar, m_mainMonthCalendar, m_nextMonthCalendar,
                m_laterMonthCalendar};
    }
    // The item of an object name; null when there is none.
    QAction *action(const QString &objectName) const;
    // The items that carry out a command.
    QList<QAction *> actions(Command command) const { return m_commandActions.values(command); }
    // Every item of a command runs the slot, and is enabled; a later slot for
    // the same command replaces the earlier one. Each item first commits the
    // note being typed, so every command sees the tasks as shown.
    template <typename Receiver, typename Slot>
    void connectCommand(Command command, const Receiver *receiver, Slot slot)
    {
        QList<QMetaObject::Connection> connections;
        for (QAction *item : actions(command))
            connections << connect(item, &QAction::triggered, receiver, slot);
        setCommandConnections(command, connections);
    }
    // Runs a command as its items do; nothing when it is disabled.
    void runCommand(Command command);
    // Runs when a timer trigger of the pool fires.
    void setTriggerHandler(int handle, std::function<void()> run);
    ProgramOptions &options() { return m_options; }
    // The one sound player of the run.
    SoundPlayer &soundPlayer() { return *m_soundPlayer; }
    OptionsWiring *optionsWiring() const { return m_optionsWiring; }
    TaskAlarms *taskAlarms() const { return m_taskAlarms; }
    PrintWiring *printWiring() const { return m_printWiring; }
    HoverWiring *hoverWiring() const { return m_hoverWiring; }
    ListWindowsWiring *listWindows() const { return m_listWindows; }
    FindWiring *findWiring() const { return m_findWiring; }
    // Null until the filter's wiring is made (after the window).
    FilterWiring *filterWiring() const { return m_filterWiring; }
    void setFilterWiring(FilterWiring *wiring) { m_filterWiring = wiring; }
    // The current grid row of a grid's view (1 when none is current).
    int currentRow(const TextGrid &grid) const;
    void setCurrentRow(const TextGrid &grid, int row);

    // Makes a day the selected date and shows it.
    void showDay(const QDate &day);

    // Editing of the day view and the to-do list.
    void addTask(TaskList list);
    // Opens the task editor on the list's current task, with the focus in that list.
    void editTask(TaskList list, EditPurpose purpose);
    // What the task editor takes from this window.
    TaskEditorNeeds taskEditorNeeds();
    void markTaskCompleted(TaskList list);
    void deleteTask(TaskList list);
    void deleteEntry(TextGrid &grid, bool writeBack, bool skipRepeatCheck, const QDate &date);
    // A copy of the list's current task above it.
    void cloneTask(TaskList list);
    void toggleTaskAlarm();
    // The note panel shows the note of the day view's current task.
    void showCurrentNote();
    // Commits the note panel into the day view and the store. Every path
    // that leaves the panel passes here: commands, day changes, the saves of
    // closing, hiding and ending, and the panel losing the focus.
    void commitTypedNote();
    // Drops the current row of one grid onto a row of a grid (the same one: reorder).
    void dropOnGrid(TextGrid &source, TextGrid &target, int targetRow);
    // Drops the current row of a grid onto a calendar day.
    void dropOnCalendarDay(TextGrid &source, const QDate &day);
    // Marks the calendars for the next paint: a step that recolours them
    // several times paints them once.
    void colorAllCalendars();

    // Window layout.
    void resizeGridDay();
    void resizeGridNonday();
    void fitGridColumns();
    void memorizeScreen(bool byUser);
    void recoverScreenSize(bool byUser);
    // From the tray: shows the window and starts the flashing and the status-bar clock.
    void showCalendar();
    // Hides to the tray and stops the flashing and the status-bar clock.
    void hideCalendar();
    // Points the user at a size bar: the pointer moves onto it and it blinks.
    void blinkSizeBar(QSplitter *splitter, int handleIndex);
    // The day view, or the to-do list, takes the room of both.
    void widenCalendarsToReadable();
    void maximizeDayTasks();
    void maximizeTodos();

    // Timer triggers.
    TimerPool *timerPool() const { return m_timerPool; }
    void turnOffAlarmSignals();
    int minuteTrigger() const { return m_minuteTrigger; }
    int flashTrigger() const { return m_flashTrigger; }
    int resizeTrigger() const { return m_resizeTrigger; }
    int popupTrigger() const { return m_popupTrigger; }
    int clockTrigger() const { return m_clockTrigger; }
    int chimeTrigger() const { return m_chimeTrigger; }

    void readSettings(bool startHidden);
    void applySettings(bool shadows);
    void updateTrayIcon();
    void updateLabels();
    void readFromStore(int day);
    // Writes the day view back into the store; a failed save is shown.
    void writeToStore(int day);

    // The settings as last saved: the options window's unsaved edits are not
    // among them.
    bool titleShadows() const override { return m_savedOptions.titleShadows; }
    // The shadow style the titles show: the options window's choice while it is open.
    bool titleShadowsShown() const { return m_titleShadowsShown; }
    QString defaultCategory() const { return m_savedOptions.defaultCategory; }
    bool confirmDeletes() const { return m_savedOptions.confirmDeletes; }
    void setConfirmDeletes(bool confirm) { m_savedOptions.confirmDeletes = confirm; }
    // While an alarm shows (or the program ends) nothing else may pop up.
    bool alarmShowing() const override { return m_alarmShowing; }
    void setAlarmShowing(bool showing) override { m_alarmShowing = showing; }
    // Set once the user asked to end; closing then ends instead of hiding.
    bool reallyExit() const { return m_reallyExit; }

    // The four calendars in reading order, numbered 1 to 4; the selected date
    // is that of the active one (null until the first showing).
    MonthCalendar *calendar(int number) const;
    MonthCalendar *activeCalendar() const { return m_activeCalendar; }
    MonthCalendar *previousCalendar() const { return m_previousCalendar; }
    // Guards against the calendars re-dating each other while one is re-dated.
    bool monthSyncBusy() const { return m_monthSyncBusy; }
    bool dateChangeBusy() const { return m_dateChangeBusy; }
    // Lets the calendars follow each other again (a search starts afresh).
    void releaseCalendarGuards();
    // False only while the calendars are re-dated around the active one.
    bool calendarsInStep() const { return m_calendarsInStep; }
    // Paints the calendars at once, forced to take the current-month
    // background even with its option off.
    void paintCalendarsNow(bool forceMonthColor);
    // Marks the calendars showing a changed day for the next paint.
    void colourChangedDays(int firstDay, int lastDay);
    // A click on a calendar makes it the active one.
    void selectCalendar(MonthCalendar *calendar);
    // The day view and the titles follow the active calendar's date.
    void followSelectedDate();
    void updateAppropriateMonth();
    // The colours and marks of a day cell of the main calendars or the
    // 12-month view; selected tells the selection of the calendar worked in.
    void paintCalendarDay(MonthCalendar &calendar, MonthCalendar::DrawCellEvent &cell,
                          bool selected);
    void showNextHighlightedDay();
    void showPriorHighlightedDay();
    void showNextMonth();
    void showPriorMonth();
    void showNextYear();
    void showPriorYear();
    void showToday();
    // A day's states in words, for a screen reader: today, its holiday,
    // and how many of its tasks (as filtered) are not done and done.
    QString dayStatesText(const QDate &date) const;
    // F6 and Shift+F6: the focus to the next or prior pane (the active
    // calendar, the day view, the note when it shows, the to-do list).
    void focusNextPane(bool forward);
    // Keys seen before the focused control; true when consumed.
    bool previewKeyPress(QEvent *event);
    void previewKeyRelease(QEvent *event);
    // Fits the labels, header, fonts and cell bevels of the calendars, and the
    // navigation bar, to the room the calendar panel has.
    void resizeCalendars();
    // The width of the calendar block with readable months at the calendar font.
    int readableCalendarsWidth() const;
    // The height of the to-do list that shows every button of its tool bar.
    int leastTodoHeight() const;

public slots:
    // Shows the program from the tray or for a second copy.
    void showProgram() override;
    // Saves everything and ends; when a save fails the user may stay.
    void quit();
    // Silences a looping alarm sound and hides to the tray.
    void hideProgram();
    // The end of the desktop session: saves everything and closes.
    void endSession();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    MainWindow(ProgramOptions &options, const TaskFilter &filter, SoundPlayer *soundPlayer,
               QWidget *parent, std::unique_ptr<TaskFilesLoad> taskFiles);

    void buildActions();
    void buildMenus();
    void buildToolBars();
    void buildCentralArea();
    void buildTray();
    void connectWirings();
    void connectCommands();
    void connectEditingCommands();
    void connectLayoutCommands();
    void connectCalendarCommands();
    QAction *makeAction(const ActionSpec &spec);
    void setCommandConnections(Command command, const QList<QMetaObject::Connection> &connections);
    QMenu *addMenuItems(QMenu *menu, std::initializer_list<const char *> names);
    // Focuses a grid's view and makes it the grid the editing commands act on.
    void focusGrid(QTableView *view);
    // The task editor on a list's current task.
    void runTaskEditor(TaskList list, EditPurpose purpose);
    // Month calendars and navigation.
    QWidget *buildCalendarBlock();
    void selectTodayAtFirstShowing();
    // The day title is red on a holiday, else in the colour of its shadow style.
    void colourDayTitle(bool holiday);
    void applyWeekStart();
    // Makes a calendar the active one and raises it; previous is the one
    // active before.
    void activateCalendar(MonthCalendar *calendar, MonthCalendar *previous);
    // The document's active date becomes the active calendar's.
    void followActiveCalendar();
    void followShownMonth();
    void stepActiveCalendar(int days, int months, int years);
    void redateGuarded();
    // The days the calendars colour: those with tasks done, not done, or both.
    OrganiserDocument::Highlights highlights() const;

    void createTimerTriggers();
    void timerPoolAllTriggers(int handle);
    // The user chose not to end after a failed save: the program runs on.
    void resumeAfterCancelledEnd();
    // The resize trigger: fits the columns once the window settled, or blinks a size bar.
    void resizeTick();
    void applyPendingSplits();
    void resizeEvent(QResizeEvent *event) override;
    void setUpGridInteraction(QTableView *view);
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool handleGridMouse(QTableView *view, QEvent *event);
    bool handleGridDrop(QTableView *view, QEvent *event);
    void sortGridOnColumn(TextGrid &grid, int column);
    void sortDayGrid();
    void sortGridOnColumnState(TextGrid &grid);
    QTableView *dragSourceOf(const QMimeData *mime) const;
    bool handleCalendarDrop(QObject *watched, QEvent *event);
    void afterRowCountChange();

    // The grid of a view and back; the current grid row of a grid's view.
    TextGrid &gridOf(QTableView *view);
    QTableView *viewOf(const TextGrid &grid) const;
    TextGrid &gridOf(TaskList list)
    {
        return list == TaskList::Todo ? m_document.todos() : m_gridDay;
    }
    bool isTodo(const TextGrid &grid) const { return &grid == &m_document.todos(); }

    // The first showing: reminders, holidays, settings, today selected.
    void prepareFirstShowing();
    void loadTaskFiles();
    void hideToTray();
    // Saves the task files as the window goes to the tray; a failure is shown.
    void saveBeforeMinimizing();
    void answerTrayClick(QSystemTrayIcon::ActivationReason reason);
    // Saves the store and the to-do list; returns the failures' texts.
    QStringList saveTaskFiles(bool sortStore);
    // Puts text typed into the note panel into the day view's current row;
    // true when the day view changed and must go back to the store.
    bool takeTypedNote();
    bool finalSave(bool askToEndAnyway);

    // The options as the options window edits them, and as last read from
    // the settings: a cancelled edit stays in the first only.
    ProgramOptions &m_options;
    ProgramOptions m_savedOptions;

    OrganiserDocument m_document;
    TextGrid m_gridDay{5, 2};
    TextGrid m_gridPrint{6, 1};
    // Until the task files are taken from it.
    std::unique_ptr<TaskFilesLoad> m_taskFiles;
    QString m_loadError;
    QString m_failedTaskFile;

    QHash<QString, QAction *> m_actions;
    QMultiMap<Command, QAction *> m_commandActions;
    QMap<Command, QList<QMetaObject::Connection>> m_commandConnections;
    QTableView *m_lastFocusedGrid = nullptr;
    QPoint m_dragStart;
    QTableView *m_dragSource = nullptr;
    struct SortState
    {
        int column = 0;
        bool ascending = true;
    };
    QHash<const TextGrid *, SortState> m_sort;
    QTableView *m_gridDayView = nullptr;
    QTableView *m_gridNondayView = nullptr;
    QLabel *m_lblDate = nullptr;
    QLabel *m_lblTodos = nullptr;
    // The shadow style the titles show; while the options are open it may
    // differ from the saved one.
    bool m_titleShadowsShown = true;
    AbbreviationTextEdit *m_memWhat = nullptr;
    QWidget *m_pnlCalendars = nullptr;
    QToolBar *m_monthNav = nullptr;
    QWidget *m_dayTitlePanel = nullptr;
    QSplitter *m_pnlTasks = nullptr;
    QSplitter *m_mainSplitter = nullptr;
    QToolBar *m_toolBar = nullptr;
    QToolBar *m_todoBar = nullptr;
    QSystemTrayIcon *m_trayIcon = nullptr;
    QMenu *m_popTray = nullptr;
    QMenu *m_dayTasksMenu = nullptr;
    QMenu *m_todosMenu = nullptr;
    QLabel *m_statusText = nullptr;

    TimerPool *m_timerPool = nullptr;
    QHash<int, std::function<void()>> m_triggerHandlers;
    int m_minuteTrigger = -1;
    int m_flashTrigger = -1;
    int m_resizeTrigger = -1;
    int m_popupTrigger = -1;
    int m_clockTrigger = -1;
    int m_chimeTrigger = -1;
    QSplitter *m_memoSplitter = nullptr;
    QSplitter *m_blinkSplitter = nullptr;
    bool m_sizeBarBlinking = false;
    int m_blinkCount = 0;
    QList<int> m_pendingSplits;
    // The stored window size the pending splits belong to.
    QSize m_pendingSplitsWindow;
    // The day whose rows the day view holds.
    int m_dayInView = 0;
    bool m_formShown = false;
    bool m_finalSaveDone = false;
    bool m_endingSession = false;
    bool m_alarmShowing = false;
    bool m_reallyExit = false;
    bool m_filterNoticeShown = false;

    MonthCalendar *m_priorMonthCalendar = nullptr;
    MonthCalendar *m_mainMonthCalendar = nullptr;
    MonthCalendar *m_nextMonthCalendar = nullptr;
    MonthCalendar *m_laterMonthCalendar = nullptr;
    MonthCalendar *m_activeCalendar = nullptr;
    MonthCalendar *m_previousCalendar = nullptr;
    MonthCalendar *m_dropCalendar = nullptr;
    bool m_monthSyncBusy = false;
    bool m_dateChangeBusy = false;
    bool m_calendarsInStep = true;
    bool m_forceMonthColor = false;

    PrintWiring *m_printWiring = nullptr;
    ArchiveCommands *m_archive = nullptr;
    SoundPlayer *m_soundPlayer = nullptr;
    OptionsWiring *m_optionsWiring = nullptr;
    TaskAlarms *m_taskAlarms = nullptr;
    HoverWiring *m_hoverWiring = nullptr;
    ListWindowsWiring *m_listWindows = nullptr;
    FindWiring *m_findWiring = nullptr;
    FilterWiring *m_filterWiring = nullptr;
};
