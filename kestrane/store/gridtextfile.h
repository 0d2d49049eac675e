#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

class GridContent;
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
// failed save leaves the old file whole. Bytes that are not valid UTF-8 are
// read as Windows-1252 (files of older versions), each on its own.
// A file is read whole or not at all: line 1 must be the two counts, and counts
// far beyond what the file holds make it unreadable, and so do a later line
// that is neither a width line nor a cell line with its row field, and a lone
// LF in a CR LF file that runs on into what reads as further lines (a file
// partly converted to LF line ends); the grid is then left as it was. A
// byte-order mark and a final Ctrl+Z are skipped, and a file without any CR
// has its lines end at LF.
GridIoResult SaveGridText(const TextGrid &grid, const QString &fileName);
GridIoResult LoadGridText(TextGrid &grid, const QString &fileName);
// The same read without the threads a large file is read on: the grid and
// the message are the same.
GridIoResult LoadGridTextOnOneThread(TextGrid &grid, const QString &fileName);

// Remembers that a grid's file holds the grid as it is, so that saving a grid
// nobody changed since its file was read or written can be left out: no new
// file, no sync. A file gone since is written again.
class GridFileMark
{
public:
    void noteFileHolds(const TextGrid &grid);
    void forget() { m_changeCount = Never; }
    bool fileHolds(const TextGrid &grid, const QString &fileName) const;

private:
    static const quint64 Never = ~quint64(0);
    quint64 m_changeCount = Never;
};

// A grid file's bytes made at one moment and written later, on another thread
// too: pieces of their own, and shared parts of the bytes a grid was loaded
// from, which no grid changes in place.
class GridFileBytes
{
public:
    void append(const QByteArray &bytes, qsizetype offset, qsizetype size);
    void append(GridFileBytes &&bytes);
    qsizetype size() const;
    // False when the device did not take every byte.
    bool writeTo(QIODevice &device) const;
    // Hands over the buffers of the pieces nobody else holds, to be filled
    // anew; the bytes are then empty.
    void releaseBuffers(std::vector<QByteArray> &buffers);

private:
    struct Piece
    {
        QByteArray bytes;
        qsizetype offset;
        qsizetype size;
    };
    std::vector<Piece> m_pieces;
};

// The bytes SaveGridText writes, made now; written later as SaveGridText
// writes them, with the same message when that fails. Made from a copy of a
// grid's content, on any thread, they are the bytes of the grid when copied.
GridFileBytes GridTextBytes(const TextGrid &grid);
GridFileBytes GridTextBytes(const GridContent &content);
GridIoResult SaveGridBytes(const GridFileBytes &bytes, const QString &fileName);

// The same lines on a memory stream (the enciphered password list). The stream
// reader is strict: a field that is not a whole number fails the load.
GridIoResult SaveGridStream(const TextGrid &grid, QIODevice &stream);
GridIoResult LoadGridStream(TextGrid &grid, QIODevice &stream);

// The text of a data file: UTF-8, with each byte that is not valid UTF-8 read
// as Windows-1252; a leading byte-order mark and a final Ctrl+Z are dropped.
QString DecodeDataFileText(const QByteArray &bytes);

QString EncodeGridCell(const QString &text);
QString DecodeGridCell(const QString &text, bool multiLineCells);
