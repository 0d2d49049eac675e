#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <array>

// One alarm that rings every day at a time of day, on chosen weekdays.
struct DailyAlarm
{
    static constexpr int TextLength = 80;
    static constexpr int SoundLength = 120;

    bool Enabled = false;
    int Hour = 0;
    int Minute = 0;
    QString Text;  // shown on the alarm screen
    QString Sound; // empty: the options' alarm sound
    bool Sun = false;
    bool Mon = false;
    bool Tue = false;
    bool Wed = false;
    bool Thu = false;
    bool Fri = false;
    bool Sat = false;

    // The flag of a weekday, 1 = Sunday .. 7 = Saturday.
    bool &weekday(int day);
    bool weekday(int day) const;
};

// What a daily alarm that rings carries to the alarm screen.
struct DailyAlarmHit
{
    QString text;
    QString sound;
};

// The program's ten daily alarms, numbered 1 to 10, kept in the settings
// section "DailyOptions".
class DailyAlarms
{
public:
    static constexpr int Count = 10;

    const DailyAlarm &alarm(int n) const { return m_alarms.at(n - 1); }
    // Stores an alarm with its texts cut to their lengths.
    void setAlarm(int n, const DailyAlarm &alarm);

    void readDailyAlarmSettings();
    void saveDailyAlarmSettings() const;

    bool dailyAlarmMatches(int n, const QDateTime &minute) const;
    // Every enabled alarm that matches the minute, lowest number first.
    QList<DailyAlarmHit> isADailyAlarmReady(const QDateTime &minute) const;

private:
    void readDailyAlarm(int n);
    void writeDailyAlarm(int n) const;

    std::array<DailyAlarm, Count> m_alarms;
};
