// The release note of the version check (RTF) as plain text.
#include "fuzzinput.h"

#include "dialogs/rtftext.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    RtfToPlainText(FuzzBytes(data, size));
    return 0;
}
