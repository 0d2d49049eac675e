#pragma once

#include <QString>

#include <algorithm>
#include <cstddef>
#include <limits>
#include <variant>

// One value of a settings section: its stored name and the member of Values
// it is read into and written from. A number read is kept within its bounds;
// an empty text may leave the stored one as it is. Reading and writing go
// through one table of these, so no name is listed twice.
template <class Values> struct SettingKey
{
    const char *name;
    std::variant<bool Values::*, int Values::*, QString Values::*> member;
    int minimum = std::numeric_limits<int>::min();
    int maximum = std::numeric_limits<int>::max();
    bool writtenWhenEmpty = true;
};

// Section is anything with readBool, readInteger and readString (name,
// default) and the matching writes (name, value). A missing or unreadable
// value reads as the fallback's.
template <class Values, class Section, std::size_t Count>
void readSettingKeys(const Section &section, const SettingKey<Values> (&keys)[Count],
                     const Values &fallback, Values &values)
{
    for (const SettingKey<Values> &key : keys) {
        const QString name = QLatin1String(key.name);
        if (const auto flag = std::get_if<bool Values::*>(&key.member))
            values.**flag = section.readBool(name, fallback.**flag);
        else if (const auto number = std::get_if<int Values::*>(&key.member))
            values.**number =
                std::clamp(section.readInteger(name, fallback.**number), key.minimum, key.maximum);
        else if (const auto text = std::get_if<QString Values::*>(&key.member))
            values.**text = section.readString(name, fallback.**text);
    }
}

template <class Values, class Section, std::size_t Count>
void writeSettingKeys(Section &section, const SettingKey<Values> (&keys)[Count],
                      const Values &values)
{
    for (const SettingKey<Values> &key : keys) {
        const QString name = QLatin1String(key.name);
        if (const auto flag = std::get_if<bool Values::*>(&key.member))
            section.writeBool(name, values.**flag);
        else if (const auto number = std::get_if<int Values::*>(&key.member))
            section.writeInteger(name, values.**number);
        else if (const auto text = std::get_if<QString Values::*>(&key.member);
                 text && (key.writtenWhenEmpty || !(values.**text).isEmpty()))
            section.writeString(name, values.**text);
    }
}
