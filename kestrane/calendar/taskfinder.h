#pragma once

#include <QString>

#include <optional>

class TaskFilter;
class TextGrid;
class TextMatcher;

// Find in the notes of the dated tasks: one search step at a time over the
// task store, with the position kept between steps. The search never wraps;
// after a failure the position is reset for the next step.
class TaskFinder
{
public:
    struct Request
    {
        QString text;
        bool down = true;
        bool matchCase = false;
        bool wholeWord = false;
    };
    struct Hit
    {
        bool found = false;
        int storeRow = -1;
        int day = 0;
        // 1-based position among the day's rows that pass the filter, which
        // is the task's row in the day view.
        int dayPosition = 0;
        // The error text when nothing was found.
        QString message;
    };

    // The dialog was opened: the next downward step starts at the first task.
    void restart() { SearchRow = 0; }
    Hit findStep(const TextGrid &store, const TaskFilter &filter, const Request &request);
    // The same step in slices, for a store too large to search at once:
    // beginStep, then searchSome until it gives the step's result. The store
    // must stay unchanged between the calls.
    void beginStep(const TextGrid &store, const Request &request);
    std::optional<Hit> searchSome(const TextGrid &store, const TaskFilter &filter, int rows);

    static QString notFoundMessage(const QString &text, bool down);
    // The position of a store row among its day's rows passing the filter; 0
    // when the row does not pass.
    static int dayPosition(const TextGrid &store, const TaskFilter &filter, int storeRow);

    int SearchRow = 0;
    bool UpSearchFromEnd = false;
    bool DownSearchFromStart = false;

private:
    Hit finishStep(const TextGrid &store, const TaskFilter &filter, int hitRow);
    // The buffer is the note's, kept from row to row.
    static bool qualifies(const TextGrid &store, const TaskFilter &filter, int row,
                          const TextMatcher &matcher, QString &buffer);

    // The step under way: its request, the last store row and the next row
    // to search.
    Request m_request;
    int m_lastRow = 0;
    int m_nextRow = 0;
};
