#pragma once

#include <QString>
#include <QVariant>

// The program's settings: one section per group under the program's key
// ("Brellwick Corporation", "Task"). Every value is written as text (integers
// and colours in decimal, Booleans "0" or "1"); a missing or unreadable value
// reads as the caller's default. An empty section means the key's root.
class IniSettings
{
public:
    static const char *const Organization;
    static const char *const Application;

    bool ReadBool(const QString &section, const QString &name, bool defaultValue) const;
    int ReadInteger(const QString &section, const QString &name, int defaultValue) const;
    QString ReadString(const QString &section, const QString &name,
                       const QString &defaultValue) const;
    void WriteBool(const QString &section, const QString &name, bool value);
    void WriteInteger(const QString &section, const QString &name, int value);
    void WriteString(const QString &section, const QString &name, const QString &value);
    bool ValueExists(const QString &section, const QString &name) const;
    void EraseSection(const QString &section);

private:
    static QString keyOf(const QString &section, const QString &name);
    QVariant read(const QString &section, const QString &name) const;
};
