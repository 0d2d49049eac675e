#include "store/gridtextfile.h"

#include "store/textgrid.h"

#include <QByteArrayView>
#include <QFile>
#include <QIODevice>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <bit>
#include <climits>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

// Beyond this many cells line 1 is taken as damaged rather than as a grid to
// allocate (far above any task list a person keeps).
const qint64 MaxGridCells = 10'000'000;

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

void fromCp1252(const char *data, qsizetype size, char16_t *out)
{
    for (qsizetype i = 0; i < size; ++i) {
        const uchar byte = uchar(data[i]);
        out[i] = byte >= 0x80 && byte <= 0x9F ? Cp1252High[byte - 0x80] : char16_t(byte);
    }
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
};

const char Bom[] = "\xEF\xBB\xBF";

bool startsWithBom(Bytes bytes)
{
    return bytes.size() >= 3 && std::memcmp(bytes.begin, Bom, 3) == 0;
}

// Data files are mostly ASCII: the first byte that is not, or the end.
const char *asciiEnd(Bytes bytes)
{
    const char *p = bytes.begin;
    quint64 words[4];
    while (bytes.end - p >= qsizetype(sizeof words)) {
        std::memcpy(words, p, sizeof words);
        if ((words[0] | words[1] | words[2] | words[3]) & 0x8080808080808080ull)
            break;
        p += sizeof words;
    }
    while (p < bytes.end && uchar(*p) < 0x80)
        ++p;
    return p;
}

// The input decoded into one buffer; every cell is a slice of it that shares
// its one allocation instead of allocating its own. Cells are asked for in
// file order, so byte positions map to text positions in one forward pass.
class CellTexts
{
public:
    CellTexts(Bytes bytes, bool multiLineCells)
        : m_asciiEnd(asciiEnd(bytes)), m_begin(bytes.begin), m_end(bytes.end),
          m_nextBreak(bytes.begin), m_decodedByte(bytes.begin), m_mappedByte(m_asciiEnd),
          m_mappedOffset(m_asciiEnd - bytes.begin), m_multiLineCells(multiLineCells),
          m_text(bytes.size(), Qt::Uninitialized)
    {
        // Only the part from the first other byte on needs the full check.
        m_utf8 = QByteArrayView(m_asciiEnd, bytes.end - m_asciiEnd).isValidUtf8();
        m_chars = reinterpret_cast<char16_t *>(m_text.data());
        m_decodedChar = m_chars;
    }
    CellTexts(const CellTexts &) = delete;
    CellTexts &operator=(const CellTexts &) = delete;
    ~CellTexts()
    {
        if (m_spareShares > 0)
            m_text.data_ptr().d_ptr()->ref_.fetchAndSubRelaxed(m_spareShares);
    }

    // The decoded cell of the bytes after a line's second comma.
    QString cell(Bytes text)
    {
        // Decoding a text on its own would drop a byte-order mark at its start.
        if (m_utf8 && startsWithBom(text))
            text.begin += 3;
        decodeThrough(text.end);
        const qsizetype from = offset(text.begin);
        qsizetype size = offset(text.end) - from;
        char16_t *chars = m_chars + from;
        // A line never holds a CR, so only a text with BS has line breaks to restore.
        if (hasBreak(text))
            size = restoreBreaks(text, chars, size);
        // The slice ends at its line's CR (or the end): a terminating zero there
        // keeps utf16() a terminated string.
        chars[size] = 0;
        return QString(QString::DataPointer(share(), chars, size));
    }

private:
    // BS is rare: one search finds the next one for all the texts before it.
    bool hasBreak(Bytes text)
    {
        if (m_nextBreak < text.begin)
            m_nextBreak = Bytes{text.begin, m_end}.find(BS);
        return m_nextBreak < text.end;
    }

    // Turns TAB into CR and BS into LF; returns the size that is kept.
    qsizetype restoreBreaks(Bytes text, char16_t *chars, qsizetype size) const
    {
        qsizetype kept = size;
        if (size == text.size()) {
            // One unit per byte: the bytes give the places.
            for (const char *p = text.begin; (p = Bytes{p, text.end}.find(TAB)) < text.end; ++p)
                chars[p - text.begin] = CR;
            for (const char *p = text.begin; (p = Bytes{p, text.end}.find(BS)) < text.end; ++p)
                chars[p - text.begin] = LF;
            kept = text.find(TAB) - text.begin;
        } else {
            for (qsizetype i = 0; i < size; ++i) {
                if (chars[i] == TAB)
                    chars[i] = CR;
                else if (chars[i] == BS)
                    chars[i] = LF;
            }
            kept = std::find(chars, chars + size, char16_t(CR)) - chars;
        }
        return m_multiLineCells ? size : kept;
    }

    // Decodes a block at a time, just ahead of the cells that use it, so that
    // the cells are made while their text is still in the cache.
    void decodeThrough(const char *byte)
    {
        if (byte < m_decodedByte)
            return;
        const char *until = std::min(m_end, std::max(byte + 1, m_decodedByte + DecodeBlock));
        const QByteArrayView bytes(m_decodedByte, until - m_decodedByte);
        if (m_utf8) {
            QChar *out = reinterpret_cast<QChar *>(m_decodedChar);
            m_decodedChar = reinterpret_cast<char16_t *>(m_decoder.appendToBuffer(out, bytes));
        } else {
            fromCp1252(bytes.data(), bytes.size(), m_decodedChar);
            m_decodedChar += bytes.size();
        }
        m_decodedByte = until;
    }

    qsizetype offset(const char *byte)
    {
        if (!m_utf8 || byte <= m_asciiEnd)
            return byte - m_begin;
        // One unit per byte that starts a character, two for four-byte characters.
        qsizetype units = m_mappedOffset;
        for (const char *p = m_mappedByte; p < byte; ++p)
            units += (uchar(*p) & 0xC0) != 0x80 ? 1 + (uchar(*p) >= 0xF0) : 0;
        m_mappedByte = byte;
        m_mappedOffset = units;
        return units;
    }

    // A reference for one more cell; the count is raised in blocks, as one
    // atomic add per cell costs more than the rest of the cell.
    QTypedArrayData<char16_t> *share()
    {
        QTypedArrayData<char16_t> *const data = m_text.data_ptr().d_ptr();
        if (m_spareShares == 0) {
            data->ref_.fetchAndAddRelaxed(SharesPerBlock);
            m_spareShares = SharesPerBlock;
        }
        --m_spareShares;
        return data;
    }

    static const int SharesPerBlock = 4096;
    static const qsizetype DecodeBlock = 32 * 1024;

    const char *m_asciiEnd;
    const char *m_begin;
    const char *m_end;
    const char *m_nextBreak;
    const char *m_decodedByte;
    const char *m_mappedByte;
    qsizetype m_mappedOffset;
    bool m_multiLineCells;
    bool m_utf8 = false;
    // Units never outnumber bytes; a byte-order mark is kept, as it is counted.
    QString m_text;
    char16_t *m_chars = nullptr;
    char16_t *m_decodedChar = nullptr;
    QStringDecoder m_decoder{QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom};
    int m_spareShares = 0;
};

// Finds the CRs of the input 64 bytes at a time: lines are short, and a search
// call per line costs more than the search itself.
class LineEnds
{
public:
    explicit LineEnds(Bytes bytes) : m_begin(bytes.begin), m_end(bytes.end) {}

    // The first CR at or after the given byte, or the end.
    const char *next(const char *from)
    {
        while (from < m_end) {
            const char *block = m_begin + ((from - m_begin) & ~qsizetype(Block - 1));
            if (block != m_block) {
                m_block = block;
                m_mask = crMask(block);
            }
            const quint64 ahead = m_mask >> (from - block);
            if (ahead)
                return from + std::countr_zero(ahead);
            from = block + Block;
        }
        return m_end;
    }

private:
    static const int Block = 64;

    // Bit i set when byte i of the block is a CR.
    quint64 crMask(const char *block) const
    {
        const qsizetype size = std::min<qsizetype>(Block, m_end - block);
        quint64 mask = 0;
#ifdef __SSE2__
        if (size == Block) {
            const __m128i cr = _mm_set1_epi8(CR);
            for (int i = 0; i < Block; i += 16) {
                const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(block + i));
                mask |= quint64(uint(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, cr)))) << i;
            }
            return mask;
        }
#endif
        for (qsizetype i = 0; i < size; ++i)
            mask |= quint64(block[i] == CR) << i;
        return mask;
    }

    const char *m_begin;
    const char *m_end;
    const char *m_block = nullptr;
    quint64 m_mask = 0;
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

class GridReader
{
public:
    enum class Mode
    {
        File,
        Stream
    };

    GridReader(TextGrid &grid, Mode mode, Bytes bytes)
        : m_grid(grid), m_mode(mode), m_texts(bytes, grid.multiLineCells())
    {
    }

    // Line 1: the counts. False (with the message set) when they cannot be held.
    bool applySize(Bytes line)
    {
        Bytes columnField;
        Bytes rest = line;
        int columns = 0;
        int rows = 0;
        if (!takeField(rest, columnField)) {
            columnField = rest;
            rest = {line.end, line.end};
        }
        if (!number(columnField, columns) || !number(rest, rows))
            return false;
        columns = std::max(1, columns);
        rows = std::max(1, rows);
        if (qint64(columns) * rows > MaxGridCells) {
            m_message =
                QStringLiteral("The grid size %1,%2 on line 1 is too large").arg(columns).arg(rows);
            return false;
        }
        m_grid.setSize(columns, rows);
        m_row = -1;
        return true;
    }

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
            (takeField(rest, field) ? !number(field, column) : m_mode == Mode::Stream))
            return failNumber(field);
        if (!plainField(rest, row) &&
            (takeField(rest, field) ? !number(field, row) : m_mode == Mode::Stream))
            return failNumber(field);
        if (column >= 0 && column < m_grid.colCount() && row >= 0 && row < m_grid.rowCountTotal())
            rowCells(row)[column] = m_texts.cell(rest);
        return true;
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

    // Cell lines come row by row: a row is looked up (and made its own) once.
    QString *rowCells(int row)
    {
        if (row != m_row) {
            m_row = row;
            m_rowCells = m_grid.rawRow(row).data();
        }
        return m_rowCells;
    }

    bool number(Bytes field, int &value)
    {
        if (m_mode == Mode::File) {
            value = lenientInt(field);
            return true;
        }
        return strictInt(field, value) || failNumber(field);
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
        for (unsigned digit; p < last && (digit = unsigned(uchar(*p)) - '0') <= 9; ++p)
            result = result * 10 + int(digit);
        if (p == rest.begin || p == rest.end || *p != ',')
            return false;
        value = result;
        rest.begin = p + 1;
        return true;
    }

    TextGrid &m_grid;
    Mode m_mode;
    CellTexts m_texts;
    int m_row = -1;
    QString *m_rowCells = nullptr;
    QString m_message;
};

// Output bytes with a fast path for the small numbers of every line.
class GridWriter
{
public:
    explicit GridWriter(qsizetype expected) { m_bytes.reserve(expected); }

    void number(int value)
    {
        char digits[12];
        char *end = digits + sizeof digits;
        char *p = end;
        unsigned magnitude = value < 0 ? 0u - unsigned(value) : unsigned(value);
        do {
            *--p = char('0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude);
        if (value < 0)
            *--p = '-';
        m_bytes.append(p, end - p);
    }
    void text(const char *ascii) { m_bytes.append(ascii); }
    void character(char ch) { m_bytes.append(ch); }
    void lineEnd() { m_bytes.append("\r\n", 2); }

    void cellText(const QString &text)
    {
        const qsizetype start = m_bytes.size();
        m_bytes.resize(start + m_encoder.requiredSpace(text.size()));
        char *end = m_encoder.appendToBuffer(m_bytes.data() + start, text);
        m_bytes.resize(end - m_bytes.constData());
        if (!text.contains(QChar(CR)))
            return;
        for (char *p = m_bytes.data() + start; p < end; ++p) {
            if (*p == CR)
                *p = TAB;
            else if (*p == LF)
                *p = BS;
        }
    }

    QByteArray take() { return std::move(m_bytes); }

private:
    QByteArray m_bytes;
    QStringEncoder m_encoder{QStringEncoder::Utf8};
};

QByteArray gridBytes(const TextGrid &grid)
{
    const int columns = grid.colCount();
    const int rows = grid.rowCountTotal();
    qsizetype expected = 32 + qsizetype(columns) * 16;
    for (int r = 0; r < rows; ++r)
        for (const QString &text : grid.rowCells(r))
            expected += text.size() + 16;
    GridWriter out(expected);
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
    for (int r = 0; r < rows; ++r) {
        const QStringList cells = grid.rowCells(r);
        const int filled = int(std::min<qsizetype>(columns, cells.size()));
        for (int c = 0; c < filled; ++c) {
            const QString &text = cells.at(c);
            if (text.isEmpty())
                continue;
            out.number(c);
            out.character(',');
            out.number(r);
            out.character(',');
            out.cellText(text);
            out.lineEnd();
        }
    }
    return out.take();
}

} // namespace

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

GridIoResult SaveGridText(const TextGrid &grid, const QString &fileName)
{
    const QByteArray bytes = gridBytes(grid);
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return GridIoResult::failure(QStringLiteral("Cannot Create ") + fileName);
    return {};
}

GridIoResult LoadGridText(TextGrid &grid, const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return GridIoResult::failure(QStringLiteral("Cannot open file ") + fileName);
    // Mapping spares a copy of the whole file; a device that cannot be mapped is read.
    QByteArray readBytes;
    const qint64 size = file.size();
    const char *p = size > 0 ? reinterpret_cast<const char *>(file.map(0, size)) : nullptr;
    const char *end = nullptr;
    if (p) {
        end = p + size;
    } else {
        readBytes = file.readAll();
        p = readBytes.constData();
        end = p + readBytes.size();
    }
    end = Bytes{p, end}.find(CtrlZ);
    GridReader reader(grid, GridReader::Mode::File, {p, end});
    // A line ends at a CR; an LF right after it belongs to the line end.
    LineEnds lineEnds({p, end});
    auto nextLine = [&p, end, &lineEnds]() {
        const char *cr = lineEnds.next(p);
        const Bytes line{p, cr};
        p = cr;
        if (p < end)
            ++p;
        if (cr < end && p < end && *p == LF)
            ++p;
        return line;
    };

    grid.beginBulkChange();
    const Bytes first = nextLine();
    if (!first.empty() && !reader.applySize(first)) {
        grid.endBulkChange();
        return GridIoResult::failure(QStringLiteral("Cannot open file ") + fileName + ": " +
                                     reader.message());
    }
    grid.clearAll();
    while (p < end)
        reader.applyLine(nextLine());
    grid.endBulkChange();
    return {};
}

GridIoResult SaveGridStream(const TextGrid &grid, QIODevice &stream)
{
    const QByteArray bytes = gridBytes(grid);
    if (stream.write(bytes) != bytes.size())
        return GridIoResult::failure(stream.errorString());
    return {};
}

GridIoResult LoadGridStream(TextGrid &grid, QIODevice &stream)
{
    if (stream.atEnd())
        return {};
    const QByteArray bytes = stream.readAll();
    const char *p = bytes.constData();
    const char *end = p + bytes.size();
    GridReader reader(grid, GridReader::Mode::Stream, {p, end});
    // A line ends at a CR; the byte after the CR is skipped whatever it is.
    LineEnds lineEnds({p, end});
    auto nextLine = [&p, end, &lineEnds]() {
        const char *cr = lineEnds.next(p);
        const Bytes line{p, cr};
        p = cr < end ? std::min(cr + 2, end) : end;
        return line;
    };

    GridIoResult result;
    grid.beginBulkChange();
    const Bytes first = nextLine();
    if (!first.empty() && !reader.applySize(first))
        result = GridIoResult::failure(reader.message());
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
