#include "calendar/monthcalendar.h"

#include "base/clock.h"
#include "base/utility.h"
#include "calendar/monthcalendaraccessible.h"
#include "desktop/appearance.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <qdrawutil.h>

namespace {

// Columns times Rows must equal CellCount: the loops run over CellCount while the geometry divides
// by these two.
constexpr int Columns = 7;
constexpr int Rows = 6;

// Weekday of the first column in the 1 = Sunday ... 7 = Saturday numbering.
int firstWeekday(MonthCalendar::WeekStart start)
{
    return start == MonthCalendar::WeekStart::Sunday ? 1 : 2;
}

// Qt numbers Monday 1 ... Sunday 7.
int qtDayOfWeek(int weekday)
{
    // Sunday 1 becomes 6 % 7 + 1 = 7, Monday 2 becomes 7 % 7 + 1 = 1 and Saturday 7 becomes 12 % 7
    // + 1 = 6.
    return (weekday + 5) % Columns + 1;
}

// Splits a length into equal parts whose edges touch; part i starts here.
int partStart(int start, int length, int parts, int i)
{
    // Multiplying before dividing spreads the remainder over the parts. A length of 100 in 7 parts
    // starts them at 0, 14, 28, 42, 57, 71 and 85, and i equal to parts gives the end, 100.
    return start + length * i / parts;
}

void drawBevel(QPainter &painter, const QRect &rect, const QPalette &palette,
               MonthCalendar::Bevel bevel, int width)
{
    if (bevel == MonthCalendar::Bevel::None || width <= 0)
        return;
    qDrawShadePanel(&painter, rect, palette, bevel == MonthCalendar::Bevel::Lowered, width);
}

} // namespace

MonthCalendar::MonthCalendar(QWidget *parent)
    : QWidget(parent), m_date(Today()), m_background(palette().color(QPalette::Button)),
      m_headerBackground(m_background), m_selectedBackground(m_background),
      m_selectedText(palette().color(QPalette::WindowText)), m_dayText(Qt::blue),
      m_neighbourBackground(m_background),
      m_neighbourText(palette().color(QPalette::Disabled, QPalette::WindowText))
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    MonthCalendarAccessible::installFactory();
}

void MonthCalendar::setDate(const QDate &date)
{
    if (!date.isValid() || date == m_date)
        return;
    const QDate old = m_date;
    m_date = date;
    update();
    announceSelectedDay();
    emit dateChanged(date);
    if (date.month() != old.month())
        emit monthChanged(date.month());
    if (date.year() != old.year())
        emit yearChanged(date.year());
}

void MonthCalendar::addDays(int days)
{
    setDate(m_date.addDays(days));
}

void MonthCalendar::addMonths(int months)
{
    // QDate takes the last day of a shorter target month.
    setDate(m_date.addMonths(months));
}

void MonthCalendar::addYears(int years)
{
    // 29 February 2024 plus one year is 28 February 2025. The month number stays the same, so such
    // a step emits dateChanged and yearChanged but not monthChanged.
    setDate(m_date.addYears(years));
}

void MonthCalendar::setWeekStart(WeekStart start)
{
    setAndUpdate(m_weekStart, start);
}

int MonthCalendar::leadingCellCount() const
{
    const QDate first(m_date.year(), m_date.month(), 1);
    // Adding Columns keeps the dividend from going negative. With weeks starting on Monday, a
    // month that begins on a Wednesday (4) has (4 - 2 + 7) % 7 = 2 leading cells, and one that
    // begins on a Sunday (1) has 6.
    return (DayOfWeek(first) - firstWeekday(m_weekStart) + Columns) % Columns;
}

QRect MonthCalendar::contentRect() const
{
    // A bevel of None takes no space, even though its width stays stored for a later change of
    // style.
    const int inset = m_bevel == Bevel::None ? 0 : m_bevelWidth;
    return rect().adjusted(inset, inset, -inset, -inset);
}

QRect MonthCalendar::labelRect() const
{
    const QRect content = contentRect();
    // A hidden row gets height 0 but keeps its position, so the row below can still be placed from
    // it.
    const int height = m_labelsVisible ? fontMetrics().height() + 6 : 0;
    return QRect(content.left(), content.top(), content.width(), height);
}

QRect MonthCalendar::headerRect() const
{
    const QRect labels = labelRect();
    const int height = m_headerVisible ? fontMetrics().height() + 2 : 0;
    return QRect(labels.left(), labels.top() + labels.height(), labels.width(), height);
}

QRect MonthCalendar::gridRect() const
{
    const QRect content = contentRect();
    const QRect header = headerRect();
    const int top = header.top() + header.height();
    // QRect's bottom() is the last row inside, hence the + 1: content ending at 102 with the grid
    // starting at 30 leaves 73 rows.
    return QRect(content.left(), top, content.width(), content.bottom() + 1 - top);
}

QRect MonthCalendar::cellRect(int cellId) const
{
    if (cellId < 1 || cellId > CellCount)
        return {};
    const QRect grid = gridRect();
    // Cell 17 gives 16 % 7 = 2 and 16 / 7 = 2, the third column of the third row.
    const int column = (cellId - 1) % Columns;
    const int row = (cellId - 1) / Columns;
    const int left = partStart(grid.left(), grid.width(), Columns, column);
    const int top = partStart(grid.top(), grid.height(), Rows, row);
    // Each cell ends one pixel before the next part starts, so neighbours neither overlap nor
    // leave a gap.
    return QRect(QPoint(left, top),
                 QPoint(partStart(grid.left(), grid.width(), Columns, column + 1) - 1,
                        partStart(grid.top(), grid.height(), Rows, row + 1) - 1));
}

int MonthCalendar::cellAt(const QPoint &point) const
{
    const QRect grid = gridRect();
    if (!grid.contains(point))
        return -1;
    // Cells may differ by a pixel in size, so the point is tested against the rectangles used for
    // painting instead of being divided by an average size.
    for (int cellId = 1; cellId <= CellCount; ++cellId) {
        if (cellRect(cellId).contains(point))
            return cellId;
    }
    return -1;
}

QDate MonthCalendar::dateOfCell(int cellId) const
{
    if (cellId < 1 || cellId > CellCount)
        return {};
    const QDate first(m_date.year(), m_date.month(), 1);
    // With two leading cells, cell 1 is two days before the first and cell 3 is day 1.
    const QDate date = first.addDays(cellId - 1 - leadingCellCount());
    // Comparing month numbers is enough, because 42 cells reach no further than the adjacent
    // months.
    if (!m_showNeighbourDays && date.month() != first.month())
        return {};
    return date;
}

QDate MonthCalendar::dateAt(const QPoint &point) const
{
    // The -1 of a miss fails the range check in dateOfCell and comes back as a null date.
    return dateOfCell(cellAt(point));
}

int MonthCalendar::cellOfDate(const QDate &date) const
{
    // Going through dateOfCell means that a neighbouring month's day is found just while those
    // days are shown.
    for (int cellId = 1; cellId <= CellCount; ++cellId) {
        if (dateOfCell(cellId) == date)
            return cellId;
    }
    return -1;
}

void MonthCalendar::setDrawCellHook(DrawCellHook hook)
{
    // Function objects cannot be compared, so this setter repaints every time. An empty hook
    // brings back the default drawing.
    m_drawCellHook = std::move(hook);
    update();
}

template <typename T> void MonthCalendar::setAndUpdate(T &member, const T &value)
{
    // Owners set colours while cells paint; only a real change repaints.
    if (member == value)
        return;
    member = value;
    update();
}

void MonthCalendar::setBevel(Bevel bevel)
{
    setAndUpdate(m_bevel, bevel);
}

void MonthCalendar::setBevelWidth(int width)
{
    // Clamped before the comparison; a negative width would push the content rectangle outside the
    // widget.
    setAndUpdate(m_bevelWidth, qMax(0, width));
}

void MonthCalendar::setCellBevel(Bevel bevel)
{
    setAndUpdate(m_cellBevel, bevel);
}

void MonthCalendar::setShowNeighbourDays(bool show)
{
    setAndUpdate(m_showNeighbourDays, show);
}

void MonthCalendar::setWeekdayHeaderVisible(bool visible)
{
    setAndUpdate(m_headerVisible, visible);
}

void MonthCalendar::setLabelsVisible(bool visible)
{
    setAndUpdate(m_labelsVisible, visible);
}

void MonthCalendar::setRaisedLabels(bool raised)
{
    setAndUpdate(m_raisedLabels, raised);
}

void MonthCalendar::setBackgroundColor(const QColor &color)
{
    setAndUpdate(m_background, color);
}

void MonthCalendar::setHeaderColor(const QColor &color)
{
    setAndUpdate(m_headerBackground, color);
}

void MonthCalendar::setSelectedColor(const QColor &color)
{
    setAndUpdate(m_selectedBackground, color);
}

void MonthCalendar::setSelectedTextColor(const QColor &color)
{
    setAndUpdate(m_selectedText, color);
}

void MonthCalendar::setDayTextColor(const QColor &color)
{
    setAndUpdate(m_dayText, color);
}

void MonthCalendar::setNeighbourDayColor(const QColor &color)
{
    setAndUpdate(m_neighbourBackground, color);
}

QSize MonthCalendar::sizeHint() const
{
    const int line = fontMetrics().height();
    // The two extra rows stand for the labels and the weekday header, and are counted even while
    // those are hidden.
    return QSize(Columns * (fontMetrics().horizontalAdvance(QStringLiteral("00")) + 10),
                 (Rows + 2) * (line + 4) + 2 * m_bevelWidth);
}

QSize MonthCalendar::readableSize(const QFont &font) const
{
    const QFontMetrics metrics(font);
    const QLocale locale;
    // Four digits are the starting value, so the year fits its half even where month names are
    // short.
    int longestLabel = metrics.horizontalAdvance(QStringLiteral("0000"));
    for (int month = 1; month <= 12; ++month)
        longestLabel = std::max(longestLabel, metrics.horizontalAdvance(locale.standaloneMonthName(
                                                  month, QLocale::LongFormat)));
    // Month and year share the label row half and half, each inside a shaded box;
    // day numbers keep a character's gap between them.
    const int gap = metrics.averageCharWidth();
    // The 4 is the box's one-pixel margin plus its one-pixel shade, on both sides, as paintLabels
    // draws them.
    const int labelHalf = longestLabel + 4 + gap;
    const int cell = metrics.horizontalAdvance(QStringLiteral("00")) + gap;
    const int inset = m_bevel == Bevel::None ? 0 : m_bevelWidth;
    const int line = metrics.height();
    // The row heights repeat those of labelRect and headerRect and must change with them. A line
    // of 16 and a bevel of 3 give 22 + 18 + 6 * 18 + 6 = 154.
    return QSize(std::max(2 * labelHalf, Columns * cell) + 2 * inset,
                 (line + 6) + (line + 2) + Rows * (line + 2) + 2 * inset);
}

void MonthCalendar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_background);
    drawBevel(painter, rect(), palette(), m_bevel, m_bevelWidth);
    if (m_labelsVisible)
        paintLabels(painter);
    if (m_headerVisible)
        paintHeader(painter);
    for (int cellId = 1; cellId <= CellCount; ++cellId)
        paintCell(painter, cellId);
    if (hasFocus())
        paintFocusRing(painter);
}

void MonthCalendar::paintFocusRing(QPainter &painter) const
{
    const QRect cell = cellRect(cellOfDate(m_date));
    if (cell.isEmpty())
        return;
    // A black ring with a white one inside stands out from any fill the
    // owner gives the day.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::black, 2));
    painter.drawRect(cell.adjusted(1, 1, -1, -1));
    painter.setPen(QPen(Qt::white, 1));
    painter.drawRect(cell.adjusted(2, 2, -3, -3));
}

void MonthCalendar::paintLabels(QPainter &painter) const
{
    const QRect labels = labelRect();
    const int middle = labels.left() + labels.width() / 2;
    const QRect month(QPoint(labels.left(), labels.top()), QPoint(middle - 1, labels.bottom()));
    const QRect year(QPoint(middle, labels.top()), labels.bottomRight());
    const QString texts[2] = {QLocale().standaloneMonthName(m_date.month(), QLocale::LongFormat),
                              QString::number(m_date.year())};
    const QRect rects[2] = {month, year};
    for (int i = 0; i < 2; ++i) {
        const QRect box = rects[i].adjusted(1, 1, -1, -1);
        if (m_raisedLabels)
            qDrawShadePanel(&painter, box, palette(), false, 1);
        painter.setPen(ReadableOn(m_background, palette().color(QPalette::WindowText)));
        painter.drawText(box, Qt::AlignCenter, texts[i]);
    }
}

void MonthCalendar::paintHeader(QPainter &painter) const
{
    const QRect header = headerRect();
    painter.fillRect(header, m_headerBackground);
    painter.setPen(ReadableOn(m_headerBackground, palette().color(QPalette::WindowText)));
    const QLocale locale;
    for (int column = 0; column < Columns; ++column) {
        const int weekday = (firstWeekday(m_weekStart) - 1 + column) % Columns + 1;
        const QRect box(
            QPoint(partStart(header.left(), header.width(), Columns, column), header.top()),
            QPoint(partStart(header.left(), header.width(), Columns, column + 1) - 1,
                   header.bottom()));
        // The first letter of the short name: some locales' narrow names are digits.
        painter.drawText(box, Qt::AlignCenter,
                         locale.dayName(qtDayOfWeek(weekday), QLocale::ShortFormat).left(1));
    }
}

void MonthCalendar::paintCell(QPainter &painter, int cellId)
{
    const QDate date = dateOfCell(cellId);
    if (!date.isValid())
        return;
    DrawCellEvent cell;
    cell.cellRect = cellRect(cellId);
    cell.day = date.day();
    cell.cellId = cellId;
    cell.inCurrentMonth = date.month() == m_date.month();
    cell.selected = date == m_date;
    if (!cell.inCurrentMonth) {
        cell.background = m_neighbourBackground;
        cell.text = m_neighbourText;
    } else if (cell.selected) {
        cell.background = m_selectedBackground;
        cell.text = m_selectedText;
    } else {
        cell.background = m_background;
        cell.text = m_dayText;
    }
    if (m_drawCellHook) {
        painter.save();
        m_drawCellHook(*this, painter, cell);
        painter.restore();
    }
    if (!cell.useDefaultDrawing)
        return;
    cell.text = WithContrast(cell.text, cell.background);
    painter.fillRect(cell.cellRect, cell.background);
    drawBevel(painter, cell.cellRect, palette(), m_cellBevel, 1);
    painter.setPen(cell.text);
    painter.drawText(cell.cellRect, Qt::AlignCenter, QString::number(cell.day));
    paintMarks(painter, cell);
}

void MonthCalendar::paintMarks(QPainter &painter, const DrawCellEvent &cell) const
{
    if (!cell.marks)
        return;
    // Inside the cell's bevel, in the text's colour, which reads on the fill.
    const QRectF inner = QRectF(cell.cellRect).adjusted(1, 1, -1, -1);
    const qreal size = std::max<qreal>(3, std::min(inner.width(), inner.height()) / 4);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(cell.text);
    if (cell.marks & DayMark::Holiday) {
        QPainterPath corner;
        corner.moveTo(inner.right() - size, inner.top());
        corner.lineTo(inner.topRight());
        corner.lineTo(inner.right(), inner.top() + size);
        corner.closeSubpath();
        painter.drawPath(corner);
    }
    // Tucked into the corner, clear of the day number as far as the cell allows.
    const QPointF low(inner.left() + size / 2 + 0.5, inner.bottom() - size / 2 - 0.5);
    if (cell.marks & DayMark::NotDone)
        painter.drawEllipse(low, size / 2, size / 2);
    const qreal line = std::max<qreal>(1, size / 4);
    if (cell.marks & DayMark::Done) {
        painter.setPen(QPen(cell.text, line, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        const QPointF tick[] = {low + QPointF(-size / 2, 0), low + QPointF(-size / 8, size / 2),
                                low + QPointF(size / 2, -size / 2)};
        painter.drawPolyline(tick, 3);
    }
    if (cell.marks & DayMark::Today) {
        painter.setPen(QPen(cell.text, line));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(inner.adjusted(line / 2, line / 2, -line / 2, -line / 2));
    }
    painter.restore();
}

void MonthCalendar::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    update();
    announceSelectedDay();
}

void MonthCalendar::setDayStatesHook(DayStatesHook hook)
{
    m_dayStatesHook = std::move(hook);
}

QString MonthCalendar::dayDescription(const QDate &date) const
{
    if (!date.isValid())
        return QString();
    const QLocale locale;
    QString words = locale.dayName(date.dayOfWeek(), QLocale::LongFormat) + QLatin1Char(' ') +
                    QString::number(date.day()) + QLatin1Char(' ') +
                    locale.monthName(date.month(), QLocale::LongFormat) + QLatin1Char(' ') +
                    QString::number(date.year());
    const QString states = m_dayStatesHook ? m_dayStatesHook(date) : QString();
    if (!states.isEmpty())
        words += QStringLiteral(", ") + states;
    return words;
}

void MonthCalendar::announceSelectedDay()
{
    const int child = MonthCalendarAccessible::indexOfCell(cellOfDate(m_date));
    if (child < 0)
        return;
    QAccessibleEvent selection(this, QAccessible::Selection);
    selection.setChild(child);
    QAccessible::updateAccessibility(&selection);
    if (hasFocus()) {
        QAccessibleEvent focus(this, QAccessible::Focus);
        focus.setChild(child);
        QAccessible::updateAccessibility(&focus);
    }
}

void MonthCalendar::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    update();
}

void MonthCalendar::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    // The day is selected on press, so the date signals precede clicked, which is emitted on
    // release.
    setDate(dateAt(event->position().toPoint()));
}

void MonthCalendar::mouseReleaseEvent(QMouseEvent *event)
{
    // Releasing outside the widget cancels the click, though a day selected by the press stays
    // selected.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QWidget::mouseReleaseEvent(event);
}

void MonthCalendar::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QDate date = dateAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && date.isValid())
        emit cellDoubleClicked(date);
    else
        QWidget::mouseDoubleClickEvent(event);
}

void MonthCalendar::keyPressEvent(QKeyEvent *event)
{
    const bool control = event->modifiers() & Qt::ControlModifier;
    switch (event->key()) {
    case Qt::Key_Left:
        addDays(-1);
        break;
    case Qt::Key_Right:
        addDays(1);
        break;
    case Qt::Key_Up:
        addDays(-Columns);
        break;
    case Qt::Key_Down:
        addDays(Columns);
        break;
    case Qt::Key_Home:
        setDate(m_date.addDays(1 - m_date.day()));
        break;
    case Qt::Key_End:
        setDate(m_date.addDays(m_date.daysInMonth() - m_date.day()));
        break;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
        const int step = event->key() == Qt::Key_PageUp ? -1 : 1;
        if (control)
            addYears(step);
        else
            addMonths(step);
        break;
    }
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}
