#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

class TaskFilter;
class TextGrid;

// The choice of the print range dialog and what it selects: which dated
// tasks and to-dos a print, an export or a clear takes, the staging grid's
// rows, the dialog's captions and the print title.
struct PrintRange
{
    enum class Mode
    {
        Print,
        Clear,
        Export
    };

    Mode mode = Mode::Print;
    bool byDate = false; // rbDate: only tasks from fromDate through throughDate
    QDate fromDate;
    QDate throughDate;
    bool withTodos = true; // cbNonDate "To-do tasks?" (print and clear only)

    // "Print all tasks", "Clear filtered tasks", ...
    QString allCaption(bool filterOn) const;
    // "... tasks within a range of dates".
    QString dateCaption(bool filterOn) const;
    QString printTitle(bool filterOn) const;

    // A store row with a key, within the range and passing the filter.
    bool okToPrintDateTask(const TextGrid &store, int row, const TaskFilter &filter) const;
    // A to-do row while to-dos are chosen, passing the filter.
    bool okToPrintNonDateTask(const TextGrid &todos, int row, const TaskFilter &filter) const;

    // Replaces the staging grid's rows by the chosen dated tasks in store order.
    void transfertoGridPrint(const TextGrid &store, TextGrid &gridPrint,
                             const TaskFilter &filter) const;
    // Appends the chosen to-dos (when to-dos are chosen) in to-do list order.
    void appendTodos(const TextGrid &todos, TextGrid &gridPrint, const TaskFilter &filter) const;
    // Removes the chosen tasks (and to-dos holding a category or a note, when
    // to-dos are chosen); a chosen row 1 is emptied instead, so the grids keep
    // their first row.
    void clearChosen(TextGrid &store, TextGrid &todos, const TaskFilter &filter) const;

    static QStringList stagingHeaders();
};
