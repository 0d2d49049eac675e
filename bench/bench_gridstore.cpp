// Times the task file against plain file I/O of the same bytes, and the day
// look-ups that colour four month calendars.

#include "store/gridtextfile.h"
#include "store/taskfilter.h"
#include "store/taskstore.h"
#include "store/textgrid.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

const int TaskCount = 100000;
const int Rounds = 7;

// The median of several runs, in milliseconds.
double medianMs(
    const std::function<void()> &run, const std::function<void()> &prepare = [] {})
{
    std::vector<double> times;
    for (int i = 0; i < Rounds; ++i) {
        prepare();
        QElapsedTimer timer;
        timer.start();
        run();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void fillStore(TextGrid &grid)
{
    static const char *const categories[] = {"Business", "Personal", "Holiday, family",
                                             "Doctor",   "Birthday", "Bills"};
    static const char *const notes[] = {
        "Call Bob about the invoice, ask for 12,50 EUR back\r\nBring the papers, pens\r\n",
        "Dentist at the new place\r\nTake bus 12, then walk\r\nCancel by noon if ill\r\n",
        "Pay rent, electricity, water",
        "Meeting: budget, hiring, road map\r\nRoom 4, second floor\r\n"};
    const int firstDay = DayNumber(QDate(2006, 1, 1));
    const int days = DayNumber(QDate(2026, 1, 1)) - firstDay;
    grid.beginBulkChange();
    grid.setSize(StoreColumn::Count, TaskCount + 1);
    grid.setRowCells(0, {"Key", "Time", "Category", "What", "Done", "Alarm"});
    int previousDay = -1;
    int sequence = 100;
    for (int i = 0; i < TaskCount; ++i) {
        const int day = firstDay + int(qint64(i) * days / TaskCount);
        sequence = day == previousDay ? sequence + 1 : 101;
        previousDay = day;
        QStringList &row = grid.rawRow(i + 1);
        row[StoreColumn::Key] = StoreKey(day, sequence);
        row[StoreColumn::Time] = QStringLiteral("%1:%2 %3")
                                     .arg(1 + i % 12)
                                     .arg((i * 7) % 60, 2, 10, QLatin1Char('0'))
                                     .arg(i % 2 ? "PM" : "AM");
        row[StoreColumn::Category] = QString::fromLatin1(categories[i % 6]);
        row[StoreColumn::What] = QStringLiteral("%1: ").arg(i) + QString::fromLatin1(notes[i % 4]);
        row[StoreColumn::Done] = BoolToYesNo(i % 3 == 0);
        row[StoreColumn::Alarm] = BoolToYesNo(i % 5 == 0);
    }
    grid.endBulkChange();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString gridName = dir.filePath("grid.grd");
    const QString plainName = dir.filePath("plain.grd");

    TextGrid store;
    fillStore(store);
    if (!SaveGridText(store, gridName)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(gridName));
        return 1;
    }
    QByteArray bytes;
    {
        QFile file(gridName);
        file.open(QIODevice::ReadOnly);
        bytes = file.readAll();
    }

    // Each load fills a new grid; freeing the previous one is not timed.
    std::unique_ptr<TextGrid> loaded;
    const double loadMs = medianMs([&] { LoadGridText(*loaded, gridName); },
                                   [&] { loaded = std::make_unique<TextGrid>(); });
    const double readMs = medianMs([&] {
        QFile file(gridName);
        file.open(QIODevice::ReadOnly);
        const QByteArray all = file.readAll();
    });
    const double saveMs = medianMs([&] { SaveGridText(store, gridName); });
    // The same bytes through the same temporary file and rename.
    const double writeMs = medianMs([&] {
        QSaveFile file(plainName);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        file.commit();
    });
    const double rawWriteMs = medianMs([&] {
        QFile file(plainName);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
    });

    // Four month calendars of six weeks each, starting on a Sunday.
    std::vector<int> cells;
    for (int m = 0; m < 4; ++m) {
        const QDate first = QDate(2016, 3, 1).addMonths(m);
        const int start = DayNumber(first) - first.dayOfWeek() % 7;
        for (int i = 0; i < 42; ++i)
            cells.push_back(start + i);
    }
    int found = 0;
    std::vector<double> sweeps;
    for (int i = 0; i < 200; ++i) {
        QElapsedTimer timer;
        timer.start();
        for (const int day : cells) {
            int row = 0;
            found += DayStatus(store, day, true, row, true, TaskFilter::passAll()) > 0;
        }
        sweeps.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(sweeps.begin(), sweeps.end());

    std::printf("grid.grd: %d tasks over 20 years, %.1f MB\n", TaskCount, bytes.size() / 1e6);
    std::printf("%-28s %10s %10s %8s\n", "", "grid (ms)", "plain (ms)", "ratio");
    std::printf("%-28s %10.2f %10.2f %7.2fx\n", "LoadGridText / plain read", loadMs, readMs,
                loadMs / readMs);
    std::printf("%-28s %10.2f %10.2f %7.2fx\n", "SaveGridText / plain write", saveMs, writeMs,
                saveMs / writeMs);
    std::printf("%-28s %10s %10.2f %7.2fx\n", "  (plain write, no rename)", "", rawWriteMs,
                saveMs / rawWriteMs);
    std::printf("DayStatus for %zu calendar cells: %.4f ms (median of %zu sweeps, worst %.4f ms; "
                "%d days with tasks)\n",
                cells.size(), sweeps[sweeps.size() / 2], sweeps.size(), sweeps.back(),
                found / int(sweeps.size()));
    return 0;
}
