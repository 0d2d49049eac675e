// Hourvane's command line: the arguments, each ending at a zero byte.
#include "fuzzinput.h"

#include "commandline.h"
#include "mediafile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QStringList arguments;
    for (const QByteArray &argument : FuzzBytes(data, size).split('\0'))
        arguments.append(QString::fromLocal8Bit(argument));
    const CommandLine commandLine(arguments);
    if (commandLine.isValid() && !commandLine.mediaFile().isEmpty())
        locateMediaFile(commandLine.mediaFile(), FuzzFolder());
    return 0;
}
