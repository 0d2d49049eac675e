/*
 * Turns an item line into its fields and property values into text and back. A line is cut by
 * ExtractField into a FormPropertyItem, whose registry key then goes through SettingsSectionOfKey.
 * Values pass through PropertyValueToText and PropertyValueFromText, which pick the converter by
 * kind; colours and cursors look in constant name tables first and fall back to a decimal number.
 * Nothing here changes shared state, so the functions can be called in any order. A text that
 * cannot be read comes back as nullopt.
 */
#include "controls/formpropertyitem.h"

#include <Qt>

#include <array>

namespace {

bool IsTrimmed(QChar ch)
{
    return ch.unicode() <= 32;
}

// Narrows the half-open range from first to last. On a text made up only of such characters the
// first loop runs to the end, the second does nothing, and the result is empty.
QString TrimControls(const QString &text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && IsTrimmed(text.at(first)))
        ++first;
    while (last > first && IsTrimmed(text.at(last - 1)))
        --last;
    return text.mid(first, last - first);
}

struct Ident
{
    const char *name;
    int value;
};

// The first identifier of a value wins where two share it.
const std::array<Ident, 22> Colors = {{
    {"clBlack", 0x000000},      {"clMaroon", 0x000080},  {"clGreen", 0x008000},
    {"clOlive", 0x008080},      {"clNavy", 0x800000},    {"clPurple", 0x800080},
    {"clTeal", 0x808000},       {"clGray", 0x808080},    {"clSilver", 0xC0C0C0},
    {"clRed", 0x0000FF},        {"clLime", 0x00FF00},    {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},       {"clFuchsia", 0xFF00FF}, {"clAqua", 0xFFFF00},
    {"clLtGray", 0xC0C0C0},     {"clDkGray", 0x808080},  {"clWhite", 0xFFFFFF},
    {"clMoneyGreen", 0xC0DCC0}, {"clSkyBlue", 0xF0CAA6}, {"clCream", 0xF0FBFF},
    {"clMedGray", 0xA4A0A0},
}};

// The system colours: the flag with the index of the colour in the system's
// table, resolved against the palette where a colour is applied.
constexpr int SystemColor(int index)
{
    // The flag is the top bit, so the OR is done unsigned and the result is a negative int:
    // SystemColor(15) is 0x8000000F, or -2147483633.
    return int(SystemColorFlag | unsigned(index));
}

// The index goes from 24 to 26, so a colour with index 25 has no identifier and is written as the
// number -2147483623.
const std::array<Ident, 30> SystemColors = {{
    {"clScrollBar", SystemColor(0)},
    {"clBackground", SystemColor(1)},
    {"clActiveCaption", SystemColor(2)},
    {"clInactiveCaption", SystemColor(3)},
    {"clMenu", SystemColor(4)},
    {"clWindow", SystemColor(5)},
    {"clWindowFrame", SystemColor(6)},
    {"clMenuText", SystemColor(7)},
    {"clWindowText", SystemColor(8)},
    {"clCaptionText", SystemColor(9)},
    {"clActiveBorder", SystemColor(10)},
    {"clInactiveBorder", SystemColor(11)},
    {"clAppWorkSpace", SystemColor(12)},
    {"clHighlight", SystemColor(13)},
    {"clHighlightText", SystemColor(14)},
    {"clBtnFace", SystemColor(15)},
    {"clBtnShadow", SystemColor(16)},
    {"clGrayText", SystemColor(17)},
    {"clBtnText", SystemColor(18)},
    {"clInactiveCaptionText", SystemColor(19)},
    {"clBtnHighlight", SystemColor(20)},
    {"cl3DDkShadow", SystemColor(21)},
    {"cl3DLight", SystemColor(22)},
    {"clInfoText", SystemColor(23)},
    {"clInfoBk", SystemColor(24)},
    {"clHotLight", SystemColor(26)},
    {"clGradientActiveCaption", SystemColor(27)},
    {"clGradientInactiveCaption", SystemColor(28)},
    {"clMenuHighlight", SystemColor(29)},
    {"clMenuBar", SystemColor(30)},
}};

// Several identifiers share a shape, and the order decides which one is written: an arrow is saved
// as "crDefault", Qt::ForbiddenCursor as "crNoDrop", Qt::BusyCursor as "crSQLWait" and
// Qt::SizeAllCursor as "crSize". Reordering the rows changes the saved texts, though each name can
// still be read.
const std::array<Ident, 23> Cursors = {{
    {"crDefault", Qt::ArrowCursor},      {"crNone", Qt::BlankCursor},
    {"crArrow", Qt::ArrowCursor},        {"crCross", Qt::CrossCursor},
    {"crIBeam", Qt::IBeamCursor},        {"crSize", Qt::SizeAllCursor},
    {"crSizeNESW", Qt::SizeBDiagCursor}, {"crSizeNS", Qt::SizeVerCursor},
    {"crSizeNWSE", Qt::SizeFDiagCursor}, {"crSizeWE", Qt::SizeHorCursor},
    {"crUpArrow", Qt::UpArrowCursor},    {"crHourGlass", Qt::WaitCursor},
    {"crDrag", Qt::DragMoveCursor},      {"crNoDrop", Qt::ForbiddenCursor},
    {"crHSplit", Qt::SplitHCursor},      {"crVSplit", Qt::SplitVCursor},
    {"crMultiDrag", Qt::DragCopyCursor}, {"crSQLWait", Qt::BusyCursor},
    {"crNo", Qt::ForbiddenCursor},       {"crAppStart", Qt::BusyCursor},
    {"crHelp", Qt::WhatsThisCursor},     {"crHandPoint", Qt::PointingHandCursor},
    {"crSizeAll", Qt::SizeAllCursor},
}};

// Searches from the front, so 0xC0C0C0 becomes "clSilver" and not "clLtGray". A value without an
// identifier is written in decimal, which IdentOrNumberValue reads back.
template <std::size_t N> QString IdentOrNumber(const std::array<Ident, N> &idents, int value)
{
    for (const Ident &ident : idents) {
        if (ident.value == value)
            return QString::fromLatin1(ident.name);
    }
    return QString::number(value);
}

// The comparison is exact and minds case: "clRed" is found, "clred" is not.
template <std::size_t N>
std::optional<int> IdentValue(const std::array<Ident, N> &idents, const QString &text)
{
    for (const Ident &ident : idents) {
        if (text == QLatin1String(ident.name))
            return ident.value;
    }
    return std::nullopt;
}

// Accepts what IdentOrNumber writes. Names are tried first; anything else must be a whole decimal
// number that fits an int, so "255" is read while "0xFF" and an empty text give nullopt.
template <std::size_t N>
std::optional<int> IdentOrNumberValue(const std::array<Ident, N> &idents, const QString &text)
{
    if (const auto value = IdentValue(idents, text))
        return value;
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

// Written without a final backslash, because SettingsSectionOfKey strips those from the key before
// it compares.
const QString ProgramKey = QStringLiteral("Software\\Brellwick Corporation\\Task");

} // namespace

// Counts separators and collects characters only while the count equals the index. For "a;b;c" and
// index 1, the first separator raises the count to 1, "b" is taken, and the second ends the field.
// There is no escape, so a field cannot contain the separator itself.
QString ExtractField(const QString &text, int index, QChar separator)
{
    QString result;
    int count = 0;
    for (const QChar ch : text) {
        if (ch == separator)
            ++count;
        else if (count == index)
            result.append(ch);
    }
    return TrimControls(result);
}

// The default text does not count: ";;;;5" yields false, while a line with just a component yields
// true.
bool HasItemFields(const QString &line)
{
    for (int field = 0; field <= 3; ++field) {
        if (!ExtractField(line, field, QLatin1Char(';')).isEmpty())
            return true;
    }
    return false;
}

// Missing fields become empty strings. Only fields 0 to 4 are read, so whatever follows the
// default, such as the closing "1", has no effect.
FormPropertyItem FormPropertyItem::fromLine(const QString &line)
{
    const QChar separator(QLatin1Char(';'));
    return FormPropertyItem{ExtractField(line, 0, separator), ExtractField(line, 1, separator),
                            ExtractField(line, 2, separator), ExtractField(line, 3, separator),
                            ExtractField(line, 4, separator)};
}

// An empty section and no section are different answers: the first means the program's key itself,
// the second a key outside it. Callers must test the optional, not the string.
std::optional<QString> SettingsSectionOfKey(const QString &regKey)
{
    QString key = regKey;
    while (key.endsWith(QLatin1Char('\\')))
        key.chop(1);
    // Registry key names compare without regard to case.
    if (key.compare(ProgramKey, Qt::CaseInsensitive) == 0)
        return QString();
    // The backslash belongs to the prefix, so that a neighbouring key whose name merely starts
    // with the same letters is not taken for a subkey.
    const QString below = ProgramKey + QLatin1Char('\\');
    if (!key.startsWith(below, Qt::CaseInsensitive) || key.size() == below.size())
        return std::nullopt;
    // Cutting by length keeps the caller's own upper and lower case in the rest of the path. A
    // remainder of "Forms\Main" becomes "Forms/Main".
    return key.mid(below.size()).replace(QLatin1Char('\\'), QLatin1Char('/'));
}

QString ColorToText(int color)
{
    // Tests whether there is an index, not its value, so clScrollBar with index 0 still counts as
    // a system colour.
    if (SystemColorIndex(color))
        return IdentOrNumber(SystemColors, color);
    return IdentOrNumber(Colors, color);
}

// System names are looked up without the number fallback, so that a text unknown there still
// reaches the standard colours. A number is read by the second step, including the negative ones
// of system colours.
std::optional<int> ColorFromText(const QString &text)
{
    if (const auto system = IdentValue(SystemColors, text))
        return system;
    return IdentOrNumberValue(Colors, text);
}

// Only a top byte of exactly 0x80 marks a system colour: 0x8000000F gives 15, while 0x0000FF gives
// nullopt.
std::optional<int> SystemColorIndex(int color)
{
    const unsigned value = unsigned(color);
    if ((value & 0xFF000000u) != SystemColorFlag)
        return std::nullopt;
    return int(value & 0xFFu);
}

QString CursorToText(int shape)
{
    return IdentOrNumber(Cursors, shape);
}

std::optional<int> CursorFromText(const QString &text)
{
    return IdentOrNumberValue(Cursors, text);
}

QString PropertyValueToText(PropertyKind kind, const QVariant &value)
{
    switch (kind) {
    case PropertyKind::Integer:
        return QString::number(value.toLongLong());
    case PropertyKind::Color:
        return ColorToText(value.toInt());
    case PropertyKind::Cursor:
        return CursorToText(value.toInt());
    case PropertyKind::Char:
        return QString(value.toChar());
    case PropertyKind::String:
        return value.toString();
    case PropertyKind::Unsupported:
        break;
    }
    return {};
}

// Each kind decides for itself what fits. The result is a qlonglong for Integer, an int for Color
// and Cursor, a QChar or a QString, so a writer may have to convert it to the property's own type.
std::optional<QVariant> PropertyValueFromText(PropertyKind kind, const QString &text)
{
    switch (kind) {
    case PropertyKind::Integer: {
        bool ok = false;
        const qlonglong number = text.toLongLong(&ok);
        if (!ok)
            return std::nullopt;
        return QVariant(number);
    }
    case PropertyKind::Color:
        if (const auto color = ColorFromText(text))
            return QVariant(*color);
        return std::nullopt;
    // Any number that fits an int passes here, whether or not it is a cursor shape; the caller has
    // to check the range.
    case PropertyKind::Cursor:
        if (const auto shape = CursorFromText(text))
            return QVariant(*shape);
        return std::nullopt;
    // Only the first character counts, so "abc" gives 'a'. An empty text holds no character and is
    // refused.
    case PropertyKind::Char:
        if (text.isEmpty())
            return std::nullopt;
        return QVariant(text.at(0));
    // Every text fits, including the empty one, which therefore empties the property.
    case PropertyKind::String:
        return QVariant(text);
    case PropertyKind::Unsupported:
        break;
    }
    return std::nullopt;
}
