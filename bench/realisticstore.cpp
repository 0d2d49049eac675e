#include "realisticstore.h"

#include "store/taskstore.h"
#include "store/textgrid.h"

#include <QDate>
#include <QRandomGenerator>

namespace {

const char *const Words[] = {
    "call",     "Bob",     "about",   "the",      "invoice", "bring", "papers", "meeting",
    "budget",   "room",    "floor",   "dentist",  "bus",     "walk",  "pay",    "rent",
    "water",    "garden",  "seeds",   "train",    "ticket",  "Ann",   "lunch",  "school",
    "report",   "send",    "review",  "tomorrow", "before",  "noon",  "doctor", "check",
    "car",      "service", "library", "books",    "return",  "order", "parcel", "post",
    "birthday", "present", "cake",    "party",    "guests",  "phone", "mother", "visit",
    "taxes",    "forms",   "bank",    "account",  "plan",    "trip",  "hotel",  "flight"};
const char *const AccentedWords[] = {"café",      "résumé",   "naïve",  "Zürich", "Malmö",
                                     "São Paulo", "crème",    "brûlée", "Ærø",    "Łódź",
                                     "señora",    "Göteborg", "façade", "déjà vu"};

// Quotes, emoji and CJK text as users type them.
const char *const OtherWords[] = {"\"urgent\"", "'maybe'", "Ann's",       "😀",    "🎂 party",
                                  "✈️",     "会议",    "東京 出張",   "报告", "打电话给妈妈",
                                  "미팅",       "«Zoë»",   "1/2 \"done\""};

QString sentence(QRandomGenerator &random)
{
    const int words = 2 + int(random.bounded(6));
    QString text;
    for (int w = 0; w < words; ++w) {
        if (w > 0)
            text += QLatin1Char(' ');
        if (random.bounded(12) == 0)
            text += QString::fromUtf8(AccentedWords[random.bounded(int(std::size(AccentedWords)))]);
        else if (random.bounded(15) == 0)
            text += QString::fromUtf8(OtherWords[random.bounded(int(std::size(OtherWords)))]);
        else
            text += QString::fromLatin1(Words[random.bounded(int(std::size(Words)))]);
    }
    if (random.bounded(4) == 0)
        text += QStringLiteral(", %1,50").arg(random.bounded(100));
    return text;
}

// One to three lines, now and then a pasted text of several kilobytes; a
// note of several lines ends every line in CR LF. A one-line note may hold a
// tab (in a note of several lines the file format reads a tab as a CR).
QString note(QRandomGenerator &random)
{
    const int lines =
        random.bounded(400) == 0 ? 40 + int(random.bounded(80)) : 1 + int(random.bounded(3));
    QStringList parts;
    for (int i = 0; i < lines; ++i)
        parts.append(sentence(random));
    if (lines == 1 && random.bounded(20) == 0)
        parts.first() += QStringLiteral("\tRoom ") + QString::number(random.bounded(400));
    return MemoToString(parts);
}

QString twelveHourTime(QRandomGenerator &random)
{
    // Most tasks in the working day, on the quarter hour more often than not.
    const int hour = random.bounded(5) == 0 ? int(random.bounded(24)) : 7 + int(random.bounded(12));
    const int minute =
        random.bounded(3) == 0 ? int(random.bounded(60)) : 15 * int(random.bounded(4));
    // Hours 0 and 12 both show as 12: 0 gives 12 AM, 12 gives 12 PM, and 15 gives 3 PM.
    const int shown = hour % 12 == 0 ? 12 : hour % 12;
    return QStringLiteral("%1:%2 %3")
        .arg(shown)
        .arg(minute, 2, 10, QLatin1Char('0'))
        .arg(hour < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
}

} // namespace

namespace RealisticStore {

// The order matters: fillTasks and crowdDay pick by index and count on the blank name at 0 and ten
// named ones at 1 to 10.
QStringList categories()
{
    return {QString(),
            QStringLiteral("Business"),
            QStringLiteral("Personal"),
            QStringLiteral("Family"),
            QStringLiteral("Doctor"),
            QStringLiteral("Birthday"),
            QStringLiteral("Bills"),
            QStringLiteral("Garden"),
            QStringLiteral("Travel"),
            QStringLiteral("Café"),
            QStringLiteral("Études")};
}

int firstDay()
{
    return DayNumber(QDate(2016, 1, 1));
}

// The last day is included, 31 December 2025, which makes 3,653 days with the three leap years.
int lastDay()
{
    return DayNumber(QDate(2016 + Years, 1, 1)) - 1;
}

void fillTasks(TextGrid &store, int tasks, quint32 seed)
{
    QRandomGenerator random(seed);
    const QStringList names = categories();
    const int days = lastDay() - firstDay() + 1;
    store.beginBulkChange();
    store.setSize(StoreColumn::Count, tasks + 1);
    store.setRowCells(0, {"Key", "Time", "Category", "What", "Done", "Alarm"});
    int previousDay = -1;
    int sequence = 100;
    for (int i = 0; i < tasks; ++i) {
        const int day = firstDay() + int(qint64(i) * days / tasks);
        sequence = day == previousDay ? sequence + 1 : 101;
        previousDay = day;
        QStringList &row = store.rawRow(i + 1);
        row[StoreColumn::Key] = StoreKey(day, sequence);
        row[StoreColumn::Time] = twelveHourTime(random);
        // Some categories far more used than others; the blank one now and then.
        const int pick = int(random.bounded(100));
        row[StoreColumn::Category] = names.at(pick < 5 ? 0 : 1 + (pick * pick / 1000) % 10);
        row[StoreColumn::What] = note(random);
        row[StoreColumn::Done] =
            BoolToYesNo(day < lastDay() - 30 ? random.bounded(10) < 8 : random.bounded(10) < 2);
        row[StoreColumn::Alarm] = BoolToYesNo(random.bounded(6) == 0);
    }
    store.endBulkChange();
}

void fillTodos(TextGrid &todos, int count, quint32 seed)
{
    QRandomGenerator random(seed);
    const QStringList names = categories();
    todos.beginBulkChange();
    todos.setSize(NondayColumn::Count, count + 1);
    todos.setRowCells(0, {"Category", "What", "Done"});
    for (int i = 0; i < count; ++i) {
        QStringList &row = todos.rawRow(i + 1);
        row[NondayColumn::Category] = names.at(int(random.bounded(names.size())));
        row[NondayColumn::What] = note(random);
        row[NondayColumn::Done] = BoolToYesNo(random.bounded(4) == 0);
    }
    todos.endBulkChange();
}

void crowdDay(TextGrid &store, int day, int tasks)
{
    QRandomGenerator random(day);
    const QStringList names = categories();
    int at = 1;
    int own = 0;
    while (at < store.rowCountTotal() && KeyDay(store.cell(StoreColumn::Key, at)) <= day) {
        own += KeyDay(store.cell(StoreColumn::Key, at)) == day ? 1 : 0;
        ++at;
    }
    // Three-digit sequences after the day's own sort after them, as long as
    // they fit; more tasks than that have four digits.
    const int firstSequence = 101 + own + tasks <= 1000 ? 101 + own : 1000;
    store.beginBulkChange();
    store.insertEmptyRows(at, tasks);
    for (int i = 0; i < tasks; ++i) {
        QStringList &row = store.rawRow(at + i);
        row[StoreColumn::Key] = StoreKey(day, firstSequence + i);
        row[StoreColumn::Time] = twelveHourTime(random);
        row[StoreColumn::Category] = names.at(1 + i % 10);
        row[StoreColumn::What] = note(random);
        row[StoreColumn::Done] = BoolToYesNo(i % 2 == 0);
        row[StoreColumn::Alarm] = BoolToYesNo(false);
    }
    store.endBulkChange();
}

std::vector<int> calendarCells()
{
    std::vector<int> cells;
    for (int m = 0; m < 4; ++m) {
        const QDate first = QDate(2021, 3, 1).addMonths(m);
        // Qt counts Monday as 1 and Sunday as 7, so the remainder is the number of days back to
        // Sunday. 1 March 2021 is a Monday: 1 % 7 = 1, and the first cell is 28 February.
        // Neighbouring months overlap, so some days occur twice among the 168 cells.
        const int start = DayNumber(first) - first.dayOfWeek() % 7;
        for (int i = 0; i < 42; ++i)
            cells.push_back(start + i);
    }
    return cells;
}

QString firstDifference(const TextGrid &a, const TextGrid &b)
{
    // Sizes are compared first, as the loops below index both grids with the bounds of a.
    if (a.colCount() != b.colCount() || a.rowCountTotal() != b.rowCountTotal())
        return QStringLiteral("size %1 x %2 against %3 x %4")
            .arg(a.colCount())
            .arg(a.rowCountTotal())
            .arg(b.colCount())
            .arg(b.rowCountTotal());
    for (int r = 0; r < a.rowCountTotal(); ++r) {
        for (int c = 0; c < a.colCount(); ++c) {
            if (a.cell(c, r) != b.cell(c, r))
                return QStringLiteral("cell %1,%2: \"%3\" against \"%4\"")
                    .arg(c)
                    .arg(r)
                    .arg(a.cell(c, r), b.cell(c, r));
        }
    }
    return {};
}

} // namespace RealisticStore
