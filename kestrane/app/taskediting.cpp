// Add, edit and complete of the day view and the to-do list, through the task editor.
#include "app/filterwiring.h"
#include "app/mainwindow.h"
#include "app/printwiring.h"
#include "base/clock.h"
#include "base/dateformats.h"
#include "base/messages.h"
#include "base/utility.h"
#include "controls/abbreviationtextedit.h"
#include "desktop/appearance.h"
#include "dialogs/completedlog.h"
#include "dialogs/completedwindow.h"
#include "dialogs/taskeditor.h"
#include "store/taskfilter.h"

#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTableView>

namespace {

// Fills the place of the date that a to-do task lacks, as the new task's origin and as the
// editor's title.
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
    // The order must match the day grid's columns, since setRowCells() gets the cells as a plain
    // list; the store's insertTask() receives the same five. To-do rows have only category, note
    // and done.
    return {shortTimeText(editor.time()), editor.category(), editor.note(),
            BoolToYesNo(editor.done()), BoolToYesNo(editor.alarm())};
}

} // namespace

void MainWindow::connectEditingCommands()
{
    struct ListCommands
    {
        TaskList list;
        Command add, edit, complete, remove, clone;
    };
    const ListCommands lists[] = {{TaskList::Dated, Command::AddDatedTask, Command::EditDatedTask,
                                   Command::CompleteDatedTask, Command::DeleteDatedTask,
                                   Command::CloneDatedTask},
                                  {TaskList::Todo, Command::AddTodo, Command::EditTodo,
                                   Command::CompleteTodo, Command::DeleteTodo, Command::CloneTodo}};
    for (const ListCommands &commands : lists) {
        // Copied to a local so that each handler captures its own list by value and needs nothing
        // from the table, which is gone once this method returns.
        const TaskList list = commands.list;
        connectCommand(commands.add, this, [this, list] { addTask(list); });
        connectCommand(commands.edit, this, [this, list] { editTask(list, EditPurpose::Edit); });
        connectCommand(commands.complete, this, [this, list] { markTaskCompleted(list); });
        connectCommand(commands.remove, this, [this, list] { deleteTask(list); });
        connectCommand(commands.clone, this, [this, list] { cloneTask(list); });
    }
    connectCommand(Command::ToggleTaskAlarm, this, &MainWindow::toggleTaskAlarm);
    for (QTableView *view : {m_gridDayView, m_gridNondayView}) {
        connect(view, &QAbstractItemView::doubleClicked, this, [this, view] {
            // The clicked view decides the list, so focus goes to it before the editor opens.
            focusGrid(view);
            runTaskEditor(view == m_gridNondayView ? TaskList::Todo : TaskList::Dated,
                          EditPurpose::Edit);
        });
    }
}

TaskEditorNeeds MainWindow::taskEditorNeeds()
{
    TaskEditorNeeds needs{.document = m_document,
                          .options = m_options,
                          .defaultCategory = defaultCategory(),
                          .titleShadows = titleShadows(),
                          .dayTitle = m_lblDate,
                          .noteEditor = m_memWhat,
                          .showAbbreviations = [this] { runCommand(Command::ShowAbbreviations); }};
    if (FilterWiring *filter = m_filterWiring) {
        needs.editCategoryChoices = [filter](QWidget *parent, QStringList &names,
                                             QString &current) {
            return filter->editCategoryChoices(parent, names, current);
        };
        needs.joinCategory = [filter](const QString &name) { filter->joinCategory(name); };
    }
    return needs;
}

void MainWindow::focusGrid(QTableView *view)
{
    view->setFocus();
    m_lastFocusedGrid = view;
}

void MainWindow::addTask(TaskList list)
{
    const bool dated = list == TaskList::Dated;
    TextGrid &grid = gridOf(list);
    const QDate day = m_document.activeDate();

    // A new task: no purpose of editing.
    TaskEditorDialog editor(
        taskEditorNeeds(), {list, std::nullopt, dated ? CompletedRow::origDateOf(day) : TodoOrigin},
        m_printWiring->frmComplete().log(), this);
    QLabel *title = editor.lblTitle();
    title->setText(dated ? dayTitle(day) : TodoOrigin);
    title->setFont(m_lblDate->font());
    if (dated && day < Today()) {
        title->setText(QStringLiteral("PAST ") + title->text());
        QPalette palette = title->palette();
        palette.setColor(QPalette::WindowText,
                         WithContrast(Qt::red, palette.color(QPalette::Window)));
        title->setPalette(palette);
    }
    if (!dated)
        editor.hideTimeAndAlarm();
    editor.btComplete()->setEnabled(false);

    if (editor.exec() == QDialog::Accepted) {
        const int row = FirstEmptyRow(grid, !dated);
        if (dated) {
            grid.setRowCells(row, dayCells(editor));
            sortDayGrid();
            writeToStore(DayNumber(day));
        } else {
            grid.setRowCells(row, {editor.category(), editor.note(), BoolToYesNo(editor.done())});
        }
    }
    resizeGridDay();
    resizeGridNonday();
    afterRowCountChange();
    focusGrid(viewOf(grid));
    if (dated && m_document.filter().isFilterOn() && !m_filterNoticeShown) {
        m_filterNoticeShown = true;
        ShowInfo(QStringLiteral("Note that since you have filters turned on it may look like the "
                                "new task has disappeared. Turn the filters off and it will "
                                "re-appear."));
    }
}

void MainWindow::editTask(TaskList list, EditPurpose purpose)
{
    focusGrid(viewOf(gridOf(list)));
    runTaskEditor(list, purpose);
}

void MainWindow::markTaskCompleted(TaskList list)
{
    // Completing goes through the editor too; the purpose tells it so and makes runTaskEditor()
    // refuse a task that is already done.
    editTask(list, EditPurpose::Complete);
}

void MainWindow::runTaskEditor(TaskList list, EditPurpose purpose)
{
    const bool dated = list == TaskList::Dated;
    TextGrid &grid = gridOf(list);
    const QDate day = m_document.activeDate();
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
    if (purpose == EditPurpose::Complete && done) {
        ShowError(QStringLiteral("The task is already marked as complete."));
        return;
    }
    const QString note = grid.cell(noteColumn, row);

    TaskEditorDialog editor(
        taskEditorNeeds(),
        {list, purpose, dated ? CompletedRow::origDateOf(day) : QStringLiteral("Non date task")},
        m_printWiring->frmComplete().log(), this);
    editor.setWindowTitle(QStringLiteral("Task: ") + note.left(50) + QStringLiteral(" ..."));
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

    if (editor.exec() == QDialog::Accepted) {
        if (dated && editor.taskDate() != day) {
            // Rescheduled: the task leaves this day for its new one.
            const QStringList cells = dayCells(editor);
            deleteEntry(m_gridDay, true, true, day);
            m_document.addTask({editor.taskDate(), cells});
        } else if (dated) {
            grid.setRowCells(row, dayCells(editor));
            writeToStore(DayNumber(day));
            showCurrentNote();
        } else {
            grid.setRowCells(row, {editor.category(), editor.note(), BoolToYesNo(editor.done())});
        }
    }
    focusGrid(viewOf(grid));
}
