#pragma once

#include "store/gridtextfile.h"
#include "store/taskstore.h"
#include "store/textgrid.h"

#include <QDate>
#include <QList>
#include <QObject>
#include <QStringList>

#include <optional>

class TaskFilesLoad;
class TaskFilter;

// A dated task to go into the store: its day and its day-view cells (time,
// category, note, done, alarm).
struct DatedTask
{
    QDate day;
    QStringList cells;
};

// What the organiser holds for a run: the task store, the to-do list, the
// holidays and the date the user works on. Every change of the store goes
// through here, is sorted and saved, and is told to whoever shows it.
class OrganiserDocument : public QObject
{
    Q_OBJECT

public:
    // The filter decides which rows of the store a day shows; it must
    // outlive the document.
    explicit OrganiserDocument(const TaskFilter &filter, QObject *parent = nullptr);

    TaskStore &store() { return m_store; }
    const TaskStore &store() const { return m_store; }
    // The store's rows, as grid.grd holds them.
    TextGrid &tasks() { return m_tasks; }
    const TextGrid &tasks() const { return m_tasks; }
    TextGrid &todos() { return m_todos; }
    const TextGrid &todos() const { return m_todos; }
    TextGrid &holidays() { return m_holidays; }
    const TextGrid &holidays() const { return m_holidays; }
    const TaskFilter &filter() const { return m_filter; }

    // The date the user works on: today until one is chosen.
    QDate activeDate() const;
    void setActiveDate(const QDate &date);

    // Which days the calendars colour: days with a task done, or not done.
    struct Highlights
    {
        bool done = true;
        bool notDone = true;
    };
    // The nearest later / earlier highlighted day (tasks as filtered), or
    // the date itself when there is none.
    QDate nextHighlightedDay(const QDate &date, Highlights highlights) const;
    QDate priorHighlightedDay(const QDate &date, Highlights highlights) const;

    // Takes the task files from their load. When one could not be read, its
    // message and file name are returned and nothing may be saved over it.
    struct LoadFailure
    {
        QString message;
        QString fileName;
    };
    std::optional<LoadFailure> takeTaskFiles(TaskFilesLoad &load);

    // The edits of the store. Each sorts and saves it; a failed save is told
    // through saveFailed and returns false.
    // A day's rows become those of a day view (its rows hidden by the filter stay).
    bool replaceDay(int day, const TextGrid &dayView);
    bool addTask(const DatedTask &task);
    bool insertTasks(const QList<DatedTask> &tasks);
    // The rows of later days with the same category, note and done mark.
    int countLaterRepeats(int day, const QStringList &categoryWhatDone) const;
    // Removes them; the store is saved with the next edit.
    void removeLaterRepeats(int day, const QStringList &categoryWhatDone);
    bool sortAndSave();
    // Tells the views that every day may have changed: the store's rows were
    // changed in place.
    void notifyAllTasksChanged();
    // Tells the views that the filter now passes other rows.
    void notifyFilterChanged();
    // The rows of a restored set take the place of the run's.
    void replaceContents(const TextGrid &tasks, const TextGrid &todos, const TextGrid *holidays);
    // Tells the views that the holidays changed.
    void notifyHolidaysChanged();

    // Writes gridNon.grd unless it holds the to-do list as it is.
    GridIoResult saveTodos();

signals:
    // The tasks of days firstDay to lastDay (day numbers) may have changed.
    void tasksChanged(int firstDay, int lastDay);
    void todosChanged();
    void holidaysChanged();
    void filterChanged();
    void activeDateChanged(const QDate &date);
    void saveFailed(const QString &message);

private:
    bool told(const GridIoResult &saved);
    bool isLaterRepeat(int row, int day, const QStringList &categoryWhatDone) const;
    bool highlighted(int day, Highlights highlights) const;

    const TaskFilter &m_filter;
    TextGrid m_tasks{StoreColumn::Count, 1};
    TextGrid m_todos{NondayColumn::Count, 2};
    TextGrid m_holidays{3, 1};
    TaskStore m_store;
    GridFileMark m_todosFileMark;
    QDate m_activeDate;
};
