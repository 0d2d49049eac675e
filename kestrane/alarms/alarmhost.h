#pragma once

// What the alarms ask of the window they ring over, beyond its widgets.
class AlarmHost
{
public:
    // While an alarm shows (or the program ends) nothing else may pop up.
    virtual bool alarmShowing() const = 0;
    virtual void setAlarmShowing(bool showing) = 0;
    // Brings the window up from the tray or the task bar, in front.
    virtual void showProgram() = 0;
    // The titles' shadow style as saved, for the windows the alarms open.
    virtual bool titleShadows() const = 0;

protected:
    ~AlarmHost() = default;
};
