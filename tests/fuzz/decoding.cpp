// The decoding of data file bytes and of grid cells.
#include "fuzzinput.h"

#include "store/gridtextfile.h"

#include <QByteArrayView>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = FuzzBytes(data, size);
    const QString text = DecodeDataFileText(bytes);
    // Valid UTF-8 is always read as UTF-8 (without the end-of-file mark).
    QByteArrayView whole(bytes);
    while (whole.endsWith('\x1A'))
        whole.chop(1);
    if (whole.isValidUtf8()) {
        QString utf8 = QString::fromUtf8(whole);
        if (utf8.startsWith(QChar(0xFEFF)))
            utf8.remove(0, 1);
        if (text != utf8)
            abort();
    }
    DecodeGridCell(text, true);
    DecodeGridCell(text, false);
    // A text without TAB and BS comes back from the cell encoding as it was,
    // unless its only line breaks are lone CRs (the format marks breaks by LF).
    const bool plain = !text.contains(QChar(9)) && !text.contains(QChar(8)) &&
                       (text.contains(QChar(10)) || !text.contains(QChar(13)));
    if (plain && DecodeGridCell(EncodeGridCell(text), true) != text)
        abort();
    return 0;
}
