#pragma once

#include "controls/gridprinter.h"
#include "dialogs/printdialog.h"
#include "dialogs/printrange.h"
#include "dialogs/tasklist.h"

#include <QObject>

class TextGrid;
class CompletedWindow;
class MainWindow;
struct SaveFileRequest;

// Joins printing, clearing and exporting and the completed-task log to the
// main window: makes frmComplete and frmPrint (kept for the whole run) and
// registers the main window's commands for them.
class PrintWiring : public QObject
{
    Q_OBJECT

public:
    // Made right after the main window; reads the print font.
    explicit PrintWiring(MainWindow &main);

    CompletedWindow &frmComplete() { return *m_frmComplete; }
    PrintDialog &frmPrint() { return *m_frmPrint; }
    PrintFont &printFont() { return m_font; }

    void showCompletedTasks();
    // The chosen dated tasks and the to-do list, staged and printed.
    void printTasks();
    // The to-do list or the day view as shown, in the chosen print font.
    void printTodos();
    void printDayTasks();
    // A list as shown to an HTML or CSV file.
    void exportListAsHtml(TaskList list);
    void exportListAsCsv(TaskList list);
    // The chosen dated tasks to an HTML file (then opened) or a CSV file.
    void exportDayTasksAsHtml();
    void exportDayTasksAsCsv();
    // The to-do list to an HTML file (then opened) or a CSV file.
    void exportTodosAsHtml();
    void exportTodosAsCsv();
    // Clears the chosen tasks from the store and the to-do list.
    void clearData();

    void readFontSettings();
    void saveFontSettings();
    // The print font into the print settings of the staging, to-do and day grids.
    void assignFontSettings();

    const GridPrintSettings &stagingPrintSettings() const { return m_printPrint; }

private:
    // Shows the range dialog in a mode; false unless OK.
    bool askRange(PrintRange::Mode mode, PrintRange &chosen);
    // Stages the chosen dated tasks of the range dialog.
    void transfertoGridPrint(const PrintRange &range);
    // A grid as HTML or CSV to a file the user names; the name, or empty.
    QString exportGrid(const TextGrid &grid, bool html);
    // Day view and to-do print settings with the options of the moment.
    GridPrintSettings viewPrintSettings(const GridPrintSettings &base, bool todo) const;
    void printView(bool todo);

    MainWindow &m_main;
    PrintFont m_font;
    CompletedWindow *m_frmComplete = nullptr;
    PrintDialog *m_frmPrint = nullptr;
    GridPrintSettings m_dayPrint;
    GridPrintSettings m_todoPrint;
    GridPrintSettings m_printPrint;
};
