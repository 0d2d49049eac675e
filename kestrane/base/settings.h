#pragma once

#include <QString>
#include <QVariant>

// The program's settings: one section per group under the program's key
// ("Brellwick Corporation", "Task"). Every value is written as text (integers
// and colours in decimal, Booleans "0" or "1"); a missing or unreadable value
// reads as the caller's default. An empty section means the key's root.
// Writes are kept in memory and reach the file together, at the next turn of
// the event loop or at flush(), so that a save of many values rewrites the
// file once; every read already sees them.
class IniSettings
{
public:
    static const char *const Organization;
    static const char *const Application;

    bool readBool(const QString &section, const QString &name, bool defaultValue) const;
    int readInteger(const QString &section, const QString &name, int defaultValue) const;
    QString readString(const QString &section, const QString &name,
                       const QString &defaultValue) const;
    void writeBool(const QString &section, const QString &name, bool value);
    void writeInteger(const QString &section, const QString &name, int value);
    void writeString(const QString &section, const QString &name, const QString &value);
    bool valueExists(const QString &section, const QString &name) const;
    void eraseSection(const QString &section);

    // Writes what is not written yet (the end of the program calls it after
    // the last window has saved its place); false when the file cannot be written.
    static bool flush();

private:
    static QString keyOf(const QString &section, const QString &name);
    QVariant read(const QString &section, const QString &name) const;
};

// The values of one section by name alone, for a table of settings.
class IniSection
{
public:
    IniSection(const IniSettings &ini, QString section) : m_ini(ini), m_section(section) {}
    bool readBool(const QString &name, bool fallback) const
    {
        return m_ini.readBool(m_section, name, fallback);
    }
    int readInteger(const QString &name, int fallback) const
    {
        return m_ini.readInteger(m_section, name, fallback);
    }
    QString readString(const QString &name, const QString &fallback) const
    {
        return m_ini.readString(m_section, name, fallback);
    }
    void writeBool(const QString &name, bool value) { m_ini.writeBool(m_section, name, value); }
    void writeInteger(const QString &name, int value)
    {
        m_ini.writeInteger(m_section, name, value);
    }
    void writeString(const QString &name, const QString &value)
    {
        m_ini.writeString(m_section, name, value);
    }

private:
    // A handle on the one store: a copy reads and writes the same values.
    IniSettings m_ini;
    QString m_section;
};
