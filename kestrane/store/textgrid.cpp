#include "store/textgrid.h"

#include "store/gridtextfile.h"

#include <QStringDecoder>

#include <algorithm>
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

TextGrid::TextGrid(int columns, int rows, QObject *parent)
    : QAbstractTableModel(parent), m_columns(std::max(1, columns))
{
    m_rows.resize(size_t(std::max(1, rows)));
    m_widths.fill(DefaultColumnWidth, m_columns);
}

TextGrid::~TextGrid() = default;

QString TextGrid::cell(int column, int row) const
{
    const HeldCell held = heldCell(column, row);
    if (held.text)
        return *held.text;
    return fileText(held.fileBytes);
}

QAnyStringView TextGrid::cellView(int column, int row, QString &scratch) const
{
    const HeldCell held = heldCell(column, row);
    if (held.text)
        return *held.text;
    if (!held.fileBytes.contains(BS))
        return QUtf8StringView(held.fileBytes.data(), held.fileBytes.size());
    scratch = fileText(held.fileBytes);
    return scratch;
}

QStringView TextGrid::cellText(int column, int row, QString &buffer) const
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

QStringList &TextGrid::ownCells(int row)
{
    Row &at = m_rows[size_t(row)];
    if (!at.own) {
        at.own = std::make_unique<QStringList>(rowCells(row));
        at.slices = Row::NoSlices;
    }
    return *at.own;
}

void TextGrid::ownAllDataRows()
{
    for (int r = 1; r < int(m_rows.size()); ++r)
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
    if (row < 0 || row >= int(m_rows.size()))
        return QStringList(m_columns);
    const Row &at = m_rows[size_t(row)];
    if (at.own)
        return *at.own;
    QStringList cells(m_columns);
    if (at.slices != Row::NoSlices) {
        for (int c = 0; c < std::min(m_columns, m_sliceColumns); ++c)
            cells[c] = cell(c, row);
    }
    return cells;
}

void TextGrid::setRowCells(int row, const QStringList &cells)
{
    for (int c = 0; c < m_columns; ++c)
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
    if (columns == m_columns && rows == int(m_rows.size()))
        return;
    ++m_changes;
    if (m_bulkDepth == 0)
        beginResetModel();
    m_rows.resize(size_t(rows));
    if (columns != m_columns) {
        m_columns = columns;
        m_lineSpans.clear();
        // Columns once dropped come back empty.
        m_sliceColumns = std::min(m_sliceColumns, m_columns);
        for (Row &row : m_rows) {
            if (row.own)
                row.own->resize(m_columns);
        }
        m_widths.resize(m_columns, DefaultColumnWidth);
    }
    if (m_bulkDepth == 0)
        endResetModel();
}

void TextGrid::insertEmptyRows(int row, int count)
{
    if (count <= 0)
        return;
    ++m_changes;
    row = std::clamp(row, 1, int(m_rows.size()));
    if (m_bulkDepth == 0)
        beginInsertRows(QModelIndex(), row - 1, row - 1 + count - 1);
    std::vector<Row> empty(static_cast<size_t>(count));
    m_rows.insert(m_rows.begin() + row, std::make_move_iterator(empty.begin()),
                  std::make_move_iterator(empty.end()));
    if (m_bulkDepth == 0)
        endInsertRows();
}

void TextGrid::removeGridRow(int row)
{
    if (row < 1 || row >= int(m_rows.size()))
        return;
    ++m_changes;
    if (m_bulkDepth == 0)
        beginRemoveRows(QModelIndex(), row - 1, row - 1);
    m_rows.erase(m_rows.begin() + row);
    if (m_bulkDepth == 0)
        endRemoveRows();
}

void TextGrid::replaceRows(int first, int count, int emptyRows, const std::vector<int> &keep)
{
    if (first < 1 || count < 0 || first + count > int(m_rows.size()) || emptyRows < 0)
        return;
    ++m_changes;
    if (m_bulkDepth == 0)
        beginResetModel();
    std::vector<Row> block(static_cast<size_t>(emptyRows));
    block.reserve(size_t(emptyRows) + keep.size());
    for (const int row : keep)
        block.push_back(std::move(m_rows[size_t(row)]));
    const auto at = m_rows.begin() + first;
    const qsizetype growth = qsizetype(block.size()) - count;
    if (growth > 0) {
        std::vector<Row> room(static_cast<size_t>(growth));
        m_rows.insert(at + count, std::make_move_iterator(room.begin()),
                      std::make_move_iterator(room.end()));
    } else if (growth < 0) {
        m_rows.erase(at + qsizetype(block.size()), at + count);
    }
    std::move(block.begin(), block.end(), m_rows.begin() + first);
    if (m_bulkDepth == 0)
        endResetModel();
}

void TextGrid::moveGridRow(int from, int to)
{
    const int rows = int(m_rows.size());
    if (from < 1 || from >= rows || to < 1 || to >= rows || from == to)
        return;
    ++m_changes;
    if (m_bulkDepth == 0)
        beginResetModel();
    if (from < to)
        std::rotate(m_rows.begin() + from, m_rows.begin() + from + 1, m_rows.begin() + to + 1);
    else
        std::rotate(m_rows.begin() + to, m_rows.begin() + from, m_rows.begin() + from + 1);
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
    ordered.push_back(std::move(m_rows[0]));
    for (const int row : rows)
        ordered.push_back(std::move(m_rows[size_t(row)]));
    m_rows = std::move(ordered);
    if (m_bulkDepth == 0)
        endResetModel();
}

void TextGrid::clearAll()
{
    ++m_changes;
    if (m_bulkDepth == 0)
        beginResetModel();
    for (Row &row : m_rows)
        row = Row();
    m_bytes.clear();
    m_bytesAsInFile = false;
    m_slices.clear();
    m_lineSpans.clear();
    m_sliceStride = 0;
    m_sliceColumns = 0;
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
    m_columns = other.m_columns;
    m_rows.clear();
    m_rows.resize(other.m_rows.size());
    for (size_t r = 0; r < m_rows.size(); ++r) {
        m_rows[r].slices = other.m_rows[r].slices;
        if (other.m_rows[r].own)
            m_rows[r].own = std::make_unique<QStringList>(*other.m_rows[r].own);
    }
    m_bytes = other.m_bytes;
    m_bytesAsInFile = other.m_bytesAsInFile;
    m_slices = other.m_slices;
    m_lineSpans = other.m_lineSpans;
    m_sliceStride = other.m_sliceStride;
    m_sliceColumns = other.m_sliceColumns;
    m_widths = other.m_widths;
    if (m_bulkDepth == 0)
        endResetModel();
}

void TextGrid::adoptFileBytes(const QByteArray &bytes, bool asInFile)
{
    // The cells the reader sets next count as part of this one change.
    ++m_changes;
    // Cells still read from earlier bytes take their own strings first.
    if (!m_slices.empty()) {
        for (int r = 0; r < int(m_rows.size()); ++r) {
            if (m_rows[size_t(r)].slices != Row::NoSlices)
                ownCells(r);
        }
        m_slices.clear();
    }
    m_bytes = bytes;
    m_bytesAsInFile = asInFile;
    m_lineSpans.clear();
    m_sliceStride = m_columns;
    m_sliceColumns = m_columns;
    // A block of slices for every row at once: a file fills nearly all its rows.
    m_slices.resize(m_rows.size() * size_t(m_sliceStride));
    for (size_t r = 0; r < m_rows.size(); ++r) {
        if (!m_rows[r].own)
            m_rows[r].slices = quint32(r * size_t(m_sliceStride));
    }
}

void TextGrid::setOwnFileCell(int column, int row, qsizetype offset, qsizetype size)
{
    (*m_rows[size_t(row)].own)[column] =
        fileText(QByteArrayView(m_bytes.constData() + offset, size));
}

TextGrid::LineSpan &TextGrid::loadedLineSpan(int loadedRow) const
{
    if (m_lineSpans.empty() && m_sliceStride > 0)
        m_lineSpans.resize(m_slices.size() / size_t(m_sliceStride));
    return m_lineSpans[size_t(loadedRow)];
}

int TextGrid::columnWidth(int column) const
{
    return column >= 0 && column < m_columns ? m_widths[column] : 0;
}

void TextGrid::setColumnWidth(int column, int width)
{
    if (column >= 0 && column < m_columns)
        m_widths[column] = width;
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
    return parent.isValid() ? 0 : int(m_rows.size()) - 1;
}

int TextGrid::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_columns;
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
