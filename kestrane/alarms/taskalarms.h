#pragma once

#include "alarms/chimes.h"
#include "alarms/dailyalarms.h"
#include "alarms/minutecheck.h"
#include "alarms/repeatentries.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

class AlarmHost;
class AlarmPanel;
class OrganiserDocument;
class QAction;
class QLabel;
class QMainWindow;
class QSystemTrayIcon;
class SoundPlayer;
class TimerPool;
enum class AlarmAnswer;
struct ProgramOptions;

// Task alarms, daily alarms, repeats and chimes on the main window: what the
// minute, flash, clock and chime triggers do, the alarm screen over the
// central area, and the "Daily alarms" window.
class TaskAlarms : public QObject
{
    Q_OBJECT

public:
    // The window's triggers the alarms switch on and off.
    struct Triggers
    {
        int minute;
        int flash;
        int clock;
    };

    // Reads the daily alarms, the repeat choice and what the last run left
    // to ring; the first check follows as soon as the event loop runs. The
    // status label shows the clock, the tray icon a notice when the alarm
    // is not in front, and the checked mute item silences the chimes.
    TaskAlarms(QMainWindow &window, AlarmHost &host, const OrganiserDocument &document,
               const ProgramOptions &options, TimerPool &timers, const Triggers &triggers,
               SoundPlayer &player, QLabel *statusLabel, QSystemTrayIcon *trayIcon,
               const QAction *muteChimes);

    // The minute check: every minute not yet checked, up to now.
    void checkMinutes();
    // The chime trigger: the hour or half-hour chime when one is due and
    // wanted, and no alarm is showing.
    void chimeIfDue();
    // The options' test buttons: plays that chime now.
    void playChime(Chimes::Chime chime);
    void updateStatusClock();
    void flashAlarmPanel();
    void editDailyAlarms();
    // Ends the alarm screen without answering it.
    void turnOffAlarm();
    // A job of the night housekeeping minutes, run in its own guarded block.
    void addHousekeepingStep(std::function<void()> step);
    // When the alarm could not come to the front: a tray message and an
    // alert on the task bar.
    void noticeIfNotInFront();

    DailyAlarms &dailyAlarms() { return m_daily; }
    RepeatEntries &repeats() { return m_repeats; }
    MinuteCheck &minuteCheck() { return m_check; }
    AlarmPanel *pnlAlarm() const { return m_panel; }

    // The alarm on screen: whether it is daily, its text (at most 40
    // characters) and its own sound file (empty for a task alarm).
    bool alarmIsDaily() const { return m_onScreen.isDaily; }
    QString alarmText() const { return AlarmTextOf(m_onScreen.text); }
    QString alarmSound() const
    {
        return m_onScreen.source == RaisedAlarm::Source::Task ? QString() : m_onScreen.sound;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void raiseAlarm(const RaisedAlarm &alarm);
    void answerAlarm(AlarmAnswer answer);
    void showPanel(bool asOwnWindow);
    void hidePanel();
    void placePanelOverCentralArea();
    void setMainTopmost(bool on);
    void savePendingRepeats();
    void runHousekeeping();
    void scheduleCheck(int delayMs);

    QMainWindow &m_window;
    AlarmHost &m_host;
    const ProgramOptions &m_options;
    TimerPool &m_timers;
    const Triggers m_triggers;
    SoundPlayer &m_player;
    QLabel *m_statusLabel;
    QSystemTrayIcon *m_trayIcon;
    const QAction *m_muteChimes;
    DailyAlarms m_daily;
    RepeatEntries m_repeats;
    MinuteCheck m_check;
    Chimes m_chimes;
    AlarmPanel *m_panel;
    RaisedAlarm m_onScreen;
    QTimer m_nextCheck;
    QList<std::function<void()>> m_housekeeping;
    bool m_mainTopmost = false;
};
