#pragma once

#include <QString>
#include <QStringList>

#include <vector>

class TextGrid;

// A store like a long-time user's: tasks over ten years in store order, times
// in the 12-hour form, all eleven categories (one of them blank), notes of one
// to three lines with accented words, quotes, emoji and CJK text, a tab now
// and then, and a note of several kilobytes in every few hundred. The same
// seed gives the same store.
namespace RealisticStore {

const int TaskCount = 100000;
const int TodoCount = 5000;
const int Years = 10;

// The categories the tasks use; the first is the blank one.
QStringList categories();
// The first day of the ten years.
int firstDay();
int lastDay();

// Fills a store grid (header row included) with the given number of tasks.
void fillTasks(TextGrid &store, int tasks = TaskCount, quint32 seed = 17);
// Fills a to-do grid (category, note, done).
void fillTodos(TextGrid &todos, int count = TodoCount, quint32 seed = 18);
// Puts the given number of extra tasks on one day, after its own; the store
// stays sorted while the day holds fewer than 900 tasks.
void crowdDay(TextGrid &store, int day, int tasks);

// The days of four month calendars of six weeks each, starting on a Sunday,
// within the ten years.
std::vector<int> calendarCells();

// Every cell of the two grids is the same, and so are their sizes; the first
// difference is described otherwise.
QString firstDifference(const TextGrid &a, const TextGrid &b);

} // namespace RealisticStore
