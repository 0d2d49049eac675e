#include "app/hoverwiring.h"

#include "alarms/timerpool.h"
#include "app/mainwindow.h"
#include "base/programoptions.h"
#include "base/utility.h"
#include "calendar/holidayrules.h"
#include "calendar/hoverpanel.h"
#include "calendar/monthcalendar.h"
#include "controls/abbreviationtextedit.h"
#include "controls/tablistbox.h"
#include "desktop/appearance.h"
#include "store/taskstore.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QSplitter>
#include <QTableView>
#include <QToolBar>

HoverWiring::HoverWiring(MainWindow &main)
    : QObject(&main), m_main(main), m_pnlPop(new HoverPanel(&main)), m_calendars(main.calendars())
{
    for (MonthCalendar *calendar : std::as_const(m_calendars))
        calendar->setMouseTracking(true);
    // Moves reach the innermost widget: a view's viewport, a tool button.
    QList<QWidget *> hiding = {m_pnlPop->list()};
    for (QTableView *view : {m_main.gridDayView(), m_main.gridNondayView()}) {
        if (view)
            hiding << view;
    }
    hiding << m_main.dayTitleLabel() << m_main.todoTitleLabel() << m_main.noteEditor()
           << m_main.mainToolBar();
    for (QWidget *widget : std::as_const(hiding)) {
        const QList<QWidget *> parts = widget->findChildren<QWidget *>() << widget;
        for (QWidget *part : parts) {
            part->setMouseTracking(true);
            m_hidingWidgets << part;
        }
    }
    // Keys anywhere in the main window hide the summary too.
    qApp->installEventFilter(this);

    m_main.setTriggerHandler(m_main.popupTrigger(), [this] { popUpSummaryWhenDue(); });
    m_main.connectCommand(MainWindow::Command::EnablePopupSummary, this,
                          &HoverWiring::enablePopupSummary);
    m_main.connectCommand(MainWindow::Command::DisablePopupSummary, this,
                          &HoverWiring::disablePopupSummary);
}

bool HoverWiring::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseMove:
        if (auto *calendar = qobject_cast<MonthCalendar *>(watched);
            calendar && m_calendars.contains(calendar))
            trackPointer(calendar, static_cast<QMouseEvent *>(event)->position().toPoint());
        else if (m_hidingWidgets.contains(watched))
            hideSummary();
        break;
    case QEvent::MouseButtonPress:
        if (m_calendars.contains(watched))
            hideSummary();
        break;
    case QEvent::KeyPress:
        if (watched->isWidgetType() && static_cast<QWidget *>(watched)->window() == &m_main)
            hideSummary();
        break;
    default:
        break;
    }
    return false;
}

void HoverWiring::trackPointer(MonthCalendar *calendar, const QPoint &at)
{
    if (!m_main.options().popupSummary)
        return;
    m_hoverCalendar = calendar;
    if (m_tracker.move(calendar->cellAt(at), at.x(), at.y(), m_pnlPop->isVisible()))
        hideSummary();
}

void HoverWiring::popUpSummaryWhenDue()
{
    // The alarm screen takes the day view: a summary shown before goes.
    if (m_main.alarmShowing()) {
        hideSummary();
        return;
    }
    if (!m_tracker.tick() || !m_main.options().popupSummary)
        return;
    TimerPool *pool = m_main.timerPool();
    // Off while the summary is built, and on again whatever happens.
    struct TriggerPause
    {
        TimerPool *pool;
        int handle;
        TriggerPause(TimerPool *p, int h) : pool(p), handle(h) { pool->setEnabled(handle, false); }
        ~TriggerPause() { pool->setEnabled(handle, true); }
    } pause(pool, m_main.popupTrigger());
    if (m_tracker.HoverCell > 0)
        showSummary();
}

void HoverWiring::showSummary()
{
    const QDate day = m_hoverCalendar ? m_hoverCalendar->dateOfCell(m_tracker.HoverCell) : QDate();
    if (!day.isValid()) {
        hideSummary();
        return;
    }
    const QString holiday = HolidayNameForDate(m_main.document().holidays(), day);
    const ProgramOptions &options = m_main.options();
    const QPalette colours = m_main.palette();
    const QColor background = holiday.isEmpty() ? colours.color(QPalette::Button)
                                                : TColorToQColor(options.holidayColorBG);
    // As the calendars draw it: the chosen text colour where it reads on the fill.
    const QColor text =
        ReadableOn(background, holiday.isEmpty() ? colours.color(QPalette::WindowText)
                                                 : TColorToQColor(options.holidayColorFG));
    const QStringList lines = HoverSummary::Lines(
        holiday, HoverSummary::TaskLines(m_main.document().tasks(), DayNumber(day),
                                         m_main.document().filter()));
    m_pnlPop->setSummary(QLocale().toString(day, QLocale::LongFormat), RelativeDateText(day), lines,
                         background, text);
    placePanel();
    m_pnlPop->setVisible(lines.size() > 1);
    m_pnlPop->raise();
}

void HoverWiring::placePanel()
{
    const QWidget *tasks = m_main.tasksPanel();
    const QPoint corner = tasks->mapTo(&m_main, QPoint(0, 0));
    const int left = corner.x() + m_main.calendarsPanel()->width();
    // As tall as its lines, up to half the day view; longer summaries scroll.
    const int height = std::min(m_pnlPop->heightForLines(), std::max(1, tasks->height() / 2));
    m_pnlPop->setGeometry(left, corner.y(), m_main.width() - left, height);
}

void HoverWiring::hideSummary()
{
    m_pnlPop->hide();
}

void HoverWiring::setPopupChoice(bool on)
{
    ProgramOptions &options = m_main.options();
    options.popupSummary = on;
    m_main.timerPool()->setEnabled(m_main.popupTrigger(), on);
    m_main.action(QStringLiteral("Enablepopupsummary1"))->setChecked(on);
    m_main.action(QStringLiteral("Disablepopupsummary1"))->setChecked(!on);
    options.saveSettings();
}

void HoverWiring::enablePopupSummary()
{
    setPopupChoice(true);
}

void HoverWiring::disablePopupSummary()
{
    setPopupChoice(false);
    hideSummary();
}
