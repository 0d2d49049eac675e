#pragma once

#include "timing.h"

#include <QByteArray>
#include <QString>

class TextGrid;

// The store's file against plain file input and output of the same bytes.
struct StoreFileFigures
{
    qint64 bytes = 0;
    Timing load;       // LoadGridText into a new grid
    Timing decoded;    // the same, then every cell's text decoded into one buffer
    Timing decodedOwn; // the same, each cell's text made a string of its own
    Timing read;       // the bytes read in one piece
    Timing save;       // SaveGridText of the store read from the file, as the program saves
    Timing saveBuilt;  // SaveGridText of the store built in memory, every cell a string
    Timing write;      // the bytes through a temporary file and rename
    Timing rawWrite;   // the bytes written in place

    // Saves the store, checks that it reads back the same in every cell
    // (false, with the difference on standard error, when it does not) and
    // times each figure over the given rounds; Plain is a scratch file.
    bool measure(const TextGrid &store, const QString &fileName, const QString &plainName,
                 int rounds);
};
