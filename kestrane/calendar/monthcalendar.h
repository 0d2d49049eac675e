#pragma once

#include "calendar/daylook.h"

#include <QColor>
#include <QDate>
#include <QRect>
#include <QWidget>

#include <functional>

class QPainter;

// One month as six rows of seven day cells, painted by the widget itself so
// that its owner can colour every cell and find the day under the pointer.
// Cells are numbered 1 to 42 row by row; day 1 of the shown month stands in
// the first row, in the column of its weekday, and the cells before and after
// the month hold the days of the neighbouring months.
//
// Setting the date raises, synchronously and in this order, dateChanged when
// the date differs, then monthChanged when its month number changed and
// yearChanged when its year changed.
class MonthCalendar : public QWidget
{
    Q_OBJECT

public:
    enum class WeekStart
    {
        Sunday,
        Monday
    };
    enum class Bevel
    {
        None,
        Lowered,
        Raised
    };

    static constexpr int CellCount = 42;

    // What the owner-draw hook gets for one day cell. It may change the
    // colours and set the marks of the day's states; with useDefaultDrawing
    // left true the calendar paints the cell with them (its text moved as
    // far as needed to read on its fill), otherwise the hook has painted the
    // cell itself.
    struct DrawCellEvent
    {
        QRect cellRect;
        int day = 0;
        int cellId = 0;
        bool inCurrentMonth = false;
        bool selected = false;
        QColor background;
        QColor text;
        DayMarks marks;
        bool useDefaultDrawing = true;
    };
    using DrawCellHook =
        std::function<void(MonthCalendar &calendar, QPainter &painter, DrawCellEvent &cell)>;

    explicit MonthCalendar(QWidget *parent = nullptr);

    QDate date() const { return m_date; }
    // Invalid dates are ignored.
    void setDate(const QDate &date);
    // Steps with the day kept unless the target month is shorter, where its
    // last day is taken.
    void addDays(int days);
    void addMonths(int months);
    void addYears(int years);

    WeekStart weekStart() const { return m_weekStart; }
    void setWeekStart(WeekStart start);

    // Cell number under a point, -1 outside the day cells.
    int cellAt(const QPoint &point) const;
    // The date shown in a cell (neighbouring months included while they are
    // shown); a null date for no cell or an empty one.
    QDate dateOfCell(int cellId) const;
    // The date of the day cell under a point; a null date elsewhere.
    QDate dateAt(const QPoint &point) const;
    QRect cellRect(int cellId) const;
    int cellOfDate(const QDate &date) const;

    void setDrawCellHook(DrawCellHook hook);

    // Words for a day's states ("holiday: New Year, 1 task not done"),
    // given by the owner; a screen reader reads them after the date.
    using DayStatesHook = std::function<QString(const QDate &date)>;
    void setDayStatesHook(DayStatesHook hook);
    // The date in words, then its states: "Monday 18 January 2027, today".
    QString dayDescription(const QDate &date) const;

    Bevel bevel() const { return m_bevel; }
    void setBevel(Bevel bevel);
    int bevelWidth() const { return m_bevelWidth; }
    void setBevelWidth(int width);
    void setCellBevel(Bevel bevel);

    void setShowNeighbourDays(bool show);
    void setWeekdayHeaderVisible(bool visible);
    void setLabelsVisible(bool visible);
    void setRaisedLabels(bool raised);

    QColor backgroundColor() const { return m_background; }
    void setBackgroundColor(const QColor &color);
    QColor headerColor() const { return m_headerBackground; }
    void setHeaderColor(const QColor &color);
    QColor selectedColor() const { return m_selectedBackground; }
    void setSelectedColor(const QColor &color);
    void setSelectedTextColor(const QColor &color);
    void setDayTextColor(const QColor &color);
    void setNeighbourDayColor(const QColor &color);

    QSize sizeHint() const override;
    // The least size at which, in the given font, every day number, the
    // longest month name with the year and the weekday row show in full.
    QSize readableSize(const QFont &font) const;

signals:
    void dateChanged(const QDate &date);
    void monthChanged(int month);
    void yearChanged(int year);
    // A left click anywhere on the calendar, after a clicked day is selected.
    void clicked();
    void cellDoubleClicked(const QDate &date);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    int leadingCellCount() const;
    QRect contentRect() const;
    QRect labelRect() const;
    QRect headerRect() const;
    QRect gridRect() const;
    void paintLabels(QPainter &painter) const;
    void paintHeader(QPainter &painter) const;
    void paintCell(QPainter &painter, int cellId);
    // The focused calendar rings its selected day.
    void paintFocusRing(QPainter &painter) const;
    // Tells a screen reader which day is now selected (and focused).
    void announceSelectedDay();
    void paintMarks(QPainter &painter, const DrawCellEvent &cell) const;
    template <typename T> void setAndUpdate(T &member, const T &value);

    QDate m_date;
    WeekStart m_weekStart = WeekStart::Sunday;
    Bevel m_bevel = Bevel::Lowered;
    int m_bevelWidth = 3;
    Bevel m_cellBevel = Bevel::Lowered;
    bool m_showNeighbourDays = true;
    bool m_headerVisible = true;
    bool m_labelsVisible = true;
    bool m_raisedLabels = true;
    QColor m_background;
    QColor m_headerBackground;
    QColor m_selectedBackground;
    QColor m_selectedText;
    QColor m_dayText;
    QColor m_neighbourBackground;
    QColor m_neighbourText;
    DrawCellHook m_drawCellHook;
    DayStatesHook m_dayStatesHook;
};
