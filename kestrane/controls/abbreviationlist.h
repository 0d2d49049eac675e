#pragma once

#include "store/gridtextfile.h"
#include "store/textgrid.h"

#include <QString>

// The abbreviations the user keeps in abbrev.grd: rows of a code and the text
// that replaces it, under the header row "Abbreviation", "Text". A new list
// is the header row and one empty row.
class AbbreviationList
{
public:
    static QString fileName();

    AbbreviationList();

    TextGrid &grid() { return m_grid; }
    const TextGrid &grid() const { return m_grid; }
    QString codeOf(int row) const { return m_grid.cell(0, row); }
    QString textOf(int row) const { return m_grid.cell(1, row); }

    // A missing file leaves the list as it is.
    GridIoResult load(const QString &fileName);
    GridIoResult save(const QString &fileName) const;

    // Puts the abbreviation into Row when that row has no code, else into a
    // new row inserted there; returns the row that holds it.
    int add(int row, const QString &code, const QString &text);
    void setAbbreviation(int row, const QString &code, const QString &text);
    // Removes the row, or empties it when it is the only data row.
    void deleteRow(int row);
    // Inserts a copy of the row above it; returns the copy's row.
    int clone(int row);

private:
    TextGrid m_grid;
};
