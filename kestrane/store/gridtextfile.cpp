#include "store/gridtextfile.h"

#include "store/textgrid.h"
#include "store/wholefile.h"
#include "store/workinparts.h"

#include <QByteArrayView>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QSaveFile>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <bit>
#include <charconv>
#include <climits>
#include <condition_variable>
#include <cstring>
#include <mutex>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Beyond this many cells line 1 is taken as damaged rather than as a grid to
// allocate (far above any task list a person keeps).
const qint64 MaxGridCells = 10'000'000;
// A file may declare empty cells it does not write, yet not many more than it
// has bytes: memory and the file written back stay in proportion to the file.
const qint64 SmallGridCells = 4096;

const char CR = 13;
const char LF = 10;
const char TAB = 9;
const char BS = 8;
const char CtrlZ = 26;

// Windows-1252 code points of the bytes 0x80 to 0x9F; the five bytes it leaves
// undefined keep their own value, as Windows does.
const char16_t Cp1252High[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char16_t cp1252CodePoint(uchar byte)
{
    return byte >= 0x80 && byte <= 0x9F ? Cp1252High[byte - 0x80] : char16_t(byte);
}

// The length of the valid UTF-8 sequence at p (overlong forms, surrogates and
// code points beyond U+10FFFF are not valid), or 0.
inline int utf8SequenceLength(const uchar *p, const uchar *end)
{
    const uchar lead = *p;
    int length = 0;
    uchar low = 0x80;
    uchar high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    if (end - p < length || p[1] < low || p[1] > high)
        return 0;
    for (int i = 2; i < length; ++i) {
        if (p[i] < 0x80 || p[i] > 0xBF)
            return 0;
    }
    return length;
}

// Data files are mostly ASCII: 32 bytes at a time, then eight, until another
// byte.
inline const uchar *skipAscii(const uchar *p, const uchar *end)
{
#if defined(__SSE2__)
    while (end - p >= 32) {
        const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
        const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + 16));
        if (_mm_movemask_epi8(_mm_or_si128(low, high))) {
            const unsigned marks =
                unsigned(_mm_movemask_epi8(low)) | unsigned(_mm_movemask_epi8(high)) << 16;
            return p + std::countr_zero(marks);
        }
        p += 32;
    }
#endif
    quint64 word;
    while (end - p >= qsizetype(sizeof word)) {
        std::memcpy(&word, p, sizeof word);
        if (word & 0x8080808080808080ull)
            break;
        p += sizeof word;
    }
    while (p < end && *p < 0x80)
        ++p;
    return p;
}

// The first byte that is not part of a valid UTF-8 sequence, or end.
const uchar *firstInvalidUtf8(const uchar *p, const uchar *end)
{
    for (;;) {
        p = skipAscii(p, end);
        if (p == end)
            return end;
        const int length = utf8SequenceLength(p, end);
        if (length == 0)
            return p;
        p += length;
    }
}

bool validUtf8(const char *begin, const char *end)
{
    const auto *last = reinterpret_cast<const uchar *>(end);
    return firstInvalidUtf8(reinterpret_cast<const uchar *>(begin), last) == last;
}

// The bytes as valid UTF-8: valid sequences stay as they are, and each byte
// that is not part of one is read as Windows-1252 (older versions wrote that).
// True when the bytes already were valid; out is then left alone.
bool repairUtf8(const char *data, const char *dataEnd, QByteArray &out)
{
    const auto *begin = reinterpret_cast<const uchar *>(data);
    const auto *end = reinterpret_cast<const uchar *>(dataEnd);
    const uchar *p = firstInvalidUtf8(begin, end);
    if (p == end)
        return true;
    out.reserve(qsizetype(end - begin) + 64);
    out.append(data, p - begin);
    while (p < end) {
        const uchar *ascii = skipAscii(p, end);
        out.append(reinterpret_cast<const char *>(p), ascii - p);
        p = ascii;
        if (p == end)
            break;
        if (const int length = utf8SequenceLength(p, end)) {
            out.append(reinterpret_cast<const char *>(p), length);
            p += length;
            continue;
        }
        const char16_t code = cp1252CodePoint(*p++);
        if (code < 0x800) {
            out.append(char(0xC0 | (code >> 6)));
        } else {
            out.append(char(0xE0 | (code >> 12)));
            out.append(char(0x80 | ((code >> 6) & 0x3F)));
        }
        out.append(char(0x80 | (code & 0x3F)));
    }
    return false;
}

// A line of the file or stream as a view on its bytes.
struct Bytes
{
    const char *begin;
    const char *end;

    qsizetype size() const { return end - begin; }
    bool empty() const { return begin == end; }
    const char *find(char ch) const
    {
        const void *at = std::memchr(begin, ch, size_t(size()));
        return at ? static_cast<const char *>(at) : end;
    }
    // Whether the bytes hold ch, for short cells: without a branch per byte.
    bool holds(char ch) const
    {
        if (size() >= 16)
            return findInLine(ch) != end;
        bool found = false;
        for (const char *p = begin; p < end; ++p)
            found |= *p == ch;
        return found;
    }
    // The same for the short lines of a grid file, without a call per line:
    // sixteen bytes at a time where the processor has them, else eight.
    const char *findInLine(char ch) const
    {
        const char *p = begin;
#if defined(__SSE2__)
        const __m128i wanted = _mm_set1_epi8(ch);
        for (; end - p >= 16; p += 16) {
            const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
            if (const int found = _mm_movemask_epi8(_mm_cmpeq_epi8(chunk, wanted)))
                return p + std::countr_zero(unsigned(found));
        }
#endif
        const quint64 pattern = 0x0101010101010101ull * uchar(ch);
        // The lowest marked byte is the first match (later ones may be false).
        for (; std::endian::native == std::endian::little && end - p >= 8; p += 8) {
            quint64 word;
            std::memcpy(&word, p, sizeof word);
            word ^= pattern;
            const quint64 zero = (word - 0x0101010101010101ull) & ~word & 0x8080808080808080ull;
            if (zero)
                return p + std::countr_zero(zero) / 8;
        }
        for (; p < end; ++p) {
            if (*p == ch)
                return p;
        }
        return end;
    }
};

// The file reader's numbers: leading blanks skipped, an optional sign, the
// digits up to the first other character; no digits read as 0. Values beyond
// the integer range are held at its ends.
int lenientInt(Bytes field)
{
    const char *p = field.begin;
    while (p < field.end && *p == ' ')
        ++p;
    bool negative = false;
    if (p < field.end && (*p == '-' || *p == '+'))
        negative = *p++ == '-';
    qint64 value = 0;
    for (; p < field.end && *p >= '0' && *p <= '9'; ++p)
        value = std::min<qint64>(value * 10 + (*p - '0'), qint64(INT_MAX) + 1);
    if (negative)
        value = -value;
    return int(std::clamp<qint64>(value, INT_MIN, INT_MAX));
}

// Line 1 of a file: digits only, a count that cannot be negative.
bool countField(Bytes field, qint64 &value)
{
    if (field.empty() || field.size() > 18)
        return false;
    value = 0;
    for (const char *p = field.begin; p < field.end; ++p) {
        if (*p < '0' || *p > '9')
            return false;
        value = value * 10 + (*p - '0');
    }
    return true;
}

// The stream reader's numbers: a whole decimal number or a failure.
bool strictInt(Bytes field, int &value)
{
    const char *p = field.begin;
    bool negative = false;
    if (p < field.end && (*p == '-' || *p == '+'))
        negative = *p++ == '-';
    if (p == field.end)
        return false;
    qint64 result = 0;
    for (; p < field.end; ++p) {
        if (*p < '0' || *p > '9')
            return false;
        result = result * 10 + (*p - '0');
        if (result > qint64(INT_MAX) + 1)
            return false;
    }
    if (negative)
        result = -result;
    if (result < INT_MIN || result > INT_MAX)
        return false;
    value = int(result);
    return true;
}

// Splits off the field before the next comma; without a comma the field is
// missing and the rest stays whole.
bool takeField(Bytes &rest, Bytes &field)
{
    const char *comma = rest.find(',');
    if (comma == rest.end) {
        field = {rest.begin, rest.begin};
        return false;
    }
    field = {rest.begin, comma};
    rest.begin = comma + 1;
    return true;
}

// Whether the bytes begin as a width line or a cell line the writer wrote:
// "cw " or two numbers each followed by a comma.
bool startsLikeLine(const char *p, const char *end)
{
    if (end - p >= 3 && std::memcmp(p, "cw ", 3) == 0)
        return true;
    for (int field = 0; field < 2; ++field) {
        const char *const digits = p;
        while (p < end && *p >= '0' && *p <= '9')
            ++p;
        if (p == digits || p == end || *p != ',')
            return false;
        ++p;
    }
    return true;
}

// One bit per byte of the 64 at p that equals ch.
inline quint64 byteMask(const char *p, char ch)
{
#if defined(__SSE2__)
    const __m128i wanted = _mm_set1_epi8(ch);
    quint64 mask = 0;
    for (int i = 0; i < 4; ++i) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + 16 * i));
        mask |= quint64(unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, wanted)))) << (16 * i);
    }
    return mask;
#else
    quint64 mask = 0;
    for (int i = 0; i < 64; ++i)
        mask |= quint64(p[i] == ch) << i;
    return mask;
#endif
}

// Whether the bytes of a CR LF file hold an LF that does not follow a CR;
// 64 bytes at a time, as most files hold none.
bool holdsLoneLf(Bytes bytes)
{
    quint64 crCarry = 0; // the block before ended in a CR
    char tail[64];
    for (const char *block = bytes.begin; block < bytes.end; block += 64) {
        const char *at = block;
        quint64 inside = ~quint64(0);
        if (bytes.end - block < 64) {
            std::memset(tail, 0, sizeof tail);
            std::memcpy(tail, block, size_t(bytes.end - block));
            at = tail;
            inside = (quint64(1) << (bytes.end - block)) - 1;
        }
        const quint64 crs = byteMask(at, CR) & inside;
        if (byteMask(at, LF) & inside & ~(crs << 1 | crCarry))
            return true;
        crCarry = crs >> 63;
    }
    return false;
}

// The line number of a line of a CR LF file whose text runs on past a lone LF
// into what reads as a line of its own, or 0. That shows a part of the file
// converted to LF line ends: read as cell text, its tasks would vanish into
// one note.
int lineRunningOn(Bytes rest)
{
    int number = 1;
    for (const char *p = rest.begin; p < rest.end;) {
        ++number;
        const Bytes line{p, Bytes{p, rest.end}.find(CR)};
        p = line.end < rest.end ? line.end + 1 : rest.end;
        if (p < rest.end && *p == LF)
            ++p;
        for (const char *lf = line.find(LF); lf < line.end; lf = Bytes{lf + 1, line.end}.find(LF)) {
            if (startsLikeLine(lf + 1, line.end))
                return number;
        }
    }
    return 0;
}

class GridReader
{
public:
    enum class Mode
    {
        File,
        Stream
    };

    GridReader(TextGrid &grid, Mode mode, const QByteArray &bytes)
        : m_grid(grid), m_mode(mode), m_bytes(bytes)
    {
    }

    // Line 1: the counts, checked against the size of the data they came
    // with. False (with the message set) when the grid cannot be read.
    bool applySize(Bytes line, qsizetype dataSize)
    {
        Bytes columnField;
        Bytes rest = line;
        qint64 columns = 0;
        qint64 rows = 0;
        if (m_mode == Mode::File) {
            if (!takeField(rest, columnField) || !countField(columnField, columns) ||
                !countField(rest, rows)) {
                m_message = QStringLiteral("line 1 does not hold the grid size");
                return false;
            }
        } else {
            if (!takeField(rest, columnField)) {
                columnField = rest;
                rest = {line.end, line.end};
            }
            int column = 0;
            int row = 0;
            if (!number(columnField, column) || !number(rest, row))
                return false;
            columns = column;
            rows = row;
        }
        columns = std::max<qint64>(1, columns);
        rows = std::max<qint64>(1, rows);
        if (columns > MaxGridCells || rows > MaxGridCells || dataSize > qsizetype(UINT32_MAX) ||
            columns * rows > std::min(MaxGridCells, SmallGridCells + dataSize)) {
            m_message = QStringLiteral("The grid size %1,%2 on line 1 is too large for the file")
                            .arg(columns)
                            .arg(rows);
            return false;
        }
        m_grid.setSize(int(columns), int(rows));
        return true;
    }

    // The cells are read from the bytes from here on.
    void adoptBytes(bool asInFile) { m_grid.adoptFileBytes(m_bytes, asInFile); }

    // Any line after line 1. False when a strict number failed.
    bool applyLine(Bytes line)
    {
        if (line.size() >= 2 && line.begin[0] == 'c' && line.begin[1] == 'w')
            return applyWidth({line.begin + std::min<qsizetype>(3, line.size()), line.end});
        Bytes rest = line;
        Bytes field;
        int column = 0;
        int row = 0;
        if (!plainField(rest, column) &&
            (takeField(rest, field) ? !number(field, column) : failMissing(line, field)))
            return false;
        if (!plainField(rest, row) &&
            (takeField(rest, field) ? !number(field, row) : failMissing(line, field)))
            return false;
        if (column >= 0 && column < m_grid.colCount() && row >= 0 && row < m_grid.rowCountTotal())
            setCell(column, row, rest);
        return true;
    }

    // The line at p when it is the usual cell line of a file, "column,row,"
    // and the text, read at once: the end of its text, else null (nothing
    // read). The numbers are read as applyLine reads them.
    const char *applyCellLine(const char *p, const char *end, char lineEnd)
    {
        Bytes rest{p, end};
        int column = 0;
        int row = 0;
        if (!plainField(rest, column) || !plainField(rest, row))
            return nullptr;
        const Bytes text{rest.begin, rest.findInLine(lineEnd)};
        if (column < m_grid.colCount() && row < m_grid.rowCountTotal())
            setCell(column, row, text);
        return text.end;
    }

    QString message() const { return m_message; }

    // Only rows first to end - 1 are set: a cell line of another row inside
    // the grid is left out and marks the reader as strayed. A part of a file
    // read on a thread of its own keeps to rows no other part sets.
    void keepToRows(int first, int end)
    {
        m_firstRow = first;
        m_endRow = end;
    }
    bool strayed() const { return m_strayed; }

    // The common case of every cell line: a few digits and a comma, read the
    // same by both number readers.
    static bool plainField(Bytes &rest, int &value)
    {
        const char *p = rest.begin;
        const char *last = std::min(rest.end, p + 9);
        int result = 0;
        for (; p < last && *p >= '0' && *p <= '9'; ++p)
            result = result * 10 + (*p - '0');
        if (p == rest.begin || p == rest.end || *p != ',')
            return false;
        value = result;
        rest.begin = p + 1;
        return true;
    }

private:
    bool applyWidth(Bytes rest)
    {
        Bytes field;
        int column = 0;
        int width = 0;
        const bool hasComma = takeField(rest, field);
        if (!hasComma && m_mode == Mode::Stream)
            return failNumber(rest);
        if (!hasComma)
            field = rest;
        if (!number(field, column) || (hasComma && !number(rest, width)))
            return false;
        if (column >= 0 && column < m_grid.colCount())
            m_grid.setColumnWidth(column, width);
        return true;
    }

    bool number(Bytes field, int &value)
    {
        if (m_mode == Mode::File) {
            value = lenientInt(field);
            return true;
        }
        return strictInt(field, value) || failNumber(field);
    }

    // A line without a column or row field is no cell line: a stream fails
    // on the number, a file on the line (it would set a header cell). True:
    // the line fails.
    bool failMissing(Bytes line, Bytes field)
    {
        if (m_mode == Mode::Stream)
            return !failNumber(field);
        const Bytes shown{line.begin, line.begin + std::min<qsizetype>(line.size(), 40)};
        m_message = QStringLiteral("the line '%1' is not a cell line")
                        .arg(QString::fromUtf8(shown.begin, shown.size()));
        return true;
    }

    bool failNumber(Bytes field)
    {
        m_message = QStringLiteral("'%1' is not a valid integer value")
                        .arg(QString::fromLatin1(field.begin, field.size()));
        return false;
    }

    // The grid keeps the text as it stands in the bytes; a grid of one-line
    // cells keeps the part before the first line break. Inline into the line
    // readers: it runs for every cell of a load.
    Q_ALWAYS_INLINE void setCell(int column, int row, Bytes text)
    {
        if (row < m_firstRow || row >= m_endRow) {
            m_strayed = true;
            return;
        }
        if (!m_grid.multiLineCells() && text.find(BS) != text.end)
            text.end = text.find(TAB);
        m_grid.setFileCell(column, row, text.begin - m_bytes.constData(), text.size());
    }

    TextGrid &m_grid;
    Mode m_mode;
    const QByteArray &m_bytes;
    QString m_message;
    int m_firstRow = 0;
    int m_endRow = INT_MAX;
    bool m_strayed = false;
};

// The lines of a file's bytes: a line ends at lineEnd, and when that is a CR
// an LF right after it belongs to the line end.
struct FileLines
{
    const char *p;
    const char *end;
    char lineEnd;

    bool atEnd() const { return p >= end; }
    void skipPast(const char *at)
    {
        p = at;
        if (p < end)
            ++p;
        if (lineEnd == CR && at < end && p < end && *p == LF)
            ++p;
    }
    Bytes next()
    {
        const Bytes line{p, Bytes{p, end}.findInLine(lineEnd)};
        skipPast(line.end);
        return line;
    }
};

enum class LinesRead
{
    Whole,
    Damaged,    // the reader has the message
    NotCellLine // a line other than "column,row,text" where only those were to be
};

LinesRead readLines(GridReader &reader, FileLines lines, bool cellLinesOnly)
{
    while (!lines.atEnd()) {
        if (const char *at = reader.applyCellLine(lines.p, lines.end, lines.lineEnd))
            lines.skipPast(at);
        else if (cellLinesOnly)
            return LinesRead::NotCellLine;
        else if (!reader.applyLine(lines.next()))
            return LinesRead::Damaged;
    }
    return LinesRead::Whole;
}

// The buffers of bytes already written, for the writers of the next ones: a
// large save then reuses a few buffers instead of asking the system for new
// memory all along. Shared by the threads of one save.
class SpareBuffers
{
public:
    // A buffer to fill anew, or null.
    QByteArray take()
    {
        const std::lock_guard lock(m_mutex);
        if (m_buffers.empty())
            return {};
        QByteArray buffer = std::move(m_buffers.back());
        m_buffers.pop_back();
        return buffer;
    }
    void keep(GridFileBytes &&written)
    {
        const std::lock_guard lock(m_mutex);
        written.releaseBuffers(m_buffers);
    }

private:
    std::mutex m_mutex;
    std::vector<QByteArray> m_buffers;
};

// Output straight into one buffer, handed to the device whenever it fills, so
// that a save of a large store needs no second copy of the file in memory; or,
// for a later write, kept as the pieces of the file's bytes.
class GridWriter
{
public:
    // The buffer is made at the first bytes: a writer of blocks alone needs none.
    explicit GridWriter(QIODevice &device) : m_device(&device) {}
    // Pieces to be written soon may fill the spare buffers.
    explicit GridWriter(GridFileBytes &pieces, SpareBuffers *spares = nullptr)
        : m_pieces(&pieces), m_spares(spares)
    {
    }

    void number(int value)
    {
        room(NumberSize);
        char digits[NumberSize];
        char *const end = digits + NumberSize;
        char *p = end;
        unsigned magnitude = value < 0 ? 0u - unsigned(value) : unsigned(value);
        do {
            *--p = char('0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude);
        if (value < 0)
            *--p = '-';
        put(p, end - p);
    }
    void text(const char *ascii) { bytes(QByteArrayView(ascii)); }
    void character(char ch) { bytes(QByteArrayView(&ch, 1)); }
    void lineEnd() { bytes(QByteArrayView("\r\n", 2)); }
    void bytes(QByteArrayView bytes)
    {
        room(bytes.size());
        put(bytes.data(), bytes.size());
    }

    // Part of the bytes a grid was loaded from, as it stands: written straight
    // from there, or kept as a shared piece. Short parts are copied.
    void block(const QByteArray &from, qsizetype offset, qsizetype size)
    {
        if (size < MinBlockSize) {
            bytes(QByteArrayView(from.constData() + offset, size));
            return;
        }
        flush();
        if (!m_device)
            m_pieces->append(from, offset, size);
        else if (m_ok)
            m_ok = m_device->write(from.constData() + offset, size) == size;
    }

    // Bytes made by another writer, in their turn: written, or their pieces
    // taken over.
    void pieces(GridFileBytes &made)
    {
        flush();
        if (!m_device)
            m_pieces->append(std::move(made));
        else if (m_ok)
            m_ok = made.writeTo(*m_device);
    }
    // Whether the bytes are kept for a later write instead of written now.
    bool keepsPieces() const { return !m_device; }

    // Room for the given number of bytes, which the caller fills.
    char *take(qsizetype size)
    {
        room(size);
        char *const at = m_at;
        m_at += size;
        return at;
    }

    // The start of a cell line, "column,row,", the row given with its comma.
    void cellStart(int column, QByteArrayView rowField)
    {
        room(PrefixRoom);
        m_at += cellPrefix(m_at, column, rowField);
    }

    // A cell's text as UTF-8, each CR and LF of a text holding a CR written as
    // TAB and BS (see EncodeGridCell).
    void cellText(const QString &text)
    {
        room(3 * text.size());
        char *const start = m_at;
        bool holdsCr = false;
        m_at = appendUtf8(m_at, text, holdsCr);
        if (holdsCr)
            encodeLineBreaks(start, m_at);
    }

    // The room a row field is given in a cell line: the row's digits and
    // comma lie at the start of this many bytes that may all be read.
    static const int RowFieldSize = 16;
    static const int NumberSize = 12;
    static const int PrefixRoom = NumberSize + 1 + RowFieldSize;

    // "column,row," into out (PrefixRoom bytes); its size.
    static qsizetype cellPrefix(char *out, int column, QByteArrayView rowField)
    {
        char *p = out;
        if (column >= 0 && column <= 9)
            *p++ = char('0' + column);
        else
            p = std::to_chars(p, p + NumberSize, column).ptr;
        *p++ = ',';
        // A fixed-size copy, of which only the field counts.
        std::memcpy(p, rowField.data(), RowFieldSize);
        return p + rowField.size() - out;
    }

    // False when the device did not take every byte.
    bool finish()
    {
        flush();
        return m_ok;
    }

private:
    static const qsizetype ChunkSize = 256 * 1024;
    // Below this a part of the loaded bytes is cheaper copied than written
    // or kept on its own.
    static const qsizetype MinBlockSize = 4096;

    void room(qsizetype size)
    {
        if (m_end - m_at >= size)
            return;
        flush();
        if (m_end - m_at < size)
            grow(size);
    }
    void flush()
    {
        const qsizetype used = m_at ? m_at - m_bytes.constData() : 0;
        if (used == 0)
            return;
        if (m_device) {
            if (m_ok)
                m_ok = m_device->write(m_bytes.constData(), used) == used;
            m_at = m_bytes.data();
            return;
        }
        // The pieces keep this buffer, without the room left in it unless it
        // is to be reused; the next bytes go into another one.
        if (!m_spares) {
            m_bytes.resize(used);
            m_bytes.squeeze();
        }
        m_pieces->append(m_bytes, 0, used);
        m_bytes = QByteArray();
        m_at = m_end = nullptr;
    }
    void grow(qsizetype size)
    {
        const qsizetype used = m_at ? m_at - m_bytes.constData() : 0;
        if (m_bytes.isNull() && m_spares)
            m_bytes = m_spares->take();
        if (m_bytes.size() < used + size)
            m_bytes.resize(std::max({m_bytes.size() + m_bytes.size() / 2, used + size, ChunkSize}));
        m_at = m_bytes.data() + used;
        m_end = m_bytes.data() + m_bytes.size();
    }
    // Cell texts are mostly ASCII, taken sixteen code units at a time where
    // the processor has the instructions for it. A surrogate without its other
    // half becomes U+FFFD, in the cell it stood in.
    static char *appendUtf8(char *out, const QString &text, bool &holdsCr)
    {
        const auto *p = reinterpret_cast<const char16_t *>(text.utf16());
        const char16_t *const end = p + text.size();
#if defined(__SSE2__)
        const __m128i highBits = _mm_set1_epi16(short(0xFF80));
        const __m128i cr = _mm_set1_epi8(CR);
        __m128i crs = _mm_setzero_si128();
#endif
        while (p < end) {
#if defined(__SSE2__)
            while (end - p >= 16) {
                const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
                const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + 8));
                const __m128i wide = _mm_and_si128(_mm_or_si128(low, high), highBits);
                if (_mm_movemask_epi8(_mm_cmpeq_epi16(wide, _mm_setzero_si128())) != 0xFFFF)
                    break;
                const __m128i ascii = _mm_packus_epi16(low, high);
                crs = _mm_or_si128(crs, _mm_cmpeq_epi8(ascii, cr));
                _mm_storeu_si128(reinterpret_cast<__m128i *>(out), ascii);
                out += 16;
                p += 16;
            }
            // Then one unit at a time, up to the next block.
            const char16_t *const stop = end - p > 16 ? p + 16 : end;
#else
            const char16_t *const stop = end;
#endif
            while (p < stop) {
                const char16_t unit = *p++;
                if (unit < 0x80) {
                    holdsCr |= unit == CR;
                    *out++ = char(unit);
                } else if (unit < 0x800) {
                    *out++ = char(0xC0 | (unit >> 6));
                    *out++ = char(0x80 | (unit & 0x3F));
                } else if (unit < 0xD800 || unit > 0xDFFF) {
                    out = putThreeBytes(out, unit);
                } else if (unit <= 0xDBFF && p < end && *p >= 0xDC00 && *p <= 0xDFFF) {
                    const char32_t code =
                        0x10000 + ((char32_t(unit) - 0xD800) << 10) + (*p++ - 0xDC00);
                    *out++ = char(0xF0 | (code >> 18));
                    *out++ = char(0x80 | ((code >> 12) & 0x3F));
                    *out++ = char(0x80 | ((code >> 6) & 0x3F));
                    *out++ = char(0x80 | (code & 0x3F));
                } else {
                    out = putThreeBytes(out, 0xFFFD);
                }
            }
        }
#if defined(__SSE2__)
        holdsCr |= _mm_movemask_epi8(crs) != 0;
#endif
        return out;
    }
    static char *putThreeBytes(char *out, char16_t unit)
    {
        out[0] = char(0xE0 | (unit >> 12));
        out[1] = char(0x80 | ((unit >> 6) & 0x3F));
        out[2] = char(0x80 | (unit & 0x3F));
        return out + 3;
    }
    // CR to TAB and LF to BS over written UTF-8, whose other characters hold
    // no byte below 0x80 but their own.
    static void encodeLineBreaks(char *p, char *end)
    {
#if defined(__SSE2__)
        const __m128i cr = _mm_set1_epi8(CR);
        const __m128i lf = _mm_set1_epi8(LF);
        const __m128i tab = _mm_set1_epi8(TAB);
        const __m128i bs = _mm_set1_epi8(BS);
        for (; end - p >= 16; p += 16) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
            const __m128i crs = _mm_cmpeq_epi8(bytes, cr);
            const __m128i lfs = _mm_cmpeq_epi8(bytes, lf);
            const __m128i kept = _mm_andnot_si128(_mm_or_si128(crs, lfs), bytes);
            const __m128i put = _mm_or_si128(_mm_and_si128(crs, tab), _mm_and_si128(lfs, bs));
            _mm_storeu_si128(reinterpret_cast<__m128i *>(p), _mm_or_si128(kept, put));
        }
#endif
        for (; p < end; ++p) {
            if (*p == CR)
                *p = TAB;
            else if (*p == LF)
                *p = BS;
        }
    }
    void put(const char *data, qsizetype size)
    {
        std::memcpy(m_at, data, size_t(size));
        m_at += size;
    }

    QIODevice *m_device = nullptr;
    GridFileBytes *m_pieces = nullptr;
    SpareBuffers *m_spares = nullptr;
    bool m_ok = true;
    QByteArray m_bytes;
    char *m_at = nullptr;
    char *m_end = nullptr;
};

// A cell read from a file can be written back as it stood, unless it held a
// BS without the TAB that makes its line breaks CR LF again, or a lone LF.
bool writtenAsItStood(QByteArrayView bytes)
{
    if (!Bytes{bytes.data(), bytes.data() + bytes.size()}.holds(BS))
        return true;
    return bytes.contains(TAB) && !bytes.contains(LF);
}

void prefetch(const void *data)
{
#if defined(__GNUC__) || defined(__clang__)
    __builtin_prefetch(data);
#else
    Q_UNUSED(data);
#endif
}

// Whether the row's lines stand in the grid's bytes, one after the other,
// exactly as the writer writes them for the row field given; their place in
// the bytes (empty for a row without cells), or NotAsWritten.
GridContent::LineSpan checkedLines(const GridContent &grid, int row, QByteArrayView rowField)
{
    const char *const base = grid.heldBytes().constData();
    const char *const limit = base + grid.heldBytes().size();
    const GridContent::LineSpan notAsWritten{GridContent::LineSpan::NotAsWritten, 0};
    const char *first = nullptr;
    const char *at = nullptr;
    for (int c = 0; c < grid.colCount(); ++c) {
        const QByteArrayView text = grid.heldCell(c, row).fileBytes;
        if (text.isEmpty())
            continue;
        char prefix[GridWriter::PrefixRoom];
        const qsizetype prefixSize = GridWriter::cellPrefix(prefix, c, rowField);
        if (text.data() - base < prefixSize)
            return notAsWritten;
        const char *const lineStart = text.data() - prefixSize;
        const char *const textEnd = text.data() + text.size();
        if ((at && lineStart != at) || std::memcmp(lineStart, prefix, size_t(prefixSize)) != 0 ||
            limit - textEnd < 2 || textEnd[0] != CR || textEnd[1] != LF || !writtenAsItStood(text))
            return notAsWritten;
        if (!first)
            first = lineStart;
        at = textEnd + 2;
    }
    if (!first)
        return {0, 0};
    return {quint32(first - base), quint32(at - base)};
}

// The row field "row," in the room the writer gives it.
struct RowField
{
    char digits[GridWriter::RowFieldSize] = {};
    qsizetype size = 0;

    explicit RowField(int row)
    {
        const auto written = std::to_chars(digits, digits + sizeof digits - 1, row);
        *written.ptr = ',';
        size = written.ptr + 1 - digits;
    }
    QByteArrayView view() const { return {digits, size}; }
};

// Where a row of the load has its lines, checked once per load.
GridContent::LineSpan loadedLines(const GridContent &grid, int row, int loadedRow)
{
    GridContent::LineSpan &span = grid.loadedLineSpan(loadedRow);
    if (span.begin == GridContent::LineSpan::Unchecked)
        span = checkedLines(grid, row, RowField(loadedRow).view());
    return span;
}

// A row of the load that moved, its lines standing as written: they are
// copied whole, with the new row number put over the old one of the same
// length in each.
void writeMoved(const GridContent &grid, int row, GridContent::LineSpan span,
                QByteArrayView rowField, GridWriter &out)
{
    const char *const from = grid.heldBytes().constData() + span.begin;
    char *const to = out.take(span.end - span.begin);
    std::memcpy(to, from, span.end - span.begin);
    const qsizetype digits = rowField.size() - 1;
    for (int c = 0; c < grid.colCount(); ++c) {
        const QByteArrayView text = grid.heldCell(c, row).fileBytes;
        if (text.isEmpty())
            continue;
        char *const at = to + (text.data() - from) - 1 - digits;
        for (qsizetype i = 0; i < digits; ++i)
            at[i] = rowField[i];
    }
}

int decimalDigits(int value)
{
    int digits = 1;
    for (; value >= 10; value /= 10)
        ++digits;
    return digits;
}

// Line 1 and the width lines.
void writeHead(const GridContent &grid, GridWriter &out)
{
    out.number(grid.colCount());
    out.character(',');
    out.number(grid.rowCountTotal());
    out.lineEnd();
    for (int c = 0; c < grid.colCount(); ++c) {
        out.text("cw ");
        out.number(c);
        out.character(',');
        out.number(grid.columnWidth(c));
        out.lineEnd();
    }
}

// The lines of rows first to last - 1, in one pass straight into the
// writer's buffer. Runs of rows unchanged since the grid was loaded, standing
// in its bytes as written, go as blocks.
void writeRows(const GridContent &grid, int first, int last, GridWriter &out)
{
    const int columns = grid.colCount();
    qsizetype runBegin = -1;
    qsizetype runEnd = -1;
    const auto endRun = [&] {
        if (runBegin >= 0)
            out.block(grid.heldBytes(), runBegin, runEnd - runBegin);
        runBegin = -1;
    };
    for (int r = first; r < last; ++r) {
        const RowField field(r);
        const QByteArrayView rowField = field.view();
        if (const int loaded = grid.loadedRow(r); loaded >= 0) {
            const GridContent::LineSpan span = loadedLines(grid, r, loaded);
            if (span.begin != GridContent::LineSpan::NotAsWritten) {
                if (span.begin == span.end)
                    continue;
                if (loaded == r) {
                    if (runBegin < 0 || span.begin != runEnd) {
                        endRun();
                        runBegin = span.begin;
                    }
                    runEnd = span.end;
                    continue;
                }
                if (decimalDigits(loaded) + 1 == rowField.size()) {
                    endRun();
                    writeMoved(grid, r, span, rowField, out);
                    continue;
                }
            }
        }
        endRun();
        // Own strings lie apart in memory: ask for the next row's early.
        for (int c = 0; c < columns; ++c) {
            if (const QString *next = grid.heldCell(c, r + 1).text)
                prefetch(next->constData());
        }
        for (int c = 0; c < columns; ++c) {
            const GridContent::HeldCell held = grid.heldCell(c, r);
            const bool asItStood = !held.text && writtenAsItStood(held.fileBytes);
            const QString recoded = held.text || asItStood ? QString() : grid.cell(c, r);
            const QString &text = held.text ? *held.text : recoded;
            if (asItStood ? held.fileBytes.isEmpty() : text.isEmpty())
                continue;
            out.cellStart(c, rowField);
            if (asItStood)
                out.bytes(held.fileBytes);
            else
                out.cellText(text);
            out.lineEnd();
        }
    }
    endRun();
}

// A large grid's rows are made a range at a time on several threads, each
// range into pieces of its own, and handed to the writer in order. A writer to
// a device writes each range while the next ones are made, holding only a
// few at once; pieces kept for a later write are all held anyway.
class RowRanges
{
public:
    static constexpr int RangeRows = 2048;
    static constexpr int MaxThreads = 8;

    // The threads a grid's rows are made on: one for a small grid, and for
    // a grid whose rows nearly all are rows of the load in their place, which
    // go out as blocks of its bytes at the device's speed.
    static int threadsFor(const GridContent &grid)
    {
        const int rows = grid.rowCountTotal();
        if (rows < 2 * RangeRows)
            return 1;
        int toMake = 0;
        for (int r = 0; r < rows && toMake < RangeRows; ++r)
            toMake += grid.loadedRow(r) != r;
        if (toMake < RangeRows)
            return 1;
        return std::clamp(QThread::idealThreadCount(), 1, MaxThreads);
    }

    RowRanges(const GridContent &grid, int threads, bool holdAll)
        : m_grid(grid), m_threads(threads),
          m_count((grid.rowCountTotal() + RangeRows - 1) / RangeRows), m_holdAll(holdAll),
          m_window(holdAll ? m_count : 2 * threads), m_ranges(size_t(m_count)),
          m_ready(size_t(m_count), false)
    {
        // The rows of the load note where their lines stand in a table made
        // at its first use: here, before the threads share it.
        for (int r = 0; r < grid.rowCountTotal(); ++r) {
            if (const int loaded = grid.loadedRow(r); loaded >= 0) {
                grid.loadedLineSpan(loaded);
                break;
            }
        }
    }

    // The calling thread writes the ranges in order, and makes them too
    // whenever the next is not done: with no pool thread free it makes all.
    void writeTo(GridWriter &out)
    {
        // The pool is gone only in the program's very last moments.
        QThreadPool *const pool = QThreadPool::globalInstance();
        std::unique_lock lock(m_mutex);
        while (pool && m_helpers < m_threads - 1) {
            ++m_helpers;
            if (!pool->tryStart([this] { help(); })) {
                --m_helpers;
                break;
            }
        }
        while (m_written < m_count) {
            if (!m_ready[size_t(m_written)]) {
                if (!makeNext(lock))
                    m_made.wait(lock);
                continue;
            }
            GridFileBytes bytes = std::move(m_ranges[size_t(m_written)]);
            ++m_written;
            m_room.notify_one();
            lock.unlock();
            out.pieces(bytes);
            if (!m_holdAll)
                m_spares.keep(std::move(bytes));
            lock.lock();
        }
        m_made.wait(lock, [this] { return m_helpers == 0; });
    }

private:
    void help()
    {
        std::unique_lock lock(m_mutex);
        while (m_claimed < m_count) {
            if (!makeNext(lock))
                m_room.wait(lock);
        }
        // The last thing a helper does with the ranges.
        if (--m_helpers == 0)
            m_made.notify_one();
    }

    // Makes the next range not taken, unless the writer is a window behind;
    // false when there was none to make.
    bool makeNext(std::unique_lock<std::mutex> &lock)
    {
        if (m_claimed == m_count || m_claimed - m_written >= m_window)
            return false;
        const int range = m_claimed++;
        // The helpers waiting for room have nothing left to wait for.
        if (m_claimed == m_count)
            m_room.notify_all();
        lock.unlock();
        GridFileBytes bytes;
        GridWriter out(bytes, m_holdAll ? nullptr : &m_spares);
        const int first = range * RangeRows;
        writeRows(m_grid, first, std::min(m_grid.rowCountTotal(), first + RangeRows), out);
        out.finish();
        lock.lock();
        m_ranges[size_t(range)] = std::move(bytes);
        m_ready[size_t(range)] = true;
        if (range == m_written)
            m_made.notify_one();
        return true;
    }

    const GridContent &m_grid;
    const int m_threads;
    const int m_count;
    const bool m_holdAll;
    const int m_window;
    SpareBuffers m_spares;
    std::mutex m_mutex;
    // The writer waits for the range it writes next (and at the end for the
    // helpers), helpers for room in the window.
    std::condition_variable m_made;
    std::condition_variable m_room;
    std::vector<GridFileBytes> m_ranges;
    std::vector<bool> m_ready;
    int m_claimed = 0;
    int m_written = 0;
    // Helpers started and not ended.
    int m_helpers = 0;
};

bool writeGrid(const GridContent &grid, GridWriter &out)
{
    writeHead(grid, out);
    if (const int threads = RowRanges::threadsFor(grid); threads > 1)
        RowRanges(grid, threads, out.keepsPieces()).writeTo(out);
    else
        writeRows(grid, 0, grid.rowCountTotal(), out);
    return out.finish();
}

// A save through a temporary file renamed into place once every byte is in
// it; the message names the file.
template <typename Write> GridIoResult saveFile(const QString &fileName, Write write)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || !write(file) || !file.commit())
        return GridIoResult::failure(QStringLiteral("Cannot Create ") + fileName);
    return {};
}

// The part of the bytes to read as valid UTF-8: that part of them when it is,
// else its repaired copy, which then replaces them (said through repaired).
Bytes readableBytes(QByteArray &bytes, Bytes part, bool *repaired = nullptr)
{
    QByteArray copy;
    if (repairUtf8(part.begin, part.end, copy))
        return part;
    if (repaired)
        *repaired = true;
    bytes = std::move(copy);
    return {bytes.constData(), bytes.constData() + bytes.size()};
}

// A leading byte-order mark and the old end-of-file mark (Ctrl+Z as the last
// bytes) are not part of a file's text.
Bytes textPart(const QByteArray &bytes)
{
    Bytes part{bytes.constData(), bytes.constData() + bytes.size()};
    if (part.size() >= 3 && std::memcmp(part.begin, "\xEF\xBB\xBF", 3) == 0)
        part.begin += 3;
    while (!part.empty() && part.end[-1] == CtrlZ)
        --part.end;
    return part;
}

// A file's text to read.
Bytes dataFileBytes(QByteArray &bytes, bool *repaired = nullptr)
{
    return readableBytes(bytes, textPart(bytes), repaired);
}

// A line ends at a CR, and an LF right after it belongs to the line end; a
// file without any CR (a plain-LF copy) has its lines end at LF.
FileLines fileLines(Bytes text)
{
    return {text.begin, text.end, text.find(CR) == text.end ? LF : CR};
}

GridIoResult unreadableFile(const QString &fileName, const QString &why)
{
    return GridIoResult::failure(QStringLiteral("Cannot open file ") + fileName + ": " + why);
}

// The reader on one thread, the measure of every read.
GridIoResult readFile(TextGrid &grid, QByteArray bytes, const TextGrid &before,
                      const QString &fileName)
{
    bool repaired = false;
    const Bytes data = dataFileBytes(bytes, &repaired);
    FileLines lines = fileLines(data);
    GridReader reader(grid, GridReader::Mode::File, bytes);
    // An empty file leaves the size as it is; any other file names its size
    // on line 1 or cannot be read.
    grid.beginBulkChange();
    if (!lines.atEnd()) {
        const Bytes first = lines.next();
        const int runOn = lines.lineEnd == CR && holdsLoneLf({lines.p, lines.end})
                              ? lineRunningOn({lines.p, lines.end})
                              : 0;
        if (runOn > 0 || !reader.applySize(first, data.size())) {
            grid.endBulkChange();
            return unreadableFile(fileName,
                                  runOn > 0 ? QStringLiteral("line %1 runs on past a lone line "
                                                             "feed into further lines (mixed line "
                                                             "ends)")
                                                  .arg(runOn)
                                            : reader.message());
        }
    }
    grid.clearAll();
    reader.adoptBytes(!repaired);
    if (readLines(reader, lines, false) == LinesRead::Damaged) {
        grid.assign(before);
        grid.endBulkChange();
        return unreadableFile(fileName, reader.message());
    }
    grid.endBulkChange();
    return {};
}

// Large files are read in parts, each on a thread of its own, at least this
// many bytes a part.
const qsizetype MinPartSize = 512 * 1024;
const int MaxReadThreads = 8;

// A run of whole lines of a large file, read on a thread of its own: it sets
// rows firstRow to endRow - 1, and no other part sets them.
struct FilePart
{
    const char *begin;
    const char *end;
    int firstRow;
    int endRow;
    bool read = false;
};

// The row of the line at p when it is a plain cell line, else -1.
int cellLineRow(const char *p, const char *end)
{
    Bytes rest{p, end};
    int column = 0;
    int row = 0;
    return GridReader::plainField(rest, column) && GridReader::plainField(rest, row) ? row : -1;
}

// The lines after line 1 in about equal parts. Each part but the first
// begins with a cell line whose row the lines before it leave, and with a
// higher row than the part before; where a file's lines do not allow that
// (a row's lines far apart, rows out of order), there are fewer parts.
std::vector<FilePart> fileParts(FileLines lines, int count)
{
    std::vector<FilePart> parts{{lines.p, lines.end, 0, INT_MAX}};
    const qsizetype size = lines.end - lines.p;
    for (int i = 1; i < count; ++i) {
        const char *const limit = lines.p + size * (i + 1) / count;
        FileLines from = lines;
        from.skipPast(Bytes{lines.p + size * i / count, lines.end}.find(lines.lineEnd));
        const int row = cellLineRow(from.p, from.end);
        int next = row;
        while (next == row && from.p < limit) {
            from.next();
            next = cellLineRow(from.p, from.end);
        }
        if (from.p >= limit || next <= parts.back().firstRow)
            continue;
        parts.back().end = from.p;
        parts.back().endRow = next;
        parts.push_back({from.p, lines.end, next, INT_MAX});
    }
    return parts;
}

// A part's bytes checked as the reader on one thread checks the whole file's,
// then its lines read; only the first part may hold lines other than cell
// lines (the width lines). Read, when the part needs nothing else.
void readPart(TextGrid &grid, const QByteArray &bytes, char lineEnd, FilePart &part, bool firstPart)
{
    if (!validUtf8(part.begin, part.end) || (lineEnd == CR && holdsLoneLf({part.begin, part.end})))
        return;
    GridReader reader(grid, GridReader::Mode::File, bytes);
    reader.keepToRows(part.firstRow, part.endRow);
    part.read =
        readLines(reader, {part.begin, part.end, lineEnd}, !firstPart) == LinesRead::Whole &&
        !reader.strayed();
}

// A large file read in parts on several threads, each part setting rows of its
// own: the grid the reader on one thread makes of it. A file that reader has
// more to do with (bytes to repair, a lone LF, a damaged line, a row's lines
// spread over the file) is left to it: false, the grid as it was.
bool readFileInParts(TextGrid &grid, const QByteArray &bytes, const TextGrid &before)
{
    const int threads = std::min<qsizetype>(
        {QThread::idealThreadCount(), MaxReadThreads, bytes.size() / MinPartSize});
    if (threads < 2)
        return false;
    const Bytes data = textPart(bytes);
    FileLines lines = fileLines(data);
    const Bytes first = lines.next();
    std::vector<FilePart> parts = fileParts(lines, threads);
    if (parts.size() < 2 || !validUtf8(data.begin, lines.p))
        return false;
    GridReader reader(grid, GridReader::Mode::File, bytes);
    grid.beginBulkChange();
    if (!reader.applySize(first, data.size())) {
        grid.endBulkChange();
        return false;
    }
    grid.clearAll();
    reader.adoptBytes(true);
    RunInParts(int(parts.size()), [&](int index) {
        readPart(grid, bytes, lines.lineEnd, parts[size_t(index)], index == 0);
    });
    const bool read =
        std::all_of(parts.begin(), parts.end(), [](const FilePart &part) { return part.read; });
    if (!read)
        grid.assign(before);
    grid.endBulkChange();
    return read;
}

GridIoResult loadGridFile(TextGrid &grid, const QString &fileName, bool inParts)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return GridIoResult::failure(QStringLiteral("Cannot open file ") + fileName);
    // The grid keeps these bytes: its cells are read from them.
    const QByteArray bytes = ReadWholeFile(file);
    // A damaged line puts the grid back as it was (files are mostly loaded
    // into new grids, which cost nothing to copy).
    TextGrid before;
    before.assign(grid);
    if (inParts && readFileInParts(grid, bytes, before))
        return {};
    return readFile(grid, bytes, before, fileName);
}

} // namespace

QString DecodeDataFileText(const QByteArray &bytes)
{
    QByteArray read = bytes;
    const Bytes text = dataFileBytes(read);
    return QString::fromUtf8(text.begin, text.size());
}

QString EncodeGridCell(const QString &text)
{
    if (!text.contains(QChar(CR)))
        return text;
    QString encoded = text;
    encoded.replace(QChar(CR), QChar(TAB)).replace(QChar(LF), QChar(BS));
    return encoded;
}

QString DecodeGridCell(const QString &text, bool multiLineCells)
{
    QString decoded = text;
    if (decoded.contains(QChar(BS)))
        decoded.replace(QChar(TAB), QChar(CR)).replace(QChar(BS), QChar(LF));
    if (!multiLineCells) {
        const qsizetype cr = decoded.indexOf(QChar(CR));
        if (cr >= 0)
            decoded.truncate(cr);
    }
    return decoded;
}

void GridFileBytes::append(const QByteArray &bytes, qsizetype offset, qsizetype size)
{
    if (size > 0)
        m_pieces.push_back({bytes, offset, size});
}

void GridFileBytes::append(GridFileBytes &&bytes)
{
    if (m_pieces.empty()) {
        m_pieces = std::move(bytes.m_pieces);
        return;
    }
    m_pieces.insert(m_pieces.end(), std::make_move_iterator(bytes.m_pieces.begin()),
                    std::make_move_iterator(bytes.m_pieces.end()));
    bytes.m_pieces.clear();
}

qsizetype GridFileBytes::size() const
{
    qsizetype total = 0;
    for (const Piece &piece : m_pieces)
        total += piece.size;
    return total;
}

void GridFileBytes::releaseBuffers(std::vector<QByteArray> &buffers)
{
    for (Piece &piece : m_pieces) {
        if (piece.bytes.isDetached())
            buffers.push_back(std::move(piece.bytes));
    }
    m_pieces.clear();
}

bool GridFileBytes::writeTo(QIODevice &device) const
{
    for (const Piece &piece : m_pieces) {
        if (device.write(piece.bytes.constData() + piece.offset, piece.size) != piece.size)
            return false;
    }
    return true;
}

GridIoResult SaveGridText(const TextGrid &grid, const QString &fileName)
{
    return saveFile(fileName, [&grid](QIODevice &file) {
        GridWriter out(file);
        return writeGrid(grid.content(), out);
    });
}

void GridFileMark::noteFileHolds(const TextGrid &grid)
{
    m_changeCount = grid.changeCount();
}

bool GridFileMark::fileHolds(const TextGrid &grid, const QString &fileName) const
{
    return grid.changeCount() == m_changeCount && QFileInfo(fileName).isFile();
}

GridFileBytes GridTextBytes(const TextGrid &grid)
{
    return GridTextBytes(grid.content());
}

GridFileBytes GridTextBytes(const GridContent &grid)
{
    GridFileBytes bytes;
    GridWriter out(bytes);
    writeGrid(grid, out);
    return bytes;
}

GridIoResult SaveGridBytes(const GridFileBytes &bytes, const QString &fileName)
{
    return saveFile(fileName, [&bytes](QIODevice &file) { return bytes.writeTo(file); });
}

GridIoResult LoadGridText(TextGrid &grid, const QString &fileName)
{
    return loadGridFile(grid, fileName, true);
}

GridIoResult LoadGridTextOnOneThread(TextGrid &grid, const QString &fileName)
{
    return loadGridFile(grid, fileName, false);
}

GridIoResult SaveGridStream(const TextGrid &grid, QIODevice &stream)
{
    GridWriter out(stream);
    if (!writeGrid(grid.content(), out))
        return GridIoResult::failure(stream.errorString());
    return {};
}

GridIoResult LoadGridStream(TextGrid &grid, QIODevice &stream)
{
    if (stream.atEnd())
        return {};
    QByteArray bytes = stream.readAll();
    const Bytes data = readableBytes(bytes, {bytes.constData(), bytes.constData() + bytes.size()});
    const char *p = data.begin;
    const char *end = data.end;
    GridReader reader(grid, GridReader::Mode::Stream, bytes);
    // A line ends at a CR; the byte after the CR is skipped whatever it is.
    auto nextLine = [&p, end]() {
        const char *cr = Bytes{p, end}.find(CR);
        const Bytes line{p, cr};
        p = cr < end ? std::min(cr + 2, end) : end;
        return line;
    };

    GridIoResult result;
    grid.beginBulkChange();
    const Bytes first = nextLine();
    if (!first.empty() && !reader.applySize(first, data.size()))
        result = GridIoResult::failure(reader.message());
    if (result)
        reader.adoptBytes(false);
    while (result && p < end) {
        const Bytes line = nextLine();
        if (!line.empty() && line.begin[0] == '\0')
            break;
        if (!reader.applyLine(line))
            result = GridIoResult::failure(reader.message());
    }
    grid.endBulkChange();
    return result;
}
