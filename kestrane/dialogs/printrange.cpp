#include "dialogs/printrange.h"

#include "base/dateformats.h"
#include "store/taskfilter.h"
#include "store/taskstore.h"
#include "store/textgrid.h"

#include <QLocale>

namespace {

// One width per store column, in the order of stagingHeaders. TransfertoGridPrint indexes this up
// to StoreColumn::Count, so a new column needs an entry here.
const int StagingWidths[] = {61, 52, 52, 231, 42, 42};

QString modeWord(PrintRange::Mode mode)
{
    switch (mode) {
    case PrintRange::Mode::Clear:
        return QStringLiteral("Clear ");
    case PrintRange::Mode::Export:
        return QStringLiteral("Export ");
    case PrintRange::Mode::Print:
        break;
    }
    return QStringLiteral("Print ");
}

QString allOrFiltered(bool filterOn)
{
    return filterOn ? QStringLiteral("filtered ") : QStringLiteral("all ");
}

QString dateText(const QDate &date)
{
    return QLocale().toString(date, DateFormats::shortDate());
}

void appendRow(TextGrid &grid, const QStringList &cells)
{
    // The count includes the header, so it is also the index of the new last row: a header and 3
    // tasks give 4, and the new task becomes row 4.
    const int row = grid.rowCountTotal();
    grid.setRowCountTotal(row + 1);
    grid.setRowCells(row, cells);
}

// Removes the chosen rows from the last up; a chosen row 1 is emptied.
template <typename Chosen> void removeChosenRows(TextGrid &grid, Chosen chosen)
{
    grid.beginBulkChange();
    // Removing a row moves the later ones up. Going forward with rows 4 and 5 chosen, row 5 would
    // become 4 and be skipped.
    for (int r = grid.rowCountTotal() - 1; r >= 1; --r) {
        if (!chosen(r))
            continue;
        if (r == 1)
            grid.setRowCells(1, {});
        else
            grid.removeGridRow(r);
    }
    grid.endBulkChange();
}

} // namespace

QString PrintRange::allCaption(bool filterOn) const
{
    return modeWord(mode) + allOrFiltered(filterOn) + QStringLiteral("tasks");
}

QString PrintRange::dateCaption(bool filterOn) const
{
    return allCaption(filterOn) + QStringLiteral(" within a range of dates");
}

QString PrintRange::printTitle(bool filterOn) const
{
    QString title;
    if (!byDate) {
        title = QStringLiteral("All tasks");
        if (filterOn)
            title += QStringLiteral(" (filtered) ");
    } else {
        title = QStringLiteral("Tasks") +
                (filterOn ? QStringLiteral(" (filtered) ") : QStringLiteral(" ")) +
                QStringLiteral("from ") + dateText(fromDate) + QStringLiteral(" through ") +
                dateText(throughDate);
    }
    if (withTodos)
        title += QStringLiteral(" including the To-do list");
    return title;
}

bool PrintRange::okToPrintDateTask(const TextGrid &store, int row, const TaskFilter &filter) const
{
    const QString key = store.cell(StoreColumn::Key, row);
    if (key.isEmpty())
        return false;
    if (byDate) {
        const QDate day = DateOfDayNumber(KeyDay(key));
        if (day < fromDate || throughDate < day)
            return false;
    }
    return filter.taskPassesFilter(store.cell(StoreColumn::Done, row),
                                   store.cell(StoreColumn::Category, row));
}

bool PrintRange::okToPrintNonDateTask(const TextGrid &todos, int row,
                                      const TaskFilter &filter) const
{
    return withTodos && filter.taskPassesFilter(todos.cell(NondayColumn::Done, row),
                                                todos.cell(NondayColumn::Category, row));
}

QStringList PrintRange::stagingHeaders()
{
    return {QStringLiteral("Date"), QStringLiteral("Time"), QStringLiteral("Category"),
            QStringLiteral("What"), QStringLiteral("Done"), QStringLiteral("Alarm")};
}

void PrintRange::transfertoGridPrint(const TextGrid &store, TextGrid &gridPrint,
                                     const TaskFilter &filter) const
{
    gridPrint.beginBulkChange();
    gridPrint.setSize(StoreColumn::Count, 1);
    gridPrint.setRowCells(0, stagingHeaders());
    for (int c = 0; c < StoreColumn::Count; ++c)
        gridPrint.setColumnWidth(c, StagingWidths[c]);
    for (int r = 1; r < store.rowCountTotal(); ++r) {
        if (!okToPrintDateTask(store, r, filter))
            continue;
        QStringList cells = store.rowCells(r);
        cells[StoreColumn::Key] = dateText(DateOfDayNumber(KeyDay(cells[StoreColumn::Key])));
        appendRow(gridPrint, cells);
    }
    gridPrint.endBulkChange();
}

void PrintRange::appendTodos(const TextGrid &todos, TextGrid &gridPrint,
                             const TaskFilter &filter) const
{
    gridPrint.beginBulkChange();
    // Without withTodos the test rejects each row, so callers need not check the flag first.
    for (int r = 1; r < todos.rowCountTotal(); ++r) {
        if (!okToPrintNonDateTask(todos, r, filter))
            continue;
        // Laid out in the staging columns: "To-do" stands in the date column, time and alarm stay
        // empty.
        appendRow(gridPrint,
                  {QStringLiteral("To-do"), QString(), todos.cell(NondayColumn::Category, r),
                   todos.cell(NondayColumn::What, r), todos.cell(NondayColumn::Done, r),
                   QString()});
    }
    gridPrint.endBulkChange();
}

void PrintRange::clearChosen(TextGrid &store, TextGrid &todos, const TaskFilter &filter) const
{
    // The test reads the grid while it shrinks. That works because removal runs upward from the
    // end, so rows still to be tested have not moved.
    removeChosenRows(store, [&](int r) { return okToPrintDateTask(store, r, filter); });
    if (!withTodos)
        return;
    removeChosenRows(todos, [&](int r) {
        // To-dos have no key that marks a blank row, so RowHoldsTask sorts those out before the
        // filter is asked.
        return RowHoldsTask(todos, r, true) && okToPrintNonDateTask(todos, r, filter);
    });
}
