#include "alarms/taskalarms.h"

#include "alarms/alarmhost.h"
#include "alarms/alarmpanel.h"
#include "alarms/dailytimerdialog.h"
#include "alarms/soundplayer.h"
#include "alarms/timerpool.h"
#include "base/clock.h"
#include "base/dateformats.h"
#include "base/programoptions.h"
#include "base/settings.h"
#include "store/organiserdocument.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLocale>
#include <QMainWindow>
#include <QSystemTrayIcon>

namespace {
const QString OptionsSection = QStringLiteral("Options");
const QString SnoozeIndexName = QStringLiteral("SnoozeIndex");
// The last minute the alarms were checked, as UTC date and time: a restart
// checks the minutes after it, those that passed while the program was not
// running, and rings nothing that an earlier run already rang.
const QString LastMinuteCheckedName = QStringLiteral("LastMinuteChecked");
// The alarms of that minute that wait for the one on screen, and the repeats
// not yet due: they ring in the next run when the program ends first.
const QString WaitingAlarmsName = QStringLiteral("WaitingAlarms");
const QString PendingRepeatsName = QStringLiteral("PendingRepeats");
// How long the alarm has to come to the front before the user is alerted.
const int FrontCheckDelayMs = 1500;
// Checks run just after a minute begins.
const int AfterMinuteStartMs = 200;

int msToNextMinute(const QDateTime &now)
{
    const QTime time = now.time();
    return (60 - time.second()) * 1000 - time.msec();
}
} // namespace

TaskAlarms::TaskAlarms(QMainWindow &window, AlarmHost &host, const OrganiserDocument &document,
                       const ProgramOptions &options, TimerPool &timers, const Triggers &triggers,
                       SoundPlayer &player, QLabel *statusLabel, QSystemTrayIcon *trayIcon,
                       const QAction *muteChimes)
    : QObject(&window), m_window(window), m_host(host), m_options(options), m_timers(timers),
      m_triggers(triggers), m_player(player), m_statusLabel(statusLabel), m_trayIcon(trayIcon),
      m_muteChimes(muteChimes),
      m_check(document.tasks(), document.filter(), options, m_daily, m_repeats),
      m_panel(new AlarmPanel(&window))
{
    m_daily.readDailyAlarmSettings();
    const IniSettings ini;
    m_panel->setSnoozeIndex(
        ini.readInteger(OptionsSection, SnoozeIndexName, SnoozeChoices::DefaultIndex));
    const QDateTime lastChecked = QDateTime::fromString(
        ini.readString(OptionsSection, LastMinuteCheckedName, QString()), Qt::ISODate);
    if (lastChecked.isValid())
        m_check.resumeAfter(lastChecked, RaisedAlarm::listFromText(ini.readString(
                                             OptionsSection, WaitingAlarmsName, {})));
    m_repeats = RepeatEntries::fromText(ini.readString(OptionsSection, PendingRepeatsName, {}));
    connect(m_panel, &AlarmPanel::answered, this, &TaskAlarms::answerAlarm);
    window.installEventFilter(this);

    // Between trigger ticks the check follows the start of each minute, so an
    // alarm rings at its minute's beginning; the trigger stays the backstop.
    m_nextCheck.setSingleShot(true);
    connect(&m_nextCheck, &QTimer::timeout, this, [this] {
        if (!m_timers.isEnabled(m_triggers.minute))
            return;
        try {
            checkMinutes();
        } catch (...) {
        }
    });
    scheduleCheck(0);
}

void TaskAlarms::addHousekeepingStep(std::function<void()> step)
{
    m_housekeeping.append(std::move(step));
}

void TaskAlarms::scheduleCheck(int delayMs)
{
    m_nextCheck.start(delayMs);
}

void TaskAlarms::checkMinutes()
{
    // Minutes that pass while an alarm is on screen, and the other alarms of
    // its minute, come after it.
    if (m_host.alarmShowing())
        return;
    const QDateTime checkedBefore = m_check.lastChecked();
    const MinuteCheck::Outcome outcome = m_check.checkUpTo(Now());
    if (m_check.lastChecked() != checkedBefore || outcome.alarm) {
        IniSettings ini;
        ini.writeString(OptionsSection, LastMinuteCheckedName,
                        m_check.lastChecked().toString(Qt::ISODate));
        ini.writeString(OptionsSection, WaitingAlarmsName,
                        RaisedAlarm::listToText(m_check.waiting()));
        // The repeats that fell due in those minutes are gone.
        savePendingRepeats();
    }
    scheduleCheck(msToNextMinute(Now()) + AfterMinuteStartMs);
    if (outcome.housekeeping)
        runHousekeeping();
    if (outcome.alarm)
        raiseAlarm(*outcome.alarm);
}

void TaskAlarms::savePendingRepeats()
{
    IniSettings().writeString(OptionsSection, PendingRepeatsName, m_repeats.toText());
}

void TaskAlarms::runHousekeeping()
{
    for (const auto &step : std::as_const(m_housekeeping)) {
        try {
            step();
        } catch (...) {
        }
    }
}

void TaskAlarms::raiseAlarm(const RaisedAlarm &alarm)
{
    m_host.setAlarmShowing(true);
    m_onScreen = alarm;

    // A modal dialog blocks the main window: the alarm then comes as a window
    // of its own in front of it, so it can always be answered.
    const bool modalOpen = QApplication::activeModalWidget() != nullptr;
    m_host.showProgram();
    m_timers.setEnabled(m_triggers.clock, true);
    if (!modalOpen)
        setMainTopmost(true);
    m_timers.setEnabled(m_triggers.flash, true);
    // A task alarm plays the options' alarm sound, the others their own.
    const QString sound = alarmSound();
    m_player.playAlarmSound(m_options, sound.isEmpty() ? m_options.alarmSoundPath : sound, true,
                            m_options.repeatAlarm);
    m_panel->setAlarmCaption(alarm.caption());
    showPanel(modalOpen);
    m_panel->focusChoices();
    QTimer::singleShot(FrontCheckDelayMs, this, &TaskAlarms::noticeIfNotInFront);
}

void TaskAlarms::showPanel(bool asOwnWindow)
{
    if (asOwnWindow) {
        m_panel->setParent(&m_window, Qt::Window | Qt::WindowStaysOnTopHint);
        m_panel->setWindowModality(Qt::ApplicationModal);
        const QRect area = m_window.geometry();
        const QSize size(std::max(area.width() * 2 / 3, 480), m_panel->neededHeight());
        m_panel->setGeometry(QRect(
            QPoint(area.center().x() - size.width() / 2, area.center().y() - size.height() / 2),
            size));
        m_panel->show();
        m_panel->raise();
        m_panel->activateWindow();
        return;
    }
    // The central area lies between the tool bar and the status bar.
    const int missing = m_panel->neededHeight() - m_window.centralWidget()->height();
    if (missing > 0)
        m_window.resize(m_window.width(), m_window.height() + missing);
    placePanelOverCentralArea();
    m_panel->show();
    m_panel->raise();
    m_window.activateWindow();
}

void TaskAlarms::hidePanel()
{
    m_panel->hide();
    if (m_panel->isWindow()) {
        m_panel->setWindowModality(Qt::NonModal);
        m_panel->setParent(&m_window, Qt::Widget);
    }
}

void TaskAlarms::placePanelOverCentralArea()
{
    if (QWidget *central = m_window.centralWidget())
        m_panel->setGeometry(central->geometry());
    m_panel->adjustAlarmScreenComponents();
}

bool TaskAlarms::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == &m_window && event->type() == QEvent::Resize && !m_panel->isWindow())
        placePanelOverCentralArea();
    return QObject::eventFilter(watched, event);
}

void TaskAlarms::setMainTopmost(bool on)
{
    if (m_mainTopmost == on)
        return;
    m_mainTopmost = on;
    const bool visible = m_window.isVisible();
    m_window.setWindowFlag(Qt::WindowStaysOnTopHint, on);
    // Changing a window flag hides the window.
    if (visible)
        m_window.show();
}

void TaskAlarms::noticeIfNotInFront()
{
    if (!m_host.alarmShowing() || !m_panel->isVisible())
        return;
    QWidget *front = m_panel->isWindow() ? static_cast<QWidget *>(m_panel) : &m_window;
    if (front->isActiveWindow())
        return;
    QApplication::alert(front);
    if (m_trayIcon->isVisible())
        m_trayIcon->showMessage(QStringLiteral("Kestrane"), m_panel->alarmCaption(),
                                QSystemTrayIcon::Warning);
}

void TaskAlarms::turnOffAlarm()
{
    setMainTopmost(false);
    m_timers.setEnabled(m_triggers.flash, false);
    hidePanel();
    m_player.playAlarmSound(m_options, QString(), false, false);
    m_host.setAlarmShowing(false);
}

void TaskAlarms::answerAlarm(AlarmAnswer answer)
{
    turnOffAlarm();
    const int choice = m_panel->snoozeIndex();
    IniSettings().writeInteger(OptionsSection, SnoozeIndexName, choice);
    if (answer == AlarmAnswer::Repeat) {
        m_repeats.append(m_onScreen.repeatEntry(Now(), choice));
        savePendingRepeats();
    }
    // The next alarm of the same minute, or minutes that passed while the
    // alarm was on screen.
    scheduleCheck(0);
}

void TaskAlarms::flashAlarmPanel()
{
    m_panel->stepColour();
}

void TaskAlarms::updateStatusClock()
{
    const QDateTime now = Now();
    const QLocale locale;
    m_statusLabel->setText(QStringLiteral("Today is ") +
                           locale.toString(now.date(), DateFormats::longDate()) + QLatin1Char(' ') +
                           locale.toString(now.time(), DateFormats::longTime()));
}

void TaskAlarms::chimeIfDue()
{
    // A chime would cut the alarm's own sound.
    if (m_host.alarmShowing())
        return;
    playChime(m_chimes.due(Now(), m_options.hourChime, m_options.halfHourChime,
                           m_muteChimes->isChecked()));
}

void TaskAlarms::playChime(Chimes::Chime chime)
{
    if (chime != Chimes::Chime::None)
        m_player.play(Chimes::source(chime), false);
}

void TaskAlarms::editDailyAlarms()
{
    DailyTimerDialog dialog(m_daily, m_options, m_player, m_host.titleShadows(), &m_window);
    dialog.exec();
}
