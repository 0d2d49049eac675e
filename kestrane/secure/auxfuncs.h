#pragma once

#include <QtGlobal>

class QIODevice;

// Rotations of a 32-bit word by n mod 32 bits.
constexpr quint32 RotateLeft(quint32 x, quint32 n)
{
    n &= 31;
    return n == 0 ? x : (x << n) | (x >> (32 - n));
}

constexpr quint32 RotateRight(quint32 x, quint32 n)
{
    n &= 31;
    return n == 0 ? x : (x >> n) | (x << (32 - n));
}

// Reads until count bytes arrived or the device has no more; a device may hand
// out less than asked before its end, and a short block would be padded in the
// middle of the data. Returns the bytes read: 0 at the end, -1 when the
// device fails before giving any byte.
qint64 ReadFully(QIODevice &device, char *data, qint64 count);
