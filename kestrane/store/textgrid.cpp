#include "store/textgrid.h"

#include "store/gridtextfile.h"

#include <QStringDecoder>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <iterator>

namespace {
const int DefaultColumnWidth = 64;
const char BS = 8;

QString fileText(QByteArrayView bytes)
{
    if (bytes.isEmpty())
        return {};
    return DecodeGridCell(QString::fromUtf8(bytes), true);
}
} // namespace

GridContent::GridContent(int columns, int rows) : m_columns(std::max(1, columns))
{
    m_rows.resize(size_t(std::max(1, rows)));
    m_widths.fill(DefaultColumnWidth, m_columns);
}

QString GridContent::cell(int column, int row) const
{
    const HeldCell held = heldCell(column, row);
    if (held.text)
        return *held.text;
    return fileText(held.fileBytes);
}

int GridContent::columnWidth(int column) const
{
    return column >= 0 && column < m_columns ? m_widths[column] : 0;
}

GridContent::LineSpan &GridContent::loadedLineSpan(int loadedRow) const
{
    if (m_lineSpans.empty() && m_sliceStride > 0)
        m_lineSpans.resize(m_slices->near.size() / size_t(m_sliceStride));
    return m_lineSpans[size_t(loadedRow)];
}

QAnyStringView GridContent::cellView(int column, int row, QString &scratch) const
{
    const HeldCell held = heldCell(column, row);
    if (held.text)
        return *held.text;
    if (!held.fileBytes.contains(BS))
        return QUtf8StringView(held.fileBytes.data(), held.fileBytes.size());
    scratch = fileText(held.fileBytes);
    return scratch;
}

QStringView GridContent::cellText(int column, int row, QString &buffer) const
{
    const HeldCell held = heldCell(column, row);
    if (held.text)
        return *held.text;
    if (held.fileBytes.isEmpty())
        return {};
    // UTF-16 never takes more code units than UTF-8 takes bytes.
    buffer.resize(held.fileBytes.size());
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QChar *const begin = buffer.data();
    QChar *const end = decoder.appendToBuffer(begin, held.fileBytes);
    // As DecodeGridCell: a cell with a BS holds its CR and LF as TAB and BS.
    if (held.fileBytes.contains(BS)) {
        for (QChar *ch = begin; ch != end; ++ch) {
            if (*ch == QChar(u'\t'))
                *ch = QChar(u'\r');
            else if (*ch == QChar(BS))
                *ch = QChar(u'\n');
        }
    }
    return QStringView(begin, end);
}

TextGrid::TextGrid(int columns, int rows, QObject *parent)
    : QAbstractTableModel(parent), m_content(columns, rows)
{
}

TextGrid::~TextGrid() = default;

// The row's own strings, to change: a copy of the content that shares them
// keeps them as they are. Only this thread makes copies, so a count of one
// stays one; the acquire pairs with the release of the last other holder.
QStringList &TextGrid::ownedStrings(Row &row)
{
    row.detach();
    std::atomic_thread_fence(std::memory_order_acquire);
    return row.strings()->cells;
}

QStringList &TextGrid::ownCells(int row)
{
    Row &at = m_content.m_rows[size_t(row)];
    if (!at.strings())
        at.setStrings(new GridContent::RowStrings(rowCells(row)));
    return ownedStrings(at);
}

void TextGrid::ownAllDataRows()
{
    for (int r = 1; r < int(m_content.m_rows.size()); ++r)
        ownCells(r);
}

void TextGrid::setCell(int column, int row, const QString &text)
{
    if (!inside(column, row) || cell(column, row) == text)
        return;
    ++m_changes;
    ownCells(row)[column] = text;
    if (m_bulkDepth > 0)
        return;
    if (row == 0) {
        emit headerDataChanged(Qt::Horizontal, column, column);
    } else {
        const QModelIndex at = index(row - 1, column);
        emit dataChanged(at, at);
    }
}

QStringList TextGrid::rowCells(int row) const
{
    if (row < 0 || row >= int(m_content.m_rows.size()))
        return QStringList(m_content.m_columns);
    const Row &at = m_content.m_rows[size_t(row)];
    if (const GridContent::RowStrings *own = at.strings())
        return own->cells;
    QStringList cells(m_content.m_columns);
    if (at.slices() != Row::NoSlices) {
        for (int c = 0; c < std::min(m_content.m_columns, m_content.m_sliceColumns); ++c)
            cells[c] = cell(c, row);
    }
    return cells;
}

void TextGrid::setRowCells(int row, const QStringList &cells)
{
    for (int c = 0; c < m_content.m_columns; ++c)
        setCell(c, row, cells.value(c));
}

QStringList &TextGrid::rawRow(int row)
{
    ++m_changes;
    return ownCells(row);
}

void TextGrid::setSize(int columns, int rows)
{
    columns = std::max(1, columns);
    rows = std::max(1, rows);
    if (columns == m_content.m_columns && rows == int(m_content.m_rows.size()))
        return;
    ++m_changes;
    if (m_bulkDepth == 0)
        beginResetModel();
    m_content.m_rows.resize(size_t(rows));
    if (columns != m_content.m_columns) {
        m_content.m_columns = columns;
        m_content.m_lineSpans.clear();
        // Columns once dropped come back empty.
        m_content.m_sliceColumns = std::min(m_content.m_sliceColumns, m_content.m_columns);
        for (Row &row : m_content.m_rows) {
            if (row.strings())
                ownedStrings(row).resize(m_content.m_columns);
        }
        m_content.m_widths.resize(m_content.m_columns, DefaultColumnWidth);
    }
    if (m_bulkDepth == 0)
        endResetModel();
}

void TextGrid::insertEmptyRows(int row, int count)
{
    if (count <= 0)
        return;
    ++m_changes;
    row = std::clamp(row, 1, int(m_content.m_rows.size()));
    if (m_bulkDepth == 0)
        beginInsertRows(QModelIndex(), row - 1, row - 1 + count - 1);
    std::vector<Row> empty(static_cast<size_t>(count));
    m_content.m_rows.insert(m_content.m_rows.begin() + row, std::make_move_iterator(empty.begin()),
                            std::make_move_iterator(empty.end()));
    if (m_bulkDepth == 0)
        endInsertRows();
}

void TextGrid::removeGridRow(int row)
{
    if (row < 1 || row >= int(m_content.m_rows.size()))
        return;
    ++m_changes;
    if (m_bulkDepth == 0)
        beginRemoveRows(QModelIndex(), row - 1, row - 1);
    m_content.m_rows.erase(m_content.m_rows.begin() + row);
    if (m_bulkDepth == 0)
        endRemoveRows();
}

void TextGrid::replaceRows(int first, int count, int emptyRows, const std::vector<int> &keep)
{
    if (first < 1 || count < 0 || first + count > int(m_content.m_rows.size()) || emptyRows < 0)
        return;
    ++m_changes;
    if (m_bulkDepth == 0)
        beginResetModel();
    std::vector<Row> block(static_cast<size_t>(emptyRows));
    block.reserve(size_t(emptyRows) + keep.size());
    for (const int row : keep)
        block.push_back(std::move(m_content.m_rows[size_t(row)]));
    const auto at = m_content.m_rows.begin() + first;
    const qsizetype growth = qsizetype(block.size()) - count;
    if (growth > 0) {
        std::vector<Row> room(static_cast<size_t>(growth));
        m_content.m_rows.insert(at + count, std::make_move_iterator(room.begin()),
                                std::make_move_iterator(room.end()));
    } else if (growth < 0) {
        m_content.m_rows.erase(at + qsizetype(block.size()), at + count);
    }
    std::move(block.begin(), block.end(), m_content.m_rows.begin() + first);
    if (m_bulkDepth == 0)
        endResetModel();
}

void TextGrid::moveGridRow(int from, int to)
{
    const int rows = int(m_content.m_rows.size());
    if (from < 1 || from >= rows || to < 1 || to >= rows || from == to)
        return;
    ++m_changes;
    if (m_bulkDepth == 0)
        beginResetModel();
    if (from < to)
        std::rotate(m_content.m_rows.begin() + from, m_content.m_rows.begin() + from + 1,
                    m_content.m_rows.begin() + to + 1);
    else
        std::rotate(m_content.m_rows.begin() + to, m_content.m_rows.begin() + from,
                    m_content.m_rows.begin() + from + 1);
    if (m_bulkDepth == 0)
        endResetModel();
}

void TextGrid::reorderDataRows(const std::vector<int> &rows)
{
    ++m_changes;
    if (m_bulkDepth == 0)
        beginResetModel();
    std::vector<Row> ordered;
    ordered.reserve(rows.size() + 1);
    ordered.push_back(std::move(m_content.m_rows[0]));
    for (const int row : rows)
        ordered.push_back(std::move(m_content.m_rows[size_t(row)]));
    m_content.m_rows = std::move(ordered);
    if (m_bulkDepth == 0)
        endResetModel();
}

void TextGrid::clearAll()
{
    ++m_changes;
    if (m_bulkDepth == 0)
        beginResetModel();
    for (Row &row : m_content.m_rows)
        row = Row();
    m_content.m_bytes.clear();
    m_content.m_bytesAsInFile = false;
    m_content.m_slices.reset();
    m_content.m_lineSpans.clear();
    m_content.m_sliceStride = 0;
    m_content.m_sliceColumns = 0;
    if (m_bulkDepth == 0)
        endResetModel();
}

void TextGrid::assign(const TextGrid &other)
{
    if (&other == this)
        return;
    ++m_changes;
    if (m_bulkDepth == 0)
        beginResetModel();
    m_content = other.m_content;
    if (m_bulkDepth == 0)
        endResetModel();
}

void TextGrid::adoptFileBytes(const QByteArray &bytes, bool asInFile)
{
    // The cells the reader sets next count as part of this one change.
    ++m_changes;
    // Cells still read from earlier bytes take their own strings first.
    if (m_content.m_slices) {
        for (int r = 0; r < int(m_content.m_rows.size()); ++r) {
            if (m_content.m_rows[size_t(r)].slices() != Row::NoSlices)
                ownCells(r);
        }
        m_content.m_slices.reset();
    }
    m_content.m_bytes = bytes;
    m_content.m_bytesAsInFile = asInFile;
    m_content.m_lineSpans.clear();
    m_content.m_sliceStride = m_content.m_columns;
    m_content.m_sliceColumns = m_content.m_columns;
    // A block of slices for every row at once: a file fills nearly all its rows.
    m_content.m_slices = std::make_shared<GridContent::FileCells>();
    m_content.m_slices->near.resize(m_content.m_rows.size() * size_t(m_content.m_sliceStride));
    for (size_t r = 0; r < m_content.m_rows.size(); ++r) {
        Row &at = m_content.m_rows[r];
        if (!at.strings())
            at.setSlices(quint32(r * size_t(m_content.m_sliceStride)), Row::NoSlices);
    }
}

// A cell of a changed row, the first text of a row, an empty cell, or a cell
// too long or too far for a near slice.
void TextGrid::setOtherFileCell(int column, int row, qsizetype offset, qsizetype size)
{
    Row &at = m_content.m_rows[size_t(row)];
    if (at.strings()) {
        ownedStrings(at)[column] =
            fileText(QByteArrayView(m_content.m_bytes.constData() + offset, size));
        return;
    }
    const quint32 first = at.slices();
    if (first == Row::NoSlices)
        return;
    using FileCells = GridContent::FileCells;
    FileCells &cells = *m_content.m_slices;
    FileCells::Near &near = cells.near[first + quint32(column)];
    if (near.size != FileCells::Wide) {
        if (size == 0) {
            near = {};
            return;
        }
        if (at.base() == Row::NoSlices)
            at.setBase(quint32(offset));
        const quint64 from = quint64(offset) - at.base();
        if ((from | quint64(size)) < FileCells::Wide) {
            near = {quint8(from), quint8(size)};
            return;
        }
        widenFileRow(at);
    }
    cells.wide[at.base() + quint32(column)] = {quint32(offset), quint32(size)};
}

// The row's slices move to the wide ones, where any cell fits.
void TextGrid::widenFileRow(Row &row)
{
    GridContent::FileCells &cells = *m_content.m_slices;
    const quint32 first = quint32(cells.wide.size());
    for (int c = 0; c < m_content.m_sliceStride; ++c) {
        GridContent::FileCells::Near &near = cells.near[row.slices() + quint32(c)];
        cells.wide.push_back(near.size ? GridContent::Slice{row.base() + near.offset, near.size}
                                       : GridContent::Slice{});
        near.size = GridContent::FileCells::Wide;
    }
    row.setBase(first);
}

void TextGrid::setColumnWidth(int column, int width)
{
    if (column >= 0 && column < m_content.m_columns)
        m_content.m_widths[column] = width;
}

void TextGrid::beginBulkChange()
{
    if (m_bulkDepth++ == 0)
        beginResetModel();
}

void TextGrid::endBulkChange()
{
    if (--m_bulkDepth == 0)
        endResetModel();
}

int TextGrid::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_content.m_rows.size()) - 1;
}

int TextGrid::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_content.m_columns;
}

QVariant TextGrid::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    return cell(index.column(), index.row() + 1);
}

QVariant TextGrid::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return cell(section, 0);
    return section + 1;
}

Qt::ItemFlags TextGrid::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
}
