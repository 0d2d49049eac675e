// The lines of a deciphered password list read by the strict stream reader.
#include "fuzzinput.h"

#include "store/gridtextfile.h"
#include "store/textgrid.h"

#include <QBuffer>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray bytes = FuzzBytes(data, size);
    for (const bool multiLine : {true, false}) {
        QBuffer stream(&bytes);
        stream.open(QIODevice::ReadOnly);
        TextGrid grid(6, 2);
        grid.setMultiLineCells(multiLine);
        LoadGridStream(grid, stream);
    }
    return 0;
}
