// A data file (grid.grd and every other grid file) read by the file reader,
// into a multi-line and a single-line grid, and written back.
#include "fuzzinput.h"

#include "store/gridtextfile.h"
#include "store/textgrid.h"

#include <QBuffer>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString file = FuzzFile(QStringLiteral("grid.grd"), FuzzBytes(data, size));
    TextGrid grid(6, 3);
    grid.setCell(1, 1, QStringLiteral("before"));
    if (LoadGridText(grid, file)) {
        QBuffer written;
        written.open(QIODevice::WriteOnly);
        SaveGridStream(grid, written);
    }
    TextGrid singleLine(3, 2);
    singleLine.setMultiLineCells(false);
    LoadGridText(singleLine, file);
    return 0;
}
