#pragma once

#include "store/zeroedallocator.h"

#include <QAbstractTableModel>
#include <QAnyStringView>
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QSharedData>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <deque>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

// A grid's cells, size and column widths as plain data, without the model:
// what a save writes. A copy is cheap and stays as it was while the grid it
// came from changes on, so a save can write it on another thread: it shares
// the loaded bytes, the slices and each row's own strings, and the grid makes
// a row's strings its own again before it changes them.
class GridContent
{
public:
    int colCount() const { return m_columns; }
    int rowCountTotal() const { return int(m_rows.size()); }
    QString cell(int column, int row) const;
    // See TextGrid.
    QAnyStringView cellView(int column, int row, QString &scratch) const;
    QStringView cellText(int column, int row, QString &buffer) const;
    int columnWidth(int column) const;

    // For the file writer: a cell as the grid holds it, either the bytes it
    // had in the file or its own string (neither for an empty cell).
    struct HeldCell
    {
        QByteArrayView fileBytes;
        const QString *text = nullptr;
    };
    HeldCell heldCell(int column, int row) const;
    // For the file writer: the bytes the file cells are slices of (shared,
    // never changed in place), and the row of the load a row still is,
    // unchanged (-1 for a row changed or new since).
    const QByteArray &heldBytes() const { return m_bytes; }
    int loadedRow(int row) const
    {
        if (row < 0 || row >= int(m_rows.size()) || m_rows[size_t(row)].slices() == Row::NoSlices)
            return -1;
        return int(m_rows[size_t(row)].slices() / quint32(m_sliceStride));
    }
    // Where the lines of a row of the load stand in the held bytes, noted by
    // the writer once it checked that they stand there as it writes them;
    // forgotten whenever the bytes or the columns change. A copy notes its own.
    struct LineSpan
    {
        static const quint32 Unchecked = 0xFFFFFFFFu;
        static const quint32 NotAsWritten = 0xFFFFFFFEu;
        quint32 begin = Unchecked;
        quint32 end = 0;
    };
    LineSpan &loadedLineSpan(int loadedRow) const;

private:
    friend class TextGrid;

    // A cell's place in m_bytes; an empty slice is an empty cell.
    struct Slice
    {
        quint32 offset = 0;
        quint32 size = 0;
    };
    // The slices of a load in two bytes a cell: where its text starts past the
    // first text set in its row, and its size. A row with a cell too long or
    // too far for that (a long note) has all its slices whole, in wide.
    struct FileCells
    {
        struct Near
        {
            quint8 offset = 0;
            quint8 size = 0;
        };
        // The size noted for every cell of a row kept in wide.
        static const quint8 Wide = 0xFF;
        // Zeroed by the system: the threads of a load in parts share its
        // page faults, each filling the rows of its part.
        std::vector<Near, ZeroedAllocator<Near>> near;
        // A deque: it grows without a copy that keeps room to spare. The parts
        // of a load widen their rows under the lock.
        std::deque<Slice> wide;
        std::mutex wideLock;
    };
    struct RowStrings : QSharedData
    {
        explicit RowStrings(const QStringList &cells) : cells(cells) {}
        QStringList cells;
    };
    // A row in one word, as a grid holds 100,000 of them: either the slices of
    // a load (the first of them in m_slices, and where its near slices count
    // from in m_bytes, NoSlices until a text is set, or the first of its
    // slices in FileCells::wide) or, once it changed, its own strings, which
    // take over from the slices and are shared with copies of the content
    // until changed.
    class Row
    {
    public:
        static const quint32 NoSlices = 0xFFFFFFFFu;

        Row() = default;
        Row(const Row &other) : m_word(other.m_word)
        {
            if (RowStrings *own = strings())
                own->ref.ref();
        }
        Row(Row &&other) noexcept : m_word(std::exchange(other.m_word, Empty)) {}
        Row &operator=(Row other) noexcept
        {
            std::swap(m_word, other.m_word);
            return *this;
        }
        ~Row() { release(); }

        RowStrings *strings() const
        {
            return m_word & 1 ? nullptr : reinterpret_cast<RowStrings *>(quintptr(m_word));
        }
        quint32 slices() const
        {
            const quint32 first = quint32(m_word) >> 1;
            return m_word & 1 && first != NoFirst ? first : NoSlices;
        }
        quint32 base() const { return m_word & 1 ? quint32(m_word >> 32) : NoSlices; }

        void setSlices(quint32 first, quint32 base)
        {
            release();
            m_word = quint64(base) << 32 | quint64(first == NoSlices ? NoFirst : first) << 1 | 1;
        }
        void setBase(quint32 base) { setSlices(slices(), base); }
        // Takes over the strings, which hold no other reference yet.
        void setStrings(RowStrings *own)
        {
            own->ref.ref();
            release();
            m_word = reinterpret_cast<quintptr>(own);
        }
        // The strings become this row's alone.
        void detach()
        {
            RowStrings *own = strings();
            if (own && own->ref.loadRelaxed() != 1)
                setStrings(new RowStrings(*own));
        }

    private:
        // The first slice takes 31 bits: a grid holds far fewer cells.
        static const quint32 NoFirst = 0x7FFFFFFFu;
        static const quint64 Empty = ~quint64(0);

        void release()
        {
            RowStrings *own = strings();
            if (own && !own->ref.deref())
                delete own;
            m_word = Empty;
        }

        quint64 m_word = Empty;
    };
    static_assert(sizeof(Row) == 8);

    explicit GridContent(int columns, int rows);
    bool inside(int column, int row) const
    {
        return column >= 0 && column < m_columns && row >= 0 && row < int(m_rows.size());
    }
    Slice slice(int column, const Row &row) const;

    int m_columns;
    std::vector<Row> m_rows;
    QByteArray m_bytes;
    bool m_bytesAsInFile = false;
    // Filled once per load, then never changed: shared by the copies. A file
    // read in parts fills it on several threads.
    std::shared_ptr<FileCells> m_slices;
    // Slices per row, and how many of them the grid still shows (fewer after
    // it lost columns).
    int m_sliceStride = 0;
    int m_sliceColumns = 0;
    QList<int> m_widths;
    // One per row of the load, made at the first save.
    mutable std::vector<LineSpan> m_lineSpans;
};

// A grid of text cells addressed as (column, row), row 0 being the header row.
// Every grid of the program is one of these; views show rows 1 and up, with
// row 0 as their column titles. Reads outside the grid give an empty text.
//
// A loaded file's cells stay slices of the file's UTF-8 bytes, still encoded as
// in the file (TAB and BS for the CR and LF of a cell with a BS); a row becomes
// strings of its own once it is changed. A grid of 100,000 tasks thus holds
// one buffer instead of 600,000 strings.
class TextGrid : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit TextGrid(int columns = 1, int rows = 1, QObject *parent = nullptr);
    ~TextGrid() override;

    int colCount() const { return m_content.colCount(); }
    int rowCountTotal() const { return m_content.rowCountTotal(); }

    QString cell(int column, int row) const { return m_content.cell(column, row); }
    // The cell without a copy where its text needs no decoding; otherwise the
    // text is decoded into scratch, which the view then shows.
    QAnyStringView cellView(int column, int row, QString &scratch) const
    {
        return m_content.cellView(column, row, scratch);
    }
    // The cell as UTF-16 text: its own string, or the file's bytes decoded
    // into the buffer, which keeps its room from cell to cell, so that a sweep
    // over many cells makes no string of each.
    QStringView cellText(int column, int row, QString &buffer) const
    {
        return m_content.cellText(column, row, buffer);
    }
    void setCell(int column, int row, const QString &text);
    QStringList rowCells(int row) const;
    void setRowCells(int row, const QStringList &cells);

    // Resizes to the given counts (each at least 1); new cells are empty.
    void setSize(int columns, int rows);
    void setRowCountTotal(int rows) { setSize(colCount(), rows); }
    void insertEmptyRows(int row, int count);
    void removeGridRow(int row);
    // Removes a data row, or empties it when it is the only one: a grid
    // keeps one data row below its header.
    void removeOrEmptyRow(int row);
    // Rows first to first + count - 1 become emptyRows empty rows followed by
    // the rows of that range named in keep (ascending): the rows after them
    // move once, not once a row.
    void replaceRows(int first, int count, int emptyRows, const std::vector<int> &keep);
    void moveGridRow(int from, int to);
    void clearAll();
    // Takes the other grid's size, cells and column widths.
    void assign(const TextGrid &other);
    // The same without a copy of the rows; the other grid, which no view
    // shows, is left empty.
    void assign(TextGrid &&other);

    // Counts every change of the cells, rows or size: a holder that noted it
    // can tell later that nobody changed the grid meanwhile.
    quint64 changeCount() const { return m_changes; }

    int columnWidth(int column) const { return m_content.columnWidth(column); }
    void setColumnWidth(int column, int width);

    // Off for grids the program makes while it runs: only the first line of a
    // cell is kept when such a grid is loaded.
    bool multiLineCells() const { return m_multiLineCells; }
    void setMultiLineCells(bool on) { m_multiLineCells = on; }

    // Sorts rows 1 and up with the given "less than" on whole rows; equal rows
    // keep their order.
    template <typename Less> void sortDataRows(Less less);
    // Rows 1 and up become the given rows, in that order; rows not named are
    // dropped.
    void reorderDataRows(const std::vector<int> &rows);

    // Bulk filling without a view refresh per cell (used by the file reader).
    void beginBulkChange();
    void endBulkChange();
    // The row's cells as strings of its own, to change in place.
    QStringList &rawRow(int row);

    // For the file reader: the bytes the cells of a load are slices of (valid
    // UTF-8; asInFile when they are all of the file, unrepaired), then each
    // cell line's text as it stands in them.
    void adoptFileBytes(const QByteArray &bytes, bool asInFile);
    // The whole file the grid was last loaded from, shared, when its bytes
    // needed no repair (else null); the cells may have changed since.
    QByteArray loadedFileBytes() const
    {
        return m_content.m_bytesAsInFile ? m_content.m_bytes : QByteArray();
    }
    void setFileCell(int column, int row, qsizetype offset, qsizetype size);
    // What a save writes, now; the copy stays as it is while the grid changes.
    const GridContent &content() const { return m_content; }
    using HeldCell = GridContent::HeldCell;
    HeldCell heldCell(int column, int row) const { return m_content.heldCell(column, row); }

    // Model interface for the views: model row i is grid row i + 1.
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    using Row = GridContent::Row;

    bool inside(int column, int row) const { return m_content.inside(column, row); }
    void setOtherFileCell(int column, int row, qsizetype offset, qsizetype size);
    void widenFileRow(Row &row);
    static QStringList &ownedStrings(Row &row);
    QStringList &ownCells(int row);
    void ownAllDataRows();

    GridContent m_content;
    bool m_multiLineCells = true;
    int m_bulkDepth = 0;
    quint64 m_changes = 0;
};

// Inline: the reader, the writer and the sweeps call these for every cell.
inline GridContent::Slice GridContent::slice(int column, const Row &row) const
{
    const quint32 first = row.slices();
    if (first == Row::NoSlices || column >= m_sliceColumns)
        return {};
    const FileCells::Near near = m_slices->near[first + quint32(column)];
    if (near.size != FileCells::Wide)
        return {row.base() + near.offset, near.size};
    return m_slices->wide[row.base() + quint32(column)];
}

inline GridContent::HeldCell GridContent::heldCell(int column, int row) const
{
    if (!inside(column, row))
        return {};
    const Row &at = m_rows[size_t(row)];
    if (const RowStrings *own = at.strings())
        return {{}, &own->cells.at(column)};
    if (const Slice found = slice(column, at); found.size)
        return {QByteArrayView(m_bytes.constData() + found.offset, found.size), nullptr};
    return {};
}

inline void TextGrid::setFileCell(int column, int row, qsizetype offset, qsizetype size)
{
    if (!inside(column, row) || column >= m_content.m_sliceStride)
        return;
    // The usual cell: a near slice. A row without a base yet, or a text before
    // its base, gives a distance that wraps around and takes the other way.
    const Row &at = m_content.m_rows[size_t(row)];
    if (const quint32 first = at.slices(); first != Row::NoSlices) {
        GridContent::FileCells::Near &near = m_content.m_slices->near[first + quint32(column)];
        const quint64 from = quint64(offset) - at.base();
        if (near.size != GridContent::FileCells::Wide &&
            (from | quint64(size)) < GridContent::FileCells::Wide) {
            near = {quint8(from), quint8(size)};
            return;
        }
    }
    setOtherFileCell(column, row, offset, size);
}

template <typename Less> void TextGrid::sortDataRows(Less less)
{
    std::vector<Row> &rows = m_content.m_rows;
    if (rows.size() < 3)
        return;
    if (m_bulkDepth == 0)
        beginResetModel();
    ownAllDataRows();
    ++m_changes;
    std::stable_sort(rows.begin() + 1, rows.end(), [&less](const Row &a, const Row &b) {
        return less(a.strings()->cells, b.strings()->cells);
    });
    if (m_bulkDepth == 0)
        endResetModel();
}
