#include "calendar/yearview.h"

#include "base/clock.h"
#include "base/programoptions.h"
#include "calendar/monthcalendar.h"
#include "controls/formproperties.h"
#include "desktop/appearance.h"
#include "desktop/toolicons.h"
#include "screenfit.h"
#include "store/organiserdocument.h"
#include "store/taskfilter.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>

namespace {

QString PlacementItem(const char *property, const char *value, const char *defaultText)
{
    // The three-argument arg() fills the placeholders in one pass, so a percent sign in one of the
    // texts is not taken for another placeholder. The entry for Top ends in ";YearTop;30;1".
    return QStringLiteral("frmYear;%1;Software\\Brellwick Corporation\\Task;%2;%3;1")
        .arg(QLatin1String(property), QLatin1String(value), QLatin1String(defaultText));
}

// A date in a month of a year, the day clamped to the month's length.
QDate ClampedDate(int year, int month, int day)
{
    // 29 February 2024 moved to 2025 becomes 28 February; without the clamp the QDate would be
    // invalid.
    return QDate(year, month, qMin(day, QDate(year, month, 1).daysInMonth()));
}

// The hourglass while an action runs, the normal cursor again however it ends.
struct BusyCursor
{
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    // Qt stacks override cursors, so each one set needs exactly one restore; the destructor of a
    // copy would restore once too often.
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};

constexpr int ButtonBarHeight = 33;
// Calendars up to this height show no weekday row.
constexpr int WeekdayRowHeight = 106;

} // namespace

YearView::YearView(const OrganiserDocument &document, const ProgramOptions &options,
                   const MainParts &main, CellColour cellColour, QWidget *parent)
    : QDialog(parent), m_document(document), m_options(options), m_main(main),
      m_cellColour(std::move(cellColour))
{
    setObjectName(QStringLiteral("frmYear"));
    setWindowTitle(QStringLiteral("12-month Calendar"));
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    buildControls();
    // The stored placement may be smaller; the minimum keeps every month
    // readable, as far as the screen has room for them.
    const QSize room =
        availableAreaFor(parent->frameGeometry()).size().shrunkBy(frameMarginsOf(this));
    setMinimumSize(readableSize().boundedTo(room));
    resize(minimumSize());

    m_objMgr = new FormProperties(this);
    m_objMgr->setItems({PlacementItem("ClientHeight", "YearHeight", "336"),
                        PlacementItem("ClientWidth", "YearWidth", "400"),
                        PlacementItem("Top", "YearTop", "30"),
                        PlacementItem("Left", "YearLeft", "30")});
    m_objMgr->loadProperties();
}

QSize YearView::readableSize() const
{
    QFont font = calendar(1)->font();
    if (m_options.calFont.size > 0)
        font.setPointSize(m_options.calFont.size);
    const QSize month = calendar(1)->readableSize(font);
    // Taller than the size that hides the weekday row, and room for the buttons.
    const int monthHeight = std::max(month.height(), WeekdayRowHeight + 1);
    return QSize(std::max(4 * (month.width() - 1), 4 * 68 + 4),
                 3 * (monthHeight + 1) + ButtonBarHeight + m_statusBar->sizeHint().height());
}

void YearView::buildControls()
{
    const QColor buttonFace = palette().color(QPalette::Button);
    QFont cellFont(QStringLiteral("Arial"));
    for (int month = 1; month <= 12; ++month) {
        auto *calendar = new MonthCalendar(this);
        m_calendars[month - 1] = calendar;
        calendar->setObjectName(QStringLiteral("cal%1").arg(month));
        calendar->setDate(QDate(Today().year(), month, 1));
        calendar->setShowNeighbourDays(false);
        calendar->setBevel(MonthCalendar::Bevel::Lowered);
        calendar->setSelectedColor(buttonFace);
        calendar->setDayTextColor(Qt::blue);
        calendar->setSelectedTextColor(palette().color(QPalette::WindowText));
        calendar->setFont(cellFont);
        calendar->setMinimumSize(1, 1);
        calendar->installEventFilter(this);
        calendar->setDrawCellHook(
            [this](MonthCalendar &drawn, QPainter &, MonthCalendar::DrawCellEvent &cell) {
                if (!PaintEnabled || !m_cellColour)
                    return;
                m_cellColour(drawn, cell, cell.selected && &drawn == m_current);
            });
        connect(calendar, &MonthCalendar::clicked, this,
                [this, calendar] { showCalendarDate(calendar); });
        connect(calendar, &MonthCalendar::cellDoubleClicked, this, &QDialog::accept);
    }

    m_buttonBar = new QWidget(this);
    m_buttonBar->setObjectName(QStringLiteral("Panel1"));
    const auto button = [this](const char *name, const QString &caption, const QString &hint,
                               int index) {
        QPushButton *made = DialogButton(caption, QString::fromLatin1(name), hint);
        made->setParent(m_buttonBar);
        made->setGeometry(4 + index * 68, 4, 64, 25);
        made->installEventFilter(this);
        return made;
    };
    m_btPrior = button("btPrior", QStringLiteral("&Prior"), QStringLiteral("Prior year"), 0);
    m_btNext = button("btNext", QStringLiteral("&Next"), QStringLiteral("Next year"), 1);
    m_btToday =
        button("btToday", QStringLiteral("&Today"), QStringLiteral("Ctrl-Home - go to today"), 2);
    m_btFilter = button("btFilter", QStringLiteral("&Filter"), QStringLiteral("Filter"), 3);
    connect(m_btPrior, &QPushButton::clicked, this, &YearView::showPreviousYear);
    connect(m_btNext, &QPushButton::clicked, this, &YearView::showNextYear);
    connect(m_btToday, &QPushButton::clicked, this, &YearView::showToday);
    connect(m_btFilter, &QPushButton::clicked, this, &YearView::chooseFilter);

    m_statusBar = new QStatusBar(this);
    m_statusBar->setObjectName(QStringLiteral("StatusBar1"));
    m_statusBar->setSizeGripEnabled(false);
}

QString YearView::statusText() const
{
    return m_statusBar->currentMessage();
}

void YearView::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Show events can come again, for instance after hiding; only the first takes the main
    // window's date, so later ones keep the user's selection.
    if (!m_shown) {
        m_shown = true;
        showActiveYear();
    }
}

void YearView::showActiveYear()
{
    BusyCursor busy;
    const QDate active = m_document.activeDate();
    setYear(active.year());
    m_current = calendar(active.month());
    m_current->setSelectedColor(palette().color(QPalette::Light));
    updateCaption();
    if (!m_main.calendars.isEmpty()) {
        for (MonthCalendar *month : m_calendars)
            month->setWeekStart(m_main.calendars.first()->weekStart());
    }
    m_current->setDate(active);
    m_current->setFocus();
    m_current->repaint();
    updateFilterGlyph();
    m_statusBar->showMessage(QStringLiteral("Use the arrow keys to move from date to date"));
}

void YearView::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // The colour rule is off while the calendars change size and font; the first pass also
    // switches it on for the first time.
    PaintEnabled = false;
    resizeCalendars();
    PaintEnabled = true;
}

void YearView::resizeCalendars()
{
    const int w = width();
    const int h = height();
    const int statusHeight = m_statusBar->sizeHint().height();
    const int calendarWidth = w / 4 + 1;
    const int calendarHeight = qMax(1, (h - statusHeight - ButtonBarHeight) / 3);
    for (int i = 0; i < 12; ++i) {
        const int column = i % 4;
        const int row = i / 4;
        m_calendars[i]->setGeometry(column * (calendarWidth - 1), row * (calendarHeight + 1),
                                    calendarWidth, calendarHeight);
    }
    const int barTop = 3 * (calendarHeight + 1);
    m_buttonBar->setGeometry(0, barTop, w, ButtonBarHeight);
    m_statusBar->setGeometry(0, h - statusHeight, w, statusHeight);

    int fontSize = m_options.calFont.size;
    bool raised = true;
    if (calendarHeight < 50) {
        fontSize = 4;
        raised = false;
    } else if (calendarHeight < 75) {
        fontSize = 6;
        raised = false;
    }
    for (MonthCalendar *month : m_calendars) {
        month->setWeekdayHeaderVisible(calendarHeight > WeekdayRowHeight);
        month->setLabelsVisible(calendarHeight > 50);
        month->setRaisedLabels(raised);
        QFont font = month->font();
        font.setPointSize(fontSize);
        month->setFont(font);
    }
}

void YearView::done(int result)
{
    m_objMgr->saveProperties();
    QDialog::done(result);
}

// Each month keeps its selected day, clamped to the new length. Callers must follow with
// updateCaption(), as the title is not touched here.
void YearView::setYear(int year)
{
    for (int month = 1; month <= 12; ++month)
        calendar(month)->setDate(ClampedDate(year, month, calendar(month)->date().day()));
}

void YearView::updateCaption()
{
    setWindowTitle(QStringLiteral("Yearly calendar for ") +
                   QString::number(calendar(1)->date().year()));
}

void YearView::updateFilterGlyph()
{
    const bool on = m_document.filter().isFilterOn();
    m_btFilter->setIcon(ToolIcons::filter(on));
    m_btFilter->setProperty("filterOn", on);
}

// Moves only the highlight; the dates stay, and the main window learns of the change through
// showCalendarDate().
void YearView::makeCurrent(MonthCalendar *calendar)
{
    m_current = calendar;
    for (MonthCalendar *month : m_calendars) {
        month->setSelectedColor(
            palette().color(month == calendar ? QPalette::Light : QPalette::Button));
    }
}

void YearView::showCalendarDate(MonthCalendar *calendar)
{
    makeCurrent(calendar);
    m_main.showDay(calendar->date());
    if (m_main.status)
        m_statusBar->showMessage(m_main.status->text());
}

void YearView::showPreviousYear()
{
    BusyCursor busy;
    setYear(calendar(1)->date().year() - 1);
    updateCaption();
    showCalendarDate(m_current);
}

void YearView::showNextYear()
{
    BusyCursor busy;
    setYear(calendar(1)->date().year() + 1);
    updateCaption();
    showCalendarDate(m_current);
}

void YearView::showToday()
{
    BusyCursor busy;
    const QDate today = Today();
    if (calendar(1)->date().year() != today.year())
        setYear(today.year());
    // Today's month must become current before setDate(), or the date would land in the calendar
    // that was current until now.
    makeCurrent(calendar(today.month()));
    m_current->setDate(today);
    updateCaption();
    m_current->setFocus();
    showCalendarDate(m_current);
}

void YearView::chooseFilter()
{
    if (m_main.chooseFilter)
        m_main.chooseFilter->trigger();
    BusyCursor busy;
    for (MonthCalendar *month : m_calendars)
        month->repaint();
    updateFilterGlyph();
}

// A date outside the shown year is dropped: Down on 28 December would give 4 January, so nothing
// moves. Within the year, Right on 31 January makes February current first and then sets 1
// February there.
void YearView::placeDate(const QDate &date)
{
    const QDate current = m_current->date();
    if (date.year() != current.year())
        return;
    if (date.month() != current.month())
        makeCurrent(calendar(date.month()));
    m_current->setDate(date);
}

bool YearView::moveByKey(QKeyEvent *event)
{
    const QDate scratch = m_current->date();
    const int month = scratch.month();
    bool consumed = true;
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
        placeDate(scratch.addDays(event->key() == Qt::Key_Left ? -1 : 1));
        break;
    case Qt::Key_Up:
    case Qt::Key_Down:
        placeDate(scratch.addDays(event->key() == Qt::Key_Up ? -7 : 7));
        break;
    case Qt::Key_PageUp:
        if (month == 1)
            showPreviousYear();
        else
            makeCurrent(calendar(month - 1));
        break;
    case Qt::Key_PageDown:
        if (month == 12) {
            showNextYear();
        } else {
            makeCurrent(calendar(month + 1));
        }
        // Selects the first of the month: from day 17, addDays(-16) gives day 1.
        m_current->setDate(m_current->date().addDays(1 - m_current->date().day()));
        break;
    case Qt::Key_Home:
        if (event->modifiers() & Qt::ControlModifier)
            showToday();
        else
            consumed = false;
        break;
    default:
        consumed = false;
        break;
    }
    showCalendarDate(m_current);
    return consumed;
}

// Sees the keys of the calendars and the four buttons before they do, which lets the arrows cross
// from one month to the next. Keys that moveByKey() does not consume, such as Tab or Escape, go on
// to the control.
bool YearView::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && m_current)
        return moveByKey(static_cast<QKeyEvent *>(event));
    return QDialog::eventFilter(watched, event);
}
