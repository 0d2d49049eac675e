#pragma once

#include "store/gridtextfile.h"
#include "store/taskstore.h"
#include "store/textgrid.h"

#include <QDate>
#include <QHash>
#include <QMainWindow>
#include <QSystemTrayIcon>
#include <functional>

class ArchiveCommands;
class ListWindowsWiring;
class QAction;
class QMimeData;
class QLabel;
class QMenu;
class QSplitter;
class QTableView;
class QToolBar;
class QPlainTextEdit;
class OptionsWiring;
struct ProgramOptions;
class SoundPlayer;
class FindWiring;
class HoverWiring;
class TaskAlarms;
class TaskFilter;
class PrintWiring;
class TimerPool;

// The main window: owns the task store, the day view, the to-do list, the
// holiday list and the print staging grid for the whole run.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    // One command of the window: a menu, pop-up or tray item, or a tool button.
    struct ActionSpec
    {
        const char *name;
        const char *caption; // menu caption, or the hint of a tool button
        const char *shortcut;
        const char *handler;
    };

    // FormCreate: loads grid.grd and gridNon.grd from the program folder.
    // When either cannot be read, loadFailed() is set and the program must
    // end without writing anything.
    // The sound player is the program's own unless one is given (tests).
    MainWindow(ProgramOptions &options, const TaskFilter &filter,
               SoundPlayer *soundPlayer = nullptr, QWidget *parent = nullptr);
    ~MainWindow() override;

    bool loadFailed() const { return !m_loadError.isEmpty(); }
    QString loadError() const { return m_loadError; }

    TextGrid &gridStore() { return m_gridStore; }
    TextGrid &gridDay() { return m_gridDay; }
    TextGrid &gridNonday() { return m_gridNonday; }
    TextGrid &gridHoliday() { return m_gridHoliday; }
    TextGrid &gridPrint() { return m_gridPrint; }
    TaskStore &store() { return m_store; }
    QTableView *gridDayView() const { return m_gridDayView; }
    QTableView *gridNondayView() const { return m_gridNondayView; }
    QAction *action(const QString &objectName) const;
    // Runs a command for every item whose handler has this name, and enables
    // those items. A later call for the same name replaces the command.
    void setHandler(const QString &handler, std::function<void(const QString &sender)> run);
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
    const TaskFilter &filter() const { return m_filter; }
    // The current grid row of a grid's view (1 when none is current).
    int currentRow(const TextGrid &grid) const;
    void setCurrentRow(const TextGrid &grid, int row);

    // The holiday of a day; empty when none.
    QString holidayNameFor(const QDate &day) const;
    // The selected date of the whole program.
    QDate activeDate() const;
    // Makes a day the selected date and shows it.
    void showDay(const QDate &day);

    // Editing of the day view and the to-do list. Sender is the object name
    // of the menu item or tool button that started the command.
    void btAddClick(const QString &sender);
    void btEditClick(const QString &sender);
    void Markascompleted1Click(const QString &sender);
    void EditOrComplete(const QString &sender, int mode);
    void btDelClick(const QString &sender);
    void deleteEntry(TextGrid &grid, bool writeBack, bool skipRepeatCheck, const QDate &date);
    void Clone1Click(const QString &sender);
    void CloneEntry();
    void ToolButton15Click();
    void DrawExtraMemo();
    // Commits the note panel into the day view and the store. Every path
    // that leaves the panel passes here: commands, day changes, the saves of
    // closing, hiding and ending, and the panel losing the focus.
    void memWhatExit();
    // Drops the current row of one grid onto a row of a grid (the same one: reorder).
    void dropOnGrid(TextGrid &source, TextGrid &target, int targetRow);
    // Drops the current row of a grid onto a calendar day.
    void dropOnCalendarDay(TextGrid &source, const QDate &day);
    void ColorAllCalendars(bool all);

    // Window layout.
    void ResizeGridDay();
    void ResizeGridNonDay();
    void FormResize();
    void MemorizeScreen(bool byUser);
    void RecoverScreenSize(bool byUser);
    void Showcalendar1Click();
    void Hidecalendar1Click();
    // Points the user at a size bar: the pointer moves onto it and it blinks.
    void blinkSizeBar(QSplitter *splitter, int handleIndex);

    // Timer triggers.
    TimerPool *timerPool() const { return m_timerPool; }
    void TurnOffAlarmSignals();
    int MinuteTrigger = -1;
    int FlashTrigger = -1;
    int ResizeTrigger = -1;
    int PopupTrigger = -1;
    int ClockTrigger = -1;
    int ChimeTrigger = -1;

    void ReadSettings(bool startHidden);
    void ApplySettings(bool shadows);
    void UpdateTrayIcon();
    void UpdateLabels();
    void readFromStore(int day);
    // Writes the day view back into the store; a failed save is shown.
    void writeToStore(int day);
    // Sorts and saves the store; a failed save is shown.
    bool SortGridStore();

    bool TitleShadows = true;
    QString DefaultCategory;
    bool ConfirmDeletes = true;
    bool AlarmShowing = false;
    bool ReallyExit = false;
    bool FilterNoticeShown = false;

public slots:
    // Shows the program from the tray or for a second copy.
    void showProgram();
    void SayGoodBye();
    void Hide1Click();
    // The end of the desktop session: saves everything and closes.
    void endSession();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void buildActions();
    void buildMenus();
    void buildToolBars();
    void buildCentralArea();
    void buildTray();
    void registerHandlers();
    void wireActions();
    QAction *makeAction(const ActionSpec &spec);
    QMenu *addMenuItems(QMenu *menu, std::initializer_list<const char *> names);
    void registerEditingHandlers();
    void registerLayoutHandlers();
    void registerTaskEditorHandlers();
    // Focuses a grid's view and makes it the grid the editing commands act on.
    void focusGrid(QTableView *view);
    void registerCalendarHandlers();
    // Month calendars and navigation.
    QWidget *buildCalendarBlock();
    void selectTodayAtFirstShowing();
    // The day title is red on a holiday, else in the colour of its shadow style.
    void colourDayTitle(bool holiday);
    void applyWeekStart();
    // Makes a calendar the active one and raises it; previous is the one
    // active before.
    void activateCalendar(class MonthCalendar *calendar, MonthCalendar *previous);
    void stepActiveCalendar(int days, int months, int years);
    void redateGuarded();
    bool highlighted(int day) const;
    MonthCalendar *m_dropCalendar = nullptr;

public:
    // The four calendars in reading order; the selected date is that of the
    // active one (unset until the first showing).
    MonthCalendar *cal1 = nullptr;
    MonthCalendar *cal2 = nullptr;
    MonthCalendar *cal3 = nullptr;
    MonthCalendar *cal4 = nullptr;
    MonthCalendar *ActiveCalendar = nullptr;
    MonthCalendar *PreviousCalendar = nullptr;
    bool MonthSyncBusy = false;
    bool DateChangeBusy = false;
    // False only while the calendars are re-dated around the active one.
    bool CalendarsInStep = true;
    // Applies the current-month background even with its option off.
    bool ForceMonthColor = false;
    void cal1Click(MonthCalendar *sender);
    void cal1DateChange();
    void cal1MonthChange();
    void updateAppropriateMonth();
    void cal1DrawCell(MonthCalendar &calendar, int day, bool inCurrentMonth, bool selected,
                      QColor &background, QColor &text);
    // The nearest later / earlier highlighted day, or the date itself.
    QDate goForward(const QDate &date) const;
    QDate goBack(const QDate &date) const;
    void NextTask1Click();
    void PriorTask1Click();
    void NextMonth1Click();
    void PriorMonth1Click();
    void NextYear1Click();
    void PriorYear1Click();
    void Today1Click();
    // Keys seen before the focused control; true when consumed.
    bool FormKeyDown(QEvent *event);
    void FormKeyUp(QEvent *event);
    // Fits the labels, header, fonts and cell bevels of the calendars, and the
    // navigation bar, to the room the calendar panel has.
    void resizeCalendars();

private:
    void createTimerTriggers();
    void timerPoolAllTriggers(int handle);
    // The user chose not to end after a failed save: the program runs on.
    void resumeAfterCancelledEnd();
    void Timer2Timer();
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
    // Removes a data row, or empties it when it is the only one.
    void removeOrEmptyRow(TextGrid &grid, int row);
    TextGrid &focusedGrid();
    bool isTodo(const TextGrid &grid) const { return &grid == &m_gridNonday; }

    void FormShow();
    void loadTaskFiles();
    void hideToTray();
    void TrayIconAppMinimize();
    void TrayIconClick(QSystemTrayIcon::ActivationReason reason);
    // Saves the store and the to-do list; returns the failures' texts.
    QStringList saveTaskFiles(bool sortStore);
    // Puts text typed into the note panel into the day view's current row;
    // true when the day view changed and must go back to the store.
    bool takeTypedNote();
    bool finalSave(bool askToEndAnyway);

    ProgramOptions &m_options;
    const TaskFilter &m_filter;

    TextGrid m_gridStore{6, 1};
    TextGrid m_gridDay{5, 2};
    TextGrid m_gridNonday{3, 2};
    TextGrid m_gridHoliday{3, 1};
    TextGrid m_gridPrint{6, 1};
    TaskStore m_store;
    QString m_loadError;

    QHash<QString, QAction *> m_actions;
    QHash<QString, std::function<void(const QString &sender)>> m_handlers;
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
    QLabel *m_EsLabel1 = nullptr;
    // The shadow style the titles show; while the options are open it may
    // differ from TitleShadows.
    bool m_titleShadowsShown = true;
    QPlainTextEdit *m_memWhat = nullptr;
    QWidget *m_pnlCalendars = nullptr;
    QSplitter *m_pnlTasks = nullptr;
    QSplitter *m_mainSplitter = nullptr;
    QToolBar *m_toolBar1 = nullptr;
    QSystemTrayIcon *m_trayIcon = nullptr;
    QMenu *m_popTray = nullptr;
    QMenu *m_popupMenu1 = nullptr;
    QMenu *m_popupMenu2 = nullptr;
    QLabel *m_statusText = nullptr;

    TimerPool *m_timerPool = nullptr;
    QHash<int, std::function<void()>> m_triggerHandlers;
    QSplitter *m_memoSplitter = nullptr;
    QSplitter *m_blinkSplitter = nullptr;
    bool SizeBarBlinking = false;
    int BlinkCount = 0;
    QList<int> m_pendingSplits;
    QDate m_shownDay;
    // The day whose rows the day view holds.
    int m_dayInView = 0;
    bool m_formShown = false;
    bool m_finalSaveDone = false;
    bool m_endingSession = false;
    PrintWiring *m_printWiring = nullptr;
    ArchiveCommands *m_archive = nullptr;
    SoundPlayer *m_soundPlayer = nullptr;
    OptionsWiring *m_optionsWiring = nullptr;
    TaskAlarms *m_taskAlarms = nullptr;
    HoverWiring *m_hoverWiring = nullptr;
    ListWindowsWiring *m_listWindows = nullptr;
    FindWiring *m_findWiring = nullptr;
};
