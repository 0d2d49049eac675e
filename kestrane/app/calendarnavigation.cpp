// The four month calendars: selection, colouring and navigation.
#include "app/mainwindow.h"
#include "base/clock.h"
#include "base/dateformats.h"

#include "base/programoptions.h"
#include "calendar/daylook.h"
#include "calendar/holidayrules.h"
#include "calendar/monthcalendar.h"
#include "controls/abbreviationtextedit.h"
#include "desktop/appearance.h"
#include "store/taskfilter.h"

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTableView>
#include <QToolBar>

#include <array>

namespace {

PlainDayColours PlainDayColoursOf(const QPalette &palette)
{
    return {RgbOf(palette.color(QPalette::Button)), RgbOf(palette.color(QPalette::WindowText)),
            RgbOf(palette.color(QPalette::Highlight)),
            RgbOf(palette.color(QPalette::HighlightedText))};
}

// The window sees every key before the focused control, double clicks on
// the day title and the status bar, and the resizing of the calendar panel.
class FormPreview : public QObject
{
public:
    // The window is the parent, so the filter is deleted with it and Qt then drops it from the
    // application.
    FormPreview(MainWindow &window, QWidget *calendarPanel, QList<QObject *> todayWidgets)
        : QObject(&window), m_window(window), m_calendarPanel(calendarPanel),
          m_todayWidgets(std::move(todayWidgets))
    {
    }

protected:
    // Installed on the application, so it meets the events of every object before their receivers
    // do. The only way to a true result, which swallows the event, is a key press that
    // previewKeyPress has used.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const auto type = event->type();
        if (type == QEvent::Resize && watched == m_calendarPanel) {
            m_window.resizeCalendars();
            return false;
        }
        if (type == QEvent::MouseButtonDblClick) {
            if (m_todayWidgets.contains(watched))
                m_window.showToday();
            return false;
        }
        if (type == QEvent::MouseButtonPress) {
            activateOnPress(watched, static_cast<QMouseEvent *>(event));
            return false;
        }
        // Keys go to the alarm screen while it shows.
        if ((type != QEvent::KeyPress && type != QEvent::KeyRelease) || m_window.alarmShowing())
            return false;
        // A key the receiver ignores climbs to its parents; see it only once.
        QWidget *receiver = QApplication::focusWidget();
        // Without a focus widget the main window itself counts as the receiver. The cast is
        // reached only when watched is one of these two, so it is known to be a widget; the
        // window() test then leaves the keys of dialogs and other top-level windows alone.
        if (watched != (receiver ? static_cast<QObject *>(receiver) : &m_window) ||
            static_cast<QWidget *>(watched)->window() != &m_window)
            return false;
        if (type == QEvent::KeyPress)
            return m_window.previewKeyPress(event);
        m_window.previewKeyRelease(event);
        return false;
    }

private:
    // A press on a day of a calendar that is not active activates it first:
    // selecting a day of a neighbouring month would otherwise re-date that
    // calendar around the active one before the click ends.
    void activateOnPress(QObject *watched, const QMouseEvent *press)
    {
        auto *calendar = qobject_cast<MonthCalendar *>(watched);
        const QList<MonthCalendar *> calendars = {m_window.calendar(1), m_window.calendar(2),
                                                  m_window.calendar(3), m_window.calendar(4)};
        // Another mouse button, or a press that hits no valid date, leaves the active calendar as
        // it is. The calendar handles the press itself only afterwards, when it is already the
        // active one.
        if (!calendar || !m_window.activeCalendar() || calendar == m_window.activeCalendar() ||
            !calendars.contains(calendar) || press->button() != Qt::LeftButton ||
            !calendar->dateAt(press->position().toPoint()).isValid())
            return;
        m_window.selectCalendar(calendar);
    }

    MainWindow &m_window;
    QWidget *m_calendarPanel;
    QList<QObject *> m_todayWidgets;
};

} // namespace

QWidget *MainWindow::buildCalendarBlock()
{
    auto *block = new QWidget(m_pnlCalendars);
    block->setObjectName(QStringLiteral("calendarBlock"));
    auto *grid = new QGridLayout(block);
    grid->setContentsMargins(1, 0, 1, 0);
    grid->setSpacing(0);
    auto *popPopup = new QMenu(this);
    popPopup->setObjectName(QStringLiteral("popPopup"));
    popPopup->addAction(action(QStringLiteral("Enablepopupsummary1")));
    popPopup->addAction(action(QStringLiteral("Disablepopupsummary1")));
    MonthCalendar **calendars[] = {&m_priorMonthCalendar, &m_mainMonthCalendar,
                                   &m_nextMonthCalendar, &m_laterMonthCalendar};
    for (int i = 0; i < 4; ++i) {
        auto *calendar = new MonthCalendar(block);
        *calendars[i] = calendar;
        calendar->setObjectName(QStringLiteral("cal%1").arg(i + 1));
        calendar->setBevel(calendar == m_mainMonthCalendar ? MonthCalendar::Bevel::Raised
                                                           : MonthCalendar::Bevel::Lowered);
        calendar->setBevelWidth(3);
        calendar->setMinimumSize(1, 1);
        calendar->setAcceptDrops(true);
        calendar->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(calendar, &QWidget::customContextMenuRequested, this,
                [calendar, popPopup](QPoint at) { popPopup->popup(calendar->mapToGlobal(at)); });
        calendar->setDrawCellHook(
            [this](MonthCalendar &drawn, QPainter &, MonthCalendar::DrawCellEvent &cell) {
                paintCalendarDay(drawn, cell, cell.selected && &drawn == m_activeCalendar);
            });
        calendar->setDayStatesHook([this](const QDate &date) { return dayStatesText(date); });
        connect(calendar, &MonthCalendar::clicked, this,
                [this, calendar] { selectCalendar(calendar); });
        // The document's date first: whatever follows the change reads it.
        connect(calendar, &MonthCalendar::dateChanged, this, [this] {
            followActiveCalendar();
            followSelectedDate();
        });
        connect(calendar, &MonthCalendar::monthChanged, this, [this] { followShownMonth(); });
        connect(calendar, &MonthCalendar::yearChanged, this, [this] { followShownMonth(); });
        connect(calendar, &MonthCalendar::cellDoubleClicked, this, [this] {
            runCommand(RowHoldsTask(m_gridDay, 1, false) ? Command::EditDatedTask
                                                         : Command::AddDatedTask);
        });
        grid->addWidget(calendar, i / 2, i % 2);
    }
    return block;
}

void MainWindow::connectCalendarCommands()
{
    connectCommand(Command::ShowNextHighlightedDay, this, &MainWindow::showNextHighlightedDay);
    connectCommand(Command::ShowPriorHighlightedDay, this, &MainWindow::showPriorHighlightedDay);
    connectCommand(Command::ShowNextMonth, this, &MainWindow::showNextMonth);
    connectCommand(Command::ShowPriorMonth, this, &MainWindow::showPriorMonth);
    connectCommand(Command::ShowNextYear, this, &MainWindow::showNextYear);
    connectCommand(Command::ShowPriorYear, this, &MainWindow::showPriorYear);
    connectCommand(Command::ShowToday, this, &MainWindow::showToday);
    // Drops reach the window once both grids exist.
    for (MonthCalendar *calendar : calendars())
        calendar->installEventFilter(this);
    qApp->installEventFilter(new FormPreview(*this, m_pnlCalendars, {m_lblDate, statusBar()}));
}

MonthCalendar *MainWindow::calendar(int number) const
{
    return calendars().value(number - 1);
}

// Clears both re-entry flags. While m_monthSyncBusy is set followShownMonth() does nothing, and
// while m_dateChangeBusy is set followSelectedDate() does nothing.
void MainWindow::releaseCalendarGuards()
{
    m_monthSyncBusy = false;
    m_dateChangeBusy = false;
}

void MainWindow::applyWeekStart()
{
    const auto start = m_options.weekStartsSunday ? MonthCalendar::WeekStart::Sunday
                                                  : MonthCalendar::WeekStart::Monday;
    for (MonthCalendar *calendar : calendars())
        calendar->setWeekStart(start);
}

void MainWindow::selectTodayAtFirstShowing()
{
    m_monthSyncBusy = false;
    m_dateChangeBusy = false;
    m_mainMonthCalendar->setDate(Today());
    m_mainMonthCalendar->setSelectedColor(palette().color(QPalette::Light));
    m_activeCalendar = m_mainMonthCalendar;
    followActiveCalendar();
    m_previousCalendar = m_mainMonthCalendar;
    updateAppropriateMonth();
    readFromStore(DayNumber(m_activeCalendar->date()));
    updateLabels();
    m_mainMonthCalendar->setFocus();
}

void MainWindow::selectCalendar(MonthCalendar *sender)
{
    activateCalendar(sender, m_activeCalendar);
}

void MainWindow::activateCalendar(MonthCalendar *calendar, MonthCalendar *previous)
{
    // One repaint for all bevel and colour changes, also when a step throws.
    struct UpdateLock
    {
        QWidget *window;
        explicit UpdateLock(QWidget *w) : window(w) { window->setUpdatesEnabled(false); }
        ~UpdateLock() { window->setUpdatesEnabled(true); }
    } lock(this);
    m_previousCalendar = previous;
    m_activeCalendar = calendar;
    followActiveCalendar();
    for (MonthCalendar *other : calendars()) {
        if (other == calendar)
            continue;
        other->setSelectedColor(palette().color(QPalette::Button));
        other->setBevel(MonthCalendar::Bevel::Lowered);
        other->setBevelWidth(3);
    }
    calendar->setSelectedColor(palette().color(QPalette::Light));
    if (calendar != previous) {
        calendar->setBevel(MonthCalendar::Bevel::Raised);
        calendar->setBevelWidth(3);
        followSelectedDate();
    }
}

// Loads the active calendar's date into the day view. The flag keeps date changes raised during
// the load from starting a second one; such a nested call also skips the tray icon, which the
// outer call updates at its end.
void MainWindow::followSelectedDate()
{
    if (m_dateChangeBusy)
        return;
    m_dateChangeBusy = true;
    if (m_activeCalendar) {
        m_previousCalendar = m_activeCalendar;
        readFromStore(DayNumber(m_activeCalendar->date()));
        updateLabels();
    }
    m_dateChangeBusy = false;
    updateTrayIcon();
}

void MainWindow::followShownMonth()
{
    // m_calendarsInStep is false while updateAppropriateMonth() sets the neighbours, so their
    // month changes do not start another round from here.
    if (!m_activeCalendar || !m_calendarsInStep || m_monthSyncBusy)
        return;
    m_monthSyncBusy = true;
    updateAppropriateMonth();
    m_monthSyncBusy = false;
}

void MainWindow::updateAppropriateMonth()
{
    if (!m_activeCalendar)
        return;
    struct Step
    {
        MonthCalendar *target;
        MonthCalendar *from;
        int months;
    };
    QList<Step> steps;
    if (m_activeCalendar == m_priorMonthCalendar)
        steps = {{m_mainMonthCalendar, m_priorMonthCalendar, 1},
                 {m_nextMonthCalendar, m_mainMonthCalendar, 1},
                 {m_laterMonthCalendar, m_nextMonthCalendar, 1}};
    else if (m_activeCalendar == m_mainMonthCalendar)
        steps = {{m_priorMonthCalendar, m_mainMonthCalendar, -1},
                 {m_nextMonthCalendar, m_mainMonthCalendar, 1},
                 {m_laterMonthCalendar, m_nextMonthCalendar, 1}};
    else if (m_activeCalendar == m_nextMonthCalendar)
        steps = {{m_mainMonthCalendar, m_nextMonthCalendar, -1},
                 {m_priorMonthCalendar, m_mainMonthCalendar, -1},
                 {m_laterMonthCalendar, m_nextMonthCalendar, 1}};
    else
        steps = {{m_nextMonthCalendar, m_laterMonthCalendar, -1},
                 {m_mainMonthCalendar, m_nextMonthCalendar, -1},
                 {m_priorMonthCalendar, m_mainMonthCalendar, -1}};
    m_calendarsInStep = false;
    for (const Step &step : std::as_const(steps))
        step.target->setDate(step.from->date().addMonths(step.months));
    m_calendarsInStep = true;
    colorAllCalendars();
}

void MainWindow::paintCalendarDay(MonthCalendar &calendar, MonthCalendar::DrawCellEvent &cell,
                                  bool selected)
{
    if (!m_calendarsInStep || !cell.inCurrentMonth)
        return;
    const QDate shown = calendar.date();
    const QDate date(shown.year(), shown.month(), cell.day);
    if (!date.isValid())
        return;
    const ProgramOptions &options = m_options;
    const QPalette &colours = palette();
    const QDate today = Today();
    if (options.colorCurrentMonth || m_forceMonthColor) {
        const bool current = shown.year() == today.year() && shown.month() == today.month();
        const QColor month =
            current ? TColorToQColor(options.monthColorBG) : colours.color(QPalette::Button);
        calendar.setBackgroundColor(month);
        calendar.setHeaderColor(month);
    }
    DayState day;
    day.holiday = !HolidayNameForDate(m_document.holidays(), date).isEmpty();
    const int dayNumber = DayNumber(date);
    int row = 0;
    int status = -1;
    if (options.colorDoneDays && options.colorNotDoneDays) {
        status = DayStatus(m_document.tasks(), dayNumber, false, row, true, m_document.filter());
        if (status != 2 &&
            DayStatus(m_document.tasks(), dayNumber, true, row, false, m_document.filter()) == 1)
            status = 1;
    } else if (options.colorDoneDays || options.colorNotDoneDays) {
        status = DayStatus(m_document.tasks(), dayNumber, options.colorDoneDays, row,
                           options.colorNotDoneDays, m_document.filter());
    }
    day.tasks = status == 1 ? DayTasks::Done : status == 2 ? DayTasks::NotDone : DayTasks::None;
    day.today = date == today;
    day.selected = selected;
    const DayLook look = LookOfDay(day, options, PlainDayColoursOf(colours));
    cell.background = QColorOf(look.fill);
    cell.text = QColorOf(look.text);
    cell.marks = look.marks;
}

OrganiserDocument::Highlights MainWindow::highlights() const
{
    return {m_options.colorDoneDays, m_options.colorNotDoneDays};
}

// Moves the active calendar only. The day view and the neighbouring months follow through the
// change signals connected in buildCalendarBlock(), so those handlers must not be blocked when
// this is called.
void MainWindow::stepActiveCalendar(int days, int months, int years)
{
    if (!m_activeCalendar)
        return;
    m_activeCalendar->addDays(days);
    m_activeCalendar->addMonths(months);
    m_activeCalendar->addYears(years);
}

// Lines up the neighbours with both handlers blocked, so that setting three dates does not read
// the active day again for each. Both flags are false afterwards, whatever they were before, so it
// must not be called inside a section that still needs them.
void MainWindow::redateGuarded()
{
    m_monthSyncBusy = true;
    m_dateChangeBusy = true;
    updateAppropriateMonth();
    m_monthSyncBusy = false;
    m_dateChangeBusy = false;
}

void MainWindow::showNextHighlightedDay()
{
    if (m_activeCalendar)
        m_activeCalendar->setDate(
            m_document.nextHighlightedDay(m_activeCalendar->date(), highlights()));
}

void MainWindow::showPriorHighlightedDay()
{
    if (m_activeCalendar)
        m_activeCalendar->setDate(
            m_document.priorHighlightedDay(m_activeCalendar->date(), highlights()));
}

void MainWindow::showNextMonth()
{
    stepActiveCalendar(0, 1, 0);
}

void MainWindow::showPriorMonth()
{
    stepActiveCalendar(0, -1, 0);
}

void MainWindow::showNextYear()
{
    stepActiveCalendar(0, 0, 1);
    // Sets the neighbours from the new date directly, whether or not the year change has already
    // done so.
    redateGuarded();
}

void MainWindow::showPriorYear()
{
    stepActiveCalendar(0, 0, -1);
    redateGuarded();
}

void MainWindow::showToday()
{
    m_previousCalendar = m_activeCalendar;
    for (MonthCalendar *calendar :
         {m_priorMonthCalendar, m_nextMonthCalendar, m_laterMonthCalendar})
        calendar->setBevel(MonthCalendar::Bevel::Lowered);
    m_mainMonthCalendar->setBevel(MonthCalendar::Bevel::Raised);
    m_mainMonthCalendar->setSelectedColor(palette().color(QPalette::Light));
    m_activeCalendar = m_mainMonthCalendar;
    followActiveCalendar();
    const QDate today = Today();
    // Setting an unchanged date notifies nothing, but the day view may show another day.
    if (m_mainMonthCalendar->date() == today)
        followSelectedDate();
    else
        m_mainMonthCalendar->setDate(today);
    redateGuarded();
}

QString MainWindow::dayStatesText(const QDate &date) const
{
    QStringList states;
    if (date == Today())
        states << QStringLiteral("today");
    const QString holiday = HolidayNameForDate(m_document.holidays(), date);
    if (!holiday.isEmpty())
        states << QStringLiteral("holiday: ") + holiday;
    TextGrid day(DayColumn::Count, 1);
    m_document.store().readFromStore(DayNumber(date), day);
    int done = 0;
    int notDone = 0;
    for (int row = 1; row < day.rowCountTotal(); ++row) {
        if (!RowHoldsTask(day, row, false))
            continue;
        ++(day.cell(DayColumn::Done, row) == QLatin1String("Yes") ? done : notDone);
    }
    auto count = [](int tasks, const char *what) {
        return QStringLiteral("%1 %2 %3")
            .arg(tasks)
            .arg(tasks == 1 ? QStringLiteral("task") : QStringLiteral("tasks"),
                 QString::fromLatin1(what));
    };
    if (notDone > 0)
        states << count(notDone, "not done");
    if (done > 0)
        states << count(done, "done");
    return states.join(QStringLiteral(", "));
}

void MainWindow::focusNextPane(bool forward)
{
    QList<QWidget *> panes;
    if (m_activeCalendar && m_activeCalendar->isVisible())
        panes << m_activeCalendar;
    for (QWidget *pane : {static_cast<QWidget *>(m_gridDayView), static_cast<QWidget *>(m_memWhat),
                          static_cast<QWidget *>(m_gridNondayView)})
        if (pane->isVisible())
            panes << pane;
    if (panes.isEmpty())
        return;
    // A calendar that is not the active one counts as the calendar pane.
    QWidget *focused = QApplication::focusWidget();
    if (qobject_cast<MonthCalendar *>(focused))
        focused = m_activeCalendar;
    const int at = int(panes.indexOf(focused));
    const int count = int(panes.size());
    const int next = at < 0 ? (forward ? 0 : count - 1) : (at + (forward ? 1 : count - 1)) % count;
    panes.at(next)->setFocus(Qt::ShortcutFocusReason);
}

// Turns arrow keys into date steps; true means the key is used up and the focused control does not
// get it.
bool MainWindow::previewKeyPress(QEvent *event)
{
    auto *key = static_cast<QKeyEvent *>(event);
    // The menu bar walks its menus with the arrow keys.
    if (!m_activeCalendar || QApplication::focusWidget() == menuBar())
        return false;
    const bool inDayGrid = m_gridDayView->hasFocus();
    const int rows = m_gridDay.rowCountTotal();
    const int current = currentRow(m_gridDay);
    int days = 0;
    switch (key->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
        // In the memo, Left and Right stay with the text cursor.
        if (!m_memWhat->hasFocus())
            days = key->key() == Qt::Key_Left ? -1 : 1;
        break;
    case Qt::Key_Up:
        // The grid keeps Up while there is a row above to move to; only from row 1, or with at
        // most one row besides row 0, does the key go back a week.
        if (inDayGrid && (rows <= 2 || current == 1))
            days = -7;
        break;
    case Qt::Key_Down:
        // The same at the lower end: with 5 rows, Down on row 3 moves within the grid, and on row
        // 4 it goes a week forward.
        if (inDayGrid && (rows <= 2 || current == rows - 1))
            days = 7;
        break;
    default:
        break;
    }
    if (days == 0)
        return false;
    stepActiveCalendar(days, 0, 0);
    return true;
}

void MainWindow::previewKeyRelease(QEvent *event)
{
    auto *key = static_cast<QKeyEvent *>(event);
    // Holding a key down can send repeated releases; skipping them makes a long press of Insert
    // add one task, not several.
    if (key->isAutoRepeat())
        return;
    if (key->key() == Qt::Key_Insert) {
        if (m_gridDayView->hasFocus())
            runCommand(Command::AddDatedTask);
        else if (m_gridNondayView->hasFocus())
            runCommand(Command::AddTodo);
    }
    // Written at each real key release, so the date shown is corrected by the first key after
    // midnight.
    m_statusText->setText(QStringLiteral("Today is ") +
                          QLocale().toString(Now().date(), DateFormats::longDate()));
}

int MainWindow::readableCalendarsWidth() const
{
    QFont font(m_options.calFont.name, m_options.calFont.size);
    font.setBold(m_options.calFont.bold);
    font.setItalic(m_options.calFont.italic);
    return std::max(2 * m_priorMonthCalendar->readableSize(font).width() + 8,
                    m_monthNav->sizeHint().width());
}

void MainWindow::resizeCalendars()
{
    // The size bar stops where the day numbers would crowd together; the
    // height stays free, so that a low screen keeps room for the to-do list.
    m_pnlCalendars->setMinimumWidth(readableCalendarsWidth());
    QToolBar *nav = m_monthNav;
    const int panelWidth = m_pnlCalendars->width();
    const int panelHeight = m_pnlCalendars->height();
    const int width = (panelWidth - 8) / 2;
    int height = (panelHeight - nav->sizeHint().height() - 3) / 2;
    const bool navShown = (height > 100 || width > 100) && nav->sizeHint().width() < panelWidth;
    nav->setVisible(navShown);
    if (!navShown)
        height = panelHeight / 2;
    bool raisedLabels = false;
    int fontSize = m_options.calFont.size;
    if (height < 50 || width < 70)
        fontSize = 4;
    else if (height < 100 || width < 120)
        fontSize = 6;
    else
        raisedLabels = true;
    QFont font(m_options.calFont.name, fontSize);
    font.setBold(m_options.calFont.bold);
    font.setItalic(m_options.calFont.italic);
    for (MonthCalendar *calendar : calendars()) {
        calendar->setWeekdayHeaderVisible(height > 106);
        calendar->setLabelsVisible(height > 50);
        calendar->setRaisedLabels(raisedLabels);
        calendar->setCellBevel(height < 110 || width < 140 ? MonthCalendar::Bevel::None
                                                           : MonthCalendar::Bevel::Lowered);
        calendar->setFont(font);
    }
}
