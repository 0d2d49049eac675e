// The four month calendars: selection, colouring and navigation.
#include "app/mainwindow.h"
#include "base/clock.h"
#include "base/dateformats.h"

#include "base/programoptions.h"
#include "calendar/monthcalendar.h"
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

namespace {

// The window sees every key before the focused control, double clicks on
// the day title and the status bar, and the resizing of the calendar panel.
class FormPreview : public QObject
{
public:
    FormPreview(MainWindow &window, QWidget *calendarPanel, QList<QObject *> todayWidgets)
        : QObject(&window), m_window(window), m_calendarPanel(calendarPanel),
          m_todayWidgets(std::move(todayWidgets))
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const auto type = event->type();
        if (type == QEvent::Resize && watched == m_calendarPanel) {
            m_window.resizeCalendars();
            return false;
        }
        if (type == QEvent::MouseButtonDblClick) {
            if (m_todayWidgets.contains(watched))
                m_window.Today1Click();
            return false;
        }
        if (type == QEvent::MouseButtonPress) {
            activateOnPress(watched, static_cast<QMouseEvent *>(event));
            return false;
        }
        // Keys go to the alarm screen while it shows.
        if ((type != QEvent::KeyPress && type != QEvent::KeyRelease) || m_window.AlarmShowing)
            return false;
        // A key the receiver ignores climbs to its parents; see it only once.
        QWidget *receiver = QApplication::focusWidget();
        if (watched != (receiver ? static_cast<QObject *>(receiver) : &m_window) ||
            static_cast<QWidget *>(watched)->window() != &m_window)
            return false;
        if (type == QEvent::KeyPress)
            return m_window.FormKeyDown(event);
        m_window.FormKeyUp(event);
        return false;
    }

private:
    // A press on a day of a calendar that is not active activates it first:
    // selecting a day of a neighbouring month would otherwise re-date that
    // calendar around the active one before the click ends.
    void activateOnPress(QObject *watched, const QMouseEvent *press)
    {
        auto *calendar = qobject_cast<MonthCalendar *>(watched);
        const QList<MonthCalendar *> calendars = {m_window.cal1, m_window.cal2, m_window.cal3,
                                                  m_window.cal4};
        if (!calendar || !m_window.ActiveCalendar || calendar == m_window.ActiveCalendar ||
            !calendars.contains(calendar) || press->button() != Qt::LeftButton ||
            !calendar->dateAt(press->position().toPoint()).isValid())
            return;
        m_window.cal1Click(calendar);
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
    MonthCalendar **calendars[] = {&cal1, &cal2, &cal3, &cal4};
    for (int i = 0; i < 4; ++i) {
        auto *calendar = new MonthCalendar(block);
        *calendars[i] = calendar;
        calendar->setObjectName(QStringLiteral("cal%1").arg(i + 1));
        calendar->setBevel(calendar == cal2 ? MonthCalendar::Bevel::Raised
                                            : MonthCalendar::Bevel::Lowered);
        calendar->setBevelWidth(3);
        calendar->setMinimumSize(1, 1);
        calendar->setAcceptDrops(true);
        calendar->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(calendar, &QWidget::customContextMenuRequested, this,
                [calendar, popPopup](QPoint at) { popPopup->popup(calendar->mapToGlobal(at)); });
        calendar->setDrawCellHook(
            [this](MonthCalendar &drawn, QPainter &, MonthCalendar::DrawCellEvent &cell) {
                cal1DrawCell(drawn, cell.day, cell.inCurrentMonth, cell.selected, cell.background,
                             cell.text);
            });
        connect(calendar, &MonthCalendar::clicked, this, [this, calendar] { cal1Click(calendar); });
        connect(calendar, &MonthCalendar::dateChanged, this, [this] { cal1DateChange(); });
        connect(calendar, &MonthCalendar::monthChanged, this, [this] { cal1MonthChange(); });
        connect(calendar, &MonthCalendar::yearChanged, this, [this] { cal1MonthChange(); });
        connect(calendar, &MonthCalendar::cellDoubleClicked, this, [this] {
            if (RowHoldsTask(m_gridDay, 1, false))
                action(QStringLiteral("tbEdit1"))->trigger();
            else
                action(QStringLiteral("tbAdd1"))->trigger();
        });
        grid->addWidget(calendar, i / 2, i % 2);
    }
    return block;
}

void MainWindow::registerCalendarHandlers()
{
    const std::pair<const char *, void (MainWindow::*)()> commands[] = {
        {"NextTask1Click", &MainWindow::NextTask1Click},
        {"PriorTask1Click", &MainWindow::PriorTask1Click},
        {"NextMonth1Click", &MainWindow::NextMonth1Click},
        {"PriorMonth1Click", &MainWindow::PriorMonth1Click},
        {"NextYear1Click", &MainWindow::NextYear1Click},
        {"PriorYear1Click", &MainWindow::PriorYear1Click},
        {"Today1Click", &MainWindow::Today1Click},
    };
    for (const auto &[name, command] : commands)
        setHandler(QString::fromLatin1(name),
                   [this, command = command](const QString &) { (this->*command)(); });
    // Drops reach the window once both grids exist.
    for (MonthCalendar *calendar : {cal1, cal2, cal3, cal4})
        calendar->installEventFilter(this);
    qApp->installEventFilter(new FormPreview(*this, m_pnlCalendars, {m_lblDate, statusBar()}));
}

void MainWindow::applyWeekStart()
{
    const auto start =
        m_options.rbSun ? MonthCalendar::WeekStart::Sunday : MonthCalendar::WeekStart::Monday;
    for (MonthCalendar *calendar : {cal1, cal2, cal3, cal4})
        calendar->setWeekStart(start);
}

void MainWindow::selectTodayAtFirstShowing()
{
    MonthSyncBusy = false;
    DateChangeBusy = false;
    cal2->setDate(Today());
    cal2->setSelectedColor(palette().color(QPalette::Light));
    ActiveCalendar = cal2;
    PreviousCalendar = cal2;
    updateAppropriateMonth();
    readFromStore(DayNumber(ActiveCalendar->date()));
    UpdateLabels();
    cal2->setFocus();
}

void MainWindow::cal1Click(MonthCalendar *sender)
{
    activateCalendar(sender, ActiveCalendar);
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
    PreviousCalendar = previous;
    ActiveCalendar = calendar;
    for (MonthCalendar *other : {cal1, cal2, cal3, cal4}) {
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
        cal1DateChange();
    }
}

void MainWindow::cal1DateChange()
{
    if (DateChangeBusy)
        return;
    DateChangeBusy = true;
    if (ActiveCalendar) {
        PreviousCalendar = ActiveCalendar;
        readFromStore(DayNumber(ActiveCalendar->date()));
        UpdateLabels();
    }
    DateChangeBusy = false;
    UpdateTrayIcon();
}

void MainWindow::cal1MonthChange()
{
    if (!ActiveCalendar || !CalendarsInStep || MonthSyncBusy)
        return;
    MonthSyncBusy = true;
    updateAppropriateMonth();
    MonthSyncBusy = false;
}

void MainWindow::updateAppropriateMonth()
{
    if (!ActiveCalendar)
        return;
    struct Step
    {
        MonthCalendar *target;
        MonthCalendar *from;
        int months;
    };
    QList<Step> steps;
    if (ActiveCalendar == cal1)
        steps = {{cal2, cal1, 1}, {cal3, cal2, 1}, {cal4, cal3, 1}};
    else if (ActiveCalendar == cal2)
        steps = {{cal1, cal2, -1}, {cal3, cal2, 1}, {cal4, cal3, 1}};
    else if (ActiveCalendar == cal3)
        steps = {{cal2, cal3, -1}, {cal1, cal2, -1}, {cal4, cal3, 1}};
    else
        steps = {{cal3, cal4, -1}, {cal2, cal3, -1}, {cal1, cal2, -1}};
    CalendarsInStep = false;
    for (const Step &step : std::as_const(steps))
        step.target->setDate(step.from->date().addMonths(step.months));
    CalendarsInStep = true;
    ColorAllCalendars(true);
}

void MainWindow::cal1DrawCell(MonthCalendar &calendar, int day, bool inCurrentMonth, bool selected,
                              QColor &background, QColor &text)
{
    if (!CalendarsInStep || !inCurrentMonth)
        return;
    const QDate shown = calendar.date();
    const QDate date(shown.year(), shown.month(), day);
    if (!date.isValid())
        return;
    const ProgramOptions &options = m_options;
    const QPalette &colours = palette();
    const QDate today = Today();
    if (options.cbCurrentMonth || ForceMonthColor) {
        const bool current = shown.year() == today.year() && shown.month() == today.month();
        const QColor month =
            current ? TColorToQColor(options.monthColorBG) : colours.color(QPalette::Button);
        calendar.setBackgroundColor(month);
        calendar.setHeaderColor(month);
    }
    background = colours.color(QPalette::Button);
    text = colours.color(QPalette::WindowText);
    if (options.cbHoliday && !holidayNameFor(date).isEmpty()) {
        background = TColorToQColor(options.holidayColorBG);
        text = TColorToQColor(options.holidayColorFG);
    }
    const int dayNumber = DayNumber(date);
    int row = 0;
    int status = -1;
    if (options.cbColorDone && options.cbColorNotDone) {
        status = DayStatus(m_gridStore, dayNumber, false, row, true, m_filter);
        if (status != 2 && DayStatus(m_gridStore, dayNumber, true, row, false, m_filter) == 1)
            status = 1;
    } else if (options.cbColorDone || options.cbColorNotDone) {
        status = DayStatus(m_gridStore, dayNumber, options.cbColorDone, row, options.cbColorNotDone,
                           m_filter);
    }
    if (status == 1) {
        background = TColorToQColor(options.doneColorBG);
        text = TColorToQColor(options.doneColorFG);
    } else if (status == 2) {
        background = TColorToQColor(options.notDoneColorBG);
        text = TColorToQColor(options.notDoneColorFG);
    }
    if (date == today) {
        background = QColor(0, 255, 0);
        text = Qt::black;
    }
    if (selected && &calendar == ActiveCalendar) {
        background = colours.color(QPalette::Highlight);
        text = colours.color(QPalette::HighlightedText);
    }
}

bool MainWindow::highlighted(int day) const
{
    int row = 0;
    const int status =
        DayStatus(m_gridStore, day, m_options.cbColorDone, row, m_options.cbColorNotDone, m_filter);
    return status == 1 || status == 2;
}

QDate MainWindow::goForward(const QDate &date) const
{
    if (!m_options.cbColorDone && !m_options.cbColorNotDone)
        return date;
    const int day = DayNumber(date);
    const int first = highlighted(day) ? FindDayRow(m_gridStore, day, true, m_filter) : 1;
    int asked = day;
    for (int r = qMax(first, 1); r < m_gridStore.rowCountTotal(); ++r) {
        const int rowDay = KeyDay(m_gridStore.cell(StoreColumn::Key, r));
        if (rowDay <= day || rowDay == asked)
            continue;
        asked = rowDay;
        if (highlighted(rowDay))
            return DateOfDayNumber(rowDay);
    }
    return date;
}

QDate MainWindow::goBack(const QDate &date) const
{
    if (!m_options.cbColorDone && !m_options.cbColorNotDone)
        return date;
    const int day = DayNumber(date);
    const int last = m_gridStore.rowCountTotal() - 1;
    const int first = highlighted(day) ? FindDayRow(m_gridStore, day, true, m_filter) : last;
    int asked = day;
    for (int r = qMin(first, last); r >= 1; --r) {
        const int rowDay = KeyDay(m_gridStore.cell(StoreColumn::Key, r));
        if (rowDay >= day || rowDay == asked)
            continue;
        asked = rowDay;
        if (highlighted(rowDay))
            return DateOfDayNumber(rowDay);
    }
    return date;
}

void MainWindow::stepActiveCalendar(int days, int months, int years)
{
    if (!ActiveCalendar)
        return;
    ActiveCalendar->addDays(days);
    ActiveCalendar->addMonths(months);
    ActiveCalendar->addYears(years);
}

void MainWindow::redateGuarded()
{
    MonthSyncBusy = true;
    DateChangeBusy = true;
    updateAppropriateMonth();
    MonthSyncBusy = false;
    DateChangeBusy = false;
}

void MainWindow::NextTask1Click()
{
    if (ActiveCalendar)
        ActiveCalendar->setDate(goForward(ActiveCalendar->date()));
}

void MainWindow::PriorTask1Click()
{
    if (ActiveCalendar)
        ActiveCalendar->setDate(goBack(ActiveCalendar->date()));
}

void MainWindow::NextMonth1Click()
{
    stepActiveCalendar(0, 1, 0);
}

void MainWindow::PriorMonth1Click()
{
    stepActiveCalendar(0, -1, 0);
}

void MainWindow::NextYear1Click()
{
    stepActiveCalendar(0, 0, 1);
    redateGuarded();
}

void MainWindow::PriorYear1Click()
{
    stepActiveCalendar(0, 0, -1);
    redateGuarded();
}

void MainWindow::Today1Click()
{
    PreviousCalendar = ActiveCalendar;
    for (MonthCalendar *calendar : {cal1, cal3, cal4})
        calendar->setBevel(MonthCalendar::Bevel::Lowered);
    cal2->setBevel(MonthCalendar::Bevel::Raised);
    cal2->setSelectedColor(palette().color(QPalette::Light));
    ActiveCalendar = cal2;
    const QDate today = Today();
    // Setting an unchanged date notifies nothing, but the day view may show another day.
    if (cal2->date() == today)
        cal1DateChange();
    else
        cal2->setDate(today);
    redateGuarded();
}

bool MainWindow::FormKeyDown(QEvent *event)
{
    auto *key = static_cast<QKeyEvent *>(event);
    // The menu bar walks its menus with the arrow keys.
    if (!ActiveCalendar || QApplication::focusWidget() == menuBar())
        return false;
    const bool inDayGrid = m_gridDayView->hasFocus();
    const int rows = m_gridDay.rowCountTotal();
    const int current = currentRow(m_gridDay);
    int days = 0;
    switch (key->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
        if (!m_memWhat->hasFocus())
            days = key->key() == Qt::Key_Left ? -1 : 1;
        break;
    case Qt::Key_Up:
        if (inDayGrid && (rows <= 2 || current == 1))
            days = -7;
        break;
    case Qt::Key_Down:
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

void MainWindow::FormKeyUp(QEvent *event)
{
    auto *key = static_cast<QKeyEvent *>(event);
    if (key->isAutoRepeat())
        return;
    if (key->key() == Qt::Key_Insert) {
        if (m_gridDayView->hasFocus())
            action(QStringLiteral("tbAdd1"))->trigger();
        else if (m_gridNondayView->hasFocus())
            action(QStringLiteral("tbAdd2"))->trigger();
    }
    m_statusText->setText(QStringLiteral("Today is ") +
                          QLocale().toString(Now().date(), DateFormats::longDate()));
}

void MainWindow::resizeCalendars()
{
    auto *nav = m_pnlCalendars->findChild<QToolBar *>(QStringLiteral("tbMonthNav"));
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
    for (MonthCalendar *calendar : {cal1, cal2, cal3, cal4}) {
        calendar->setWeekdayHeaderVisible(height > 106);
        calendar->setLabelsVisible(height > 50);
        calendar->setRaisedLabels(raisedLabels);
        calendar->setCellBevel(height < 110 || width < 140 ? MonthCalendar::Bevel::None
                                                           : MonthCalendar::Bevel::Lowered);
        calendar->setFont(font);
    }
}
