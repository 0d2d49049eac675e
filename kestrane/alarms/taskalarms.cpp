#include "alarms/taskalarms.h"

#include "alarms/alarmpanel.h"
#include "alarms/dailytimerdialog.h"
#include "alarms/soundplayer.h"
#include "alarms/timerpool.h"
#include "app/mainwindow.h"
#include "base/clock.h"
#include "base/dateformats.h"
#include "base/programoptions.h"
#include "base/settings.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLocale>
#include <QStatusBar>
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

TaskAlarms::TaskAlarms(MainWindow &main, SoundPlayer &player)
    : QObject(&main), m_main(main), m_player(player),
      m_check(main.document().tasks(), main.document().filter(), main.options(), m_daily,
              m_repeats),
      m_panel(new AlarmPanel(&main))
{
    m_daily.ReadDailyAlarmSettings();
    const IniSettings ini;
    m_panel->setSnoozeIndex(
        ini.ReadInteger(OptionsSection, SnoozeIndexName, SnoozeChoices::DefaultIndex));
    const QDateTime lastChecked = QDateTime::fromString(
        ini.ReadString(OptionsSection, LastMinuteCheckedName, QString()), Qt::ISODate);
    if (lastChecked.isValid())
        m_check.resumeAfter(lastChecked, RaisedAlarm::listFromText(ini.ReadString(
                                             OptionsSection, WaitingAlarmsName, {})));
    m_repeats = RepeatEntries::fromText(ini.ReadString(OptionsSection, PendingRepeatsName, {}));
    connect(m_panel, &AlarmPanel::answered, this, &TaskAlarms::answerAlarm);
    main.installEventFilter(this);

    main.setTriggerHandler(main.minuteTrigger(), [this] { checkMinutes(); });
    main.setTriggerHandler(main.flashTrigger(), [this] { flashAlarmPanel(); });
    main.setTriggerHandler(main.clockTrigger(), [this] { UpdateStatusClock(); });
    main.setTriggerHandler(main.chimeTrigger(), [this] { chimeIfDue(); });
    main.connectCommand(MainWindow::Command::ShowDailyAlarms, this, &TaskAlarms::editDailyAlarms);
    // The checkable item flips its own check mark; the chimes read it.
    main.connectCommand(MainWindow::Command::MuteChimes, this, [] {});

    addHousekeepingStep([&main] { main.updateTrayIcon(); });
    addHousekeepingStep([&main] { main.updateLabels(); });

    // Between trigger ticks the check follows the start of each minute, so an
    // alarm rings at its minute's beginning; the trigger stays the backstop.
    m_nextCheck.setSingleShot(true);
    connect(&m_nextCheck, &QTimer::timeout, this, [this] {
        if (!m_main.timerPool()->isEnabled(m_main.minuteTrigger()))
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
    if (m_main.alarmShowing())
        return;
    const QDateTime checkedBefore = m_check.lastChecked();
    const MinuteCheck::Outcome outcome = m_check.checkUpTo(Now());
    if (m_check.lastChecked() != checkedBefore || outcome.alarm) {
        IniSettings ini;
        ini.WriteString(OptionsSection, LastMinuteCheckedName,
                        m_check.lastChecked().toString(Qt::ISODate));
        ini.WriteString(OptionsSection, WaitingAlarmsName,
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
    IniSettings().WriteString(OptionsSection, PendingRepeatsName, m_repeats.toText());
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
    m_main.setAlarmShowing(true);
    m_onScreen = alarm;

    // A modal dialog blocks the main window: the alarm then comes as a window
    // of its own in front of it, so it can always be answered.
    const bool modalOpen = QApplication::activeModalWidget() != nullptr;
    m_main.showProgram();
    m_main.timerPool()->setEnabled(m_main.clockTrigger(), true);
    if (!modalOpen)
        setMainTopmost(true);
    m_main.timerPool()->setEnabled(m_main.flashTrigger(), true);
    // A task alarm plays the options' alarm sound, the others their own.
    const ProgramOptions &options = m_main.options();
    const QString sound = alarmSound();
    m_player.playAlarmSound(options, sound.isEmpty() ? options.edPath : sound, true,
                            options.cbRepeat);
    m_panel->setAlarmCaption(alarm.caption());
    showPanel(modalOpen);
    m_panel->focusChoices();
    QTimer::singleShot(FrontCheckDelayMs, this, &TaskAlarms::noticeIfNotInFront);
}

void TaskAlarms::showPanel(bool asOwnWindow)
{
    if (asOwnWindow) {
        m_panel->setParent(&m_main, Qt::Window | Qt::WindowStaysOnTopHint);
        m_panel->setWindowModality(Qt::ApplicationModal);
        const QRect area = m_main.geometry();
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
    const int missing = m_panel->neededHeight() - m_main.centralWidget()->height();
    if (missing > 0)
        m_main.resize(m_main.width(), m_main.height() + missing);
    placePanelOverCentralArea();
    m_panel->show();
    m_panel->raise();
    m_main.activateWindow();
}

void TaskAlarms::hidePanel()
{
    m_panel->hide();
    if (m_panel->isWindow()) {
        m_panel->setWindowModality(Qt::NonModal);
        m_panel->setParent(&m_main, Qt::Widget);
    }
}

void TaskAlarms::placePanelOverCentralArea()
{
    if (QWidget *central = m_main.centralWidget())
        m_panel->setGeometry(central->geometry());
    m_panel->AdjustAlarmScreenComponents();
}

bool TaskAlarms::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == &m_main && event->type() == QEvent::Resize && !m_panel->isWindow())
        placePanelOverCentralArea();
    return QObject::eventFilter(watched, event);
}

void TaskAlarms::setMainTopmost(bool on)
{
    if (m_mainTopmost == on)
        return;
    m_mainTopmost = on;
    const bool visible = m_main.isVisible();
    m_main.setWindowFlag(Qt::WindowStaysOnTopHint, on);
    // Changing a window flag hides the window.
    if (visible)
        m_main.show();
}

void TaskAlarms::noticeIfNotInFront()
{
    if (!m_main.alarmShowing() || !m_panel->isVisible())
        return;
    QWidget *front = m_panel->isWindow() ? static_cast<QWidget *>(m_panel) : &m_main;
    if (front->isActiveWindow())
        return;
    QApplication::alert(front);
    auto *tray = m_main.findChild<QSystemTrayIcon *>(QStringLiteral("TrayIcon"));
    if (tray && tray->isVisible())
        tray->showMessage(QStringLiteral("Kestrane"), m_panel->alarmCaption(),
                          QSystemTrayIcon::Warning);
}

void TaskAlarms::TurnOffAlarm()
{
    setMainTopmost(false);
    m_main.timerPool()->setEnabled(m_main.flashTrigger(), false);
    hidePanel();
    m_player.playAlarmSound(m_main.options(), QString(), false, false);
    m_main.setAlarmShowing(false);
}

void TaskAlarms::answerAlarm(AlarmAnswer answer)
{
    TurnOffAlarm();
    const int choice = m_panel->snoozeIndex();
    IniSettings().WriteInteger(OptionsSection, SnoozeIndexName, choice);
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

void TaskAlarms::UpdateStatusClock()
{
    auto *status = m_main.statusBar()->findChild<QLabel *>(QStringLiteral("StatusBar1"));
    if (!status)
        return;
    const QDateTime now = Now();
    const QLocale locale;
    status->setText(QStringLiteral("Today is ") +
                    locale.toString(now.date(), DateFormats::longDate()) + QLatin1Char(' ') +
                    locale.toString(now.time(), DateFormats::longTime()));
}

void TaskAlarms::chimeIfDue()
{
    // A chime would cut the alarm's own sound.
    if (m_main.alarmShowing())
        return;
    const QAction *mute = m_main.action(QStringLiteral("Mutechimes1"));
    const ProgramOptions &options = m_main.options();
    playChime(
        m_chimes.due(Now(), options.cbHourChime, options.cbHalfChime, mute && mute->isChecked()));
}

void TaskAlarms::playChime(Chimes::Chime chime)
{
    if (chime != Chimes::Chime::None)
        m_player.play(Chimes::source(chime), false);
}

void TaskAlarms::editDailyAlarms()
{
    DailyTimerDialog dialog(m_daily, m_main.options(), m_player, m_main.titleShadows(), &m_main);
    dialog.exec();
}
