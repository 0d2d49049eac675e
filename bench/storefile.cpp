#include "storefile.h"

#include "realisticstore.h"

#include "store/gridtextfile.h"
#include "store/textgrid.h"

#include <QFile>
#include <QSaveFile>

#include <cstdio>
#include <memory>

bool StoreFileFigures::measure(const TextGrid &store, const QString &fileName,
                               const QString &plainName, int rounds)
{
    if (!SaveGridText(store, fileName)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(fileName));
        return false;
    }
    QByteArray all;
    {
        QFile file(fileName);
        file.open(QIODevice::ReadOnly);
        all = file.readAll();
    }
    bytes = all.size();
    {
        TextGrid loaded;
        LoadGridText(loaded, fileName);
        const QString difference = RealisticStore::firstDifference(store, loaded);
        if (!difference.isEmpty()) {
            std::fprintf(stderr, "the loaded grid differs from the saved one: %s\n",
                         qPrintable(difference));
            return false;
        }
    }

    // Each load fills a new grid; freeing the previous one is not timed.
    std::unique_ptr<TextGrid> loaded;
    load = Timing::of(
        rounds, [&] { LoadGridText(*loaded, fileName); },
        [&] { loaded = std::make_unique<TextGrid>(); });
    // Decoded as the store's sweeps (find, the charts) read cells: into one
    // buffer; a new string per cell, as a view asks for the cells it shows,
    // adds the string's allocation to each.
    qsizetype characters = 0;
    const auto decodeAll = [&](bool ownStrings) {
        LoadGridText(*loaded, fileName);
        QString buffer;
        for (int r = 0; r < loaded->rowCountTotal(); ++r) {
            for (int c = 0; c < loaded->colCount(); ++c)
                characters +=
                    ownStrings ? loaded->cell(c, r).size() : loaded->cellText(c, r, buffer).size();
        }
    };
    const auto newGrid = [&] { loaded = std::make_unique<TextGrid>(); };
    decoded = Timing::of(
        rounds, [&] { decodeAll(false); }, newGrid);
    decodedOwn = Timing::of(
        rounds, [&] { decodeAll(true); }, newGrid);
    loaded.reset();
    if (characters == 0)
        return false;
    read = Timing::of(rounds, [&] {
        QFile file(fileName);
        file.open(QIODevice::ReadOnly);
        const QByteArray again = file.readAll();
    });
    TextGrid held;
    LoadGridText(held, fileName);
    save = Timing::of(rounds, [&] { SaveGridText(held, fileName); });
    saveBuilt = Timing::of(rounds, [&] { SaveGridText(store, fileName); });
    write = Timing::of(rounds, [&] {
        QSaveFile file(plainName);
        file.open(QIODevice::WriteOnly);
        file.write(all);
        file.commit();
    });
    rawWrite = Timing::of(rounds, [&] {
        QFile file(plainName);
        file.open(QIODevice::WriteOnly);
        file.write(all);
    });
    return true;
}
