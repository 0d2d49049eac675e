#include "store/organiserdocument.h"

#include "base/clock.h"
#include "base/programfolder.h"
#include "store/taskfilesload.h"

#include <algorithm>
#include <limits>

namespace {

constexpr int AllDaysFirst = std::numeric_limits<int>::min();
constexpr int AllDaysLast = std::numeric_limits<int>::max();

} // namespace

OrganiserDocument::OrganiserDocument(const TaskFilter &filter, QObject *parent)
    : QObject(parent), m_filter(filter), m_store(m_tasks, filter)
{
    // The to-do list is edited in place by its view's commands.
    connect(&m_todos, &QAbstractItemModel::dataChanged, this, &OrganiserDocument::todosChanged);
    connect(&m_todos, &QAbstractItemModel::rowsInserted, this, &OrganiserDocument::todosChanged);
    connect(&m_todos, &QAbstractItemModel::rowsRemoved, this, &OrganiserDocument::todosChanged);
    connect(&m_todos, &QAbstractItemModel::rowsMoved, this, &OrganiserDocument::todosChanged);
    connect(&m_todos, &QAbstractItemModel::modelReset, this, &OrganiserDocument::todosChanged);
}

QDate OrganiserDocument::activeDate() const
{
    return m_activeDate.isValid() ? m_activeDate : Today();
}

void OrganiserDocument::setActiveDate(const QDate &date)
{
    if (!date.isValid() || date == m_activeDate)
        return;
    m_activeDate = date;
    emit activeDateChanged(date);
}

bool OrganiserDocument::highlighted(int day, Highlights highlights) const
{
    int row = 0;
    const int status = DayStatus(m_tasks, day, highlights.done, row, highlights.notDone, m_filter);
    return status == 1 || status == 2;
}

QDate OrganiserDocument::nextHighlightedDay(const QDate &date, Highlights highlights) const
{
    if (!highlights.done && !highlights.notDone)
        return date;
    const int day = DayNumber(date);
    const int first = highlighted(day, highlights) ? FindDayRow(m_tasks, day, true, m_filter) : 1;
    int asked = day;
    for (int r = qMax(first, 1); r < m_tasks.rowCountTotal(); ++r) {
        const int rowDay = KeyDay(m_tasks.cell(StoreColumn::Key, r));
        if (rowDay <= day || rowDay == asked)
            continue;
        asked = rowDay;
        if (highlighted(rowDay, highlights))
            return DateOfDayNumber(rowDay);
    }
    return date;
}

QDate OrganiserDocument::priorHighlightedDay(const QDate &date, Highlights highlights) const
{
    if (!highlights.done && !highlights.notDone)
        return date;
    const int day = DayNumber(date);
    const int last = m_tasks.rowCountTotal() - 1;
    const int first =
        highlighted(day, highlights) ? FindDayRow(m_tasks, day, true, m_filter) : last;
    int asked = day;
    for (int r = qMin(first, last); r >= 1; --r) {
        const int rowDay = KeyDay(m_tasks.cell(StoreColumn::Key, r));
        if (rowDay >= day || rowDay == asked)
            continue;
        asked = rowDay;
        if (highlighted(rowDay, highlights))
            return DateOfDayNumber(rowDay);
    }
    return date;
}

std::optional<OrganiserDocument::LoadFailure> OrganiserDocument::takeTaskFiles(TaskFilesLoad &load)
{
    struct TaskFile
    {
        TextGrid &grid;
        // The store the grid is the rows of, which come sorted.
        TaskStore *store;
        GridFileMark &mark;
        TaskFilesLoad::File file;
        int columns;
        int rows;
    };
    const TaskFile files[] = {
        {m_tasks, &m_store, m_store.fileMark(), TaskFilesLoad::Store, StoreColumn::Count, 1},
        {m_todos, nullptr, m_todosFileMark, TaskFilesLoad::Todos, NondayColumn::Count, 2}};
    m_store.setFileName(DataFile(TaskFilesLoad::fileName(TaskFilesLoad::Store)));
    for (const TaskFile &file : files) {
        const GridIoResult loaded = load.result(file.file);
        if (!loaded) {
            // Nothing may save over a file that could not be read.
            m_store.setFileName(QString());
            return LoadFailure{loaded.message, TaskFilesLoad::fileName(file.file)};
        }
        TextGrid &read = load.grid(file.file);
        if (file.store)
            file.store->takeSortedGrid(std::move(read));
        else
            file.grid.assign(std::move(read));
        if (load.asInFile(file.file))
            file.mark.noteFileHolds(file.grid);
        // A file with fewer columns or rows than the grid needs reads as empty cells.
        file.grid.setSize(std::max(file.grid.colCount(), file.columns),
                          std::max(file.grid.rowCountTotal(), file.rows));
    }
    return std::nullopt;
}

bool OrganiserDocument::told(const GridIoResult &saved)
{
    if (!saved)
        emit saveFailed(saved.message);
    return saved.ok;
}

bool OrganiserDocument::replaceDay(int day, const TextGrid &dayView)
{
    const bool saved = told(m_store.writeToStore(day, dayView));
    emit tasksChanged(day, day);
    return saved;
}

bool OrganiserDocument::addTask(const DatedTask &task)
{
    return insertTasks({task});
}

bool OrganiserDocument::insertTasks(const QList<DatedTask> &tasks)
{
    int first = AllDaysLast;
    int last = AllDaysFirst;
    for (const DatedTask &task : tasks) {
        const int day = DayNumber(task.day);
        m_store.insertTask(day, task.cells);
        first = std::min(first, day);
        last = std::max(last, day);
    }
    const bool saved = told(m_store.sortGridStore());
    if (!tasks.isEmpty())
        emit tasksChanged(first, last);
    return saved;
}

int OrganiserDocument::countLaterRepeats(int day, const QStringList &categoryWhatDone) const
{
    int repeats = 0;
    for (int row = 1; row < m_tasks.rowCountTotal(); ++row)
        repeats += isLaterRepeat(row, day, categoryWhatDone) ? 1 : 0;
    return repeats;
}

void OrganiserDocument::removeLaterRepeats(int day, const QStringList &categoryWhatDone)
{
    for (int row = m_tasks.rowCountTotal() - 1; row >= 1; --row) {
        if (isLaterRepeat(row, day, categoryWhatDone))
            m_tasks.removeOrEmptyRow(row);
    }
    emit tasksChanged(day + 1, AllDaysLast);
}

bool OrganiserDocument::isLaterRepeat(int row, int day, const QStringList &categoryWhatDone) const
{
    return KeyDay(m_tasks.cell(StoreColumn::Key, row)) > day &&
           m_tasks.cell(StoreColumn::Category, row) == categoryWhatDone.value(0) &&
           m_tasks.cell(StoreColumn::What, row) == categoryWhatDone.value(1) &&
           m_tasks.cell(StoreColumn::Done, row) == categoryWhatDone.value(2);
}

bool OrganiserDocument::sortAndSave()
{
    const bool saved = told(m_store.sortGridStore());
    emit tasksChanged(AllDaysFirst, AllDaysLast);
    return saved;
}

void OrganiserDocument::notifyAllTasksChanged()
{
    emit tasksChanged(AllDaysFirst, AllDaysLast);
}

void OrganiserDocument::replaceContents(const TextGrid &tasks, const TextGrid &todos,
                                        const TextGrid *holidays)
{
    m_tasks.assign(tasks);
    m_store.sortInMemory();
    m_todos.assign(todos);
    if (holidays) {
        m_holidays.assign(*holidays);
        emit holidaysChanged();
    }
    emit tasksChanged(AllDaysFirst, AllDaysLast);
}

void OrganiserDocument::notifyFilterChanged()
{
    emit filterChanged();
}

void OrganiserDocument::notifyHolidaysChanged()
{
    emit holidaysChanged();
}

GridIoResult OrganiserDocument::saveTodos()
{
    const QString fileName = DataFile(QStringLiteral("gridNon.grd"));
    if (m_todosFileMark.fileHolds(m_todos, fileName))
        return {};
    const GridIoResult saved = SaveGridText(m_todos, fileName);
    if (saved)
        m_todosFileMark.noteFileHolds(m_todos);
    return saved;
}
