#pragma once

#include "calendar/holidayrules.h"
#include "store/gridtextfile.h"

#include <QString>
#include <QStringList>

class TextGrid;

// Reads a holiday file into a fresh grid and, only when that succeeded, makes
// the target hold exactly its rows; a failed read leaves the target as it was.
GridIoResult LoadHolidayGrid(TextGrid &target, const QString &fileName);
// Reads holiday.grd of the program folder into the main window's holiday grid
// when the file exists; a failed read is shown and leaves the grid as it was.
void ReloadHolidayGrid(TextGrid &target);

// A rule as the list shows it: a one-time rule as the locale's short date.
QString DaySpecDisplayText(const QString &daySpec);

// The holiday list as the dialogs edit it: header row 0, holidays in rows 1
// and up in list order, never fewer than one data row (an empty list keeps one
// empty row). The file is holiday.grd in the program folder.
class HolidayList
{
public:
    static const char *const FileName;
    static QString filePath();
    static QStringList headers();

    // Prepares the grid: four columns with their headers and widths, one empty row.
    HolidayList(TextGrid &grid, const QString &fileName);

    TextGrid &grid() { return m_grid; }
    const TextGrid &grid() const { return m_grid; }

    // Reads the file when it exists. A file that cannot be read is never
    // overwritten by save() afterwards.
    GridIoResult load();
    GridIoResult save() const;
    bool loadFailed() const { return m_loadFailed; }

    int lastRow() const;
    HolidayRow row(int row) const;
    void setRow(int row, const HolidayRow &holiday);
    bool nameEmpty(int row) const;

    // A new holiday at a row: into the row when its name is empty, else in a
    // new row at its place (the row and all below move down). Returns its row.
    int placeAt(int row, const HolidayRow &holiday);
    // A copy of the row above it; returns the copy's row.
    int cloneRow(int row);
    // Removes the row, or empties it when it is the only holiday.
    void deleteRow(int row);
    void moveRow(int from, int to);
    // Numbers compare as numbers, other texts case-insensitively.
    void sortOn(int column, bool ascending);

private:
    void ensureDataRow();

    TextGrid &m_grid;
    QString m_fileName;
    bool m_loadFailed = false;
};
