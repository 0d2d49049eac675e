#include "app/printwiring.h"

#include "app/mainwindow.h"
#include "base/messages.h"
#include "base/programfolder.h"
#include "base/programoptions.h"
#include "base/settings.h"
#include "desktop/appearance.h"
#include "desktop/shell.h"
#include "dialogs/completedwindow.h"
#include "dialogs/savefiledialog.h"
#include "store/gridwriters.h"
#include "store/taskfilter.h"
#include "store/taskstore.h"

#include <QLabel>
#include <QTableView>
#include <QUrl>

namespace {

const SaveFileRequest HtmlRequest{QStringLiteral("Save as an HTML file"),
                                  QStringLiteral("tasks.htm"), QStringLiteral("htm"),
                                  QStringLiteral("HTM files (*.htm);;All files (*.*)"), true};
const SaveFileRequest CsvRequest{
    QStringLiteral("Save as comma-delimited"), QStringLiteral("tasks.txt"), QStringLiteral("txt"),
    QStringLiteral("Text files (*.txt);;Comma Separated (*.csv);;All files (*.*)"), true};

// A dialog's title takes the font and colour of one of the main window's titles.
void copyTitleLook(const QLabel *label, QLabel *title)
{
    title->setFont(label->font());
    QPalette palette = title->palette();
    palette.setColor(QPalette::WindowText, label->palette().color(QPalette::WindowText));
    title->setPalette(palette);
}

void emptyGrid(TextGrid &grid)
{
    grid.clearAll();
    grid.setRowCountTotal(1);
}

} // namespace

PrintWiring::PrintWiring(MainWindow &main) : QObject(&main), m_main(main)
{
    setObjectName(QStringLiteral("printWiring"));
    m_frmComplete = new CompletedWindow(main.options(), &main);
    m_frmPrint = new PrintDialog(main.document().filter(), m_font, &main);

    m_dayPrint.title = QStringLiteral("Date Oriented Tasks");
    m_todoPrint.title = QStringLiteral("To-do Tasks");
    m_todoPrint.repeatHeader = false;
    m_printPrint = m_dayPrint;
    readFontSettings();

    using Command = MainWindow::Command;
    main.connectCommand(Command::ShowCompletedTasks, this, &PrintWiring::showCompletedTasks);
    main.connectCommand(Command::PrintTasks, this, &PrintWiring::printTasks);
    main.connectCommand(Command::PrintTodos, this, &PrintWiring::printTodos);
    main.connectCommand(Command::PrintDayTasks, this, &PrintWiring::printDayTasks);
    main.connectCommand(Command::ExportDatedListAsHtml, this,
                        [this] { exportListAsHtml(TaskList::Dated); });
    main.connectCommand(Command::ExportTodoListAsHtml, this,
                        [this] { exportListAsHtml(TaskList::Todo); });
    main.connectCommand(Command::ExportDatedListAsCsv, this,
                        [this] { exportListAsCsv(TaskList::Dated); });
    main.connectCommand(Command::ExportTodoListAsCsv, this,
                        [this] { exportListAsCsv(TaskList::Todo); });
    main.connectCommand(Command::ExportDayTasksAsHtml, this, &PrintWiring::exportDayTasksAsHtml);
    main.connectCommand(Command::ExportDayTasksAsCsv, this, &PrintWiring::exportDayTasksAsCsv);
    main.connectCommand(Command::ExportTodosAsHtml, this, &PrintWiring::exportTodosAsHtml);
    main.connectCommand(Command::ExportTodosAsCsv, this, &PrintWiring::exportTodosAsCsv);
    main.connectCommand(Command::ClearData, this, &PrintWiring::clearData);
}

void PrintWiring::showCompletedTasks()
{
    // The day title's shadow style, but not its holiday red: the log is no day's.
    QLabel *title = m_frmComplete->lblCompTitle();
    title->setFont(FontOf(m_main.options().titleFont));
    ApplyTitleStyle(title, m_main.titleShadows());
    m_frmComplete->exec();
}

void PrintWiring::readFontSettings()
{
    m_font.readFontSettings(IniSettings());
    assignFontSettings();
}

void PrintWiring::saveFontSettings()
{
    IniSettings ini;
    m_font.saveFontSettings(ini);
}

void PrintWiring::assignFontSettings()
{
    for (GridPrintSettings *settings : {&m_printPrint, &m_todoPrint, &m_dayPrint})
        settings->font = m_font.font();
}

bool PrintWiring::askRange(PrintRange::Mode mode, PrintRange &chosen)
{
    m_frmPrint->setMode(mode);
    copyTitleLook(m_main.todoTitleLabel(), m_frmPrint->lblCompTitle());
    if (m_frmPrint->exec() != QDialog::Accepted)
        return false;
    chosen = m_frmPrint->rangeFor(mode);
    return true;
}

void PrintWiring::transfertoGridPrint(const PrintRange &range)
{
    range.transfertoGridPrint(m_main.document().tasks(), m_main.gridPrint(),
                              m_main.document().filter());
}

GridPrintSettings PrintWiring::viewPrintSettings(const GridPrintSettings &base, bool todo) const
{
    GridPrintSettings settings = base;
    const QTableView *view = todo ? m_main.gridNondayView() : m_main.gridDayView();
    const int columns = todo ? int(NondayColumn::Count) : int(DayColumn::Count);
    settings.columnWidths.clear();
    for (int c = 0; c < columns; ++c)
        settings.columnWidths << (view ? view->columnWidth(c) : 0);
    const int doneColumn = todo ? int(NondayColumn::Done) : int(DayColumn::Done);
    settings.strikeDoneColumn = m_main.options().strikeOutDone ? doneColumn : -1;
    return settings;
}

void PrintWiring::printTasks()
{
    readFontSettings();
    PrintRange range;
    if (!askRange(PrintRange::Mode::Print, range))
        return;
    saveFontSettings();
    assignFontSettings();

    TextGrid &staging = m_main.gridPrint();
    emptyGrid(staging);
    transfertoGridPrint(range);
    range.appendTodos(m_main.document().todos(), staging, m_main.document().filter());

    m_printPrint = m_dayPrint;
    m_printPrint.title = range.printTitle(m_main.document().filter().isFilterOn());
    m_printPrint.strikeDoneColumn = m_main.options().strikeOutDone ? int(StoreColumn::Done) : -1;
    GridPrinter::printWithDialog(staging, m_printPrint, &m_main);
    emptyGrid(staging);
}

void PrintWiring::printView(bool todo)
{
    readFontSettings();
    if (!m_font.choose(&m_main))
        return;
    saveFontSettings();
    assignFontSettings();
    if (!todo)
        m_dayPrint.title = m_main.dayTitleLabel()->text();
    GridPrinter::printWithDialog(todo ? m_main.document().todos() : m_main.gridDay(),
                                 viewPrintSettings(todo ? m_todoPrint : m_dayPrint, todo), &m_main);
}

void PrintWiring::printTodos()
{
    printView(true);
}

void PrintWiring::printDayTasks()
{
    printView(false);
}

QString PrintWiring::exportGrid(const TextGrid &grid, bool html)
{
    const QString fileName = ChooseSaveFile(&m_main, html ? HtmlRequest : CsvRequest);
    if (fileName.isEmpty())
        return QString();
    HtmlExportOptions options;
    options.wordWrap = true;
    const GridIoResult written =
        html ? ExportHtml(grid, fileName, options) : ExportCsv(grid, fileName);
    if (!written) {
        ShowError(written.message);
        return QString();
    }
    return fileName;
}

void PrintWiring::exportListAsHtml(TaskList list)
{
    exportGrid(list == TaskList::Dated ? m_main.gridDay() : m_main.document().todos(), true);
}

void PrintWiring::exportListAsCsv(TaskList list)
{
    exportGrid(list == TaskList::Dated ? m_main.gridDay() : m_main.document().todos(), false);
}

void PrintWiring::exportDayTasksAsHtml()
{
    PrintRange range;
    if (!askRange(PrintRange::Mode::Export, range))
        return;
    transfertoGridPrint(range);
    const QString fileName = exportGrid(m_main.gridPrint(), true);
    if (!fileName.isEmpty())
        OpenUrl(QUrl::fromLocalFile(fileName));
}

void PrintWiring::exportDayTasksAsCsv()
{
    PrintRange range;
    if (!askRange(PrintRange::Mode::Export, range))
        return;
    transfertoGridPrint(range);
    exportGrid(m_main.gridPrint(), false);
}

void PrintWiring::exportTodosAsHtml()
{
    const QString fileName = exportGrid(m_main.document().todos(), true);
    if (!fileName.isEmpty())
        OpenUrl(QUrl::fromLocalFile(fileName));
}

void PrintWiring::exportTodosAsCsv()
{
    exportGrid(m_main.document().todos(), false);
}

void PrintWiring::clearData()
{
    PrintRange range;
    if (!askRange(PrintRange::Mode::Clear, range))
        return;
    if (!Confirm(QStringLiteral("Really clear tasks?")))
        return;
    OrganiserDocument &document = m_main.document();
    range.clearChosen(document.tasks(), document.todos(), document.filter());
    // The rows went in place: the calendars repaint on the document's word.
    document.notifyAllTasksChanged();

    // Saved as they stand, not sorted: a store cleared to its one empty row keeps it.
    // Both failures are told in one message.
    QStringList failures;
    const GridIoResult store = document.store().save();
    if (!store)
        failures << store.message;
    const GridIoResult todos = document.saveTodos();
    if (!todos)
        failures << todos.message;
    if (!failures.isEmpty())
        ShowError(failures.join(QLatin1Char('\n')));

    m_main.readFromStore(DayNumber(document.activeDate()));
    m_main.resizeGridDay();
    m_main.resizeGridNonday();
    m_main.updateLabels();
}
