#include "calendar/holidaylist.h"

#include "base/dateformats.h"
#include "base/messages.h"
#include "base/programfolder.h"
#include "store/textgrid.h"

#include <QFile>
#include <QLocale>

#include <algorithm>

namespace {

const int DefaultWidths[HolidayRow::ColumnCount] = {286, 61, 80, 147};

void copyGrid(const TextGrid &source, TextGrid &target)
{
    target.beginBulkChange();
    // The size is set first so that every rawRow() written below exists. Row 0 is copied as well,
    // so the header comes from the source.
    target.setSize(source.colCount(), source.rowCountTotal());
    for (int row = 0; row < source.rowCountTotal(); ++row)
        target.rawRow(row) = source.rowCells(row);
    for (int column = 0; column < source.colCount(); ++column)
        target.setColumnWidth(column, source.columnWidth(column));
    target.endBulkChange();
}

int compareCells(const QString &a, const QString &b)
{
    bool aNumber = false;
    bool bNumber = false;
    const qlonglong x = a.toLongLong(&aNumber);
    const qlonglong y = b.toLongLong(&bNumber);
    // Two numbers compare by value, so "9" comes before "10" and "02" equals "2". As soon as one
    // side is no whole number, both compare as text.
    if (aNumber && bNumber)
        return x < y ? -1 : (x > y ? 1 : 0);
    return a.compare(b, Qt::CaseInsensitive);
}

} // namespace

GridIoResult LoadHolidayGrid(TextGrid &target, const QString &fileName)
{
    TextGrid loaded(target.colCount(), target.rowCountTotal());
    const GridIoResult result = LoadGridText(loaded, fileName);
    // The copy takes over the loaded grid's column count too, which may be below four;
    // HolidayList::load() widens it afterwards.
    if (result)
        copyGrid(loaded, target);
    return result;
}

QString DaySpecDisplayText(const QString &daySpec)
{
    if (DaySpecKindOf(daySpec) != DaySpecKind::OneTime)
        return daySpec;
    const QDate date = DateFromYyyymmdd(daySpec);
    // Eight digits need not form a date. "20010230" is shown as stored, while "20010229" is shown
    // as 28 February because the conversion steps back one day.
    return date.isValid() ? QLocale().toString(date, DateFormats::shortDate()) : daySpec;
}

void ReloadHolidayGrid(TextGrid &target)
{
    const QString file = HolidayList::filePath();
    if (!QFile::exists(file))
        return;
    const GridIoResult loaded = LoadHolidayGrid(target, file);
    if (!loaded)
        ShowError(loaded.message);
}

const char *const HolidayList::FileName = "holiday.grd";

QString HolidayList::filePath()
{
    return DataFile(QString::fromLatin1(FileName));
}

QStringList HolidayList::headers()
{
    return {QStringLiteral("Holiday name"), QStringLiteral("Mo #"), QStringLiteral("Month"),
            QStringLiteral("Day of month")};
}

// Empties the grid it is given and keeps a reference to it, so the grid must outlive this object.
// The file is not read until load().
HolidayList::HolidayList(TextGrid &grid, const QString &fileName)
    : m_grid(grid), m_fileName(fileName)
{
    m_grid.setSize(HolidayRow::ColumnCount, 2);
    m_grid.clearAll();
    m_grid.setRowCells(0, headers());
    for (int column = 0; column < HolidayRow::ColumnCount; ++column)
        m_grid.setColumnWidth(column, DefaultWidths[column]);
}

GridIoResult HolidayList::load()
{
    // A missing file changes neither the grid nor m_loadFailed, so the list can still be saved and
    // the file created.
    if (!QFile::exists(m_fileName))
        return {};
    const GridIoResult result = LoadHolidayGrid(m_grid, m_fileName);
    m_loadFailed = !result;
    if (result && m_grid.colCount() < HolidayRow::ColumnCount)
        m_grid.setSize(HolidayRow::ColumnCount, m_grid.rowCountTotal());
    ensureDataRow();
    return result;
}

GridIoResult HolidayList::save() const
{
    if (m_loadFailed)
        return GridIoResult::failure(QStringLiteral("The holiday list is not saved because ") +
                                     m_fileName + QStringLiteral(" could not be read."));
    return SaveGridText(m_grid, m_fileName);
}

int HolidayList::lastRow() const
{
    // The total includes the header: 5 grid rows mean holidays in rows 1 to 4.
    return m_grid.rowCountTotal() - 1;
}

HolidayRow HolidayList::row(int row) const
{
    return HolidayRow::fromCells(m_grid.rowCells(row));
}

void HolidayList::setRow(int row, const HolidayRow &holiday)
{
    m_grid.setRowCells(row, holiday.cells());
}

bool HolidayList::nameEmpty(int row) const
{
    return m_grid.cell(HolidayRow::HolidayName, row).isEmpty();
}

int HolidayList::placeAt(int row, const HolidayRow &holiday)
{
    // std::clamp needs an upper bound of at least 1, which the guaranteed data row provides. With
    // 4 data rows, row 9 becomes 4, and a holiday already there moves down to 5.
    row = std::clamp(row, 1, lastRow());
    if (!nameEmpty(row))
        m_grid.insertEmptyRows(row, 1);
    setRow(row, holiday);
    return row;
}

int HolidayList::cloneRow(int row)
{
    // Copied before the insertion, because afterwards this index is the new empty row. Cloning row
    // 3 puts the copy in 3 and the original in 4.
    const HolidayRow copy = this->row(row);
    m_grid.insertEmptyRows(row, 1);
    setRow(row, copy);
    return row;
}

void HolidayList::deleteRow(int row)
{
    if (row < 1 || row > lastRow())
        return;
    // More than 2 rows means the header and at least two holidays. With exactly 2 the row is only
    // blanked, which keeps the one data row.
    if (m_grid.rowCountTotal() > 2)
        m_grid.removeGridRow(row);
    else
        m_grid.setRowCells(row, QStringList(m_grid.colCount()));
}

void HolidayList::moveRow(int from, int to)
{
    // The rows are passed on unchecked; the dialog's moveSelectedTo checks the target's range
    // beforehand.
    m_grid.moveGridRow(from, to);
}

void HolidayList::sortOn(int column, bool ascending)
{
    m_grid.sortDataRows([column, ascending](const QStringList &a, const QStringList &b) {
        // value() gives an empty text for a row shorter than the column, so uneven rows can be
        // compared.
        int order = compareCells(a.value(column), b.value(column));
        // Ties are broken by the whole row, so equal keys keep a fixed order.
        for (int other = 0; order == 0 && other < a.size(); ++other)
            order = compareCells(a.value(other), b.value(other));
        return ascending ? order < 0 : order > 0;
    });
}

void HolidayList::ensureDataRow()
{
    // A file holding only the header line gives a count of 1.
    if (m_grid.rowCountTotal() < 2)
        m_grid.setRowCountTotal(2);
}
