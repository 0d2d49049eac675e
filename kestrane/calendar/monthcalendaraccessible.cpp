#include "calendar/monthcalendaraccessible.h"

#include "calendar/monthcalendar.h"

#include <QLocale>

namespace {

constexpr int Columns = 7;
constexpr int Rows = MonthCalendar::CellCount / Columns;

// One day cell of a calendar.
class DayCell : public QAccessibleInterface, public QAccessibleTableCellInterface
{
public:
    DayCell(MonthCalendar *calendar, int cellId) : m_calendar(calendar), m_cellId(cellId) {}

    bool isValid() const override { return m_calendar; }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return parent()->window(); }
    QAccessibleInterface *parent() const override
    {
        return QAccessible::queryAccessibleInterface(m_calendar);
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::Cell; }

    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name)
            return QString();
        return m_calendar->dayDescription(m_calendar->dateOfCell(m_cellId));
    }
    void setText(QAccessible::Text, const QString &) override {}

    QRect rect() const override
    {
        const QRect cell = m_calendar->cellRect(m_cellId);
        return QRect(m_calendar->mapToGlobal(cell.topLeft()), cell.size());
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        const QDate date = m_calendar->dateOfCell(m_cellId);
        state.invisible = !date.isValid() || !m_calendar->isVisible();
        state.focusable = true;
        state.selectable = true;
        state.selected = date.isValid() && date == m_calendar->date();
        state.focused = state.selected && m_calendar->hasFocus();
        return state;
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::TableCellInterface
                   ? static_cast<QAccessibleTableCellInterface *>(this)
                   : nullptr;
    }

    bool isSelected() const override { return state().selected; }
    QList<QAccessibleInterface *> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface *> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return (m_cellId - 1) % Columns; }
    int rowIndex() const override { return (m_cellId - 1) / Columns; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface *table() const override { return parent(); }

private:
    QPointer<MonthCalendar> m_calendar;
    int m_cellId;
};

QAccessibleInterface *makeInterface(const QString &className, QObject *object)
{
    if (className == QLatin1String("MonthCalendar") && object && object->isWidgetType())
        return new MonthCalendarAccessible(static_cast<MonthCalendar *>(object));
    return nullptr;
}

} // namespace

MonthCalendarAccessible::MonthCalendarAccessible(MonthCalendar *calendar)
    : QAccessibleWidget(calendar, QAccessible::Table)
{
}

MonthCalendarAccessible::~MonthCalendarAccessible()
{
    for (QAccessible::Id id : std::as_const(m_cells))
        QAccessible::deleteAccessibleInterface(id);
}

void MonthCalendarAccessible::installFactory()
{
    static bool installed = false;
    if (!installed)
        QAccessible::installFactory(makeInterface);
    installed = true;
}

MonthCalendar *MonthCalendarAccessible::calendar() const
{
    return static_cast<MonthCalendar *>(widget());
}

QString MonthCalendarAccessible::text(QAccessible::Text t) const
{
    const QString own = QAccessibleWidget::text(t);
    if (t != QAccessible::Name || !own.isEmpty())
        return own;
    const QDate date = calendar()->date();
    return QLocale().standaloneMonthName(date.month(), QLocale::LongFormat) + QLatin1Char(' ') +
           QString::number(date.year());
}

int MonthCalendarAccessible::childCount() const
{
    return MonthCalendar::CellCount;
}

QAccessibleInterface *MonthCalendarAccessible::child(int index) const
{
    if (index < 0 || index >= MonthCalendar::CellCount)
        return nullptr;
    if (m_cells.isEmpty()) {
        for (int cellId = 1; cellId <= MonthCalendar::CellCount; ++cellId)
            m_cells << QAccessible::registerAccessibleInterface(new DayCell(calendar(), cellId));
    }
    return QAccessible::accessibleInterface(m_cells.at(index));
}

int MonthCalendarAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    for (int index = 0; index < childCount(); ++index)
        if (this->child(index) == child)
            return index;
    return -1;
}

QAccessibleInterface *MonthCalendarAccessible::childAt(int x, int y) const
{
    const int cellId = calendar()->cellAt(calendar()->mapFromGlobal(QPoint(x, y)));
    return cellId > 0 ? child(indexOfCell(cellId)) : nullptr;
}

QAccessibleInterface *MonthCalendarAccessible::focusChild() const
{
    if (!calendar()->hasFocus())
        return nullptr;
    return child(indexOfCell(calendar()->cellOfDate(calendar()->date())));
}

void *MonthCalendarAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TableInterface)
        return static_cast<QAccessibleTableInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessibleInterface *MonthCalendarAccessible::caption() const
{
    return nullptr;
}

QAccessibleInterface *MonthCalendarAccessible::summary() const
{
    return nullptr;
}

QAccessibleInterface *MonthCalendarAccessible::cellAt(int row, int column) const
{
    if (row < 0 || row >= Rows || column < 0 || column >= Columns)
        return nullptr;
    return child(row * Columns + column);
}

int MonthCalendarAccessible::columnCount() const
{
    return Columns;
}

int MonthCalendarAccessible::rowCount() const
{
    return Rows;
}

int MonthCalendarAccessible::selectedCellCount() const
{
    return 1;
}

int MonthCalendarAccessible::selectedColumnCount() const
{
    return 0;
}

int MonthCalendarAccessible::selectedRowCount() const
{
    return 0;
}

QString MonthCalendarAccessible::columnDescription(int column) const
{
    const QDate first = calendar()->dateOfCell(column + 1);
    return QLocale().dayName(first.dayOfWeek(), QLocale::LongFormat);
}

QString MonthCalendarAccessible::rowDescription(int) const
{
    return QString();
}

QList<QAccessibleInterface *> MonthCalendarAccessible::selectedCells() const
{
    const int cellId = calendar()->cellOfDate(calendar()->date());
    return cellId > 0 ? QList<QAccessibleInterface *>{child(indexOfCell(cellId))}
                      : QList<QAccessibleInterface *>{};
}

QList<int> MonthCalendarAccessible::selectedColumns() const
{
    return {};
}

QList<int> MonthCalendarAccessible::selectedRows() const
{
    return {};
}

bool MonthCalendarAccessible::isColumnSelected(int) const
{
    return false;
}

bool MonthCalendarAccessible::isRowSelected(int) const
{
    return false;
}
