#pragma once

#include "timing.h"

#include <QString>

class TaskFilter;

// One task added to the store as the program holds it (read from its file),
// sorted and saved, as the program saves: the grid's content copied on the GUI
// thread and handed to the background saver, which makes the bytes, writes,
// syncs and renames.
struct InsertFigures
{
    Timing handOff; // what the user waits for: from the insert to the hand-off
    Timing durable; // from the insert until the bytes are on disk
    // Where the hand-off goes: the insert, the sort (nothing to do when the
    // store knows it stayed sorted), the copy of the content; and on the
    // saver's thread the bytes made from that copy and their write through a
    // temporary file, sync and rename.
    Timing insert;
    Timing sort;
    Timing copy;
    Timing bytes;
    Timing write;
    bool reachedFile = false; // every task added was read back from the file

    // Inserts on the day given (plus one day per round) into the store read
    // from the file, which it then saves over.
    bool measure(const QString &fileName, const TaskFilter &filter, int day, int rounds);
};
