#include "store/textgrid.h"

#include "store/gridtextfile.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstring>
#include <iterator>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {
const int DefaultColumnWidth = 64;
const char BS = 8;

// Cells are mostly ASCII: the bytes from in widened 16, then 8 at a time, up
// to the next other byte; the count widened. Units past the count may be
// written too, within the room of end - in units. A BS among the bytes is
// noted.
inline qsizetype widenAscii(const uchar *in, const uchar *end, char16_t *out, bool &holdsBs)
{
    const qsizetype size = end - in;
    qsizetype i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i bs = _mm_set1_epi8(BS);
    __m128i bsFound = zero;
    unsigned others = 0;
    for (; size - i >= 16; i += 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i *>(in + i));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + i), _mm_unpacklo_epi8(chunk, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + i + 8), _mm_unpackhi_epi8(chunk, zero));
        bsFound = _mm_or_si128(bsFound, _mm_cmpeq_epi8(chunk, bs));
        if ((others = unsigned(_mm_movemask_epi8(chunk))))
            break;
    }
    if (!others && size - i >= 8) {
        const __m128i chunk = _mm_loadl_epi64(reinterpret_cast<const __m128i *>(in + i));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + i), _mm_unpacklo_epi8(chunk, zero));
        bsFound = _mm_or_si128(bsFound, _mm_cmpeq_epi8(chunk, bs));
        others = unsigned(_mm_movemask_epi8(chunk));
        if (!others)
            i += 8;
    }
    holdsBs |= _mm_movemask_epi8(bsFound) != 0;
    if (others)
        return i + std::countr_zero(others);
#endif
    for (; i < size && in[i] < 0x80; ++i) {
        holdsBs |= in[i] == BS;
        out[i] = in[i];
    }
    return i;
}

// A cell with a BS holds its CR and LF as TAB and BS.
void restoreLineBreaks(char16_t *p, const char16_t *end)
{
#if defined(__SSE2__)
    const __m128i tab = _mm_set1_epi16(u'\t');
    const __m128i bs = _mm_set1_epi16(BS);
    const __m128i cr = _mm_set1_epi16(u'\r');
    const __m128i lf = _mm_set1_epi16(u'\n');
    for (; end - p >= 8; p += 8) {
        __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
        const __m128i tabs = _mm_cmpeq_epi16(units, tab);
        const __m128i bss = _mm_cmpeq_epi16(units, bs);
        units = _mm_or_si128(_mm_andnot_si128(_mm_or_si128(tabs, bss), units),
                             _mm_or_si128(_mm_and_si128(tabs, cr), _mm_and_si128(bss, lf)));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(p), units);
    }
#endif
    for (; p != end; ++p) {
        if (*p == u'\t')
            *p = u'\r';
        else if (*p == BS)
            *p = u'\n';
    }
}

#if defined(__SSE2__)
// Most cells are four to sixteen ASCII bytes: those in two overlapping steps,
// the first and the last eight bytes (or four) at once, their line breaks put
// back. False, with nothing written, for any other cell.
bool shortAsciiWidened(QByteArrayView bytes, QChar *out)
{
    const auto *const in = reinterpret_cast<const uchar *>(bytes.data());
    const qsizetype size = bytes.size();
    if (size < 4 || size > 16)
        return false;
    const qsizetype step = size >= 8 ? 8 : 4;
    __m128i first;
    __m128i last;
    if (step == 8) {
        first = _mm_loadl_epi64(reinterpret_cast<const __m128i *>(in));
        last = _mm_loadl_epi64(reinterpret_cast<const __m128i *>(in + size - 8));
    } else {
        quint32 head;
        quint32 tail;
        std::memcpy(&head, in, 4);
        std::memcpy(&tail, in + size - 4, 4);
        first = _mm_cvtsi32_si128(int(head));
        last = _mm_cvtsi32_si128(int(tail));
    }
    if (_mm_movemask_epi8(_mm_or_si128(first, last)))
        return false;
    const __m128i zero = _mm_setzero_si128();
    auto *const to = reinterpret_cast<char16_t *>(out);
    if (step == 8) {
        _mm_storeu_si128(reinterpret_cast<__m128i *>(to), _mm_unpacklo_epi8(first, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(to + size - 8), _mm_unpacklo_epi8(last, zero));
    } else {
        _mm_storel_epi64(reinterpret_cast<__m128i *>(to), _mm_unpacklo_epi8(first, zero));
        _mm_storel_epi64(reinterpret_cast<__m128i *>(to + size - 4), _mm_unpacklo_epi8(last, zero));
    }
    const __m128i bs = _mm_set1_epi8(BS);
    if (_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(first, bs), _mm_cmpeq_epi8(last, bs))))
        restoreLineBreaks(to, to + size);
    return true;
}
#endif

// A file cell's bytes as UTF-16 text, as DecodeGridCell decodes them after
// QString::fromUtf8 (which drops a byte-order mark at the start). The bytes
// are valid UTF-8 (checked when the file was read), so a sequence is decoded
// without the checks of a decoder for any bytes. Out has room for as many code
// units as there are bytes (never fewer are needed); the end of the text.
QChar *decodeFileCell(QByteArrayView bytes, QChar *out)
{
#if defined(__SSE2__)
    if (shortAsciiWidened(bytes, out))
        return out + bytes.size();
#endif
    if (bytes.size() >= 3 && uchar(bytes[0]) == 0xEF && uchar(bytes[1]) == 0xBB &&
        uchar(bytes[2]) == 0xBF)
        bytes = bytes.sliced(3);
    const auto *p = reinterpret_cast<const uchar *>(bytes.data());
    const auto *const end = p + bytes.size();
    auto *const begin = reinterpret_cast<char16_t *>(out);
    char16_t *to = begin;
    bool holdsBs = false;
    for (;;) {
        const qsizetype ascii = widenAscii(p, end, to, holdsBs);
        p += ascii;
        to += ascii;
        if (p == end)
            break;
        const uchar lead = *p;
        if (lead < 0xE0 && end - p >= 2) {
            *to++ = char16_t((lead & 0x1F) << 6 | (p[1] & 0x3F));
            p += 2;
        } else if (lead < 0xF0 && end - p >= 3) {
            *to++ = char16_t((lead & 0x0F) << 12 | (p[1] & 0x3F) << 6 | (p[2] & 0x3F));
            p += 3;
        } else if (end - p >= 4) {
            const char32_t code = char32_t(lead & 0x07) << 18 | char32_t(p[1] & 0x3F) << 12 |
                                  char32_t(p[2] & 0x3F) << 6 | (p[3] & 0x3F);
            *to++ = char16_t(0xD7C0 + (code >> 10));
            *to++ = char16_t(0xDC00 | (code & 0x3FF));
            p += 4;
        } else {
            // A sequence cut short, which checked bytes never hold.
            *to++ = u'\uFFFD';
            ++p;
        }
    }
    if (holdsBs)
        restoreLineBreaks(begin, to);
    return reinterpret_cast<QChar *>(to);
}

QString fileText(QByteArrayView bytes)
{
    if (bytes.isEmpty())
        return {};
    QString text(bytes.size(), Qt::Uninitialized);
    const qsizetype length = decodeFileCell(bytes, text.data()) - text.constData();
    if (length < text.size())
        text.truncate(length);
    return text;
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
    buffer.resize(held.fileBytes.size());
    QChar *const begin = buffer.data();
    return QStringView(begin, decodeFileCell(held.fileBytes, begin));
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
    // Setting the same text again is no change: the count stands, and a loaded row stays tied to
    // its file bytes.
    if (!inside(column, row) || cell(column, row) == text)
        return;
    ++m_changes;
    ownCells(row)[column] = text;
    if (m_bulkDepth > 0)
        return;
    if (row == 0) {
        emit headerDataChanged(Qt::Horizontal, column, column);
    } else {
        // Views do not count the header, so grid row 5 is model row 4.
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
    // Counted in advance, since edits made through the returned reference are not seen here. No
    // view is told of them either, and the row must exist.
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

void TextGrid::removeOrEmptyRow(int row)
{
    if (rowCountTotal() <= 2)
        setRowCells(row, {});
    else
        removeGridRow(row);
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

void TextGrid::assign(TextGrid &&other)
{
    if (&other == this)
        return;
    ++m_changes;
    ++other.m_changes;
    if (m_bulkDepth == 0)
        beginResetModel();
    m_content = std::exchange(other.m_content, GridContent(other.colCount(), 1));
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
    }
    // Other rows may be widened meanwhile by the other parts of a file.
    const std::lock_guard lock(cells.wideLock);
    if (near.size != FileCells::Wide)
        widenFileRow(at);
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
    // Calls may nest, and only the outermost pair resets the model, so each begin needs its end.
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
    // Rows are numbered from 1, which matches their grid row.
    return section + 1;
}

Qt::ItemFlags TextGrid::flags(const QModelIndex &index) const
{
    // Only the space outside the cells accepts a drop, so a dragged row cannot land on a cell.
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
}
