#include "dialogs/printwiring.h"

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
void copyTitleLook(const MainWindow &main, const char *mainLabel, QLabel *title)
{
    // If the main window has no label of this name, the dialog's title keeps its own look.
    const auto *label = main.findChild<QLabel *>(QString::fromLatin1(mainLabel));
    if (!label)
        return;
    title->setFont(label->font());
    // Starts from the title's own palette so that nothing but the text colour changes.
    QPalette palette = title->palette();
    palette.setColor(QPalette::WindowText, label->palette().color(QPalette::WindowText));
    title->setPalette(palette);
}

void emptyGrid(TextGrid &grid)
{
    grid.clearAll();
    // Leaves row 0 alone, the header row, whose texts TransfertoGridPrint writes again.
    grid.setRowCountTotal(1);
}

} // namespace

PrintWiring::PrintWiring(MainWindow &main) : QObject(&main), m_main(main)
{
    setObjectName(QStringLiteral("printWiring"));
    m_frmComplete = new CompletedWindow(main.options(), &main);
    m_frmPrint = new PrintDialog(main.filter(), m_font, &main);

    m_dayPrint.title = QStringLiteral("Date Oriented Tasks");
    m_todoPrint.title = QStringLiteral("To-do Tasks");
    m_todoPrint.repeatHeader = false;
    m_printPrint = m_dayPrint;
    ReadFontSettings();

    const auto handle = [this, &main](const char *name, auto run) {
        main.setHandler(QString::fromLatin1(name),
                        [this, run](const QString &sender) { (this->*run)(sender); });
    };
    const auto handlePlain = [this, &main](const char *name, void (PrintWiring::*run)()) {
        main.setHandler(QString::fromLatin1(name),
                        [this, run](const QString &) { (this->*run)(); });
    };
    handlePlain("CompletedTasks1Click", &PrintWiring::CompletedTasks1Click);
    handlePlain("Print1Click", &PrintWiring::Print1Click);
    handlePlain("Print2Click", &PrintWiring::Print2Click);
    handlePlain("Print3Click", &PrintWiring::Print3Click);
    handle("HTMLFormat1Click", &PrintWiring::HTMLFormat1Click);
    handle("CSVFormat1Click", &PrintWiring::CSVFormat1Click);
    handlePlain("HTMLFormat3Click", &PrintWiring::HTMLFormat3Click);
    handlePlain("CommaDelimitedFormat1Click", &PrintWiring::CommaDelimitedFormat1Click);
    handlePlain("HTMLFormat4Click", &PrintWiring::HTMLFormat4Click);
    handlePlain("CommaDelimitedFormat2Click", &PrintWiring::CommaDelimitedFormat2Click);
    handlePlain("ClearAll1Click", &PrintWiring::ClearAll1Click);
}

void PrintWiring::CompletedTasks1Click()
{
    // The day title's shadow style, but not its holiday red: the log is no day's.
    QLabel *title = m_frmComplete->lblCompTitle();
    title->setFont(FontOf(m_main.options().titleFont));
    ApplyTitleStyle(title, m_main.TitleShadows);
    m_frmComplete->exec();
}

void PrintWiring::ReadFontSettings()
{
    m_font.ReadFontSettings(IniSettings());
    AssignFontSettings();
}

void PrintWiring::SaveFontSettings()
{
    IniSettings ini;
    m_font.SaveFontSettings(ini);
}

void PrintWiring::AssignFontSettings()
{
    for (GridPrintSettings *settings : {&m_printPrint, &m_todoPrint, &m_dayPrint})
        settings->font = m_font.font();
}

bool PrintWiring::askRange(PrintRange::Mode mode, PrintRange &chosen)
{
    // Must precede exec(), since the dialog builds its captions from the mode as it is shown.
    m_frmPrint->setMode(mode);
    copyTitleLook(m_main, "EsLabel1", m_frmPrint->lblCompTitle());
    if (m_frmPrint->exec() != QDialog::Accepted)
        return false;
    // Not range(): OK has already set the dialog's mode back to Print, so an export would wrongly
    // get the to-dos. After a cancel, chosen is left untouched.
    chosen = m_frmPrint->rangeFor(mode);
    return true;
}

void PrintWiring::TransfertoGridPrint(const PrintRange &range)
{
    range.TransfertoGridPrint(m_main.gridStore(), m_main.gridPrint(), m_main.filter());
}

GridPrintSettings PrintWiring::viewPrintSettings(const GridPrintSettings &base, bool todo) const
{
    // A copy, so the widths and strike column of one print do not stay in the member settings.
    GridPrintSettings settings = base;
    const QTableView *view = todo ? m_main.gridNondayView() : m_main.gridDayView();
    const int columns = todo ? int(NondayColumn::Count) : int(DayColumn::Count);
    settings.columnWidths.clear();
    // The printed columns follow the widths the user sees on screen; without a view each width is
    // 0.
    for (int c = 0; c < columns; ++c)
        settings.columnWidths << (view ? view->columnWidth(c) : 0);
    const int doneColumn = todo ? int(NondayColumn::Done) : int(DayColumn::Done);
    // -1 stands for no column when striking out is switched off.
    settings.strikeDoneColumn = m_main.options().cbStrikeout ? doneColumn : -1;
    return settings;
}

void PrintWiring::Print1Click()
{
    ReadFontSettings();
    PrintRange range;
    if (!askRange(PrintRange::Mode::Print, range))
        return;
    SaveFontSettings();
    AssignFontSettings();

    TextGrid &staging = m_main.gridPrint();
    emptyGrid(staging);
    TransfertoGridPrint(range);
    range.appendTodos(m_main.gridNonday(), staging, m_main.filter());

    m_printPrint = m_dayPrint;
    m_printPrint.title = range.printTitle(m_main.filter().IsFilterOn());
    m_printPrint.strikeDoneColumn = m_main.options().cbStrikeout ? int(StoreColumn::Done) : -1;
    GridPrinter::printWithDialog(staging, m_printPrint, &m_main);
    emptyGrid(staging);
}

void PrintWiring::printView(bool todo)
{
    ReadFontSettings();
    // The font dialog takes the place of the range dialog here. A cancel ends the command before
    // anything is saved or printed.
    if (!m_font.choose(&m_main))
        return;
    SaveFontSettings();
    AssignFontSettings();
    if (!todo) {
        // The day's heading becomes the title. Without the label the last title stays, at first
        // "Date Oriented Tasks".
        const auto *label = m_main.findChild<QLabel *>(QStringLiteral("lblDate"));
        if (label)
            m_dayPrint.title = label->text();
    }
    GridPrinter::printWithDialog(todo ? m_main.gridNonday() : m_main.gridDay(),
                                 viewPrintSettings(todo ? m_todoPrint : m_dayPrint, todo), &m_main);
}

void PrintWiring::Print2Click()
{
    printView(true);
}

void PrintWiring::Print3Click()
{
    printView(false);
}

// Returns the name of the written file, or an empty string when no file was chosen or writing
// failed. Callers use this to decide whether there is something to open; the error has been shown
// by then.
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

void PrintWiring::HTMLFormat1Click(const QString &sender)
{
    // The day view's pop-up holds the items numbered 1, the to-do list's those numbered 2.
    exportGrid(sender == QLatin1String("HTMLFormat1") ? m_main.gridDay() : m_main.gridNonday(),
               true);
}

void PrintWiring::CSVFormat1Click(const QString &sender)
{
    exportGrid(sender == QLatin1String("CSVFormat1") ? m_main.gridDay() : m_main.gridNonday(),
               false);
}

void PrintWiring::HTMLFormat3Click()
{
    PrintRange range;
    if (!askRange(PrintRange::Mode::Export, range))
        return;
    TransfertoGridPrint(range);
    const QString fileName = exportGrid(m_main.gridPrint(), true);
    if (!fileName.isEmpty())
        OpenUrl(QUrl::fromLocalFile(fileName));
}

void PrintWiring::CommaDelimitedFormat1Click()
{
    PrintRange range;
    if (!askRange(PrintRange::Mode::Export, range))
        return;
    TransfertoGridPrint(range);
    exportGrid(m_main.gridPrint(), false);
}

void PrintWiring::HTMLFormat4Click()
{
    const QString fileName = exportGrid(m_main.gridNonday(), true);
    if (!fileName.isEmpty())
        OpenUrl(QUrl::fromLocalFile(fileName));
}

void PrintWiring::CommaDelimitedFormat2Click()
{
    exportGrid(m_main.gridNonday(), false);
}

void PrintWiring::ClearAll1Click()
{
    PrintRange range;
    if (!askRange(PrintRange::Mode::Clear, range))
        return;
    if (!Confirm(QStringLiteral("Really clear tasks?")))
        return;
    range.clearChosen(m_main.gridStore(), m_main.gridNonday(), m_main.filter());

    QStringList failures;
    const GridIoResult store = m_main.store().save();
    if (!store)
        failures << store.message;
    const GridIoResult todos =
        SaveGridText(m_main.gridNonday(), ProgramFile(QStringLiteral("gridNon.grd")));
    if (!todos)
        failures << todos.message;
    if (!failures.isEmpty())
        ShowError(failures.join(QLatin1Char('\n')));

    m_main.readFromStore(DayNumber(m_main.activeDate()));
    m_main.ResizeGridDay();
    m_main.ResizeGridNonDay();
    m_main.ColorAllCalendars(true);
    m_main.UpdateLabels();
}
