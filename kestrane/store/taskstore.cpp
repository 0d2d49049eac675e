#include "store/taskstore.h"

#include "base/utility.h"
#include "store/backgroundsaver.h"
#include "store/taskfilter.h"
#include "store/workinparts.h"

#include <QThread>

#include <algorithm>
#include <charconv>
#include <climits>
#include <utility>
#include <vector>

namespace {

const qint64 JulianDayOfDayZero = 2415019; // 1899-12-30
const QString LineBreak = QStringLiteral("\r\n");
// A store this many rows longer takes one more thread for its order check.
const int RowsPerSortedPart = 25000;
const int MaxSortedParts = 8;

char16_t codeUnit(QStringView text, qsizetype i)
{
    return text[i].unicode();
}
char16_t codeUnit(QLatin1StringView text, qsizetype i)
{
    return uchar(text.data()[i]);
}
char16_t codeUnit(QUtf8StringView text, qsizetype i)
{
    return uchar(text.data()[i]);
}

// Keys are written as "day.sequence" in ASCII; such a key is read here without
// a locale look-up, giving the same number as StrToFloatSafe. The calendar
// colouring reads thousands of keys per repaint.
bool plainKey(QAnyStringView key, char *buffer, qsizetype capacity, qsizetype &length,
              qsizetype &integerDigits)
{
    // The size is in code units, so a UTF-8 key is measured in bytes. An empty key, or one that
    // would fill the buffer, is left to the caller's slower path.
    const qsizetype size = key.size();
    if (size == 0 || size >= capacity)
        return false;
    key.visit([buffer, size](auto text) {
        for (qsizetype k = 0; k < size; ++k) {
            const char16_t unit = codeUnit(text, k);
            // A unit outside ASCII becomes 0x7f, which the checks below refuse. A bare cast would
            // cut U+0431 down to 0x31 and pass it off as the digit 1.
            buffer[k] = unit < 0x80 ? char(unit) : '\x7f';
        }
    });
    qsizetype i = buffer[0] == '-' ? 1 : 0;
    const qsizetype digitsStart = i;
    while (i < size && buffer[i] >= '0' && buffer[i] <= '9')
        ++i;
    integerDigits = i - digitsStart;
    if (integerDigits == 0)
        return false;
    if (i < size) {
        // A point needs digits on both sides: 12.5 is accepted, while "12." and ".5" are refused
        // here and read by StrToFloatSafe instead.
        if (buffer[i] != '.' || i + 1 == size)
            return false;
        for (++i; i < size; ++i) {
            if (buffer[i] < '0' || buffer[i] > '9')
                return false;
        }
    }
    length = size;
    return true;
}

// Converting a double outside the int range is undefined in C++, so the value is brought into
// range before the cast.
int clampToInt(double value)
{
    return int(std::clamp(value, double(INT_MIN), double(INT_MAX)));
}

bool passes(const TextGrid &grid, int row, const TaskFilter &filter)
{
    return filter.taskPassesFilter(grid.cell(StoreColumn::Done, row),
                                   grid.cell(StoreColumn::Category, row));
}

// The scratch string only has to outlive the view, and the view is done with once KeyDay has
// returned its number.
int rowDay(const TextGrid &grid, int row)
{
    QString scratch;
    return KeyDay(grid.cellView(StoreColumn::Key, row, scratch));
}

double rowKeyValue(const TextGrid &grid, int row)
{
    QString scratch;
    return KeyValue(grid.cellView(StoreColumn::Key, row, scratch));
}

// Whether the rows from first to last all have keys, in order.
bool keyedAndSortedRows(const TextGrid &grid, int first, int last)
{
    QString scratch;
    double previous = 0;
    for (int r = first; r <= last; ++r) {
        const QAnyStringView key = grid.cellView(StoreColumn::Key, r, scratch);
        if (key.isEmpty())
            return false;
        const double value = KeyValue(key);
        if (r > first && value < previous)
            return false;
        previous = value;
    }
    return true;
}

bool keyedAndSorted(const TextGrid &grid, int first, int last)
{
    // The usual store, saved sorted: one pass over the keys, nothing kept; a
    // large one in parts on several threads, each part starting at the last
    // row of the part before it.
    const int parts = std::clamp((last - first + 1) / RowsPerSortedPart, 1,
                                 std::min(QThread::idealThreadCount(), MaxSortedParts));
    if (parts == 1)
        return keyedAndSortedRows(grid, first, last);
    const qint64 rows = last - first + 1;
    std::vector<char> sorted(static_cast<size_t>(parts));
    RunInParts(parts, [&](int part) {
        const int from = first + int(rows * part / parts);
        const int to = first + int(rows * (part + 1) / parts) - 1;
        sorted[size_t(part)] = keyedAndSortedRows(grid, part == 0 ? from : from - 1, to);
    });
    return std::all_of(sorted.begin(), sorted.end(), [](char part) { return part != 0; });
}

} // namespace

// 1899-12-30 is day 0 and 1900-01-01 is day 2; DateOfDayNumber is the inverse.
int DayNumber(const QDate &date)
{
    return int(date.toJulianDay() - JulianDayOfDayZero);
}

QDate DateOfDayNumber(int day)
{
    return QDate::fromJulianDay(day + JulianDayOfDayZero);
}

// The sequence is not padded, and KeyValue reads it as a decimal fraction. Day 45000 with sequence
// 100 gives "45000.100", which sorts just before "45000.101".
QString StoreKey(int day, int sequence)
{
    return QString::number(day) + QLatin1Char('.') + QString::number(sequence);
}

int KeyDay(QAnyStringView key)
{
    char buffer[32];
    qsizetype length = 0;
    qsizetype integerDigits = 0;
    // Nine digits always fit an int, so from_chars cannot overflow. It stops at the point and
    // thereby drops the sequence: 45000.101 gives 45000 and -3.5 gives -3. Longer numbers go
    // through a double and are clamped.
    if (plainKey(key, buffer, sizeof buffer, length, integerDigits) && integerDigits <= 9) {
        const bool negative = buffer[0] == '-';
        int day = 0;
        std::from_chars(buffer + (negative ? 1 : 0), buffer + length, day);
        return negative ? -day : day;
    }
    return clampToInt(StrToFloatSafe(key.toString()));
}

double KeyValue(QAnyStringView key)
{
    char buffer[32];
    qsizetype length = 0;
    qsizetype integerDigits = 0;
    if (!plainKey(key, buffer, sizeof buffer, length, integerDigits))
        return StrToFloatSafe(key.toString());
    // Up to 15 digits the digits are an exact integer, and one division by an
    // exact power of ten gives the correctly rounded value, as parsing does.
    const bool negative = buffer[0] == '-';
    // The limit is 16 because it counts the point along with 15 digits. 45000.101 is gathered as
    // 45000101 with a scale of 1000, and the division gives 45000.101.
    if (length - (negative ? 1 : 0) <= 16) {
        qint64 digits = 0;
        double scale = 1;
        for (qsizetype i = negative ? 1 : 0; i < length; ++i) {
            if (buffer[i] == '.') {
                for (qsizetype k = i + 1; k < length; ++k)
                    scale *= 10;
                continue;
            }
            digits = digits * 10 + (buffer[i] - '0');
        }
        const double value = double(digits) / scale;
        return negative ? -value : value;
    }
    // The buffer has no terminating zero, so the length marks where parsing must end.
    double value = 0;
    std::from_chars(buffer, buffer + length, value);
    return value;
}

// DayStatus compares the Done cell with exactly these two words, so they must stay the same in
// both places.
QString BoolToYesNo(bool value)
{
    return value ? QStringLiteral("Yes") : QStringLiteral("No");
}

// Only a CR LF pair ends the line; a lone LF stays part of it.
QString FirstLineOf(const QString &text)
{
    const qsizetype end = text.indexOf(LineBreak);
    return end < 0 ? text : text.left(end);
}

// A single line gets no break, but with two or more each line gets one, the last included: "a",
// "b" becomes "a\r\nb\r\n".
QString MemoToString(const QStringList &lines)
{
    QString text;
    for (const QString &line : lines) {
        text += line;
        if (lines.size() > 1)
            text += LineBreak;
    }
    return text;
}

QStringList StringToMemo(const QString &text)
{
    if (text.isEmpty())
        return {};
    QStringList lines = text.split(LineBreak);
    // Undoes the closing break that MemoToString writes. Only one empty entry goes, so blank lines
    // at the end of a longer memo survive.
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

bool RowHoldsTask(const TextGrid &grid, int row, bool isTodoList)
{
    if (isTodoList)
        return !grid.cell(NondayColumn::Category, row).isEmpty() ||
               !grid.cell(NondayColumn::What, row).isEmpty();
    return !grid.cell(0, row).isEmpty();
}

int CountTasks(const TextGrid &grid, bool isTodoList, int atMost)
{
    int tasks = 0;
    for (int row = 1; row < grid.rowCountTotal() && tasks < atMost; ++row)
        tasks += RowHoldsTask(grid, row, isTodoList) ? 1 : 0;
    return tasks;
}

// Bisection lands on any row of the day, not necessarily the first or a passing one. The walks
// around it stay within the day and pick a row the filter lets through; -1 means there is none.
// With first unset the result may be any passing row of the day.
int FindDayRow(const TextGrid &grid, int day, bool first, const TaskFilter &filter)
{
    const int rows = grid.rowCountTotal();
    if (rows < 2)
        return -1;
    int low = 1;
    int high = rows - 1;
    int found = -1;
    while (low <= high) {
        const int middle = (low + high) / 2;
        const int d = rowDay(grid, middle);
        if (d == day) {
            found = middle;
            break;
        }
        if (day < d)
            high = middle - 1;
        else
            low = middle + 1;
    }
    if (found < 0)
        return -1;

    int result = -1;
    if (passes(grid, found, filter)) {
        result = found;
    } else {
        for (int r = found + 1; r < rows && rowDay(grid, r) == day; ++r) {
            if (passes(grid, r, filter)) {
                result = r;
                break;
            }
        }
        // The rows before the hit are tried only when none after it passed; result doubles as the
        // stop condition.
        for (int r = found - 1; result < 0 && r >= 1 && rowDay(grid, r) == day; --r) {
            if (passes(grid, r, filter))
                result = r;
        }
    }
    if (result < 0)
        return -1;
    if (first) {
        // Goes back to the start of the day without stopping at hidden rows, since a passing row
        // may stand before them.
        for (int r = result - 1; r >= 1 && rowDay(grid, r) == day; --r) {
            if (passes(grid, r, filter))
                result = r;
        }
    }
    return result;
}

int CountDayRows(const TextGrid &grid, int row, const TaskFilter &filter)
{
    const int rows = grid.rowCountTotal();
    if (row < 1 || row >= rows)
        return 0;
    const int day = rowDay(grid, row);
    // The starting row is counted without asking the filter, so it should be a passing row such as
    // FindDayRow returns. Hidden rows further on are skipped and do not end the day.
    int count = 1;
    for (int r = row + 1; r < rows && rowDay(grid, r) == day; ++r) {
        if (passes(grid, r, filter))
            ++count;
    }
    return count;
}

int DayStatus(const TextGrid &grid, int day, bool wantDone, int &row, bool wantNotDone,
              const TaskFilter &filter)
{
    if (!wantDone && !wantNotDone)
        return -1;
    // row receives the day's first passing row, or -1, and not the row that decides the status. It
    // is left untouched when neither state is wanted.
    row = FindDayRow(grid, day, true, filter);
    if (row < 0)
        return -1;
    const int rows = grid.rowCountTotal();
    for (int r = row; r < rows && rowDay(grid, r) == day; ++r) {
        if (!passes(grid, r, filter))
            continue;
        // The first row in key order with a wanted state decides: with both wanted, a day of No
        // then Yes gives 2. Any other text in the cell is passed over.
        const QString done = grid.cell(StoreColumn::Done, r);
        if (wantDone && done == QLatin1String("Yes"))
            return 1;
        if (wantNotDone && done == QLatin1String("No"))
            return 2;
    }
    return -1;
}

int FirstEmptyRow(TextGrid &grid, bool isTodoList)
{
    const int rows = grid.rowCountTotal();
    for (int r = 1; r < rows; ++r) {
        if (!RowHoldsTask(grid, r, isTodoList))
            return r;
    }
    // With no free row the grid grows by one, and the old row count is the index of the new row.
    grid.insertEmptyRows(rows, 1);
    return rows;
}

void ClearGridCells(TextGrid &grid)
{
    // clearAll empties row 0 too, so the titles are copied first and put back. The number of rows
    // stays as it was.
    const QStringList header = grid.rowCells(0);
    grid.beginBulkChange();
    grid.clearAll();
    grid.setRowCells(0, header);
    grid.endBulkChange();
}

TaskStore::TaskStore(TextGrid &grid, const TaskFilter &filter) : m_grid(grid), m_filter(filter) {}

// Defined here, where BackgroundSaver is a complete type; the unique_ptr member could not delete
// it from the header's forward declaration.
TaskStore::~TaskStore() = default;

void TaskStore::readFromStore(int day, TextGrid &dayView) const
{
    const int first = FindDayRow(m_grid, day, true, m_filter);
    dayView.beginBulkChange();
    if (first <= 0) {
        // A day without passing rows still shows the header and one empty row.
        dayView.setRowCountTotal(2);
        ClearGridCells(dayView);
        dayView.endBulkChange();
        return;
    }
    dayView.setRowCountTotal(CountDayRows(m_grid, first, m_filter) + 1);
    ClearGridCells(dayView);
    int target = 1;
    const int rows = m_grid.rowCountTotal();
    for (int r = first; r < rows && rowDay(m_grid, r) == day; ++r) {
        if (!passes(m_grid, r, m_filter))
            continue;
        // Day-view columns are the store's without the key, hence the shift by one.
        for (int c = 0; c < DayColumn::Count; ++c)
            dayView.setCell(c, target, m_grid.cell(c + 1, r));
        ++target;
    }
    dayView.endBulkChange();
}

GridIoResult TaskStore::writeToStore(int day, const TextGrid &dayView)
{
    const bool wasSorted = knownSorted();
    m_grid.beginBulkChange();
    int at = FindDayRow(m_grid, day, true, m_filter);
    // Only the rows the day view was filled from go; hidden ones stay, after
    // the new rows.
    int dayRows = 0;
    std::vector<int> hidden;
    if (at > 0) {
        const int rows = m_grid.rowCountTotal();
        for (int r = at; r < rows && rowDay(m_grid, r) == day; ++r, ++dayRows) {
            if (!passes(m_grid, r, m_filter))
                hidden.push_back(r);
        }
    } else {
        at = 1;
    }
    const int viewRows = dayView.rowCountTotal() - 1;
    m_grid.replaceRows(at, dayRows, viewRows, hidden);
    for (int i = 1; i <= viewRows; ++i) {
        if (dayView.cell(DayColumn::Time, i).isEmpty())
            continue;
        const int target = at + i - 1;
        m_grid.setCell(StoreColumn::Key, target, StoreKey(day, i + 100));
        for (int c = 0; c < DayColumn::Count; ++c)
            m_grid.setCell(c + 1, target, dayView.cell(c, i));
    }
    m_grid.endBulkChange();
    // Only the new rows changed; the rows before and after them are still in
    // order, so the store is when the new ones fit between their neighbours.
    if (wasSorted && keyedAndSorted(m_grid, std::max(1, at - 1),
                                    std::min(at + viewRows, m_grid.rowCountTotal() - 1)))
        m_sortedAt = m_grid.changeCount();
    return sortGridStore();
}

void TaskStore::insertTask(int day, const QStringList &timeCategoryWhatDoneAlarm)
{
    // Before the first row with a key of at least the new one (ahead of the
    // day's other rows), so that the store stays sorted.
    const bool wasSorted = knownSorted();
    const QString key = StoreKey(day, 100);
    const double value = KeyValue(key);
    int low = 1;
    int high = m_grid.rowCountTotal();
    // Finds the lowest row whose key is not below the new one; low ends at the row count when all
    // keys are smaller, which appends the row.
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (rowKeyValue(m_grid, middle) < value)
            low = middle + 1;
        else
            high = middle;
    }
    m_grid.insertEmptyRows(low, 1);
    m_grid.setCell(StoreColumn::Key, low, key);
    // value(c) gives an empty text for entries missing from a short list.
    for (int c = 0; c < DayColumn::Count; ++c)
        m_grid.setCell(c + 1, low, timeCategoryWhatDoneAlarm.value(c));
    // The insertion kept the order, so the new change count is recorded as sorted and the next
    // SortGridStore skips the check.
    if (wasSorted)
        m_sortedAt = m_grid.changeCount();
}

GridIoResult TaskStore::sortGridStore()
{
    sortInMemory();
    return save();
}

void SortStoreRows(TextGrid &grid)
{
    grid.beginBulkChange();
    if (grid.colCount() < StoreColumn::Count)
        grid.setSize(StoreColumn::Count, grid.rowCountTotal());
    if (keyedAndSorted(grid, 1, grid.rowCountTotal() - 1)) {
        grid.endBulkChange();
        return;
    }
    // Rows without a key are dropped, so the rows are rebuilt even when the
    // keys were in order.
    const int rows = grid.rowCountTotal();
    QString scratch;
    std::vector<std::pair<double, int>> keys;
    keys.reserve(size_t(rows));
    for (int r = 1; r < rows; ++r) {
        const QAnyStringView key = grid.cellView(StoreColumn::Key, r, scratch);
        if (!key.isEmpty())
            keys.emplace_back(KeyValue(key), r);
    }
    const auto byValue = [](const auto &a, const auto &b) { return a.first < b.first; };
    // Equal keys keep their order, so a repeated sort changes nothing.
    if (!std::is_sorted(keys.begin(), keys.end(), byValue))
        std::sort(keys.begin(), keys.end());
    std::vector<int> order;
    order.reserve(keys.size());
    for (const auto &key : keys)
        order.push_back(key.second);
    grid.reorderDataRows(order);
    grid.endBulkChange();
}

void TaskStore::sortInMemory()
{
    if (!knownSorted() || m_grid.colCount() < StoreColumn::Count)
        SortStoreRows(m_grid);
    m_sortedAt = m_grid.changeCount();
}

void TaskStore::takeSortedGrid(TextGrid &&sorted)
{
    m_grid.assign(std::move(sorted));
    m_sortedAt = m_grid.changeCount();
}

void TaskStore::setFileName(const QString &fileName)
{
    m_fileName = fileName;
    m_fileMark.forget();
}

GridIoResult TaskStore::save()
{
    // A write still to come, or done, holds the store; a failed one does not.
    if (m_fileMark.fileHolds(m_grid, m_fileName) &&
        !(m_saver && m_saver->lastWriteFailed(m_fileName)))
        return {};
    if (!m_saver) {
        const GridIoResult saved = SaveGridText(m_grid, m_fileName);
        if (saved)
            m_fileMark.noteFileHolds(m_grid);
        return saved;
    }
    // The content is copied here, its bytes made on the saver's thread.
    m_saver->save(m_fileName, [content = m_grid.content()] { return GridTextBytes(content); });
    m_fileMark.noteFileHolds(m_grid);
    return {};
}

void TaskStore::saveInBackground()
{
    // A repeated call keeps the saver already there, along with any writes it still holds.
    if (!m_saver)
        m_saver = std::make_unique<BackgroundSaver>();
}

void TaskStore::waitForSaves()
{
    // Without a saver each save is done before it returns, so there is nothing to wait for.
    if (m_saver)
        m_saver->waitForWrites();
}
