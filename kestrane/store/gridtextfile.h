#pragma once

#include <QByteArray>
#include <QString>

class QIODevice;
class TextGrid;

// Outcome of a grid file operation: the message is the text shown to the user.
struct GridIoResult
{
    bool ok = true;
    QString message;

    static GridIoResult failure(const QString &text) { return {false, text}; }
    explicit operator bool() const { return ok; }
};

// The grid text format of every data file: line 1 "C,R", one "cw i,w" line per
// column, then "c,r,text" per non-empty cell, CR LF after every line.
// Files are written as UTF-8 through a temporary file renamed into place, so a
// failed save leaves the old file whole. A file that is not valid UTF-8 is read
// as Windows-1252 (files of older versions).
GridIoResult SaveGridText(const TextGrid &grid, const QString &fileName);
GridIoResult LoadGridText(TextGrid &grid, const QString &fileName);

// The same lines on a memory stream (the enciphered password list). The stream
// reader is strict: a field that is not a whole number fails the load.
GridIoResult SaveGridStream(const TextGrid &grid, QIODevice &stream);
GridIoResult LoadGridStream(TextGrid &grid, QIODevice &stream);

// The text of a data file: UTF-8 when the bytes are valid UTF-8 (a byte-order
// mark dropped), else Windows-1252, as older versions wrote them.
QString DecodeDataFileText(const QByteArray &bytes);

QString EncodeGridCell(const QString &text);
QString DecodeGridCell(const QString &text, bool multiLineCells);
