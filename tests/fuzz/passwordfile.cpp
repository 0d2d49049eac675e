// gridPass.grd as the password list reads it: deciphered by the envelope, then
// read by the stream reader.
#include "fuzzinput.h"

#include "secure/passwordfileenvelope.h"
#include "secure/passwordlist.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString file = FuzzFile(QStringLiteral("gridPass.grd"), FuzzBytes(data, size));
    QByteArray plain;
    PasswordFileEnvelope(QByteArrayLiteral("phrase")).load(file, plain);
    PasswordList list([] { return std::optional<QByteArray>(QByteArrayLiteral("phrase")); });
    if (list.loadGrid(file)) {
        for (int row = 0; row < list.grid().rowCountTotal(); ++row)
            list.clipboardText(row);
    }
    return 0;
}
