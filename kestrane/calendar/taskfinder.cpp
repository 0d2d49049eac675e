#include "calendar/taskfinder.h"

#include "base/utility.h"
#include "store/taskfilter.h"
#include "store/taskstore.h"
#include "store/textgrid.h"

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
    return *found && filter.TaskPassesFilter(store.cell(StoreColumn::Done, row),
                                             store.cell(StoreColumn::Category, row));
}

QString TaskFinder::NotFoundMessage(const QString &text, bool down)
{
    return QStringLiteral("Could not find \"") + text +
           QStringLiteral("\" in any calendar task. ") +
           (down ? QStringLiteral("Search reset to first task date")
                 : QStringLiteral("Search reset to last task date"));
}

int TaskFinder::DayPosition(const TextGrid &store, const TaskFilter &filter, int storeRow)
{
    const auto passes = [&](int r) {
        return filter.TaskPassesFilter(store.cell(StoreColumn::Done, r),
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

TaskFinder::Hit TaskFinder::FindStep(const TextGrid &store, const TaskFilter &filter,
                                     const Request &request)
{
    const int lastRow = store.rowCountTotal() - 1;
    const TextMatcher matcher(request.text, request.wholeWord, request.matchCase);
    int hitRow = -1;
    QString buffer;
    if (request.down) {
        if (DownSearchFromStart)
            SearchRow = 0;
        DownSearchFromStart = false;
        for (int r = qMax(SearchRow, 1); r <= lastRow && hitRow < 0; ++r) {
            if (qualifies(store, filter, r, matcher, buffer))
                hitRow = r;
        }
    } else {
        if (UpSearchFromEnd)
            SearchRow = lastRow;
        UpSearchFromEnd = false;
        for (int r = qMin(SearchRow, lastRow); r >= 1 && hitRow < 0; --r) {
            if (qualifies(store, filter, r, matcher, buffer))
                hitRow = r;
        }
    }

    Hit hit;
    if (hitRow < 0) {
        hit.message = NotFoundMessage(request.text, request.down);
        if (request.down) {
            SearchRow = 0;
            UpSearchFromEnd = true;
        } else {
            SearchRow = lastRow;
            DownSearchFromStart = true;
        }
        return hit;
    }
    hit.found = true;
    hit.storeRow = hitRow;
    hit.day = KeyDay(store.cell(StoreColumn::Key, hitRow));
    hit.dayPosition = DayPosition(store, filter, hitRow);
    SearchRow = request.down ? hitRow + 1 : hitRow - 1;
    return hit;
}
