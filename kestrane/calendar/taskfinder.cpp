#include "calendar/taskfinder.h"

#include "base/utility.h"
#include "store/taskfilter.h"
#include "store/taskstore.h"
#include "store/textgrid.h"

#include <limits>

bool TaskFinder::qualifies(const TextGrid &store, const TaskFilter &filter, int row,
                           const TextMatcher &matcher, QString &buffer)
{
    // The note first: a search that finds nothing then never asks the filter.
    // A note as the file holds it is searched in its bytes where that answers.
    const TextGrid::HeldCell held = store.heldCell(StoreColumn::What, row);
    std::optional<bool> found;
    if (!held.text)
        found = matcher.matchesUtf8(held.fileBytes);
    if (!found)
        found = matcher.matches(store.cellText(StoreColumn::What, row, buffer));
    return *found && filter.taskPassesFilter(store.cell(StoreColumn::Done, row),
                                             store.cell(StoreColumn::Category, row));
}

QString TaskFinder::notFoundMessage(const QString &text, bool down)
{
    return QStringLiteral("Could not find \"") + text +
           QStringLiteral("\" in any calendar task. ") +
           (down ? QStringLiteral("Search reset to first task date")
                 : QStringLiteral("Search reset to last task date"));
}

int TaskFinder::dayPosition(const TextGrid &store, const TaskFilter &filter, int storeRow)
{
    const auto passes = [&](int r) {
        return filter.taskPassesFilter(store.cell(StoreColumn::Done, r),
                                       store.cell(StoreColumn::Category, r));
    };
    const int day = KeyDay(store.cell(StoreColumn::Key, storeRow));
    const int first = FindDayRow(store, day, true, filter);
    if (!passes(storeRow) || first < 0 || first > storeRow)
        return 0;
    int position = 0;
    for (int r = first; r <= storeRow; ++r) {
        if (passes(r))
            ++position;
    }
    return position;
}

TaskFinder::Hit TaskFinder::findStep(const TextGrid &store, const TaskFilter &filter,
                                     const Request &request)
{
    beginStep(store, request);
    return *searchSome(store, filter, std::numeric_limits<int>::max());
}

void TaskFinder::beginStep(const TextGrid &store, const Request &request)
{
    m_request = request;
    m_lastRow = store.rowCountTotal() - 1;
    if (request.down) {
        if (DownSearchFromStart)
            SearchRow = 0;
        DownSearchFromStart = false;
        m_nextRow = qMax(SearchRow, 1);
    } else {
        if (UpSearchFromEnd)
            SearchRow = m_lastRow;
        UpSearchFromEnd = false;
        m_nextRow = qMin(SearchRow, m_lastRow);
    }
}

std::optional<TaskFinder::Hit> TaskFinder::searchSome(const TextGrid &store,
                                                      const TaskFilter &filter, int rows)
{
    const TextMatcher matcher(m_request.text, m_request.wholeWord, m_request.matchCase);
    const int step = m_request.down ? 1 : -1;
    QString buffer;
    for (int searched = 0; searched < rows; ++searched, m_nextRow += step) {
        if (m_nextRow < 1 || m_nextRow > m_lastRow)
            return finishStep(store, filter, -1);
        if (qualifies(store, filter, m_nextRow, matcher, buffer))
            return finishStep(store, filter, m_nextRow);
    }
    return std::nullopt;
}

TaskFinder::Hit TaskFinder::finishStep(const TextGrid &store, const TaskFilter &filter, int hitRow)
{
    Hit hit;
    if (hitRow < 0) {
        hit.message = notFoundMessage(m_request.text, m_request.down);
        if (m_request.down) {
            SearchRow = 0;
            UpSearchFromEnd = true;
        } else {
            SearchRow = m_lastRow;
            DownSearchFromStart = true;
        }
        return hit;
    }
    hit.found = true;
    hit.storeRow = hitRow;
    hit.day = KeyDay(store.cell(StoreColumn::Key, hitRow));
    hit.dayPosition = dayPosition(store, filter, hitRow);
    SearchRow = m_request.down ? hitRow + 1 : hitRow - 1;
    return hit;
}
