#pragma once

#include <QAccessibleWidget>

class MonthCalendar;

// What a screen reader sees of a month calendar: a table of seven columns
// whose cells are the shown days, each named by its date and its states, so
// that the day under the focus is read out as it changes.
class MonthCalendarAccessible : public QAccessibleWidget, public QAccessibleTableInterface
{
public:
    explicit MonthCalendarAccessible(MonthCalendar *calendar);
    ~MonthCalendarAccessible() override;

    // Installed once; makes this interface for every MonthCalendar.
    static void installFactory();
    // The cell number (1 to 42) of a child index, and back.
    static int indexOfCell(int cellId) { return cellId - 1; }

    QString text(QAccessible::Text t) const override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *focusChild() const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    // The table interface.
    QAccessibleInterface *caption() const override;
    QAccessibleInterface *summary() const override;
    QAccessibleInterface *cellAt(int row, int column) const override;
    int columnCount() const override;
    int rowCount() const override;
    int selectedCellCount() const override;
    int selectedColumnCount() const override;
    int selectedRowCount() const override;
    QString columnDescription(int column) const override;
    QString rowDescription(int row) const override;
    QList<QAccessibleInterface *> selectedCells() const override;
    QList<int> selectedColumns() const override;
    QList<int> selectedRows() const override;
    bool isColumnSelected(int column) const override;
    bool isRowSelected(int row) const override;
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent *) override {}

private:
    MonthCalendar *calendar() const;

    mutable QList<QAccessible::Id> m_cells;
};
