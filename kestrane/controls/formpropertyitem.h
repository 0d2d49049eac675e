#pragma once

#include <QString>
#include <QVariant>

#include <optional>

// Field Index (from 0) of Text split at Separator, trimmed of characters with
// codes 0 to 32; empty when the text has fewer fields.
QString ExtractField(const QString &text, int index, QChar separator);
// True when one of the fields 0 to 3 of an item line is not empty.
bool HasItemFields(const QString &line);

// One line of FormProperties's Items: "Component;Property;RegKey;ValueName;Default;1".
struct FormPropertyItem
{
    QString component;
    QString property;
    QString regKey;
    QString valueName;
    QString defaultText;

    static FormPropertyItem fromLine(const QString &line);
};

// The settings section of a key relative to the current user's root: the
// program's key itself is "" (its values lie at the root), a key below it
// the rest of its path. Keys outside the program's key have none.
std::optional<QString> SettingsSectionOfKey(const QString &regKey);

// How a property's value reads and writes as text.
enum class PropertyKind
{
    Integer,
    Color,
    Cursor,
    Char,
    String,
    Unsupported
};

// Colours are numbers in the platform's order (red + 256 green + 65536 blue);
// the standard colours have identifiers such as "clRed". The system colours
// ("clBtnFace", "clWindow", ...) are SystemColorFlag with the colour's index
// in the system's table, and stand for a colour of the palette.
inline constexpr unsigned SystemColorFlag = 0x80000000u;
QString ColorToText(int color);
std::optional<int> ColorFromText(const QString &text);
// The index of a system colour; empty for an RGB colour.
std::optional<int> SystemColorIndex(int color);
// Cursors are the shapes of Qt::CursorShape with identifiers such as
// "crHourGlass".
QString CursorToText(int shape);
std::optional<int> CursorFromText(const QString &text);

// The text of a value (an int for the three integer kinds, a QChar, a
// QString); empty for an unsupported kind.
QString PropertyValueToText(PropertyKind kind, const QVariant &value);
// The value of a text; nullopt when the text cannot be applied (the property
// then keeps its value).
std::optional<QVariant> PropertyValueFromText(PropertyKind kind, const QString &text);
