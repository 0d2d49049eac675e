// A stored scrambled text (the password file's key among them) unscrambled.
#include "fuzzinput.h"

#include "secure/textscrambler.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = FuzzBytes(data, size);
    TextScrambler enc1;
    DecryptAd(enc1, bytes);
    // The first line as the key, the rest as the text.
    const qsizetype cut = bytes.indexOf('\n');
    if (cut >= 0)
        enc1.scramble(bytes.mid(cut + 1), bytes.left(cut), atDecryption);
    return 0;
}
