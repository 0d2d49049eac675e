/*
 * Collects one block from a device across short reads.
 */
#include "secure/auxfuncs.h"

#include <QIODevice>

qint64 ReadFully(QIODevice &device, char *data, qint64 count)
{
    qint64 done = 0;
    while (done < count) {
        const qint64 n = device.read(data + done, count - done);
        if (n < 0 && done == 0)
            return -1;
        // A failure after some bytes still returns those bytes.
        if (n <= 0)
            break;
        done += n;
    }
    return done;
}
