#include "controls/abbreviationlist.h"

#include "base/programfolder.h"

#include <QFileInfo>

#include <algorithm>

QString AbbreviationList::fileName()
{
    return DataFile(QStringLiteral("abbrev.grd"));
}

AbbreviationList::AbbreviationList() : m_grid(2, 2)
{
    m_grid.setRowCells(0, {QStringLiteral("Abbreviation"), QStringLiteral("Text")});
    m_grid.setColumnWidth(0, 122);
    m_grid.setColumnWidth(1, 383);
}

GridIoResult AbbreviationList::load(const QString &fileName)
{
    if (!QFileInfo::exists(fileName))
        return {};
    const GridIoResult result = LoadGridText(m_grid, fileName);
    // Code and text, and one row to fill, whatever the file held.
    m_grid.setSize(std::max(2, m_grid.colCount()), std::max(2, m_grid.rowCountTotal()));
    return result;
}

GridIoResult AbbreviationList::save(const QString &fileName) const
{
    return SaveGridText(m_grid, fileName);
}

int AbbreviationList::add(int row, const QString &code, const QString &text)
{
    row = std::clamp(row, 1, m_grid.rowCountTotal() - 1);
    if (!codeOf(row).isEmpty())
        m_grid.insertEmptyRows(row, 1);
    setAbbreviation(row, code, text);
    return row;
}

void AbbreviationList::setAbbreviation(int row, const QString &code, const QString &text)
{
    m_grid.setRowCells(row, {code, text});
}

void AbbreviationList::deleteRow(int row)
{
    if (m_grid.rowCountTotal() < 3)
        m_grid.setRowCells(1, {});
    else
        m_grid.removeGridRow(row);
}

int AbbreviationList::clone(int row)
{
    const QStringList copied = m_grid.rowCells(row);
    m_grid.insertEmptyRows(row, 1);
    m_grid.setRowCells(row, copied);
    return row;
}
