// Times the task file against plain file I/O of the same bytes, and the day
// look-ups that colour four month calendars, on the realistic store.

#include "realisticstore.h"
#include "timing.h"

#include "store/gridtextfile.h"
#include "store/taskfilter.h"
#include "store/taskstore.h"
#include "store/textgrid.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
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
    {
        TextGrid loaded;
        LoadGridText(loaded, gridName);
        const QString difference = RealisticStore::firstDifference(store, loaded);
        if (!difference.isEmpty()) {
            std::fprintf(stderr, "the loaded grid differs from the saved one: %s\n",
                         qPrintable(difference));
            return 1;
        }
    }

    // Each load fills a new grid; freeing the previous one is not timed.
    std::unique_ptr<TextGrid> loaded;
    const Timing load = Timing::of(
        Rounds, [&] { LoadGridText(*loaded, gridName); },
        [&] { loaded = std::make_unique<TextGrid>(); });
    const Timing read = Timing::of(Rounds, [&] {
        QFile file(gridName);
        file.open(QIODevice::ReadOnly);
        const QByteArray all = file.readAll();
    });
    const Timing save = Timing::of(Rounds, [&] { SaveGridText(store, gridName); });
    // The same bytes through the same temporary file and rename.
    const Timing write = Timing::of(Rounds, [&] {
        QSaveFile file(plainName);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        file.commit();
    });
    const Timing rawWrite = Timing::of(Rounds, [&] {
        QFile file(plainName);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
    });

    // Four month calendars of six weeks each, starting on a Sunday.
    std::vector<int> cells;
    for (int m = 0; m < 4; ++m) {
        const QDate first = QDate(2021, 3, 1).addMonths(m);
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
    const Timing sweep = Timing::fromSamples(sweeps);

    std::printf("grid.grd: %d tasks over %d years, %.1f MB (loaded grid checked cell by cell)\n",
                RealisticStore::TaskCount, RealisticStore::Years, bytes.size() / 1e6);
    std::printf("%-28s %10s %10s %8s   (median of %d; min in brackets)\n", "", "grid (ms)",
                "plain (ms)", "ratio", Rounds);
    const auto line = [](const char *name, const Timing &grid, const Timing &plain) {
        std::printf("%-28s %10.2f %10.2f %7.2fx   (%.2f / %.2f)\n", name, grid.median, plain.median,
                    grid.median / plain.median, grid.min, plain.min);
    };
    line("LoadGridText / plain read", load, read);
    line("SaveGridText / plain write", save, write);
    line("  (plain write, no rename)", save, rawWrite);
    std::printf("DayStatus for %zu calendar cells: %.4f ms (median of %zu sweeps, min %.4f ms; "
                "%d days with tasks)\n",
                cells.size(), sweep.median, sweeps.size(), sweep.min, found / int(sweeps.size()));
    return 0;
}
