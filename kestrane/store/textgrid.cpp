#include "store/textgrid.h"

#include <algorithm>

namespace {
const int DefaultColumnWidth = 64;
}

TextGrid::TextGrid(int columns, int rows, QObject *parent)
    : QAbstractTableModel(parent), m_columns(std::max(1, columns))
{
    m_cells.resize(std::max(1, rows));
    for (QStringList &row : m_cells)
        row.resize(m_columns);
    m_widths.fill(DefaultColumnWidth, m_columns);
}

bool TextGrid::inside(int column, int row) const
{
    return column >= 0 && column < m_columns && row >= 0 && row < m_cells.size();
}

QString TextGrid::cell(int column, int row) const
{
    return inside(column, row) ? m_cells[row][column] : QString();
}

void TextGrid::setCell(int column, int row, const QString &text)
{
    if (!inside(column, row) || m_cells[row][column] == text)
        return;
    m_cells[row][column] = text;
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
    if (row < 0 || row >= m_cells.size())
        return QStringList(m_columns);
    return m_cells[row];
}

void TextGrid::setRowCells(int row, const QStringList &cells)
{
    for (int c = 0; c < m_columns; ++c)
        setCell(c, row, cells.value(c));
}

void TextGrid::setSize(int columns, int rows)
{
    columns = std::max(1, columns);
    rows = std::max(1, rows);
    if (columns == m_columns && rows == m_cells.size())
        return;
    if (m_bulkDepth == 0)
        beginResetModel();
    m_columns = columns;
    m_cells.resize(rows);
    for (QStringList &row : m_cells)
        row.resize(m_columns);
    m_widths.resize(m_columns, DefaultColumnWidth);
    if (m_bulkDepth == 0)
        endResetModel();
}

void TextGrid::insertEmptyRows(int row, int count)
{
    if (count <= 0)
        return;
    row = std::clamp(row, 1, int(m_cells.size()));
    if (m_bulkDepth == 0)
        beginInsertRows(QModelIndex(), row - 1, row - 1 + count - 1);
    m_cells.insert(row, count, QStringList(m_columns));
    if (m_bulkDepth == 0)
        endInsertRows();
}

void TextGrid::removeGridRow(int row)
{
    if (row < 1 || row >= m_cells.size())
        return;
    if (m_bulkDepth == 0)
        beginRemoveRows(QModelIndex(), row - 1, row - 1);
    m_cells.removeAt(row);
    if (m_bulkDepth == 0)
        endRemoveRows();
}

void TextGrid::moveGridRow(int from, int to)
{
    if (from < 1 || from >= m_cells.size() || to < 1 || to >= m_cells.size() || from == to)
        return;
    if (m_bulkDepth == 0)
        beginResetModel();
    m_cells.move(from, to);
    if (m_bulkDepth == 0)
        endResetModel();
}

void TextGrid::clearAll()
{
    if (m_bulkDepth == 0)
        beginResetModel();
    for (QStringList &row : m_cells)
        row.fill(QString());
    if (m_bulkDepth == 0)
        endResetModel();
}

void TextGrid::assign(const TextGrid &other)
{
    if (m_bulkDepth == 0)
        beginResetModel();
    m_columns = other.m_columns;
    m_cells = other.m_cells;
    m_widths = other.m_widths;
    if (m_bulkDepth == 0)
        endResetModel();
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
    return parent.isValid() ? 0 : int(m_cells.size()) - 1;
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
