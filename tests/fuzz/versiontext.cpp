// The version file the version check downloads.
#include "fuzzinput.h"

#include "base/versioncheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray body = FuzzBytes(data, size);
    if (VersionCheck::isVersionFile(200, body))
        VersionCheck::judge(body);
    VersionCheck::judge(body);
    return 0;
}
