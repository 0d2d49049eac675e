#include "dialogs/completedlog.h"

#include "base/dateformats.h"
#include "store/taskstore.h"
#include "store/textgrid.h"

#include <QFileInfo>
#include <QLocale>

#include <algorithm>

CompletedRow CompletedRow::make(const QDate &completed, const QTime &taskTime,
                                const QString &category, const QString &origDate,
                                const QStringList &whatLines, const QStringList &noteLines)
{
    const QLocale locale;
    // The braces fill the struct by position, so the values must stay in field order.
    return {locale.toString(completed, DateFormats::shortDate()),
            locale.toString(taskTime, DateFormats::longTime()),
            category,
            origDate,
            MemoToString(whatLines),
            MemoToString(noteLines)};
}

QString CompletedRow::origDateOf(const QDate &taskDate)
{
    const QLocale locale;
    // The single blank between day name and date is what dateOfCell later cuts at.
    return locale.toString(taskDate, QStringLiteral("ddd")) + QLatin1Char(' ') +
           locale.toString(taskDate, DateFormats::shortDate());
}

CompletedRow CompletedRow::fromCells(const QStringList &cells)
{
    // value() yields an empty text for a missing index, so a short list gives empty fields.
    return {cells.value(CompletedColumn::CompDate), cells.value(CompletedColumn::Time),
            cells.value(CompletedColumn::Category), cells.value(CompletedColumn::OrigDate),
            cells.value(CompletedColumn::What),     cells.value(CompletedColumn::CompNotes)};
}

QStringList CompletedRow::cells() const
{
    // The order must match the CompletedColumn numbers, because addCompleted writes this list
    // straight into a grid row.
    return {compDate, time, category, origDate, what, compNotes};
}

const char *const CompletedLog::FileName = "gridComp.grd";

CompletedLog::CompletedLog(TextGrid &grid, const QString &fileName)
    : m_grid(grid), m_fileName(fileName)
{
    setHeaders();
}

QStringList CompletedLog::headers()
{
    return {QStringLiteral("Comp Date"), QStringLiteral("Time"), QStringLiteral("Category"),
            QStringLiteral("Orig Date"), QStringLiteral("What"), QStringLiteral("Comp Notes")};
}

// Also gives the grid its six columns and at least one data row, whatever
// the file held.
void CompletedLog::setHeaders()
{
    // Only ever grows the grid: 4 columns and 1 row become 6 and 2, while 8 columns and 40 rows
    // stay.
    m_grid.setSize(std::max(int(CompletedColumn::Count), m_grid.colCount()),
                   std::max(2, m_grid.rowCountTotal()));
    m_grid.setRowCells(0, headers());
}

GridIoResult CompletedLog::load()
{
    GridIoResult result;
    m_loadFailed = false;
    if (QFileInfo::exists(m_fileName)) {
        result = LoadGridText(m_grid, m_fileName);
        m_loadFailed = !result.ok;
    }
    setHeaders();
    return result;
}

GridIoResult CompletedLog::save() const
{
    // Saving the log of a file that could not be read would replace its tasks.
    if (m_loadFailed)
        return GridIoResult::failure(QStringLiteral("Cannot save ") + m_fileName +
                                     QStringLiteral(": it could not be read at start."));
    return SaveGridText(m_grid, m_fileName);
}

GridIoResult CompletedLog::addCompleted(const CompletedRow &row)
{
    // Row 1 counts as free when its completion date is empty; otherwise a new row pushes the older
    // tasks down.
    if (!m_grid.cell(CompletedColumn::CompDate, 1).isEmpty())
        m_grid.insertEmptyRows(1, 1);
    m_grid.setRowCells(1, row.cells());
    // The task stays in the grid even when this save fails.
    return save();
}

void CompletedLog::deleteRow(int row)
{
    if (row < 1 || row >= m_grid.rowCountTotal())
        return;
    m_grid.removeOrEmptyRow(row);
}

void CompletedLog::clearAll()
{
    m_grid.setRowCountTotal(2);
    m_grid.setRowCells(1, {});
}

void CompletedLog::setWhatAndNotes(int row, const QStringList &whatLines,
                                   const QStringList &noteLines)
{
    if (row < 1 || row >= m_grid.rowCountTotal())
        return;
    m_grid.setCell(CompletedColumn::What, row, MemoToString(whatLines));
    m_grid.setCell(CompletedColumn::CompNotes, row, MemoToString(noteLines));
}

QDate CompletedLog::dateOfCell(int column, const QString &text)
{
    QString date = text.trimmed();
    // "Orig Date" starts with the short day name.
    if (column == CompletedColumn::OrigDate)
        date = date.mid(date.indexOf(QLatin1Char(' ')) + 1);
    return QLocale().toDate(date, DateFormats::shortDate());
}

void CompletedLog::sortOn(int column, bool ascending)
{
    const bool dates = column == CompletedColumn::CompDate || column == CompletedColumn::OrigDate;
    m_grid.sortDataRows([&](const QStringList &a, const QStringList &b) {
        const QString x = a.value(column);
        const QString y = b.value(column);
        int order = 0;
        if (dates) {
            // Invalid dates (empty cells) come first; QDate orders them so.
            const QDate dx = dateOfCell(column, x);
            const QDate dy = dateOfCell(column, y);
            order = dx < dy ? -1 : (dy < dx ? 1 : 0);
        } else {
            order = x.localeAwareCompare(y);
        }
        // Equal cells give false in both directions, as a sort comparison requires; negating the
        // ascending result would break that.
        return ascending ? order < 0 : order > 0;
    });
}
