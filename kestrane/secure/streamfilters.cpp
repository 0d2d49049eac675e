/*
 * Refuses reads, writes and seeks by setting an error text and returning the failure value,
 * without touching the wrapped device, which the destructor deletes when it is owned.
 */
#include "secure/streamfilters.h"

namespace {
// The texts name the base class whatever the actual one is.
QString FilterError(const char *format)
{
    return QString::fromLatin1(format).arg(QLatin1String("TBasicStreamFilter"));
}
} // namespace

StreamFilter::StreamFilter(QIODevice *inner, bool ownsStream, QObject *parent)
    : QIODevice(parent), m_inner(inner), m_ownsStream(ownsStream)
{
}

StreamFilter::~StreamFilter()
{
    // An owned device must not be deleted elsewhere, or this would delete it twice; one that is
    // not owned remains its owner's to delete.
    if (m_ownsStream)
        delete m_inner;
}

qint64 StreamFilter::readData(char *data, qint64 maxSize)
{
    Q_UNUSED(data);
    Q_UNUSED(maxSize);
    setErrorString(FilterError("Cannot read from this type of stream filter [%1]"));
    return -1;
}

qint64 StreamFilter::writeData(const char *data, qint64 size)
{
    Q_UNUSED(data);
    Q_UNUSED(size);
    setErrorString(FilterError("Cannot write to this type of stream filter [%1]"));
    return -1;
}

bool StreamFilter::seek(qint64 pos)
{
    Q_UNUSED(pos);
    setErrorString(FilterError("Cannot seek on this type of stream filter [%1]"));
    return false;
}
