// Times the task file against plain file I/O of the same bytes, and the day
// look-ups that colour four month calendars, on the realistic store.

#include "insertfigures.h"
#include "realisticstore.h"
#include "storefile.h"
#include "timing.h"

#include "store/taskfilter.h"
#include "store/taskstore.h"
#include "store/textgrid.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

namespace {
const int Rounds = 7;
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString gridName = dir.filePath("grid.grd");
    const QString plainName = dir.filePath("plain.grd");

    TextGrid store;
    RealisticStore::fillTasks(store);
    StoreFileFigures file;
    // Has to come first: it writes grid.grd, which both insert measurements below load and save
    // over. The store grid itself is not changed by them, so the look-ups at the end run on the
    // data as generated.
    if (!file.measure(store, gridName, plainName, Rounds))
        return 1;

    InsertFigures early;
    InsertFigures first;
    // 1,000 days in is during the third year, with about 27 % of the tasks ahead of the new row;
    // 100 days before the first day puts it ahead of all generated tasks, which then move down.
    if (!early.measure(gridName, TaskFilter::passAll(), RealisticStore::firstDay() + 1000,
                       Rounds) ||
        !first.measure(gridName, TaskFilter::passAll(), RealisticStore::firstDay() - 100, Rounds))
        return 1;

    const std::vector<int> cells = RealisticStore::calendarCells();
    const int sweeps = 200;
    int found = 0;
    const Timing sweep = Timing::of(sweeps, [&] {
        for (const int day : cells) {
            int row = 0;
            // Adds 1 for each cell with a status above 0, over all sweeps. With all 168 cells
            // counted, 200 sweeps give 33,600, and the division by sweeps in the last output
            // brings that back to 168.
            found += DayStatus(store, day, true, row, true, TaskFilter::passAll()) > 0;
        }
    });

    std::printf("grid.grd: %d tasks over %d years, %.1f MB (loaded grid checked cell by cell)\n",
                RealisticStore::TaskCount, RealisticStore::Years, file.bytes / 1e6);
    std::printf("%-28s %10s %10s %8s   (median of %d; min in brackets)\n", "", "grid (ms)",
                "plain (ms)", "ratio", Rounds);
    // The ratio is of medians: 200 ms against 25 ms prints 8.00x.
    const auto line = [](const char *name, const Timing &grid, const Timing &plain) {
        std::printf("%-28s %10.2f %10.2f %7.2fx   (%.2f / %.2f)\n", name, grid.median, plain.median,
                    grid.median / plain.median, grid.min, plain.min);
    };
    line("LoadGridText / plain read", file.load, file.read);
    line("SaveGridText / plain write", file.save, file.write);
    // The same save figures again, now against a write straight into the file without a temporary
    // one.
    line("  (plain write, no rename)", file.save, file.rawWrite);
    const auto insertLine = [](const char *name, const InsertFigures &figures) {
        std::printf("%-28s %10.2f ms to the hand-off, %.2f ms until on disk   (%.2f / %.2f)\n",
                    name, figures.handOff.median, figures.durable.median, figures.handOff.min,
                    figures.durable.min);
        std::printf("  insert %.2f, sort %.2f, bytes %.2f ms; their write %.2f ms\n",
                    figures.insert.median, figures.sort.median, figures.bytes.median,
                    figures.write.median);
    };
    insertLine("one task added, year 3", early);
    insertLine("one task added, first", first);
    std::printf("DayStatus for %zu calendar cells: %.4f ms (median of %d sweeps, min %.4f ms; "
                "%d days with tasks)\n",
                cells.size(), sweep.median, sweeps, sweep.min, found / sweeps);
    return 0;
}
