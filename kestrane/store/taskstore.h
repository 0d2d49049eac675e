#pragma once

#include "store/gridtextfile.h"
#include "store/textgrid.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <climits>
#include <memory>

class BackgroundSaver;
class TaskFilter;

// Columns of a store row (grid.grd) and of a day-view row.
namespace StoreColumn {
enum
{
    Key = 0,
    Time = 1,
    Category = 2,
    What = 3,
    Done = 4,
    Alarm = 5,
    Count = 6
};
}
namespace DayColumn {
enum
{
    Time = 0,
    Category = 1,
    What = 2,
    Done = 3,
    Alarm = 4,
    Count = 5
};
}
namespace NondayColumn {
enum
{
    Category = 0,
    What = 1,
    Done = 2,
    Count = 3
};
}

// Day numbers count whole days since 1899-12-30.
int DayNumber(const QDate &date);
QDate DateOfDayNumber(int day);

QString StoreKey(int day, int sequence);
// The day of a key: the integer part of the key read as a number; 0 when it is not one.
int KeyDay(QAnyStringView key);
double KeyValue(QAnyStringView key);

QString BoolToYesNo(bool value);
QString FirstLineOf(const QString &text);
QString MemoToString(const QStringList &lines);
QStringList StringToMemo(const QString &text);

// True when a row holds a task: its category or note in the to-do list,
// column 0 (time or key) in every other grid.
bool RowHoldsTask(const TextGrid &grid, int row, bool isTodoList);
// The rows holding a task, counted up to atMost.
int CountTasks(const TextGrid &grid, bool isTodoList, int atMost = INT_MAX);

// Look-ups on a grid laid out like the store (key, time, category, what, done,
// alarm) and sorted on its key; only rows passing the filter are seen.
int FindDayRow(const TextGrid &grid, int day, bool first, const TaskFilter &filter);
int CountDayRows(const TextGrid &grid, int row, const TaskFilter &filter);
int DayStatus(const TextGrid &grid, int day, bool wantDone, int &row, bool wantNotDone,
              const TaskFilter &filter);
int FirstEmptyRow(TextGrid &grid, bool isTodoList);
void ClearGridCells(TextGrid &grid);

// Gives a store's grid at least the store's columns (a file of an older
// layout may have fewer; the missing cells stay empty), drops the rows
// without a key and sorts the rest on it; equal keys keep their order.
void SortStoreRows(TextGrid &grid);

// The task store: every dated task, kept sorted on its key and saved to its
// file after every change.
class TaskStore
{
public:
    TaskStore(TextGrid &grid, const TaskFilter &filter);
    ~TaskStore();

    TextGrid &grid() { return m_grid; }
    const TaskFilter &filter() const { return m_filter; }
    void setFileName(const QString &fileName);
    QString fileName() const { return m_fileName; }
    // Noted by whoever reads the grid from the file; every save notes it too.
    GridFileMark &fileMark() { return m_fileMark; }

    // Fills the day view (five columns) with the day's passing rows.
    void readFromStore(int day, TextGrid &dayView) const;
    // Writes the day view back as that day's passing rows, then sorts and saves.
    GridIoResult writeToStore(int day, const TextGrid &dayView);
    // Inserts a new row with sequence 100 at its sorted place, ahead of the
    // day's other rows; the caller saves through sortGridStore afterwards.
    void insertTask(int day, const QStringList &timeCategoryWhatDoneAlarm);
    // Drops keyless rows, sorts on the key and saves the file.
    GridIoResult sortGridStore();
    // Drops keyless rows and sorts, without saving (after loading a file).
    void sortInMemory();
    // Takes a grid that SortStoreRows() sorted, on the thread that read it
    // say: its rows need no second look.
    void takeSortedGrid(TextGrid &&sorted);
    // Saves the store as it is; nothing when the file already holds it.
    GridIoResult save();

    // From here on the file is written on a thread of its own: a save returns
    // once the grid's content is copied (the bytes are made on that thread),
    // and a failed write is told through the saver's saveFailed.
    void saveInBackground();
    BackgroundSaver *saver() const { return m_saver.get(); }
    // Returns once the file holds the last save (or it failed), before
    // anything reads or replaces the file.
    void waitForSaves();

private:
    bool knownSorted() const { return m_grid.changeCount() == m_sortedAt; }

    TextGrid &m_grid;
    const TaskFilter &m_filter;
    QString m_fileName;
    // The grid's change count when it was last seen keyed and sorted.
    quint64 m_sortedAt = ~quint64(0);
    // Set when the store's last save was handed over or written.
    GridFileMark m_fileMark;
    std::unique_ptr<BackgroundSaver> m_saver;
};
