#include "dialogs/completedwindow.h"

#include "base/messages.h"
#include "base/programfolder.h"
#include "base/programoptions.h"
#include "controls/gridprinter.h"
#include "dialogs/savefiledialog.h"
#include "store/gridwriters.h"
#include "store/taskstore.h"

#include <QAction>
#include <QEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Used both as the view's row height and in fitColumns to count the visible rows, so the two
// agree.
const int DefaultRowHeight = 28;

QStringList memoLines(const QPlainTextEdit *memo)
{
    const QString text = memo->toPlainText();
    // Splitting an empty text would give one empty line instead of none.
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

void setMemo(QPlainTextEdit *memo, const QString &cell)
{
    memo->setPlainText(StringToMemo(cell).join(QLatin1Char('\n')));
    // Filling a memo is not an edit; a mark left set would make the next commitMemos write the row
    // again.
    memo->document()->setModified(false);
}

} // namespace

CompletedWindow::CompletedWindow(const ProgramOptions &options, QWidget *parent)
    : QDialog(parent), m_options(options),
      m_log(m_grid, DataFile(QString::fromLatin1(CompletedLog::FileName)))
{
    setObjectName(QStringLiteral("frmComplete"));
    setWindowTitle(QStringLiteral("Completed Tasks"));
    buildWindow();
    const GridIoResult loaded = m_log.load();
    if (!loaded)
        ShowError(loaded.message);
    setCurrentRow(1);
    loadMemos(1);
}

void CompletedWindow::buildWindow()
{
    resize(760, 520);
    auto *layout = new QVBoxLayout(this);

    auto *bar = new QMenuBar(this);
    QMenu *file = bar->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("&Print"), this, [this] { printLog(); })
        ->setObjectName(QStringLiteral("Print1"));
    QMenu *exportMenu = file->addMenu(QStringLiteral("&Export"));
    exportMenu->addAction(QStringLiteral("&HTML Format"), this, [this] { exportAsHtml(); })
        ->setObjectName(QStringLiteral("HTMLFormat1"));
    exportMenu->addAction(QStringLiteral("&Comma-Delimited"), this, [this] { exportAsCsv(); })
        ->setObjectName(QStringLiteral("CommaDelimited1"));
    QAction *deleteRow =
        file->addAction(QStringLiteral("&Delete row"), this, [this] { deleteCurrentRow(); });
    deleteRow->setObjectName(QStringLiteral("Delete1"));
    deleteRow->setShortcut(QKeySequence(QStringLiteral("Ctrl+Del")));
    QAction *clear =
        file->addAction(QStringLiteral("C&lear all rows"), this, [this] { clearAllRows(); });
    clear->setObjectName(QStringLiteral("Clear1"));
    clear->setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+Del")));
    file->addSeparator();
    file->addAction(QStringLiteral("&Close"), this, [this] { close(); })
        ->setObjectName(QStringLiteral("Close1"));
    layout->setMenuBar(bar);

    m_lblCompTitle = new QLabel(QStringLiteral("Completed Tasks"), this);
    m_lblCompTitle->setObjectName(QStringLiteral("lblCompTitle"));
    m_lblCompTitle->setTextFormat(Qt::PlainText);
    QFont title(QStringLiteral("Times New Roman"), 20);
    m_lblCompTitle->setFont(title);
    layout->addWidget(m_lblCompTitle);

    m_gridView = new QTableView(this);
    m_gridView->setObjectName(QStringLiteral("grid"));
    m_gridView->setModel(&m_grid);
    m_gridView->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_gridView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_gridView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_gridView->setTabKeyNavigation(false);
    m_gridView->setAccessibleName(QStringLiteral("Completed tasks"));
    m_gridView->setWordWrap(true);
    m_gridView->verticalHeader()->hide();
    m_gridView->verticalHeader()->setDefaultSectionSize(DefaultRowHeight);
    m_gridView->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    m_gridView->horizontalHeader()->setSectionsClickable(true);
    connect(m_gridView->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { sortOnColumn(column); });
    connect(m_gridView->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) {
                if (current.isValid())
                    loadMemos(current.row() + 1);
            });
    auto *popup = new QMenu(this);
    popup->addAction(QStringLiteral("Delete row"), this, [this] { deleteCurrentRow(); });
    m_gridView->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_gridView, &QWidget::customContextMenuRequested, this,
            [this, popup](QPoint at) { popup->popup(m_gridView->viewport()->mapToGlobal(at)); });
    layout->addWidget(m_gridView, 1);

    auto *memos = new QGridLayout;
    const auto addMemo = [this, memos](const char *name, const QString &caption, int column) {
        auto *label = new QLabel(caption, this);
        memos->addWidget(label, 0, column);
        auto *memo = new QPlainTextEdit(this);
        memo->setObjectName(QString::fromLatin1(name));
        label->setBuddy(memo);
        memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        memo->installEventFilter(this);
        memos->addWidget(memo, 1, column);
        return memo;
    };
    m_memWhat = addMemo("memWhat", QStringLiteral("WHAT"), 0);
    m_memPurpose = addMemo("memPurpose", QStringLiteral("COMPLETION NOTES"), 1);
    layout->addLayout(memos);
}

int CompletedWindow::currentRow() const
{
    const QModelIndex current = m_gridView->currentIndex();
    return current.isValid() ? current.row() + 1 : 1;
}

void CompletedWindow::setCurrentRow(int row)
{
    // The reverse of currentRow: grid row 1 is model row 0. When the current index changes, this
    // also refills the memos through currentChanged.
    m_gridView->setCurrentIndex(m_grid.index(row - 1, 0));
}

void CompletedWindow::loadMemos(int row)
{
    // The edit of the row bound so far goes back to it first.
    commitMemos();
    // Rebinding has to wait for the commit: after an edit in row 2 and a click on row 5, the text
    // goes to row 2 and only then does 5 take its place.
    m_memoRow = row;
    setMemo(m_memWhat, m_grid.cell(CompletedColumn::What, row));
    setMemo(m_memPurpose, m_grid.cell(CompletedColumn::CompNotes, row));
}

// Writes both cells even when only one memo was edited. Clearing the marks makes a second call do
// nothing, so callers may commit freely. While m_memoRow is 0 nothing is written, and the next
// fill discards the typed text.
void CompletedWindow::commitMemos()
{
    const bool edited =
        m_memWhat->document()->isModified() || m_memPurpose->document()->isModified();
    if (!edited || m_memoRow < 1)
        return;
    m_log.setWhatAndNotes(m_memoRow, memoLines(m_memWhat), memoLines(m_memPurpose));
    m_memWhat->document()->setModified(false);
    m_memPurpose->document()->setModified(false);
}

bool CompletedWindow::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == m_memWhat || watched == m_memPurpose) && event->type() == QEvent::FocusOut)
        commitMemos();
    // The event is passed on, so the memo still handles its own loss of focus.
    return QDialog::eventFilter(watched, event);
}

void CompletedWindow::sortOnColumn(int column)
{
    // Below three rows there is at most one task; returning here also leaves the remembered sort
    // direction alone.
    if (m_grid.rowCountTotal() < 3)
        return;
    // Must come before the sort, while m_memoRow still points at the edited task.
    commitMemos();
    // A click on the same column turns the direction, and a new column starts ascending: clicks on
    // 0, 0 and 4 sort up, down and up. As m_sortColumn starts at -1, the first click always sorts
    // up.
    m_sortAscending = m_sortColumn == column ? !m_sortAscending : true;
    m_sortColumn = column;
    m_log.sortOn(column, m_sortAscending);
    m_memoRow = 0;
    setCurrentRow(1);
    loadMemos(1);
}

void CompletedWindow::printLog()
{
    // Printing and the exports read the grid, not the memos, so text still being typed has to go
    // there first.
    commitMemos();
    GridPrintSettings settings;
    settings.title = QStringLiteral("Completed Tasks");
    settings.dateTime = GridPrintSettings::DateTimePlace::Top;
    settings.pageNumbers = false;
    settings.borders = false;
    settings.orientation = QPageLayout::Landscape;
    settings.font = m_gridView->font();
    GridPrinter::printWithDialog(m_grid, settings, this);
}

void CompletedWindow::exportAsHtml()
{
    commitMemos();
    const QString fileName = ChooseSaveFile(
        this, {QStringLiteral("Save as an HTML file"), QStringLiteral("output.htm"),
               QStringLiteral("htm"), QStringLiteral("HTM files (*.htm);;All files (*.*)"), false});
    // An empty name ends the export without a message.
    if (fileName.isEmpty())
        return;
    const GridIoResult written = ExportHtml(m_grid, fileName);
    if (!written)
        ShowError(written.message);
}

void CompletedWindow::exportAsCsv()
{
    commitMemos();
    const QString fileName = ChooseSaveFile(
        this,
        {QStringLiteral("Save as comma-delimited"), QStringLiteral("output.txt"),
         QStringLiteral("txt"),
         QStringLiteral("Text files (*.txt);;Comma Separated (*.csv);;All files (*.*)"), false});
    if (fileName.isEmpty())
        return;
    const GridIoResult written = ExportCsv(m_grid, fileName);
    if (!written)
        ShowError(written.message);
}

void CompletedWindow::deleteCurrentRow()
{
    if (m_options.confirmDeletes && !Confirm(QStringLiteral("Really delete?")))
        return;
    const int row = currentRow();
    commitMemos();
    m_memoRow = 0;
    m_log.deleteRow(row);
    const int next = std::min(row, m_grid.rowCountTotal() - 1);
    setCurrentRow(next);
    loadMemos(next);
    fitColumns();
}

void CompletedWindow::clearAllRows()
{
    // Asked whatever cbConfirm says, unlike the deletion of a single row.
    if (!Confirm(QStringLiteral("Really clear out ALL completed tasks?")))
        return;
    // There is no commit here: memo edits go with the cleared rows, and unbinding keeps loadMemos
    // from writing them into the empty row.
    m_memoRow = 0;
    m_log.clearAll();
    setCurrentRow(1);
    loadMemos(1);
    fitColumns();
}

void CompletedWindow::done(int result)
{
    commitMemos();
    // A failed save keeps the window open unless the user agrees to close without saving. After a
    // failed load save also reports failure, so the question comes then too.
    if (const GridIoResult saved = m_log.save();
        !saved && !CloseWithoutSaving(saved.message, QStringLiteral("completed-task log")))
        return;
    QDialog::done(result);
}

void CompletedWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The task editor may have added rows since the last showing.
    m_memoRow = 0;
    loadMemos(currentRow());
    fitColumns();
}

void CompletedWindow::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    fitColumns();
}

void CompletedWindow::fitColumns()
{
    // Widths in pixels at 96 dpi for the first four columns; at 120 dpi 70 becomes 70 * 120 / 96 =
    // 87.
    const int fixed[] = {70, 62, 58, 128};
    // The given widths are the least; the header and the dates and times
    // below it always show whole (categories are the user's own text).
    const QFontMetrics cells = m_gridView->fontMetrics();
    // Room on both sides of the text plus 2 spare pixels: a focus margin of 2 gives 2 * (2 + 1) +
    // 2 = 8.
    const int padding = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1) + 2;
    int used = 0;
    for (int c = 0; c < 4; ++c) {
        int width = std::max(fixed[c] * logicalDpiX() / 96,
                             m_gridView->horizontalHeader()->sectionSizeHint(c));
        // Starts at 1 because sectionSizeHint has already measured the header.
        for (int row = 1; c != 2 && row < m_grid.rowCountTotal(); ++row)
            width = std::max(width, cells.horizontalAdvance(m_grid.cell(c, row)) + padding);
        m_gridView->setColumnWidth(c, width);
        m_grid.setColumnWidth(c, width);
        used += width;
    }
    const int headerHeight = m_gridView->horizontalHeader()->height();
    // A view 428 high with a header of 28 shows 400 / 28 = 14 rows.
    const int visibleRows = std::max(1, (m_gridView->height() - headerHeight) / DefaultRowHeight);
    // Room for the scroll bar is taken off only when there are more data rows than that, for
    // example 20 against 14.
    const int scroll = m_grid.rowCountTotal() - 1 > visibleRows
                           ? style()->pixelMetric(QStyle::PM_ScrollBarExtent)
                           : 0;
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    // A very narrow window still leaves both note columns visible.
    const int half = std::max(20, (m_gridView->width() - used - scroll - frame - 6) / 2);
    for (int c = 4; c < 6; ++c) {
        m_gridView->setColumnWidth(c, half);
        m_grid.setColumnWidth(c, half);
    }
}
