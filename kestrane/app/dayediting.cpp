// The editing half of the main window: what the user does to the day view and
// the to-do list, and the titles above them.

#include "app/mainwindow.h"
#include "app/taskrowdelegate.h"
#include "base/clock.h"
#include "base/dateformats.h"
#include "base/messages.h"
#include "base/programoptions.h"
#include "base/timeofday.h"
#include "base/utility.h"
#include "calendar/holidayrules.h"
#include "calendar/monthcalendar.h"
#include "controls/abbreviationtextedit.h"
#include "desktop/appearance.h"
#include "store/taskfilter.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTextDocument>

namespace {
// Marks a drag as coming from one of this window's own grids. handleGridMouse stores the source
// view's object name under this format, and dragSourceOf looks that name up again. The row is not
// carried along: the drop handlers take the source grid's current row.
const QString TaskMime = QStringLiteral("application/x-kestrane-task");

QString noteHead(const QString &note)
{
    return note.left(50);
}

// Times compare as times; an empty text compares equal to anything.
// Readable times in order, then texts that are no time, then empty cells: a
// strict weak order, so sorting never depends on the clock or on chance.
int compareTimes(const QString &a, const QString &b)
{
    // Used when neither text reads as a time. Unreadable text ranks 1 and an empty cell 2, so
    // "soon" against an empty cell gives 1 - 2 = -1 and stands first.
    const auto rank = [](const QString &text) { return text.isEmpty() ? 2 : 1; };
    const std::optional<QTime> first = ReadTimeOfDay(a);
    const std::optional<QTime> second = ReadTimeOfDay(b);
    if (first && second)
        return *first > *second ? 1 : (*first < *second ? -1 : 0);
    // Just one of the two is a time here, and it goes first whatever the other cell holds.
    if (first || second)
        return first ? -1 : 1;
    if (rank(a) != rank(b))
        return rank(a) - rank(b);
    return QString::compare(a, b);
}

// Two texts that both read as numbers compare by value, so "9" comes before "10". If either is not
// a number, both compare as words in the user's locale.
int compareTexts(const QString &a, const QString &b)
{
    bool firstIsNumber = false;
    bool secondIsNumber = false;
    const double x = a.toDouble(&firstIsNumber);
    const double y = b.toDouble(&secondIsNumber);
    if (firstIsNumber && secondIsNumber)
        return x > y ? 1 : (x < y ? -1 : 0);
    return QString::localeAwareCompare(a, b);
}
} // namespace

TextGrid &MainWindow::gridOf(QTableView *view)
{
    return view == m_gridNondayView ? m_document.todos() : m_gridDay;
}

QTableView *MainWindow::viewOf(const TextGrid &grid) const
{
    return isTodo(grid) ? m_gridNondayView : m_gridDayView;
}

// Grid row 0 holds the headers, while the view counts data rows from 0, so view row 4 is grid row
// 5. With nothing current the answer is 1, which may be an empty row; callers test RowHoldsTask
// before treating it as a task.
int MainWindow::currentRow(const TextGrid &grid) const
{
    const QModelIndex current = viewOf(grid)->currentIndex();
    return current.isValid() ? current.row() + 1 : 1;
}

void MainWindow::setCurrentRow(const TextGrid &grid, int row)
{
    QTableView *view = viewOf(grid);
    view->setCurrentIndex(view->model()->index(row - 1, 0));
}

void MainWindow::deleteTask(TaskList list)
{
    const bool day = list == TaskList::Dated;
    TextGrid &grid = gridOf(list);
    const int row = currentRow(grid);
    const int noteColumn = day ? DayColumn::What : NondayColumn::What;
    const QString note = grid.cell(noteColumn, row);
    // The same test as edit and clone: a timed task with an empty note is a task.
    if (!RowHoldsTask(grid, row, !day)) {
        ShowError(QStringLiteral("There is nothing selected to delete."));
        return;
    }
    const QString head = noteHead(note) + QStringLiteral(" ... ");
    if (m_savedOptions.confirmDeletes &&
        !Confirm(QStringLiteral("Really delete \"") + head + QStringLiteral("\"?")))
        return;
    deleteEntry(grid, day, false, m_document.activeDate());
}

void MainWindow::deleteEntry(TextGrid &grid, bool writeBack, bool skipRepeatCheck,
                             const QDate &date)
{
    const int row = currentRow(grid);
    // A dated task may have repeats on later days.
    QStringList categoryWhatDone;
    if (!isTodo(grid))
        categoryWhatDone = {grid.cell(DayColumn::Category, row), grid.cell(DayColumn::What, row),
                            grid.cell(DayColumn::Done, row)};
    grid.removeOrEmptyRow(row);
    if (!categoryWhatDone.isEmpty() && !skipRepeatCheck) {
        const int day = DayNumber(date);
        const int repeats = m_document.countLaterRepeats(day, categoryWhatDone);
        if (repeats > 0 && Confirm(QStringLiteral("This event appears to be repeated %1 times in "
                                                  "the future.  Delete all repeats?")
                                       .arg(repeats)))
            m_document.removeLaterRepeats(day, categoryWhatDone);
    }
    if (writeBack)
        writeToStore(DayNumber(date));
    afterRowCountChange();
}

void MainWindow::afterRowCountChange()
{
    updateLabels();
    showCurrentNote();
}

void MainWindow::cloneTask(TaskList list)
{
    TextGrid &grid = gridOf(list);
    focusGrid(viewOf(grid));
    const int row = currentRow(grid);
    if (RowHoldsTask(grid, row, isTodo(grid))) {
        const QStringList cells = grid.rowCells(row);
        grid.insertEmptyRows(row, 1);
        grid.setRowCells(row, cells);
        setCurrentRow(grid, row);
        if (!isTodo(grid))
            writeToStore(DayNumber(m_document.activeDate()));
        afterRowCountChange();
        viewOf(grid)->setFocus();
    } else {
        ShowError(QStringLiteral("There is nothing selected to clone."));
    }
}

void MainWindow::toggleTaskAlarm()
{
    const int row = currentRow(m_gridDay);
    if (!RowHoldsTask(m_gridDay, row, false))
        return;
    const bool on = m_gridDay.cell(DayColumn::Alarm, row) == QLatin1String("Yes");
    m_gridDay.setCell(DayColumn::Alarm, row, BoolToYesNo(!on));
    writeToStore(DayNumber(m_document.activeDate()));
}

void MainWindow::showCurrentNote()
{
    const int row = currentRow(m_gridDay);
    const QString note = m_gridDay.cell(DayColumn::What, row);
    const bool done = m_gridDay.cell(DayColumn::Done, row) == QLatin1String("Yes");
    if (m_memWhat->toPlainText() != StringToMemo(note).join(QLatin1Char('\n')))
        m_memWhat->setNoteText(StringToMemo(note).join(QLatin1Char('\n')));
    m_memWhat->setVisible(!note.isEmpty());
    m_memWhat->setPalette(NotePalette(QApplication::palette(), done));
}

// Moves typed text into the day grid and returns true only if the cell changed. The caller must
// then write the grid to the store, as commitTypedNote and saveTaskFiles do.
bool MainWindow::takeTypedNote()
{
    // Only text typed since the panel was filled goes back, so a late commit
    // can never write a stale note over the row.
    QTextDocument *typed = m_memWhat->document();
    if (!typed->isModified())
        return false;
    // Cleared before the tests below, so text that belongs to no task or equals the cell is not
    // looked at again until the user types more.
    typed->setModified(false);
    const int row = currentRow(m_gridDay);
    if (!RowHoldsTask(m_gridDay, row, false))
        return false;
    const QString note = MemoToString(m_memWhat->toPlainText().split(QLatin1Char('\n')));
    if (note == m_gridDay.cell(DayColumn::What, row))
        return false;
    m_gridDay.setCell(DayColumn::What, row, note);
    return true;
}

// Writes to m_dayInView and not to activeDate(): showDay sets the calendar to the new date before
// readFromStore calls this, and the note belongs to the day being left.
void MainWindow::commitTypedNote()
{
    if (takeTypedNote())
        writeToStore(m_dayInView);
}

void MainWindow::updateLabels()
{
    const int todos = m_document.todos().rowCountTotal() - 1;
    m_lblTodos->setText(todos < 2 ? QStringLiteral("To-do Tasks")
                                  : QStringLiteral("%1 To-do Tasks").arg(todos));
    const QDate day = m_document.activeDate();
    const QLocale locale;
    const QString shortDate = locale.toString(day, DateFormats::shortDate());
    const QString relative = QStringLiteral("  ") + RelativeDateText(day);
    const QString holiday = HolidayNameForDate(m_document.holidays(), day);
    if (!holiday.isEmpty()) {
        m_lblDate->setText(holiday + QLatin1Char(' ') +
                           locale.toString(day, QStringLiteral("ddd")) + QLatin1Char(' ') +
                           shortDate + relative);
    } else {
        const int tasks = m_gridDay.rowCountTotal() - 1;
        const QString count = tasks >= 2 ? QStringLiteral("%1 tasks ").arg(tasks) : QString();
        const QString dayName =
            IfStr(count.isEmpty(), QStringLiteral("dddd"), QStringLiteral("ddd"));
        m_lblDate->setText(count + locale.toString(day, dayName) + QLatin1Char(' ') + shortDate +
                           relative);
    }
    colourDayTitle(!holiday.isEmpty());
}

void MainWindow::colourDayTitle(bool holiday)
{
    QPalette palette = m_lblDate->palette();
    palette.setColor(QPalette::WindowText,
                     holiday ? WithContrast(QColor(Qt::red), palette.color(QPalette::Window))
                             : TitleColour(m_titleShadowsShown, palette));
    m_lblDate->setPalette(palette);
}

void MainWindow::setUpGridInteraction(QTableView *view)
{
    TextGrid &grid = gridOf(view);
    const int doneColumn = isTodo(grid) ? NondayColumn::Done : DayColumn::Done;
    view->setItemDelegate(new TaskRowDelegate(doneColumn, m_options.strikeOutDone, view));
    view->installEventFilter(this);
    view->viewport()->installEventFilter(this);
    view->viewport()->setAcceptDrops(true);
    view->horizontalHeader()->setSectionsClickable(true);
    connect(
        view->horizontalHeader(), &QHeaderView::sectionClicked, this, [this, &grid](int column) {
            if (grid.rowCountTotal() - 1 >= 2 && (!isTodo(grid) || column <= NondayColumn::Done))
                sortGridOnColumn(grid, column);
        });
    if (!isTodo(grid)) {
        connect(view->selectionModel(), &QItemSelectionModel::currentChanged, this,
                [this] { showCurrentNote(); });
        connect(&grid, &QAbstractItemModel::modelReset, this, [this] { showCurrentNote(); });
        m_memWhat->installEventFilter(this);
    }
}

// A second click on the same header reverses the order; another column starts ascending. The state
// is kept for each grid by its address.
void MainWindow::sortGridOnColumn(TextGrid &grid, int column)
{
    SortState &state = m_sort[&grid];
    state.ascending = state.column == column ? !state.ascending : true;
    state.column = column;
    if (isTodo(grid))
        sortGridOnColumnState(grid);
    else
        sortDayGrid();
}

void MainWindow::sortDayGrid()
{
    sortGridOnColumnState(m_gridDay);
}

void MainWindow::sortGridOnColumnState(TextGrid &grid)
{
    const SortState state = m_sort.value(&grid);
    const bool timeColumn = !isTodo(grid) && state.column == DayColumn::Time;
    // A row too short for the column counts as an empty text. Descending tests for order > 0
    // instead of negating the ascending test, so equal rows are not put before each other, as a
    // sort requires. It also brings empty times to the top.
    grid.sortDataRows([&](const QStringList &a, const QStringList &b) {
        const QString x = a.value(state.column);
        const QString y = b.value(state.column);
        const int order = timeColumn ? compareTimes(x, y) : compareTexts(x, y);
        return state.ascending ? order < 0 : order > 0;
    });
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_memWhat && event->type() == QEvent::FocusOut) {
        commitTypedNote();
        return false;
    }
    for (QTableView *view : {m_gridDayView, m_gridNondayView}) {
        if (watched == view && event->type() == QEvent::FocusIn) {
            m_lastFocusedGrid = view;
            // Only the focused grid shows its selected row.
            QTableView *other = view == m_gridDayView ? m_gridNondayView : m_gridDayView;
            view->setPalette(QPalette());
            QPalette plain = other->palette();
            plain.setColor(QPalette::Highlight, plain.color(QPalette::Base));
            plain.setColor(QPalette::HighlightedText, plain.color(QPalette::Text));
            other->setPalette(plain);
        }
        if (watched == view->viewport()) {
            if (handleGridMouse(view, event) || handleGridDrop(view, event))
                return true;
        }
    }
    if (event->type() == QEvent::FocusIn) {
        // A calendar reached from the keyboard becomes the active one; a click
        // activates its calendar on its own.
        auto *calendar = qobject_cast<MonthCalendar *>(watched);
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        if (calendar && calendar != m_activeCalendar && m_activeCalendar &&
            (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
             reason == Qt::ShortcutFocusReason))
            selectCalendar(calendar);
    }
    if (handleCalendarDrop(watched, event))
        return true;
    return QMainWindow::eventFilter(watched, event);
}

// Turns a press followed by enough movement into a drag. The press is passed on, so the view makes
// the pressed row current, and that is the row the drop will take.
bool MainWindow::handleGridMouse(QTableView *view, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        auto *press = static_cast<QMouseEvent *>(event);
        m_dragSource = nullptr;
        if (press->button() == Qt::LeftButton &&
            view->indexAt(press->position().toPoint()).isValid()) {
            m_dragSource = view;
            m_dragStart = press->position().toPoint();
        }
        return false;
    }
    if (event->type() == QEvent::MouseButtonDblClick) {
        m_dragSource = nullptr;
        return false;
    }
    if (event->type() != QEvent::MouseMove || m_dragSource != view)
        return false;
    auto *move = static_cast<QMouseEvent *>(event);
    // With a start distance of 10, a move of 6 across and 5 down gives 11 and starts the drag; 4
    // and 5 give 9 and do not.
    if (!(move->buttons() & Qt::LeftButton) ||
        (move->position().toPoint() - m_dragStart).manhattanLength() <
            QApplication::startDragDistance())
        return false;
    // Cleared before exec, which runs until the drop, so that further moves cannot start a second
    // drag.
    m_dragSource = nullptr;
    auto *mime = new QMimeData;
    mime->setData(TaskMime, view->objectName().toLatin1());
    auto *drag = new QDrag(view);
    drag->setMimeData(mime);
    drag->exec(Qt::MoveAction);
    return true;
}

QTableView *MainWindow::dragSourceOf(const QMimeData *mime) const
{
    if (!mime || !mime->hasFormat(TaskMime))
        return nullptr;
    const QString name = QString::fromLatin1(mime->data(TaskMime));
    for (QTableView *view : {m_gridDayView, m_gridNondayView}) {
        if (view->objectName() == name)
            return view;
    }
    return nullptr;
}

bool MainWindow::handleGridDrop(QTableView *view, QEvent *event)
{
    const auto type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
        return false;
    auto *drop = static_cast<QDropEvent *>(event);
    QTableView *source = dragSourceOf(drop->mimeData());
    const QModelIndex at = view->indexAt(drop->position().toPoint());
    // Entering is accepted anywhere in the grid, since Qt sends no move events after a refused
    // enter. Moving and dropping need a row under the pointer.
    if (!source || (type != QEvent::DragEnter && !at.isValid())) {
        drop->ignore();
        return true;
    }
    drop->setDropAction(Qt::MoveAction);
    drop->accept();
    if (type == QEvent::Drop)
        dropOnGrid(gridOf(source), gridOf(view), at.row() + 1);
    return true;
}

void MainWindow::dropOnGrid(TextGrid &source, TextGrid &target, int targetRow)
{
    const int row = currentRow(source);
    if (&source == &target) {
        if (targetRow != row) {
            source.moveGridRow(row, targetRow);
            setCurrentRow(source, targetRow);
        }
    } else {
        if (!RowHoldsTask(source, row, isTodo(source)))
            return;
        if (m_options.confirmDrops &&
            !Confirm(isTodo(source)
                         ? QStringLiteral("Really move task between grids?")
                         : QStringLiteral("Really move task between grids?  You will lose the "
                                          "Time and Alarm fields.")))
            return;
        if (targetRow < 1 || targetRow >= target.rowCountTotal())
            return;
        QStringList cells;
        if (isTodo(source)) {
            cells = {QLocale().toString(Now().time(), DateFormats::shortTime()),
                     source.cell(NondayColumn::Category, row), source.cell(NondayColumn::What, row),
                     source.cell(NondayColumn::Done, row), BoolToYesNo(false)};
        } else {
            cells = {source.cell(DayColumn::Category, row), source.cell(DayColumn::What, row),
                     source.cell(DayColumn::Done, row)};
        }
        target.insertEmptyRows(targetRow, 1);
        target.setRowCells(targetRow, cells);
        source.removeOrEmptyRow(row);
    }
    writeToStore(DayNumber(m_document.activeDate()));
    afterRowCountChange();
}

void MainWindow::dropOnCalendarDay(TextGrid &source, const QDate &day)
{
    const int row = currentRow(source);
    if (!day.isValid() || !RowHoldsTask(source, row, isTodo(source)))
        return;
    if (m_options.confirmDrops && !Confirm(QStringLiteral("Really move task?")))
        return;
    QStringList values;
    if (isTodo(source)) {
        values = {QLocale().toString(Now().time(), DateFormats::shortTime()),
                  source.cell(NondayColumn::Category, row), source.cell(NondayColumn::What, row),
                  source.cell(NondayColumn::Done, row), BoolToYesNo(false)};
    } else {
        values = source.rowCells(row).mid(0, DayColumn::Count);
    }
    const QDate previous = m_document.activeDate();
    deleteEntry(source, true, true, previous);
    m_document.addTask({day, values});
    showDay(day);
}
