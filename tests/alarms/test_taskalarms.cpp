#include "alarms/alarmhost.h"
#include "alarms/alarmpanel.h"
#include "alarms/dailytimerdialog.h"
#include "alarms/taskalarms.h"
#include "alarms/timerpool.h"
#include "app/mainwindow.h"
#include "base/clock.h"
#include "base/programfolder.h"
#include "base/programoptions.h"
#include "base/settings.h"
#include "clockscripts.h"
#include "recordingmessages.h"
#include "recordingsoundplayer.h"
#include "store/organiserdocument.h"
#include "store/taskfilter.h"
#include "testmain.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QStatusBar>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QTimeEdit>
#include <QTimer>

namespace {
// The weekday matters: the status clock test expects its name and the daily alarm test ticks the
// Tuesday box.
const QDate Day(2026, 3, 10); // a Tuesday

QDateTime at(int hour, int minute, int second = 0)
{
    return QDateTime(Day, QTime(hour, minute, second));
}

void touch(const QString &path)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("RIFF");
}
// Drives the real window: its minute check, its alarm screen and a restart
// of the program with the settings it wrote.
class WindowDriver : public AlarmDriver
{
public:
    WindowDriver(ProgramOptions &options, const TaskFilter &filter, RecordingSoundPlayer &player)
        : m_options(options), m_filter(filter), m_player(player)
    {
    }

    void start(const QDateTime &from) override
    {
        if (from.isValid())
            IniSettings().writeString("Options", "LastMinuteChecked",
                                      from.addSecs(-60).toUTC().toString(Qt::ISODate));
        open();
    }
    std::optional<QString> check() override
    {
        m_main->taskAlarms()->checkMinutes();
        if (!m_main->alarmShowing())
            return std::nullopt;
        return panel()->alarmCaption();
    }
    void answer(int repeatChoice) override
    {
        if (repeatChoice >= 0) {
            panel()->cbSnooze->setCurrentIndex(repeatChoice);
            panel()->btSnooze->click();
        } else {
            panel()->btCancelSnooze->click();
        }
    }
    void restart() override
    {
        m_main.reset();
        open();
    }

private:
    void open()
    {
        m_main = std::make_unique<MainWindow>(m_options, m_filter, &m_player);
        QVERIFY(!m_main->loadFailed());
        m_main->show();
    }
    AlarmPanel *panel() const { return m_main->taskAlarms()->pnlAlarm(); }

    ProgramOptions &m_options;
    const TaskFilter &m_filter;
    RecordingSoundPlayer &m_player;
    std::unique_ptr<MainWindow> m_main;
};
} // namespace

class TestTaskAlarms : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void taskAlarmCoversTheWindowAndSounds();
    void repeatRingsAfterTheChosenDelay();
    void doNotRepeatByEscapeEndsTheAlarm();
    void firstCheckAfterStartUpRingsEachPassedTask();
    void filteredTaskStaysSilent();
    void dailyAlarmPlaysItsOwnSoundAndRepeatsAsDaily();
    void systemSoundBeepsOnce();
    void alarmOverAModalDialogIsAWindowOfItsOwn();
    void lateTimerRingsEachSkippedAlarmOnce();
    void housekeepingMinutesRunTheJobsBeforeTheAlarms();
    void chimesSoundOnceEachAndObeyMute();
    void colourCycles();
    void panelCentresItsControls();
    void statusClockShowsTodayAndTime();
    void dailyAlarmsItemEditsAndSaves();
    void alarmScreenKeepsTheKeys();
    void hideStopsALoopingAlarmSound();
    void trayDoubleClickStartsTheStatusClock();
    void ringsOverTheWindowItIsGiven();
    void clockScripts_data() { ClockScripts::addRows(ClockScripts::Through::Window); }
    void clockScripts();

private:
    // Tasks as time, note, alarm flag ("Yes" when left out) and day offset from Day.
    void startWith(const QList<QStringList> &timeWhatAlarm);
    QString path(const QString &name) const { return m_folder->filePath(name); }
    void answer(bool repeat) { (repeat ? panel()->btSnooze : panel()->btCancelSnooze)->click(); }
    AlarmPanel *panel() const { return m_alarms->pnlAlarm(); }

    std::unique_ptr<QTemporaryDir> m_folder;
    FixedClock m_clock{at(10, 0)};
    ProgramOptions m_options;
    TaskFilter m_filter;
    RecordingSoundPlayer m_player;
    // Declared after the clock, options, filter and player it uses, so it is destroyed before
    // them.
    std::unique_ptr<MainWindow> m_main;
    // Belongs to the window and is set by startWith(), so it may be used only while that window
    // lives.
    TaskAlarms *m_alarms = nullptr;
};

void TestTaskAlarms::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    SetProgramFolder(m_folder->path());
    Clock::install(&m_clock);
    m_clock.set(at(10, 0));
    for (const char *section : {"Options", "DailyOptions"})
        IniSettings().eraseSection(QString::fromLatin1(section));
    IniSettings().writeInteger("Options", "Days", DayNumber(Day));
    m_options = ProgramOptions();
    m_options.alarmSoundPath = path("alarm.wav");
    touch(m_options.alarmSoundPath);
    m_player.played.clear();
    m_player.stops = 0;
    m_player.beeps = 0;
    TextGrid todo(3, 2);
    QVERIFY(SaveGridText(todo, path("gridNon.grd")));
}

void TestTaskAlarms::cleanup()
{
    // The window goes first, so that its destructor still finds the fixed clock installed.
    m_main.reset();
    Clock::install(nullptr);
}

void TestTaskAlarms::startWith(const QList<QStringList> &timeWhatAlarm)
{
    // Row 0 is kept free of tasks, hence one row more than there are tasks. An empty list
    // therefore still saves a valid grid.
    TextGrid store(6, int(timeWhatAlarm.size()) + 1);
    for (int i = 0; i < timeWhatAlarm.size(); ++i) {
        const QStringList &task = timeWhatAlarm.at(i);
        // value() supplies the default for entries left out: {"10:05 AM", "Tea"} means today, with
        // the alarm on.
        const QDate day = Day.addDays(task.value(3, "0").toInt());
        // The number counted from 101 keeps the keys of tasks on the same day apart.
        store.setRowCells(i + 1, {StoreKey(DayNumber(day), 101 + i), task.at(0), "Work", task.at(1),
                                  "No", task.value(2, "Yes")});
    }
    QVERIFY(SaveGridText(store, path("grid.grd")));
    m_main = std::make_unique<MainWindow>(m_options, m_filter, &m_player);
    QVERIFY(!m_main->loadFailed());
    m_main->show();
    m_alarms = m_main->taskAlarms();
}

void TestTaskAlarms::taskAlarmCoversTheWindowAndSounds()
{
    startWith({{"10:05 AM", "Call the dentist about the appointment next week"}});
    m_alarms->checkMinutes();
    QVERIFY(!panel()->isVisible());

    m_clock.set(at(10, 5, 10));
    m_alarms->checkMinutes();
    QVERIFY(m_main->alarmShowing());
    QVERIFY(panel()->isVisible());
    QVERIFY(!panel()->isWindow());
    QCOMPARE(panel()->geometry(), m_main->centralWidget()->geometry());
    QCOMPARE(panel()->alarmCaption(),
             QStringLiteral("Alarm \"Call the dentist about the appointment n\""));
    QCOMPARE(m_alarms->alarmText().size(), 40);
    QVERIFY(m_alarms->alarmSound().isEmpty());
    QVERIFY(m_main->windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(m_main->timerPool()->isEnabled(m_main->flashTrigger()));
    QVERIFY(m_main->timerPool()->isEnabled(m_main->clockTrigger()));
    QCOMPARE(m_player.sources(), QStringList{m_options.alarmSoundPath});
    QVERIFY(m_player.played.first().loop);

    // While the alarm shows nothing else is checked.
    m_clock.set(at(10, 6, 10));
    m_alarms->checkMinutes();
    QCOMPARE(m_player.played.size(), 1);
}

void TestTaskAlarms::repeatRingsAfterTheChosenDelay()
{
    startWith({{"10:05 AM", "Stretch"}});
    m_clock.set(at(10, 5, 40));
    m_alarms->checkMinutes();
    panel()->cbSnooze->setCurrentIndex(4); // 10 minutes
    answer(true);

    QVERIFY(!m_main->alarmShowing());
    QVERIFY(!panel()->isVisible());
    QVERIFY(!(m_main->windowFlags() & Qt::WindowStaysOnTopHint));
    QVERIFY(!m_main->timerPool()->isEnabled(m_main->flashTrigger()));
    QCOMPARE(m_player.stops, 1);
    QCOMPARE(IniSettings().readInteger("Options", "SnoozeIndex", -1), 4);
    QCOMPARE(m_alarms->repeats().entries().size(), 1);
    QCOMPARE(m_alarms->repeats().entries().first().due, at(10, 15));

    m_clock.set(at(10, 14, 30));
    m_alarms->checkMinutes();
    QVERIFY(!m_main->alarmShowing());
    m_clock.set(at(10, 15, 1));
    m_alarms->checkMinutes();
    QVERIFY(m_main->alarmShowing());
    QCOMPARE(panel()->alarmCaption(), QStringLiteral("Repeated alarm \"Stretch\""));
    QCOMPARE(panel()->snoozeIndex(), 4);
}

void TestTaskAlarms::doNotRepeatByEscapeEndsTheAlarm()
{
    IniSettings().writeInteger("Options", "SnoozeIndex", 7);
    startWith({{"10:05 AM", "Tea"}});
    QCOMPARE(panel()->snoozeIndex(), 7);
    m_clock.set(at(10, 5));
    m_alarms->checkMinutes();
    panel()->cbSnooze->setCurrentIndex(2);
    QTest::keyClick(panel()->cbSnooze, Qt::Key_Escape);
    QVERIFY(!m_main->alarmShowing());
    QVERIFY(m_alarms->repeats().entries().isEmpty());
    QCOMPARE(IniSettings().readInteger("Options", "SnoozeIndex", -1), 2);
}

void TestTaskAlarms::firstCheckAfterStartUpRingsEachPassedTask()
{
    m_clock.set(at(10, 0, 30));
    startWith({{"8:00 AM", "Breakfast"}, {"9:00 AM", "Standup"}});
    m_alarms->checkMinutes();
    QCOMPARE(panel()->alarmCaption(), QStringLiteral("Alarm \"Breakfast\""));
    answer(false);
    m_alarms->checkMinutes();
    QCOMPARE(panel()->alarmCaption(), QStringLiteral("Alarm \"Standup\""));
    answer(false);
    m_clock.set(at(10, 1, 30));
    m_alarms->checkMinutes();
    QVERIFY(!m_main->alarmShowing());
}

void TestTaskAlarms::filteredTaskStaysSilent()
{
    class HideAll : public TaskFilter
    {
    public:
        bool taskPassesFilter(const QString &, const QString &) const override { return false; }
    };
    const HideAll hideAll;
    TextGrid store(6, 2);
    store.setRowCells(1,
                      {StoreKey(DayNumber(Day), 101), "10:00 AM", "Work", "Hidden", "No", "Yes"});
    QVERIFY(SaveGridText(store, path("grid.grd")));
    MainWindow main(m_options, hideAll, &m_player);
    TaskAlarms *alarms = main.taskAlarms();
    alarms->checkMinutes();
    QVERIFY(!main.alarmShowing());
    QVERIFY(m_player.played.isEmpty());
}

void TestTaskAlarms::dailyAlarmPlaysItsOwnSoundAndRepeatsAsDaily()
{
    const QString bell = path("bell.wav");
    touch(bell);
    IniSettings ini;
    ini.writeString("DailyOptions", "Daily2", "1");
    ini.writeString("DailyOptions", "Time2", "10:20");
    ini.writeString("DailyOptions", "Edit2", "Take the pills");
    ini.writeString("DailyOptions", "Sound2", bell);
    m_options.repeatAlarm = false;
    startWith({});
    m_clock.set(at(10, 20, 3));
    m_alarms->checkMinutes();
    QCOMPARE(panel()->alarmCaption(), QStringLiteral("Daily alarm \"Take the pills\""));
    QVERIFY(m_alarms->alarmIsDaily());
    QCOMPARE(m_player.sources(), QStringList{bell});
    QVERIFY(!m_player.played.first().loop);
    panel()->cbSnooze->setCurrentIndex(0);
    answer(true);

    m_clock.set(at(10, 21, 3));
    m_alarms->checkMinutes();
    QCOMPARE(panel()->alarmCaption(), QStringLiteral("Repeated alarm \"Take the pills\""));
    QVERIFY(m_alarms->alarmIsDaily());
    QCOMPARE(m_player.sources(), (QStringList{bell, bell}));
    answer(true);
    QCOMPARE(m_alarms->repeats().entries().first().kind, SnoozeEntry::Kind::Daily);
}

void TestTaskAlarms::systemSoundBeepsOnce()
{
    m_options.alarmSystemSound = true;
    startWith({{"10:05 AM", "Quietly"}});
    m_clock.set(at(10, 5));
    m_alarms->checkMinutes();
    QVERIFY(m_main->alarmShowing());
    answer(false);
    QCOMPARE(m_player.beeps, 1);
    QVERIFY(m_player.played.isEmpty());
    QCOMPARE(m_player.stops, 0);
}

void TestTaskAlarms::alarmOverAModalDialogIsAWindowOfItsOwn()
{
    startWith({{"10:05 AM", "Leave now"}});
    QDialog dialog(m_main.get());
    // open() makes the dialog modal without blocking the test. A modal dialog keeps input from the
    // window behind it, so a panel inside that window could not be answered; it has to become a
    // modal window itself.
    dialog.open();
    QVERIFY(QApplication::activeModalWidget());
    m_clock.set(at(10, 5));
    m_alarms->checkMinutes();
    QVERIFY(panel()->isVisible());
    QVERIFY(panel()->isWindow());
    QCOMPARE(panel()->windowModality(), Qt::ApplicationModal);
    QVERIFY(panel()->windowFlags() & Qt::WindowStaysOnTopHint);
    answer(false);
    QVERIFY(!panel()->isVisible());
    QVERIFY(!panel()->isWindow());
    // After the answer the panel is back as a child of the main window, ready to cover it next
    // time.
    QCOMPARE(panel()->parentWidget(), m_main.get());
    QVERIFY(dialog.isVisible());

    // Closing that window answers "Do not repeat".
    m_alarms->repeats().append(
        SnoozeEntry::make(SnoozeEntry::Kind::Task, at(10, 5), 1, "Leave now", "", Day));
    // Two minutes past the due time of the repeat, which must ring all the same.
    m_clock.set(at(10, 7));
    m_alarms->checkMinutes();
    QVERIFY(panel()->isWindow());
    // close() returns false because the panel refuses the close event. It is hidden by the answer
    // that the event triggers, as the next lines check.
    QVERIFY(panel()->close() == false);
    QVERIFY(!m_main->alarmShowing());
    QVERIFY(!panel()->isVisible());
    QVERIFY(m_alarms->repeats().entries().isEmpty());
}

void TestTaskAlarms::lateTimerRingsEachSkippedAlarmOnce()
{
    startWith({{"10:02 AM", "First"}, {"10:03 AM", "Second"}});
    // Uses up the first check after the start and sets the minute from which skipped ones are
    // counted.
    m_alarms->checkMinutes();
    // The computer slept from 10:00 until 10:07.
    m_clock.set(at(10, 7, 20));
    m_alarms->checkMinutes();
    QCOMPARE(panel()->alarmCaption(), QStringLiteral("Alarm \"First\""));
    answer(false);
    // The clock has not moved. The check stopped at the 10:02 alarm, and this one carries on
    // behind it and finds 10:03; the third works through the rest up to 10:07 in silence.
    m_alarms->checkMinutes();
    QCOMPARE(panel()->alarmCaption(), QStringLiteral("Alarm \"Second\""));
    answer(false);
    m_alarms->checkMinutes();
    QVERIFY(!m_main->alarmShowing());
    QCOMPARE(m_player.played.size(), 2);
}

void TestTaskAlarms::housekeepingMinutesRunTheJobsBeforeTheAlarms()
{
    m_clock.set(at(23, 59, 30));
    startWith({{"12:00 AM", "Midnight task", "Yes", "1"}, {"12:02 AM", "Just after", "Yes", "1"}});
    m_alarms->minuteCheck().FirstAlarmCheck = false;
    m_alarms->checkMinutes();
    int backups = 0;
    m_alarms->addHousekeepingStep([] { throw 1; });
    m_alarms->addHousekeepingStep([&backups] { ++backups; });
    m_clock.set(QDateTime(Day.addDays(1), QTime(0, 0, 10)));
    m_alarms->checkMinutes();
    QCOMPARE(backups, 1);
    QVERIFY(!m_main->alarmShowing());
    m_clock.set(QDateTime(Day.addDays(1), QTime(0, 2, 10)));
    m_alarms->checkMinutes();
    QCOMPARE(backups, 2); // 0:01
    // The task of midnight rings after the housekeeping, then the next one.
    QCOMPARE(panel()->alarmCaption(), QStringLiteral("Alarm \"Midnight task\""));
    answer(false);
    m_alarms->checkMinutes();
    QCOMPARE(panel()->alarmCaption(), QStringLiteral("Alarm \"Just after\""));
}

void TestTaskAlarms::chimesSoundOnceEachAndObeyMute()
{
    m_clock.set(at(9, 59, 50));
    startWith({});
    const QString hour = path("hour.wav");
    touch(hour);
    // Three calls within the same half minute may give one chime only.
    for (int second : {1, 14, 29}) {
        m_clock.set(at(10, 0, second));
        m_alarms->chimeIfDue();
    }
    m_clock.set(at(10, 30, 5));
    m_alarms->chimeIfDue();
    // hour.wav exists in the program folder and is used, while the half hour has no file there and
    // gets the built-in sound.
    QCOMPARE(m_player.sources(), (QStringList{hour, "qrc:/sounds/CHIMES.wav"}));
    QVERIFY(!m_player.played.first().loop);

    m_player.played.clear();
    m_main->action("Mutechimes1")->trigger();
    QVERIFY(m_main->action("Mutechimes1")->isChecked());
    m_clock.set(at(11, 0, 5));
    m_alarms->chimeIfDue();
    QVERIFY(m_player.played.isEmpty());
    // Asking for a chime directly plays it even when muted; the mute holds back only chimeIfDue().
    m_alarms->playChime(Chimes::Chime::Hour);
    m_alarms->playChime(Chimes::Chime::HalfHour);
    QCOMPARE(m_player.sources(), (QStringList{hour, "qrc:/sounds/CHIMES.wav"}));
}

void TestTaskAlarms::colourCycles()
{
    startWith({});
    QList<QColor> seen;
    for (int tick = 0; tick < 5; ++tick) {
        // The colour is read before each change, so the fifth value shows that four colours lead
        // back to the first.
        seen << panel()->color();
        m_alarms->flashAlarmPanel();
    }
    QCOMPARE(seen, (QList<QColor>{Qt::cyan, Qt::yellow, Qt::white, Qt::green, Qt::cyan}));
}

void TestTaskAlarms::panelCentresItsControls()
{
    AlarmPanel panel;
    panel.resize(600, 400);
    panel.adjustAlarmScreenComponents();
    QCOMPARE(panel.cbSnooze->y(), panel.lblSnooze->geometry().bottom() + 1 + 20);
    QCOMPARE(panel.btSnooze->y(), panel.cbSnooze->geometry().bottom() + 1 + 20);
    QCOMPARE(panel.btCancelSnooze->y(), panel.btSnooze->y());
    QCOMPARE(panel.btCancelSnooze->x(), panel.btSnooze->geometry().right() + 1 + 10);
    QCOMPARE(panel.btSnooze->x(), (600 - 113 - 113 - 20) / 2);
    QCOMPARE(panel.cbSnooze->x(), (600 - panel.cbSnooze->width()) / 2);
    // A panel of the needed height shows the buttons whole.
    QVERIFY(panel.btSnooze->geometry().bottom() < panel.neededHeight());
}

void TestTaskAlarms::statusClockShowsTodayAndTime()
{
    startWith({});
    m_clock.set(at(14, 7, 9));
    m_alarms->updateStatusClock();
    const QString text = m_main->findChild<QLabel *>("StatusBar1")->text();
    QVERIFY2(text.startsWith("Today is Tuesday, March 10, 2026 2:07"), qPrintable(text));
}

void TestTaskAlarms::dailyAlarmsItemEditsAndSaves()
{
    RecordingMessages messages;
    startWith({});
    QVERIFY(m_main->action("Dailytimer1")->isEnabled());
    bool answered = false;
    QTimer::singleShot(0, this, [&answered] {
        auto *dialog = qobject_cast<DailyTimerDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Daily alarms"));
        dialog->findChild<QCheckBox *>("cb1OK")->setChecked(true);
        dialog->findChild<QTimeEdit *>("dtTime1")->setTime(QTime(18, 30));
        dialog->findChild<QLineEdit *>("Edit1")->setText("Gym");
        dialog->findChild<QCheckBox *>("cb1Tue")->setChecked(true);
        dialog->findChild<QPushButton *>("btOK")->click();
        answered = true;
    });
    m_main->action("Dailytimer1")->trigger();
    QVERIFY(answered);
    QVERIFY(messages.shown.isEmpty());
    QCOMPARE(IniSettings().readString("DailyOptions", "Time1", {}), QStringLiteral("18:30"));
    m_clock.set(at(18, 30));
    m_alarms->checkMinutes();
    QCOMPARE(panel()->alarmCaption(), QStringLiteral("Daily alarm \"Gym\""));
}

void TestTaskAlarms::alarmScreenKeepsTheKeys()
{
    startWith({{"10:05 AM", "Keys"}});
    m_clock.set(at(10, 5));
    m_alarms->checkMinutes();
    QApplication::setActiveWindow(m_main.get());
    QCOMPARE(QApplication::focusWidget(), panel()->cbSnooze);
    const QDate shown = m_main->document().activeDate();
    const int choice = panel()->snoozeIndex();
    // Left and Right change the repeat choice, not the day behind the alarm.
    QTest::keyClick(panel()->cbSnooze, Qt::Key_Right);
    QCOMPARE(panel()->snoozeIndex(), choice + 1);
    QTest::keyClick(panel()->cbSnooze, Qt::Key_Left);
    QCOMPARE(panel()->snoozeIndex(), choice);
    QCOMPARE(m_main->document().activeDate(), shown);
    // The window's shortcuts wait until the alarm is answered.
    for (const QKeySequence &key :
         {QKeySequence(Qt::Key_PageDown), QKeySequence(Qt::ControlModifier | Qt::Key_PageDown)})
        QTest::keySequence(panel()->cbSnooze, key);
    QCOMPARE(m_main->document().activeDate(), shown);
    QVERIFY(m_main->alarmShowing());
}

void TestTaskAlarms::hideStopsALoopingAlarmSound()
{
    startWith({{"10:05 AM", "Loud"}});
    m_clock.set(at(10, 5));
    m_alarms->checkMinutes();
    QApplication::setActiveWindow(m_main.get());
    QVERIFY(m_player.played.first().loop);
    QCOMPARE(m_player.stops, 0);
    // The key goes to the combo box, which has the focus, and must still reach the hide command.
    QTest::keyClick(panel()->cbSnooze, Qt::Key_H, Qt::AltModifier);
    QCOMPARE(m_player.stops, 1);
    // Hidden to the tray, or minimised where there is none.
    QVERIFY(!m_main->isVisible() || m_main->isMinimized());
    // A hidden window has no use for its status clock, so that timer is off.
    QVERIFY(!m_main->timerPool()->isEnabled(m_main->clockTrigger()));
}

void TestTaskAlarms::trayDoubleClickStartsTheStatusClock()
{
    startWith({});
    m_main->hideProgram();
    QVERIFY(!m_main->timerPool()->isEnabled(m_main->clockTrigger()));
    auto *tray = m_main->findChild<QSystemTrayIcon *>("TrayIcon");
    QVERIFY(tray);
    // Emits the signal directly, so the test needs no real tray to click on.
    emit tray->activated(QSystemTrayIcon::DoubleClick);
    QVERIFY(m_main->isVisible());
    QVERIFY(m_main->timerPool()->isEnabled(m_main->clockTrigger()));
    QVERIFY(m_main->timerPool()->isEnabled(m_main->flashTrigger()));
}

void TestTaskAlarms::ringsOverTheWindowItIsGiven()
{
    // What the alarms ask of the window, recorded.
    class Host : public AlarmHost
    {
    public:
        bool alarmShowing() const override { return showing; }
        void setAlarmShowing(bool on) override { showing = on; }
        void showProgram() override { ++shown; }
        bool titleShadows() const override { return true; }
        bool showing = false;
        int shown = 0;
    };
    Host host;
    QMainWindow window;
    window.setCentralWidget(new QWidget);
    auto *status = new QLabel(&window);
    QSystemTrayIcon tray;
    QAction mute;
    TimerPool timers;
    const TaskAlarms::Triggers triggers{timers.add(60000), timers.add(1000), timers.add(1000)};
    timers.setEnabled(triggers.flash, false);
    OrganiserDocument document(m_filter);
    document.tasks().setSize(6, 2);
    document.tasks().setRowCells(
        1, {StoreKey(DayNumber(Day), 101), "10:05 AM", "Work", "Plain window", "No", "Yes"});
    TaskAlarms alarms(window, host, document, m_options, timers, triggers, m_player, status, &tray,
                      &mute);
    window.show();

    m_clock.set(at(10, 5));
    alarms.checkMinutes();
    QVERIFY(host.showing);
    QCOMPARE(host.shown, 1);
    QCOMPARE(alarms.pnlAlarm()->parentWidget(), &window);
    QCOMPARE(alarms.pnlAlarm()->alarmCaption(), QStringLiteral("Alarm \"Plain window\""));
    QVERIFY(timers.isEnabled(triggers.flash));
    alarms.pnlAlarm()->btCancelSnooze->click();
    QVERIFY(!host.showing);
    QVERIFY(!timers.isEnabled(triggers.flash));
    alarms.updateStatusClock();
    QVERIFY2(status->text().startsWith("Today is Tuesday, March 10, 2026 10:05"),
             qPrintable(status->text()));
}

void TestTaskAlarms::clockScripts()
{
    QFETCH(QByteArray, zone);
    QFETCH(QStringList, tasks);
    QFETCH(QStringList, daily);
    QFETCH(int, advance);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, rings);
    TextGrid store(6, 1);
    ClockScripts::fillStore(store, tasks);
    QVERIFY(SaveGridText(store, path("grid.grd")));
    DailyAlarms alarms;
    ClockScripts::setDailyAlarms(alarms, daily);
    alarms.saveDailyAlarmSettings();
    m_options.alarmMinutesAhead = advance;
    WindowDriver driver(m_options, m_filter, m_player);
    QCOMPARE(ClockScripts::run(driver, m_clock, steps, zone), rings);
}

KESTRANE_TEST_MAIN(TestTaskAlarms)
#include "test_taskalarms.moc"
