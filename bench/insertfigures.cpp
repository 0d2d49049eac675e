#include "insertfigures.h"

#include "store/backgroundsaver.h"
#include "store/gridtextfile.h"
#include "store/taskstore.h"
#include "store/textgrid.h"

#include <QElapsedTimer>

#include <cstdio>
#include <optional>
#include <vector>

namespace {
QStringList newTask()
{
    return {QStringLiteral("9:00 AM"), QStringLiteral("Business"), QStringLiteral("One more"),
            BoolToYesNo(false), BoolToYesNo(false)};
}

double elapsedMs(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}
} // namespace

bool InsertFigures::measure(const QString &fileName, const TaskFilter &filter, int day, int rounds)
{
    TextGrid grid;
    if (!LoadGridText(grid, fileName)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(fileName));
        return false;
    }
    TaskStore store(grid, filter);
    store.setFileName(fileName);
    store.sortInMemory();
    store.saveInBackground();
    bool failed = false;
    QObject::connect(store.saver(), &BackgroundSaver::saveFailed, [&failed] { failed = true; });

    std::vector<double> handOffs;
    std::vector<double> durables;
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        store.insertTask(day + round, newTask());
        store.sortGridStore();
        handOffs.push_back(elapsedMs(timer));
        store.waitForSaves();
        durables.push_back(elapsedMs(timer));
    }
    handOff = Timing::fromSamples(handOffs);
    durable = Timing::fromSamples(durables);
    if (failed || !store.saver()->takeFailures().isEmpty()) {
        std::fprintf(stderr, "a save of %s failed\n", qPrintable(fileName));
        return false;
    }
    // Every task added reached the file.
    TextGrid written;
    if (!LoadGridText(written, fileName))
        return false;
    for (int round = 0; round < rounds; ++round) {
        const int row = FindDayRow(written, day + round, true, filter);
        if (row < 0 || written.cell(StoreColumn::What, row) != newTask().value(2)) {
            std::fprintf(stderr, "the task added on day %d is not in %s\n", day + round,
                         qPrintable(fileName));
            return false;
        }
    }
    reachedFile = true;

    // The same steps one by one, each on a store as the program holds it.
    int next = day + rounds;
    insert = Timing::of(
        rounds, [&] { store.insertTask(next++, newTask()); }, [&] { store.sortInMemory(); });
    sort = Timing::of(
        rounds, [&] { store.sortInMemory(); }, [&] { store.insertTask(next++, newTask()); });
    std::optional<GridContent> copied;
    copy = Timing::of(
        rounds, [&] { copied.emplace(grid.content()); },
        [&] { store.insertTask(next++, newTask()); });
    GridFileBytes made;
    bytes = Timing::of(rounds, [&] { made = GridTextBytes(*copied); });
    write = Timing::of(rounds, [&] { SaveGridBytes(made, fileName); });
    return true;
}
