#include "app/findwiring.h"

#include "app/mainwindow.h"
#include "base/messages.h"
#include "calendar/finddialog.h"
#include "calendar/monthcalendar.h"
#include "screenfit.h"
#include "store/taskstore.h"

#include <QSplitter>
#include <QTableView>
#include <QTimer>

namespace {

// Rows searched between two turns of the event loop (a few milliseconds): a
// store this small is searched at once.
const int SliceRows = 20000;

QStringList storeTask(const TextGrid &store, int row)
{
    return {store.cell(StoreColumn::Time, row), store.cell(StoreColumn::Category, row),
            store.cell(StoreColumn::What, row)};
}

QStringList dayTask(const TextGrid &day, int row)
{
    return {day.cell(DayColumn::Time, row), day.cell(DayColumn::Category, row),
            day.cell(DayColumn::What, row)};
}

} // namespace

FindWiring::FindWiring(MainWindow &main)
    : QObject(&main), m_main(main), m_sliceTimer(new QTimer(this))
{
    m_sliceTimer->setSingleShot(true);
    m_sliceTimer->setInterval(0);
    connect(m_sliceTimer, &QTimer::timeout, this, &FindWiring::searchSlice);
    m_main.connectCommand(MainWindow::Command::Find, this, &FindWiring::showFindDialog);
    // A later change of the selected day selects the pending hit again, once
    // the main window has read that day into the day view.
    for (MonthCalendar *calendar : m_main.calendars()) {
        connect(
            calendar, &MonthCalendar::dateChanged, this,
            [this] {
                if (m_foundRow >= 0)
                    selectFoundTask();
            },
            Qt::QueuedConnection);
    }
}

void FindWiring::showFindDialog()
{
    m_main.releaseCalendarGuards();
    cancelSearch();
    m_finder.restart();
    if (!m_dialog) {
        m_dialog = new FindDialog(&m_main);
        connect(m_dialog, &FindDialog::shown, this, &FindWiring::placeFindDialog);
        connect(m_dialog, &FindDialog::find, this, &FindWiring::findNext);
        connect(m_dialog, &FindDialog::closed, this, &FindWiring::forgetFoundTask);
    }
    m_dialog->show();
    m_dialog->raise();
    m_dialog->activateWindow();
}

void FindWiring::placeFindDialog()
{
    m_dialog->move(m_main.x() + m_main.calendarsPanel()->width(),
                   m_main.y() + m_main.tasksPanel()->height());
    // Beside the calendars, but never past the screen's edge.
    fitOntoScreen(m_dialog);
    m_foundRow = -1;
}

void FindWiring::forgetFoundTask()
{
    cancelSearch();
    m_foundRow = -1;
}

void FindWiring::findNext()
{
    // The last search asked for wins: one still under way is dropped.
    cancelSearch();
    m_request.text = m_dialog->findText();
    m_request.down = m_dialog->down();
    m_request.matchCase = m_dialog->matchCase();
    m_request.wholeWord = m_dialog->wholeWord();
    m_finderBefore = m_finder;
    startSearch();
}

void FindWiring::startSearch()
{
    m_searchedChanges = m_main.document().tasks().changeCount();
    m_finder.beginStep(m_main.document().tasks(), m_request);
    searchSlice();
}

void FindWiring::searchSlice()
{
    if (m_main.document().tasks().changeCount() != m_searchedChanges) {
        // The store changed between two slices, so its rows may have moved:
        // the search starts again over the store as it is now.
        m_finder = m_finderBefore;
        startSearch();
        return;
    }
    const std::optional<TaskFinder::Hit> hit =
        m_finder.searchSome(m_main.document().tasks(), m_main.document().filter(), SliceRows);
    if (!hit) {
        m_sliceTimer->start();
        return;
    }
    showHit(*hit);
    emit searched();
}

bool FindWiring::searching() const
{
    return m_sliceTimer->isActive();
}

void FindWiring::cancelSearch()
{
    if (!searching())
        return;
    m_sliceTimer->stop();
    m_finder = m_finderBefore;
}

void FindWiring::showHit(const TaskFinder::Hit &hit)
{
    if (!hit.found) {
        ShowError(hit.message);
        return;
    }
    const TextGrid &store = m_main.document().tasks();
    m_foundRow = hit.storeRow;
    m_foundDay = DateOfDayNumber(hit.day);
    m_foundPosition = hit.dayPosition;
    m_foundTask = storeTask(store, hit.storeRow);
    m_foundDown = m_request.down;
    m_main.showDay(m_foundDay);
    selectFoundTask();
}

void FindWiring::selectFoundTask()
{
    if (m_main.document().activeDate() != m_foundDay)
        return;
    const TextGrid &day = m_main.gridDay();
    const int lastRow = day.rowCountTotal() - 1;
    int row = -1;
    if (m_foundPosition >= 1 && m_foundPosition <= lastRow &&
        dayTask(day, m_foundPosition) == m_foundTask) {
        row = m_foundPosition;
    } else {
        // The day view changed since the hit: take an equal task, if any.
        for (int i = 1; i <= lastRow && row < 0; ++i) {
            const int r = m_foundDown ? i : lastRow + 1 - i;
            if (dayTask(day, r) == m_foundTask)
                row = r;
        }
    }
    if (row < 0)
        return;
    if (QTableView *view = m_main.gridDayView())
        view->setFocus();
    m_main.setCurrentRow(day, row);
}
