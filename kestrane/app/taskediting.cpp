// Add, edit and complete of the day view and the to-do list, through the task editor.
#include "app/mainwindow.h"
#include "base/clock.h"
#include "base/dateformats.h"
#include "base/messages.h"
#include "base/utility.h"
#include "dialogs/completedlog.h"
#include "dialogs/completedwindow.h"
#include "dialogs/printwiring.h"
#include "dialogs/taskeditor.h"
#include "store/taskfilter.h"

#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTableView>

namespace {

const QString TodoOrigin = QStringLiteral("To-do task");

// The editor's title for a day: day name, date and how far it lies from today.
QString dayTitle(const QDate &day)
{
    return CompletedRow::origDateOf(day) + QLatin1Char(' ') + RelativeDateText(day);
}

QString shortTimeText(const QTime &time)
{
    return QLocale().toString(time, DateFormats::shortTime());
}

// A dated task's five day-grid cells from the editor.
QStringList dayCells(const TaskEditorDialog &editor)
{
    return {shortTimeText(editor.time()), editor.category(), editor.note(),
            BoolToYesNo(editor.done()), BoolToYesNo(editor.alarm())};
}

} // namespace

void MainWindow::registerTaskEditorHandlers()
{
    auto add = [this](const char *name, std::function<void(const QString &)> handler) {
        m_handlers.insert(QString::fromLatin1(name), std::move(handler));
    };
    add("btAddClick", [this](const QString &sender) { btAddClick(sender); });
    add("btEditClick", [this](const QString &sender) { btEditClick(sender); });
    add("Markascompleted1Click", [this](const QString &sender) { Markascompleted1Click(sender); });
    add("Insertnewtask1Click", [this](const QString &) { btAddClick(QStringLiteral("tbAdd1")); });
    add("Insertnewtodo1Click", [this](const QString &) { btAddClick(QStringLiteral("tbAdd2")); });
    add("Editexistingtask1Click",
        [this](const QString &) { btEditClick(QStringLiteral("tbEdit1")); });
    add("Editexistingtodo1Click",
        [this](const QString &) { btEditClick(QStringLiteral("tbEdit2")); });
    for (QTableView *view : {m_gridDayView, m_gridNondayView}) {
        connect(view, &QAbstractItemView::doubleClicked, this, [this, view] {
            focusGrid(view);
            EditOrComplete(view->objectName(), 1);
        });
    }
}

void MainWindow::focusGrid(QTableView *view)
{
    view->setFocus();
    m_lastFocusedGrid = view;
}

void MainWindow::btAddClick(const QString &sender)
{
    const bool dated = sender == QLatin1String("tbAdd1") || sender == QLatin1String("Add1");
    TextGrid &grid = dated ? m_gridDay : m_gridNonday;
    const QDate day = activeDate();

    TaskEditorDialog editor(*this, m_printWiring->frmComplete().log(), this);
    QLabel *title = editor.lblTitle();
    title->setText(dated ? dayTitle(day) : TodoOrigin);
    title->setFont(m_lblDate->font());
    editor.FOrigDateText = dated ? CompletedRow::origDateOf(day) : TodoOrigin;
    if (dated && day < Today()) {
        title->setText(QStringLiteral("PAST ") + title->text());
        QPalette palette = title->palette();
        palette.setColor(QPalette::WindowText, Qt::red);
        title->setPalette(palette);
    }
    if (!dated)
        editor.hideTimeAndAlarm();
    editor.btComplete()->setEnabled(false);
    editor.FDatedTask = dated;

    if (editor.exec() == QDialog::Accepted) {
        const int row = FirstEmptyRow(grid, !dated);
        if (dated) {
            grid.setRowCells(row, dayCells(editor));
            sortDayGrid();
            writeToStore(DayNumber(day));
            ColorAllCalendars(false);
        } else {
            grid.setRowCells(row, {editor.category(), editor.note(), BoolToYesNo(editor.done())});
        }
    }
    ResizeGridDay();
    ResizeGridNonDay();
    afterRowCountChange();
    focusGrid(viewOf(grid));
    if (dated && m_filter.IsFilterOn() && !FilterNoticeShown) {
        FilterNoticeShown = true;
        ShowInfo(QStringLiteral("Note that since you have filters turned on it may look like the "
                                "new task has disappeared. Turn the filters off and it will "
                                "re-appear."));
    }
}

void MainWindow::btEditClick(const QString &sender)
{
    if (sender == QLatin1String("tbEdit1"))
        focusGrid(m_gridDayView);
    else if (sender == QLatin1String("tbEdit2"))
        focusGrid(m_gridNondayView);
    EditOrComplete(sender, 1);
    ColorAllCalendars(false);
}

void MainWindow::Markascompleted1Click(const QString &sender)
{
    if (sender == QLatin1String("tbDone1") || sender == QLatin1String("Markascompleted2"))
        focusGrid(m_gridDayView);
    else if (sender == QLatin1String("tbDone2") || sender == QLatin1String("Markascompleted1"))
        focusGrid(m_gridNondayView);
    EditOrComplete(sender, 0);
    ColorAllCalendars(false);
}

void MainWindow::EditOrComplete(const QString &sender, int mode)
{
    const bool dated = m_lastFocusedGrid != m_gridNondayView &&
                       (m_lastFocusedGrid == m_gridDayView || sender == QLatin1String("tbEdit1") ||
                        sender == QLatin1String("Edit2"));
    TextGrid &grid = dated ? m_gridDay : m_gridNonday;
    const QDate day = activeDate();
    const int row = currentRow(grid);
    if (!RowHoldsTask(grid, row, !dated)) {
        ShowError(
            QStringLiteral("There is nothing to edit.  Click the plus symbol to add a new item."));
        return;
    }
    const int categoryColumn = dated ? int(DayColumn::Category) : int(NondayColumn::Category);
    const int noteColumn = dated ? int(DayColumn::What) : int(NondayColumn::What);
    const int doneColumn = dated ? int(DayColumn::Done) : int(NondayColumn::Done);
    const bool done = grid.cell(doneColumn, row) == QLatin1String("Yes");
    if (mode == 0 && done) {
        ShowError(QStringLiteral("The task is already marked as complete."));
        return;
    }
    const QString note = grid.cell(noteColumn, row);

    TaskEditorDialog editor(*this, m_printWiring->frmComplete().log(), this);
    editor.setWindowTitle(QStringLiteral("Task: ") + note.left(50) + QStringLiteral(" ..."));
    editor.FOrigDateText = dated ? CompletedRow::origDateOf(day) : QStringLiteral("Non date task");
    editor.FEditing = true;
    editor.lblTitle()->setFont(m_lblDate->font());
    if (dated) {
        editor.setTime(StrToTimeSafe(grid.cell(DayColumn::Time, row)).time());
        editor.setAlarm(grid.cell(DayColumn::Alarm, row) == QLatin1String("Yes"));
        editor.lblTitle()->setText(dayTitle(day));
    } else {
        editor.hideTimeAndAlarm();
    }
    editor.setCategory(grid.cell(categoryColumn, row));
    editor.setDone(done);
    if (done)
        editor.hideTimeAndAlarm();
    editor.setNote(note);
    editor.FCompleteMode = mode == 0;
    editor.FDatedTask = dated;

    if (editor.exec() == QDialog::Accepted) {
        if (dated && editor.FTaskDate != day) {
            // Rescheduled: the task leaves this day for its new one.
            const QStringList cells = dayCells(editor);
            deleteEntry(m_gridDay, true, true, day);
            m_store.insertTask(DayNumber(editor.FTaskDate), cells);
            SortGridStore();
            ColorAllCalendars(true);
        } else if (dated) {
            grid.setRowCells(row, dayCells(editor));
            writeToStore(DayNumber(day));
            DrawExtraMemo();
        } else {
            grid.setRowCells(row, {editor.category(), editor.note(), BoolToYesNo(editor.done())});
        }
    }
    focusGrid(viewOf(grid));
}
