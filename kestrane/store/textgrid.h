#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QStringList>

#include <algorithm>

// A grid of text cells addressed as (column, row), row 0 being the header row.
// Every grid of the program is one of these; views show rows 1 and up, with
// row 0 as their column titles. Reads outside the grid give an empty text.
class TextGrid : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit TextGrid(int columns = 1, int rows = 1, QObject *parent = nullptr);

    int colCount() const { return m_columns; }
    int rowCountTotal() const { return int(m_cells.size()); }

    QString cell(int column, int row) const;
    void setCell(int column, int row, const QString &text);
    QStringList rowCells(int row) const;
    void setRowCells(int row, const QStringList &cells);

    // Resizes to the given counts (each at least 1); new cells are empty.
    void setSize(int columns, int rows);
    void setRowCountTotal(int rows) { setSize(m_columns, rows); }
    void insertEmptyRows(int row, int count);
    void removeGridRow(int row);
    void moveGridRow(int from, int to);
    void clearAll();
    // Takes the other grid's size, cells and column widths.
    void assign(const TextGrid &other);

    int columnWidth(int column) const;
    void setColumnWidth(int column, int width);

    // Off for grids the program makes while it runs: only the first line of a
    // cell is kept when such a grid is loaded.
    bool multiLineCells() const { return m_multiLineCells; }
    void setMultiLineCells(bool on) { m_multiLineCells = on; }

    // Sorts rows 1 and up with the given "less than" on whole rows; equal rows
    // keep their order.
    template <typename Less> void sortDataRows(Less less);

    // Bulk filling without a view refresh per cell (used by the file reader).
    void beginBulkChange();
    void endBulkChange();
    QStringList &rawRow(int row) { return m_cells[row]; }

    // Model interface for the views: model row i is grid row i + 1.
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    bool inside(int column, int row) const;

    int m_columns;
    QList<QStringList> m_cells;
    QList<int> m_widths;
    bool m_multiLineCells = true;
    int m_bulkDepth = 0;
};

template <typename Less> void TextGrid::sortDataRows(Less less)
{
    if (m_cells.size() < 3)
        return;
    if (m_bulkDepth == 0)
        beginResetModel();
    std::stable_sort(m_cells.begin() + 1, m_cells.end(), less);
    if (m_bulkDepth == 0)
        endResetModel();
}
