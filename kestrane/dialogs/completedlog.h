#pragma once

#include "store/gridtextfile.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>

class TextGrid;

namespace CompletedColumn {
enum
{
    CompDate = 0,
    Time = 1,
    Category = 2,
    OrigDate = 3,
    What = 4,
    CompNotes = 5,
    Count = 6
};
}

// One completed task: one row of the completed-task log.
struct CompletedRow
{
    QString compDate;
    QString time;
    QString category;
    QString origDate;
    QString what;
    QString compNotes;

    // Dates and times in the program's short date and long time formats; the
    // note and the completion notes are memo lines.
    static CompletedRow make(const QDate &completed, const QTime &taskTime, const QString &category,
                             const QString &origDate, const QStringList &whatLines,
                             const QStringList &noteLines);
    // "Orig Date" of a dated task: short day name and short date.
    static QString origDateOf(const QDate &taskDate);

    static CompletedRow fromCells(const QStringList &cells);
    QStringList cells() const;
};

// The completed-task log over its grid: header row 0, newest task in row 1,
// and never fewer than one data row. The file is gridComp.grd.
class CompletedLog
{
public:
    static const char *const FileName;

    CompletedLog(TextGrid &grid, const QString &fileName);

    static QStringList headers();

    TextGrid &grid() { return m_grid; }
    QString fileName() const { return m_fileName; }

    // Reads the file when it exists, then sets the header cells. A file that
    // exists but cannot be read is never overwritten afterwards.
    GridIoResult load();
    GridIoResult save() const;
    bool loadFailed() const { return m_loadFailed; }

    // Puts the task into row 1 (a new row 1 unless the log is empty) and saves.
    GridIoResult addCompleted(const CompletedRow &row);
    // Removes a data row; the only data row is emptied instead.
    void deleteRow(int row);
    // Leaves the header row and one empty row.
    void clearAll();
    // The memos' texts back into a data row.
    void setWhatAndNotes(int row, const QStringList &whatLines, const QStringList &noteLines);
    // Sorts the data rows on a column: "Comp Date" and "Orig Date" as dates,
    // the other columns as texts.
    void sortOn(int column, bool ascending);
    // The date a date column's cell holds (invalid when none).
    static QDate dateOfCell(int column, const QString &text);

private:
    void setHeaders();

    TextGrid &m_grid;
    QString m_fileName;
    bool m_loadFailed = false;
};
