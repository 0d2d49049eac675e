#include "store/gridtextfile.h"

#include "store/textgrid.h"

#include <QByteArrayView>
#include <QFile>
#include <QIODevice>
#include <QSaveFile>
#include <QStringEncoder>

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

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
int utf8SequenceLength(const uchar *p, const uchar *end)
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

// Data files are mostly ASCII: eight bytes at a time until another byte.
const uchar *skipAscii(const uchar *p, const uchar *end)
{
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

void replaceBytes(std::string &bytes, char from, char to)
{
    char *p = bytes.data();
    char *const end = p + bytes.size();
    while ((p = static_cast<char *>(std::memchr(p, from, size_t(end - p)))))
        *p++ = to;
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

class GridReader
{
public:
    enum class Mode
    {
        File,
        Stream
    };

    GridReader(TextGrid &grid, Mode mode) : m_grid(grid), m_mode(mode) {}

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
        if (columns > MaxGridCells || rows > MaxGridCells ||
            columns * rows > std::min(MaxGridCells, SmallGridCells + dataSize)) {
            m_message = QStringLiteral("The grid size %1,%2 on line 1 is too large for the file")
                            .arg(columns)
                            .arg(rows);
            return false;
        }
        m_grid.setSize(int(columns), int(rows));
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
            m_grid.rawRow(row)[column] = decode(rest, column);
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
        for (; p < last && *p >= '0' && *p <= '9'; ++p)
            result = result * 10 + (*p - '0');
        if (p == rest.begin || p == rest.end || *p != ',')
            return false;
        value = result;
        rest.begin = p + 1;
        return true;
    }

    QString decode(Bytes text, int column)
    {
        // A line never holds a CR, so only a text with BS has line breaks to restore.
        if (text.find(BS) != text.end) {
            m_scratch.assign(text.begin, text.end);
            replaceBytes(m_scratch, TAB, CR);
            replaceBytes(m_scratch, BS, LF);
            if (!m_grid.multiLineCells())
                m_scratch.resize(std::min(m_scratch.size(), m_scratch.find(CR)));
            text = {m_scratch.data(), m_scratch.data() + m_scratch.size()};
        }
        if (text.size() > ShortCell::Capacity)
            return convert(text);
        return shortCell(text, column);
    }

    static QString convert(Bytes text) { return QString::fromUtf8(text.begin, text.size()); }

    // Short texts repeat down a column ("Yes", "No", categories, times): equal
    // cells share one string instead of each allocating its own.
    QString shortCell(Bytes text, int column)
    {
        if (size_t(column) >= m_recent.size())
            m_recent.resize(size_t(column) + 1);
        RecentCells &recent = m_recent[size_t(column)];
        if (recent.misses > RecentCells::GiveUp && recent.hits < recent.misses)
            return convert(text);
        for (const ShortCell &known : recent.cells) {
            if (known.size == text.size() &&
                std::memcmp(known.bytes, text.begin, size_t(known.size)) == 0) {
                ++recent.hits;
                return known.text;
            }
        }
        ShortCell &slot = recent.cells[recent.next++ % RecentCells::Size];
        slot.size = text.size();
        std::memcpy(slot.bytes, text.begin, size_t(text.size()));
        slot.text = convert(text);
        ++recent.misses;
        return slot.text;
    }

    struct ShortCell
    {
        static const qsizetype Capacity = 16;
        char bytes[Capacity];
        qsizetype size = -1;
        QString text;
    };
    struct RecentCells
    {
        static const int Size = 8;
        // A column of distinct texts (keys, notes) stops looking after these.
        static const int GiveUp = 256;
        ShortCell cells[Size];
        int next = 0;
        int hits = 0;
        int misses = 0;
    };

    TextGrid &m_grid;
    Mode m_mode;
    QString m_message;
    std::string m_scratch;
    std::vector<RecentCells> m_recent;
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

// Valid UTF-8 bytes of a data file, from its own bytes or, when some are not
// UTF-8, from the repaired copy.
Bytes readableBytes(Bytes bytes, QByteArray &repaired)
{
    if (repairUtf8(bytes.begin, bytes.end, repaired))
        return bytes;
    return {repaired.constData(), repaired.constData() + repaired.size()};
}

// A file's bytes to read: a leading byte-order mark and the old end-of-file
// mark (Ctrl+Z as the last bytes) are not part of its text.
Bytes dataFileBytes(Bytes bytes, QByteArray &repaired)
{
    if (bytes.size() >= 3 && std::memcmp(bytes.begin, "\xEF\xBB\xBF", 3) == 0)
        bytes.begin += 3;
    while (!bytes.empty() && bytes.end[-1] == CtrlZ)
        --bytes.end;
    return readableBytes(bytes, repaired);
}

} // namespace

QString DecodeDataFileText(const QByteArray &bytes)
{
    QByteArray repaired;
    const Bytes text =
        dataFileBytes({bytes.constData(), bytes.constData() + bytes.size()}, repaired);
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
    QByteArray repaired;
    const Bytes data = dataFileBytes({p, end}, repaired);
    p = data.begin;
    end = data.end;

    GridReader reader(grid, GridReader::Mode::File);
    // A line ends at a CR, and an LF right after it belongs to the line end; a
    // file without any CR (a plain-LF copy) has its lines end at LF.
    const char lineEnd = Bytes{p, end}.find(CR) == end ? LF : CR;
    auto nextLine = [&p, end, lineEnd]() {
        const char *at = Bytes{p, end}.find(lineEnd);
        const Bytes line{p, at};
        p = at;
        if (p < end)
            ++p;
        if (lineEnd == CR && at < end && p < end && *p == LF)
            ++p;
        return line;
    };

    // An empty file leaves the size as it is; any other file names its size
    // on line 1 or cannot be read.
    grid.beginBulkChange();
    if (p < end && !reader.applySize(nextLine(), end - data.begin)) {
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
    QByteArray repaired;
    const Bytes data =
        readableBytes({bytes.constData(), bytes.constData() + bytes.size()}, repaired);
    const char *p = data.begin;
    const char *end = data.end;
    GridReader reader(grid, GridReader::Mode::Stream);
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
