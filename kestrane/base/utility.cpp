#include "base/utility.h"

#include "base/clock.h"
#include "base/timeofday.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <QTime>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>

const QString WordDelimiters = QStringLiteral("\t'\r\n ,./?;:`\"<>[]{}-=\\+|()%@&^$#!~*");

bool IsDigit(QChar ch)
{
    return ch >= QLatin1Char('0') && ch <= QLatin1Char('9');
}

int CountDigits(const QString &text)
{
    return int(std::count_if(text.cbegin(), text.cend(), IsDigit));
}

// Looks for a slash alone; an empty folder gives "/name", a path from the root.
QString PathJoin(const QString &folder, const QString &name)
{
    if (folder.endsWith(QLatin1Char('/')))
        return folder + name;
    return folder + QLatin1Char('/') + name;
}

// Empty, malformed and overflowing text gives 0, which the caller cannot tell from a real 0. Base
// 10 is fixed, so "010" is 10.
int StrToIntSafe(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? value : 0;
}

double StrToFloatSafe(const QString &text)
{
    if (text.isEmpty())
        return 0;
    QLocale locale;
    // With group separators refused, "1,234" in an English locale gives 0 rather than 1234.
    locale.setNumberOptions(locale.numberOptions() | QLocale::RejectGroupSeparator);
    QString number = text;
    const QString separator = locale.decimalPoint();
    if (separator != QLatin1String(".")) {
        // A dot is accepted where the locale uses a comma: "1.5" becomes "1,5". Just the first dot
        // is changed, so "1.234,5" ends up with two commas, fails and gives 0.
        const qsizetype dot = number.indexOf(QLatin1Char('.'));
        if (dot >= 0)
            number.replace(dot, 1, separator);
    }
    bool ok = false;
    const double value = locale.toDouble(number, &ok);
    // "nan" and "inf" are no numbers a user or a key means.
    return ok && std::isfinite(value) ? value : 0;
}

QDateTime StrToTimeSafe(const QString &text)
{
    // A time cell may come from another locale or an older file: read it as
    // leniently as every other reader of task times does.
    if (const std::optional<QTime> time = ReadTimeOfDay(text))
        return QDateTime(QDate(1899, 12, 30), *time);
    // Here the date is today's, not the fixed one above, so results are comparable by their time
    // of day alone.
    return Now();
}

int DayOfWeek(const QDate &date)
{
    // Qt counts Monday as 1 and Sunday as 7; here Sunday is 1 (7 % 7 + 1) and Saturday 7.
    return date.dayOfWeek() % 7 + 1;
}

namespace {

QString monthsText(int months)
{
    return QString::number(months) + QLatin1String(months > 1 ? " mons" : " mon");
}

// Whole years and the months left over of a month difference of more than
// two years.
void splitYears(int &years, int &months)
{
    // One year goes back to the months first, as the difference of the year numbers may be one too
    // many. From November 2024 to February 2028, 4 years and 39 months become 3 and 3. From
    // February 2024 to May 2028, 4 and 51 become 3 and 15, then 4 and 3.
    years -= 1;
    months -= 12 * years;
    if (months >= 12) {
        years += months / 12;
        months %= 12;
    }
}

} // namespace

// The unit grows from days to weeks, months and years with the distance, and an invalid date gives
// an empty text. Months are counted between calendar months, so the day of the month plays no part
// in them.
QString RelativeDateText(const QDate &date, const QDateTime &now)
{
    const QDate today = now.date();
    if (!date.isValid() || !today.isValid())
        return {};
    const qint64 days = std::llabs(today.daysTo(date));
    const bool future = date > today;
    if (days == 0)
        return QStringLiteral("Today");
    if (days == 1)
        return future ? QStringLiteral("Tomorrow") : QStringLiteral("Yesterday");

    const int monthsOfDate = date.year() * 12 + date.month();
    const int monthsOfNow = today.year() * 12 + today.month();
    if (future) {
        // Counts the Sundays reached, not spans of seven days: one day ahead of a Saturday gives
        // (1 + 7 - 1) / 7 = 1, one day ahead of a Sunday gives 0.
        const qint64 weeks = (days + DayOfWeek(today) - 1) / 7;
        int months = monthsOfDate - monthsOfNow;
        int years = date.year() - today.year();
        if (weeks <= 5)
            return QString::number(days) + QLatin1String(" days");
        if (months < 3)
            return QString::number(weeks) + QLatin1String(" wks");
        if (years <= 2)
            return monthsText(months);
        splitYears(years, months);
        QString text = QString::number(years) + QLatin1String(" yrs");
        if (months > 0)
            text += QLatin1Char(' ') + monthsText(months);
        return text;
    }
    // The weekday is again that of the earlier date, here the one asked about. Past dates stay in
    // days for one week more than future ones.
    const qint64 weeks = (days + DayOfWeek(date) - 1) / 7;
    int months = monthsOfNow - monthsOfDate;
    int years = today.year() - date.year();
    if (weeks <= 6)
        return QString::number(days) + QLatin1String(" days ago");
    if (months < 3)
        return QString::number(weeks) + QLatin1String(" wks ago");
    if (years <= 2)
        return monthsText(months) + QLatin1String(" ago");
    splitYears(years, months);
    QString text = QString::number(years) + QLatin1String(" yrs ");
    if (months > 0)
        text += monthsText(months) + QLatin1Char(' ');
    return text + QLatin1String("ago");
}

QString RelativeDateText(const QDate &date)
{
    return RelativeDateText(date, Now());
}

// A tab (9) and a no-break space do not count, so IsBlank is false for a text that holds one; it
// is true for an empty text.
bool IsBlankChar(QChar ch)
{
    const char16_t code = ch.unicode();
    return code == 8 || code == 10 || code == 13 || code == 32;
}

bool IsBlank(const QString &text)
{
    return std::all_of(text.cbegin(), text.cend(), IsBlankChar);
}

bool FileMissingOrEmpty(const QString &fileName)
{
    const QFileInfo info(fileName);
    return !info.exists() || info.size() <= 0;
}

int MonthDayCount(int month, int year)
{
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    // February 1900 has 28 days, February 2000 has 29.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return days[month - 1] + (month == 2 && leap ? 1 : 0);
}

int MonthNumberFromLongName(const QString &name)
{
    const QLocale locale;
    for (int month = 1; month <= 12; ++month) {
        if (locale.monthName(month, QLocale::LongFormat).compare(name, Qt::CaseInsensitive) == 0)
            return month;
    }
    return 0;
}

namespace {

bool isWordDelimiter(char16_t ch)
{
    return ch < 128 && WordDelimiters.contains(QChar(ch));
}

// The capital of each character below this limit, where it is one character
// that keeps the character's word-delimiter role; NoCapital for the others
// ("ß" becomes "SS"), whose texts are searched the copying way.
const char16_t CapitalsLimit = 0x600;
// A needle can hold this value as a real character, and the marker would then seem to match it;
// m_copyAlways sends such needles to the copy.
const char16_t NoCapital = 0xFFFF;

const std::array<char16_t, CapitalsLimit> &capitals()
{
    static const std::array<char16_t, CapitalsLimit> table = [] {
        std::array<char16_t, CapitalsLimit> result{};
        for (char16_t ch = 0; ch < CapitalsLimit; ++ch) {
            const QString upper = QString(QChar(ch)).toUpper();
            const bool single = upper.size() == 1 && !upper.at(0).isSurrogate();
            result[ch] = single && isWordDelimiter(upper.at(0).unicode()) == isWordDelimiter(ch)
                             ? upper.at(0).unicode()
                             : NoCapital;
        }
        return result;
    }();
    return table;
}

// Beyond the table the simple capital is the full one, except for the Greek
// letters with iota and the ligatures; a surrogate stands for itself, the
// texts of cased pairs (or lone halves) being searched the copying way.
bool capitalsOfSeveral(char16_t code)
{
    return (code >= 0x1E00 && code < 0x2000) || (code >= 0xFB00 && code < 0xFB50);
}

// The table is looked up once per search, not once per character.
char16_t capitalOf(const char16_t *table, QChar ch)
{
    const char16_t code = ch.unicode();
    if (code < CapitalsLimit)
        return table[code];
    if (ch.isSurrogate())
        return code;
    return capitalsOfSeveral(code) ? NoCapital : char16_t(QChar::toUpper(char32_t(code)));
}

// A pair whose capital is another pair, or half a pair.
bool hasCasedSurrogates(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!text[i].isSurrogate())
            continue;
        if (!text[i].isHighSurrogate() || i + 1 == text.size() || !text[i + 1].isLowSurrogate())
            return true;
        const char32_t code = QChar::surrogateToUcs4(text[i], text[i + 1]);
        if (QChar::toUpper(code) != code)
            return true;
        ++i;
    }
    return false;
}

bool hasLetterOfSeveralCapitals(const char16_t *table, QStringView text)
{
    // Plain ASCII has none: four characters tested at a time.
    const qsizetype size = text.size();
    quint64 bits = 0;
    qsizetype i = 0;
    for (; i + 4 <= size; i += 4) {
        quint64 four;
        std::memcpy(&four, text.data() + i, sizeof four);
        bits |= four;
    }
    for (; i < size; ++i)
        bits |= text[i].unicode();
    if ((bits & Q_UINT64_C(0xFF80FF80FF80FF80)) == 0)
        return false;
    return std::any_of(text.cbegin(), text.cend(),
                       [table](QChar ch) { return capitalOf(table, ch) == NoCapital; }) ||
           hasCasedSurrogates(text);
}

bool isBlankView(QStringView text)
{
    return std::all_of(text.cbegin(), text.cend(), IsBlankChar);
}

} // namespace

namespace {

// The capital of a byte for the search in UTF-8: ASCII letters, the others as
// they are (the bytes of other characters never equal an ASCII capital).
uchar byteCapital(uchar byte)
{
    return byte >= 'a' && byte <= 'z' ? uchar(byte - 'a' + 'A') : byte;
}

// Characters whose capitals hold ASCII letters: "ß", "ı", "ŉ", "ſ", "ǰ",
// U+1E96 to U+1E9A and the Latin ligatures U+FB00 to U+FB06.
bool hasAsciiCapitalsBeyondAscii(QByteArrayView text)
{
    const auto *p = reinterpret_cast<const uchar *>(text.data());
    const qsizetype size = text.size();
    // Plain ASCII has none: eight bytes tested at a time up to the first other.
    qsizetype i = 0;
    for (; i + 8 <= size; i += 8) {
        quint64 eight;
        std::memcpy(&eight, p + i, sizeof eight);
        if (eight & Q_UINT64_C(0x8080808080808080))
            break;
    }
    for (; i + 1 < size; ++i) {
        const uchar a = p[i];
        if (a < 0xC3)
            continue;
        const uchar b = p[i + 1];
        if ((a == 0xC3 && b == 0x9F) || (a == 0xC4 && b == 0xB1) || (a == 0xC5 && b == 0x89) ||
            (a == 0xC5 && b == 0xBF) || (a == 0xC7 && b == 0xB0))
            return true;
        if (i + 2 < size && ((a == 0xE1 && b == 0xBA && p[i + 2] >= 0x96 && p[i + 2] <= 0x9A) ||
                             (a == 0xEF && b == 0xAC && p[i + 2] >= 0x80 && p[i + 2] <= 0x86)))
            return true;
    }
    return false;
}

} // namespace

TextMatcher::TextMatcher(const QString &pattern, bool wholeWord, bool matchCase)
    : m_needle(matchCase ? pattern : pattern.toUpper()), m_wholeWord(wholeWord),
      m_matchCase(matchCase), m_blankPattern(IsBlank(pattern)),
      m_copyAlways(m_needle.contains(QChar(NoCapital))), m_capitals(capitals().data())
{
    const qsizetype size = m_needle.size();
    // Printable ASCII only: no control character of a file's cell can match it.
    if (!m_wholeWord && size > 0 && std::all_of(m_needle.cbegin(), m_needle.cend(), [](QChar ch) {
            return ch.unicode() >= 0x20 && ch.unicode() < 0x7F;
        })) {
        m_asciiNeedle = m_needle.toLatin1();
        for (int byte = 0; byte < 256; ++byte)
            m_byteCapitals[size_t(byte)] = m_matchCase ? uchar(byte) : byteCapital(uchar(byte));
        m_byteShifts.assign(256, size);
        for (qsizetype k = 0; k + 1 < size; ++k)
            m_byteShifts[uchar(m_asciiNeedle.at(k))] = size - 1 - k;
    }
    const bool capitalsInTable = std::all_of(m_needle.cbegin(), m_needle.cend(),
                                             [](QChar ch) { return ch.unicode() < CapitalsLimit; });
    if (m_matchCase || m_wholeWord || size < 2 || !capitalsInTable)
        return;
    m_shifts.assign(CapitalsLimit, size);
    for (qsizetype k = 0; k + 1 < size; ++k)
        m_shifts[m_needle.at(k).unicode()] = size - 1 - k;
}

std::optional<bool> TextMatcher::matchesUtf8(QByteArrayView text) const
{
    if (m_asciiNeedle.isEmpty())
        return std::nullopt;
    if (!m_matchCase && hasAsciiCapitalsBeyondAscii(text))
        return std::nullopt;
    const qsizetype size = text.size();
    const qsizetype needleSize = m_asciiNeedle.size();
    const auto *haystack = reinterpret_cast<const uchar *>(text.data());
    const auto *needle = reinterpret_cast<const uchar *>(m_asciiNeedle.constData());
    const uchar *capitals = m_byteCapitals.data();
    const auto capital = [capitals](uchar byte) { return capitals[byte]; };
    const uchar last = needle[needleSize - 1];
    for (qsizetype at = 0; at + needleSize <= size;) {
        const uchar end = capital(haystack[at + needleSize - 1]);
        if (end == last) {
            qsizetype k = needleSize - 2;
            while (k >= 0 && capital(haystack[at + k]) == needle[k])
                --k;
            if (k < 0)
                return true;
        }
        at += m_byteShifts[end];
    }
    return false;
}

bool TextMatcher::matches(QStringView text) const
{
    // An empty pattern occurs nowhere.
    if (m_needle.isEmpty() || (m_wholeWord && (m_blankPattern || isBlankView(text))))
        return false;
    if (m_matchCase && !m_wholeWord)
        return text.contains(m_needle);
    bool copyNeeded = false;
    const bool found = m_wholeWord ? hasWordIgnoringCase(text, copyNeeded)
                                   : containsIgnoringCase(text, copyNeeded);
    // Upper-casing may change halves of pairs in a text: the copy decides.
    if (found && !m_matchCase && hasCasedSurrogates(text))
        copyNeeded = true;
    return copyNeeded || m_copyAlways ? matchesCopied(text) : found;
}

// Compares each character's capital with the needle, which holds capitals,
// skipping ahead as far as the needle allows (Horspool).
bool TextMatcher::containsIgnoringCase(QStringView text, bool &copyNeeded) const
{
    const qsizetype size = text.size();
    const qsizetype needleSize = m_needle.size();
    const QChar *needle = m_needle.constData();
    const auto matchesAt = [&](qsizetype at) {
        for (qsizetype k = needleSize - 1; k >= 0; --k) {
            if (capitalOf(m_capitals, text[at + k]) != needle[k].unicode())
                return false;
        }
        return true;
    };
    if (!m_shifts.empty()) {
        const char16_t last = needle[needleSize - 1].unicode();
        for (qsizetype at = 0; at + needleSize <= size;) {
            const char16_t capital = capitalOf(m_capitals, text[at + needleSize - 1]);
            if (capital == last && matchesAt(at))
                return true;
            // A capital beyond the table cannot occur in this needle, so the search jumps past it
            // by the needle's full length.
            at += capital < CapitalsLimit ? m_shifts[capital] : needleSize;
        }
    } else {
        for (qsizetype at = 0; at + needleSize <= size; ++at) {
            if (matchesAt(at))
                return true;
        }
    }
    // A letter of several capitals may make a match that only the copy has.
    copyNeeded = hasLetterOfSeveralCapitals(m_capitals, text);
    return false;
}

// The words are the pieces between delimiters; one must equal the needle.
bool TextMatcher::hasWordIgnoringCase(QStringView text, bool &copyNeeded) const
{
    const qsizetype size = text.size();
    qsizetype wordStart = 0;
    for (qsizetype i = 0; i <= size; ++i) {
        if (i < size) {
            const char16_t capital =
                m_matchCase ? text[i].unicode() : capitalOf(m_capitals, text[i]);
            if (capital == NoCapital) {
                copyNeeded = true;
                return false;
            }
            if (!isWordDelimiter(capital))
                continue;
        }
        const QStringView word = text.sliced(wordStart, i - wordStart);
        wordStart = i + 1;
        if (word.size() != m_needle.size())
            continue;
        bool same = true;
        for (qsizetype k = 0; k < word.size() && same; ++k) {
            const char16_t ch = m_matchCase ? word[k].unicode() : capitalOf(m_capitals, word[k]);
            same = ch == m_needle.at(k).unicode();
        }
        if (same)
            return true;
    }
    // A cased pair may make a word that only the copy has.
    copyNeeded = !m_matchCase && hasCasedSurrogates(text);
    return false;
}

bool TextMatcher::matchesCopied(QStringView text) const
{
    // Upper-cased from a const text: the in-place conversion of a temporary
    // reads a lone surrogate differently.
    const QString copy = text.toString();
    const QString haystack = m_matchCase ? copy : copy.toUpper();
    if (!haystack.contains(m_needle))
        return false;
    if (!m_wholeWord)
        return true;
    // Turning the delimiters into tabs lets one split cut at all of them.
    QString words = haystack;
    for (QChar &ch : words) {
        if (WordDelimiters.contains(ch))
            ch = QLatin1Char('\t');
    }
    const QStringList pieces = words.split(QLatin1Char('\t'), Qt::SkipEmptyParts);
    return pieces.contains(m_needle);
}

// Prepares the pattern anew for each call; for many texts, one TextMatcher saves that work.
bool TextContains(const QString &text, bool wholeWord, bool matchCase, const QString &pattern)
{
    return TextMatcher(pattern, wholeWord, matchCase).matches(text);
}

QString GetTabField(const QString &text, int n)
{
    if (text.isEmpty() || n < 1)
        return {};
    // Fields count from 1: in "a\tb", field 2 is "b" and field 3, past the end, is empty.
    return text.split(QLatin1Char('\t')).value(n - 1);
}

QString IdentityStr(const QString &text)
{
    return text;
}

QString ReplaceAll(const QString &text, const QString &oldText, const QString &newText)
{
    // QString::replace would otherwise insert newText around every character.
    if (oldText.isEmpty())
        return text;
    QString result = text;
    return result.replace(oldText, newText);
}

QString IfStr(bool condition, const QString &a, const QString &b)
{
    return condition ? a : b;
}

bool CopyFileBlocks(const QString &source, const QString &dest)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    // The target is written aside and renamed into place only when complete.
    QSaveFile out(dest);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    char block[2048];
    for (;;) {
        const qint64 got = in.read(block, sizeof block);
        // Returning before commit() discards the temporary file and leaves an existing target as
        // it was.
        if (got < 0)
            return false;
        if (got == 0)
            break;
        if (out.write(block, got) != got)
            return false;
    }
    return out.commit();
}

namespace {

bool isDirectionControl(QChar::Direction direction)
{
    switch (direction) {
    case QChar::DirLRE:
    case QChar::DirLRO:
    case QChar::DirRLE:
    case QChar::DirRLO:
    case QChar::DirPDF:
    case QChar::DirLRI:
    case QChar::DirRLI:
    case QChar::DirFSI:
    case QChar::DirPDI:
        return true;
    default:
        return false;
    }
}

} // namespace

QString IsolatedHtml(const QString &text, const QString &html)
{
    const QList<uint> codePoints = text.toUcs4();
    const bool reorders = std::any_of(codePoints.begin(), codePoints.end(), [](uint code) {
        // Nothing below the Hebrew letters is written right to left.
        if (code < 0x0590)
            return false;
        const QChar::Direction direction = QChar::direction(char32_t(code));
        return direction == QChar::DirR || direction == QChar::DirAL || direction == QChar::DirAN ||
               isDirectionControl(direction);
    });
    return reorders ? QLatin1String("<bdi>") + html + QLatin1String("</bdi>") : html;
}

QString WithoutDirectionControls(const QString &text)
{
    QString kept = text;
    kept.removeIf([](QChar ch) { return isDirectionControl(ch.direction()); });
    return kept;
}

bool IsLinkAddress(const QString &text)
{
    // White space anywhere, even at the ends, rules the text out, so callers that accept padded
    // input must trim it first.
    for (const QChar ch : text) {
        if (ch.isSpace())
            return false;
    }
    for (const char *scheme : {"http://", "https://", "mailto:"}) {
        const QLatin1String prefix(scheme);
        if (text.size() > prefix.size() && text.startsWith(prefix, Qt::CaseInsensitive))
            return true;
    }
    return false;
}
