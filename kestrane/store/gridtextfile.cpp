#include "store/gridtextfile.h"

#include "store/textgrid.h"

#include <QByteArrayView>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QSaveFile>
#include <QStringEncoder>

#include <algorithm>
#include <bit>
#include <charconv>
#include <climits>
#include <cstring>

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

// The bytes as valid UTF-8: valid sequences stay as they are, and each byte
// that is not part of one is read as Windows-1252 (older versions wrote that).
// True when the bytes already were valid; out is then left alone.
bool repairUtf8(const char *data, const char *dataEnd, QByteArray &out)
{
    const auto *begin = reinterpret_cast<const uchar *>(data);
    const auto *end = reinterpret_cast<const uchar *>(dataEnd);
    const uchar *p = begin;
    for (;;) {
        p = skipAscii(p, end);
        if (p == end)
            return true;
        const int length = utf8SequenceLength(p, end);
        if (length == 0)
            break;
        p += length;
    }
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

    // The grid keeps the text as it stands in the bytes; a grid of one-line
    // cells keeps the part before the first line break. Inline into the line
    // readers: it runs for every cell of a load.
    Q_ALWAYS_INLINE void setCell(int column, int row, Bytes text)
    {
        if (!m_grid.multiLineCells() && text.find(BS) != text.end)
            text.end = text.find(TAB);
        m_grid.setFileCell(column, row, text.begin - m_bytes.constData(), text.size());
    }

    TextGrid &m_grid;
    Mode m_mode;
    const QByteArray &m_bytes;
    QString m_message;
};

// Output straight into one buffer, handed to the device whenever it fills, so
// that a save of a large store needs no second copy of the file in memory; or,
// for a later write, kept as the pieces of the file's bytes.
class GridWriter
{
public:
    explicit GridWriter(QIODevice &device) : m_device(&device) { grow(ChunkSize); }
    explicit GridWriter(GridFileBytes &pieces) : m_pieces(&pieces) { grow(ChunkSize); }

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

    void cellText(const QString &text)
    {
        room(3 * text.size());
        char *const start = m_at;
        m_at = appendUtf8(m_at, text);
        if (!std::memchr(start, CR, size_t(m_at - start)))
            return;
        for (char *p = start; p < m_at; ++p) {
            if (*p == CR)
                *p = TAB;
            else if (*p == LF)
                *p = BS;
        }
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
        // The pieces keep this buffer; the next bytes go into a new one.
        m_pieces->append(m_bytes, 0, used);
        m_bytes = QByteArray();
        m_at = m_end = nullptr;
    }
    void grow(qsizetype size)
    {
        const qsizetype used = m_at ? m_at - m_bytes.constData() : 0;
        m_bytes.resize(std::max({m_bytes.size() + m_bytes.size() / 2, used + size, ChunkSize}));
        m_at = m_bytes.data() + used;
        m_end = m_bytes.data() + m_bytes.size();
    }
    // Cell texts are mostly ASCII, taken four code units at a time. A text
    // holding surrogates goes through Qt's encoder, as a whole.
    char *appendUtf8(char *out, const QString &text)
    {
        const auto *p = reinterpret_cast<const char16_t *>(text.utf16());
        const char16_t *const end = p + text.size();
        char *const start = out;
        while (p < end) {
            quint64 units;
            while (end - p >= 4) {
                std::memcpy(&units, p, sizeof units);
                if (units & 0xFF80FF80FF80FF80ull)
                    break;
                out[0] = char(p[0]);
                out[1] = char(p[1]);
                out[2] = char(p[2]);
                out[3] = char(p[3]);
                out += 4;
                p += 4;
            }
            if (p == end)
                break;
            const char16_t unit = *p++;
            if (unit < 0x80) {
                *out++ = char(unit);
            } else if (unit < 0x800) {
                *out++ = char(0xC0 | (unit >> 6));
                *out++ = char(0x80 | (unit & 0x3F));
            } else if (unit >= 0xD800 && unit <= 0xDFFF) {
                return m_encoder.appendToBuffer(start, text);
            } else {
                *out++ = char(0xE0 | (unit >> 12));
                *out++ = char(0x80 | ((unit >> 6) & 0x3F));
                *out++ = char(0x80 | (unit & 0x3F));
            }
        }
        return out;
    }
    void put(const char *data, qsizetype size)
    {
        std::memcpy(m_at, data, size_t(size));
        m_at += size;
    }

    QIODevice *m_device = nullptr;
    GridFileBytes *m_pieces = nullptr;
    bool m_ok = true;
    QByteArray m_bytes;
    char *m_at = nullptr;
    char *m_end = nullptr;
    QStringEncoder m_encoder{QStringEncoder::Utf8};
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

// One pass over the rows, straight into one buffer. Runs of rows unchanged
// since the grid was loaded, standing in its bytes as written, go as blocks.
bool writeGrid(const GridContent &grid, GridWriter &out)
{
    const int columns = grid.colCount();
    const int rows = grid.rowCountTotal();
    out.number(columns);
    out.character(',');
    out.number(rows);
    out.lineEnd();
    for (int c = 0; c < columns; ++c) {
        out.text("cw ");
        out.number(c);
        out.character(',');
        out.number(grid.columnWidth(c));
        out.lineEnd();
    }
    qsizetype runBegin = -1;
    qsizetype runEnd = -1;
    const auto endRun = [&] {
        if (runBegin >= 0)
            out.block(grid.heldBytes(), runBegin, runEnd - runBegin);
        runBegin = -1;
    };
    for (int r = 0; r < rows; ++r) {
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

// A file's bytes to read: a leading byte-order mark and the old end-of-file
// mark (Ctrl+Z as the last bytes) are not part of its text.
Bytes dataFileBytes(QByteArray &bytes, bool *repaired = nullptr)
{
    Bytes part{bytes.constData(), bytes.constData() + bytes.size()};
    if (part.size() >= 3 && std::memcmp(part.begin, "\xEF\xBB\xBF", 3) == 0)
        part.begin += 3;
    while (!part.empty() && part.end[-1] == CtrlZ)
        --part.end;
    return readableBytes(bytes, part, repaired);
}

// The file at its size in one read, with no growing buffer; whatever it
// gained meanwhile is read after.
QByteArray readWholeFile(QFile &file)
{
    const qint64 size = file.size();
    if (size <= 0 || size > qint64(UINT32_MAX))
        return file.readAll();
    QByteArray bytes(size, Qt::Uninitialized);
    const qint64 read = file.read(bytes.data(), size);
    bytes.resize(std::max<qint64>(0, read));
    if (read == size)
        bytes += file.readAll();
    return bytes;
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

qsizetype GridFileBytes::size() const
{
    qsizetype total = 0;
    for (const Piece &piece : m_pieces)
        total += piece.size;
    return total;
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
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return GridIoResult::failure(QStringLiteral("Cannot open file ") + fileName);
    // The grid keeps these bytes: its cells are read from them.
    QByteArray bytes = readWholeFile(file);
    bool repaired = false;
    const Bytes data = dataFileBytes(bytes, &repaired);
    const char *p = data.begin;
    const char *const end = data.end;

    GridReader reader(grid, GridReader::Mode::File, bytes);
    // A line ends at a CR, and an LF right after it belongs to the line end; a
    // file without any CR (a plain-LF copy) has its lines end at LF.
    const char lineEnd = Bytes{p, end}.find(CR) == end ? LF : CR;
    auto pastLine = [&p, end, lineEnd](const char *at) {
        p = at;
        if (p < end)
            ++p;
        if (lineEnd == CR && at < end && p < end && *p == LF)
            ++p;
    };
    auto nextLine = [&p, end, lineEnd, &pastLine]() {
        const Bytes line{p, Bytes{p, end}.findInLine(lineEnd)};
        pastLine(line.end);
        return line;
    };

    // An empty file leaves the size as it is; any other file names its size
    // on line 1 or cannot be read.
    auto unreadable = [&fileName](const QString &why) {
        return GridIoResult::failure(QStringLiteral("Cannot open file ") + fileName + ": " + why);
    };
    // A damaged line further on puts the grid back as it was (files are
    // mostly loaded into new grids, which cost nothing to copy).
    TextGrid before;
    before.assign(grid);
    grid.beginBulkChange();
    if (p < end) {
        const Bytes first = nextLine();
        const int runOn = lineEnd == CR && holdsLoneLf({p, end}) ? lineRunningOn({p, end}) : 0;
        if (runOn > 0 || !reader.applySize(first, end - data.begin)) {
            grid.endBulkChange();
            return unreadable(runOn > 0 ? QStringLiteral("line %1 runs on past a lone line feed "
                                                         "into further lines (mixed line ends)")
                                              .arg(runOn)
                                        : reader.message());
        }
    }
    grid.clearAll();
    reader.adoptBytes(!repaired);
    while (p < end) {
        if (const char *at = reader.applyCellLine(p, end, lineEnd)) {
            pastLine(at);
        } else if (!reader.applyLine(nextLine())) {
            grid.assign(before);
            grid.endBulkChange();
            return unreadable(reader.message());
        }
    }
    grid.endBulkChange();
    return {};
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
