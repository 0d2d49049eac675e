#include "countdownwindow.h"
#include "accessiblecontrols.h"
#include "alarmmessagepanel.h"
#include "alarmplayer.h"
#include "commandline.h"
#include "countdownmessages.h"
#include "countdownsettings.h"
#include "focusringstyle.h"
#include "recordingcountdownmessages.h"
#include "remainingtimedisplay.h"
#include "testmain.h"
#include "ticker.h"
#include "windowplacement.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>

#include <memory>

// Ticks only when told to, and only while started.
class ManualTicker : public Ticker
{
    Q_OBJECT
public:
    void start() override { m_active = true; }
    void stop() override { m_active = false; }
    bool isActive() const override { return m_active; }
    // A tick fired while stopped is dropped, so a test may fire after a pause and see what a
    // stopped timer would cause.
    void fire()
    {
        if (m_active)
            emit tick();
    }

private:
    bool m_active = false;
};

// Records what would be played.
class RecordingPlayer : public AlarmPlayer
{
    Q_OBJECT
public:
    void play(const QString &file) override { plays << file; }
    void stop() override { ++stops; }
    // Stands in for the end of playback; false reports that playing the file failed.
    void finish(bool success) { emit playEnded(success); }

    QStringList plays;
    int stops = 0;
};

class FrmMainTimerTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup() { m_window.reset(); }
    void countsDownToZero_data();
    void countsDownToZero();
    void anHourForcesShowHours();
    void endPlaysTheMedia_data();
    void endPlaysTheMedia();
    void missingMediaIsNotPlayed();
    void defaultFanfarePlaysWhenNoFileIsThere();
    void pauseAndRestart();
    void restartAfterTheAlarm();
    void settingsWrittenAtExit();
    void storedPlacementIsApplied_data();
    void storedPlacementIsApplied();
    void placementLargerThanTheScreenIsFittedToIt();
    void menuOrder();
    void menuItemsHaveDistinctAccessLetters();
    void aMenuOpenedFromItsButtonSelectsItsFirstItem();
    void tabWalksTheButtonsLeftToRight();
    void aFocusedButtonIsRinged_data();
    void aFocusedButtonIsRinged();
    void everyControlHasAName();
    void theDigitsTellTheRemainingTime();
    void spokenTime_data();
    void spokenTime();
    void escapeOrEnterEndsTheFinishedWindow_data();
    void escapeOrEnterEndsTheFinishedWindow();
    void transparencyKeepsOnlyTheDigits();
    void startsWithTransparentStoredOn();
    void ninetyMinutesCountAsAnHourAndAHalf();
    void refusedCommandLineIsShownInABox_data();
    void refusedCommandLineIsShownInABox();
    void snapsToTheScreenEdges();

private:
    void open(int hours, int minutes, int seconds, const QString &media = QString(),
              const QString &message = QString());
    template <typename T> T *child(const char *name) const
    {
        return m_window->findChild<T *>(QLatin1String(name));
    }
    void store(const QString &name, const QString &value);

    QTemporaryDir m_media;
    QString m_alarmFile;
    std::unique_ptr<CountdownWindow> m_window;
    ManualTicker *m_ticker = nullptr;
    RecordingPlayer *m_player = nullptr;
};

void FrmMainTimerTest::initTestCase()
{
    // The program's own style.
    QApplication::setStyle(new FocusRingStyle);
}

void FrmMainTimerTest::init()
{
    QSettings(CountdownSettings::Organization, CountdownSettings::Application).clear();
    m_alarmFile = m_media.filePath("alarm.wav");
    // Opening for writing creates the file. It stays empty, which is enough because
    // RecordingPlayer only notes the name and the window only needs to find it.
    QFile file(m_alarmFile);
    QVERIFY(file.open(QIODevice::WriteOnly));
}

void FrmMainTimerTest::open(int hours, int minutes, int seconds, const QString &media,
                            const QString &message)
{
    StartSettings start;
    start.hours = hours;
    start.minutes = minutes;
    start.seconds = seconds;
    start.media = media;
    start.message = message;
    m_ticker = new ManualTicker;
    m_player = new RecordingPlayer;
    // The fixed clock gives the alarm its time: 15:04:05 appears as "3:04:05" in the display and
    // in the message.
    m_window = std::make_unique<CountdownWindow>(start, m_player, m_ticker,
                                                 [] { return QTime(15, 4, 5); });
}

void FrmMainTimerTest::store(const QString &name, const QString &value)
{
    QSettings settings(CountdownSettings::Organization, CountdownSettings::Application);
    settings.setValue(QString(CountdownSettings::Section) + "/" + name, value);
}

void FrmMainTimerTest::countsDownToZero_data()
{
    QTest::addColumn<QString>("showHours");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("digits");

    // The digit count includes the colons: "00:00:03" is 8 and "00:03" is 5.
    QTest::newRow("with hours") << "1" << QStringList{"00:00:03", "00:00:02", "00:00:01"} << 8;
    QTest::newRow("without hours") << "0" << QStringList{"00:03", "00:02", "00:01"} << 5;
}

void FrmMainTimerTest::countsDownToZero()
{
    QFETCH(QString, showHours);
    QFETCH(QStringList, texts);
    QFETCH(int, digits);

    store("ShowHours", showHours);
    open(0, 0, 3);
    QVERIFY(m_window->isCounting());
    QStringList shown{m_window->displayText()};
    QCOMPARE(m_window->digitCount(), digits);
    // Starts at 1 because the window shows the first text before any tick. A count of 3 thus needs
    // two ticks to reach 00:00:01, and the third tick below ends it.
    for (int i = 1; i < texts.size(); ++i) {
        m_ticker->fire();
        shown << m_window->displayText();
    }
    QCOMPARE(shown, texts);
    QCOMPARE(m_window->windowTitle(), texts.last());
    QVERIFY(child<AlarmMessagePanel>("pnlMsg")->isHidden());

    m_ticker->fire();
    QVERIFY(!m_window->isCounting());
    // At the end the display changes to the time of day, "3:04:05", with no leading zero and so 7
    // places.
    QCOMPARE(m_window->displayText(), QString("3:04:05"));
    QCOMPARE(m_window->digitCount(), 7);
    auto *panel = child<AlarmMessagePanel>("pnlMsg");
    QVERIFY(!panel->isHidden());
    QCOMPARE(panel->message(), QString("3:04:05 : Countdown finished"));
    QVERIFY(panel->isBlinking());
    QVERIFY(child<QWidget>("Panel1")->isHidden());
    QVERIFY(!child<QToolButton>("acCaptionButton1")->isEnabled());
}

// A count of an hour overrides the stored "0": the option is checked and locked, so the user
// cannot hide the hours.
void FrmMainTimerTest::anHourForcesShowHours()
{
    store("ShowHours", "0");
    open(1, 0, 0);
    auto *showHours = child<QAction>("Showhours1");
    QVERIFY(showHours->isChecked());
    QVERIFY(!showHours->isEnabled());
    QCOMPARE(m_window->digitCount(), 8);
    QCOMPARE(m_window->displayText(), QString("01:00:00"));
    m_ticker->fire();
    QCOMPARE(m_window->displayText(), QString("00:59:59"));
}

void FrmMainTimerTest::endPlaysTheMedia_data()
{
    QTest::addColumn<QString>("repeat");
    QTest::addColumn<bool>("success");
    QTest::addColumn<int>("plays");

    QTest::newRow("once") << "0" << true << 1;
    QTest::newRow("repeated") << "1" << true << 2;
    // With Repeat on, a successful end starts the file again, which makes 2 plays. A failure stops
    // at 1, since a file that cannot be played would otherwise be started over and over.
    QTest::newRow("not repeated after a failure") << "1" << false << 1;
}

void FrmMainTimerTest::endPlaysTheMedia()
{
    QFETCH(QString, repeat);
    QFETCH(bool, success);
    QFETCH(int, plays);

    store("Repeat", repeat);
    open(0, 0, 3, m_alarmFile, "Tea is ready");
    QVERIFY(child<QAction>("TestCountdownAlarm1")->isVisible());
    for (int i = 0; i < 3; ++i)
        m_ticker->fire();
    QCOMPARE(m_player->plays, QStringList{m_alarmFile});
    QCOMPARE(child<AlarmMessagePanel>("pnlMsg")->message(), QString("3:04:05 : Tea is ready"));

    m_player->finish(success);
    QCOMPARE(m_player->plays.size(), plays);
}

void FrmMainTimerTest::missingMediaIsNotPlayed()
{
    RecordingCountdownMessages messages;
    const QString missing = m_media.filePath("missing.wav");
    open(0, 0, 3, missing);
    QVERIFY(!child<QAction>("TestCountdownAlarm1")->isVisible());
    for (int i = 0; i < 3; ++i)
        m_ticker->fire();
    QVERIFY(!m_window->isCounting());
    QVERIFY(m_player->plays.isEmpty());
    // The alarm shows, and then the user is told why it is silent.
    QVERIFY(child<AlarmMessagePanel>("pnlMsg")->isVisibleTo(m_window.get()));
    // The error may arrive after the last tick has returned, so this polls while events are
    // processed.
    QTRY_COMPARE(messages.errors, QStringList{"The media file \"" + missing +
                                              "\" doesn't exist.  Unable to play the media file."});
}

// A first start proposes fanfare.wav, which a fresh program folder lacks.
void FrmMainTimerTest::defaultFanfarePlaysWhenNoFileIsThere()
{
    QVERIFY(!QFile::exists(QCoreApplication::applicationDirPath() + "/fanfare.wav"));
    QVERIFY(!QFile::exists("fanfare.wav"));
    RecordingCountdownMessages messages;
    open(0, 0, 3, "fanfare.wav");
    QVERIFY(child<QAction>("TestCountdownAlarm1")->isVisible());
    for (int i = 0; i < 3; ++i)
        m_ticker->fire();
    QCOMPARE(m_player->plays, QStringList{"qrc:/sounds/fanfare.wav"});
    QCoreApplication::processEvents();
    QVERIFY(messages.errors.isEmpty());

    // The built-in sound is a wave the player can open.
    QFile fanfare(":/sounds/fanfare.wav");
    QVERIFY(fanfare.open(QIODevice::ReadOnly));
    const QByteArray wave = fanfare.readAll();
    QVERIFY(wave.startsWith("RIFF"));
    QCOMPARE(wave.mid(8, 8), QByteArray("WAVEfmt "));
    QVERIFY(wave.size() > 22050);
}

// startCounting() goes on from where the pause left off, so 9 becomes 8. restartCounting() goes
// back to the full count, and the first tick after it shows 00:00:10 and not 00:00:09.
void FrmMainTimerTest::pauseAndRestart()
{
    open(0, 0, 10);
    m_ticker->fire();
    QCOMPARE(m_window->displayText(), QString("00:00:09"));

    m_window->pauseCounting();
    QVERIFY(!m_window->isCounting());
    QCOMPARE(m_window->windowTitle(), QString("PAUSED"));
    m_ticker->fire();
    QCOMPARE(m_window->displayText(), QString("00:00:09"));

    m_window->startCounting();
    QVERIFY(m_window->isCounting());
    m_ticker->fire();
    QCOMPARE(m_window->displayText(), QString("00:00:08"));

    m_window->restartCounting();
    m_ticker->fire();
    QCOMPARE(m_window->displayText(), QString("00:00:10"));
}

// A restart has to undo what the end changed: the message panel goes, Panel1 and the buttons
// return, and the display goes from the 7 places of "3:04:05" back to 8.
void FrmMainTimerTest::restartAfterTheAlarm()
{
    open(0, 0, 3);
    for (int i = 0; i < 3; ++i)
        m_ticker->fire();
    QVERIFY(child<QWidget>("Panel1")->isHidden());

    m_window->restartCounting();
    QVERIFY(m_window->isCounting());
    QVERIFY(child<AlarmMessagePanel>("pnlMsg")->isHidden());
    QVERIFY(!child<QWidget>("Panel1")->isHidden());
    QVERIFY(child<QToolButton>("acCaptionButton1")->isEnabled());
    QVERIFY(child<QToolButton>("tbTray")->isEnabled());
    QCOMPARE(m_window->digitCount(), 8);
    m_ticker->fire();
    QCOMPARE(m_window->displayText(), QString("00:00:03"));
}

void FrmMainTimerTest::settingsWrittenAtExit()
{
    // Five seconds is under an hour, so Showhours1 stays enabled; trigger() does nothing on a
    // disabled action.
    open(0, 0, 5);
    child<QAction>("Repeatalarm1")->trigger();
    child<QAction>("Showhours1")->trigger();
    child<QAction>("Maximizescreenonalarm1")->trigger();
    m_window->show();
    // Closing writes the options and the placement. The window object has to survive the close,
    // since its geometry is read below.
    QVERIFY(m_window->close());

    const DisplayOptions read = CountdownSettings().restoreOptions();
    QCOMPARE(read.repeat, true);
    QCOMPARE(read.showHours, false);
    QCOMPARE(read.maximize, true);
    QCOMPARE(read.stayOnTop, true);
    QCOMPARE(read.digitColour, 65280);
    QCOMPARE(read.backColour, 8388608);
    const auto placement = WindowPlacement::fromText(CountdownSettings().placementText());
    QVERIFY(placement);
    QVERIFY(placement->isUsable());
    QCOMPARE(placement->normalGeometry().size(), m_window->geometry().size());
}

void FrmMainTimerTest::storedPlacementIsApplied_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("applied");

    // The last four numbers are left, top, right and bottom: 40 50 440 350 gives a width of 440 -
    // 40 = 400 and a height of 350 - 50 = 300.
    QTest::newRow("usable") << "0 1 -1 -1 -1 -1 40 50 440 350 " << true;
    QTest::newRow("left not less than right") << "0 1 -1 -1 -1 -1 440 50 440 350 " << false;
}

void FrmMainTimerTest::storedPlacementIsApplied()
{
    QFETCH(QString, text);
    QFETCH(bool, applied);

    store("frmMainTimer", text);
    open(0, 1, 0);
    QCOMPARE(m_window->geometry() == QRect(40, 50, 400, 300), applied);
    if (!applied)
        QCOMPARE(m_window->size(), QSize(630, 365));
}

void FrmMainTimerTest::placementLargerThanTheScreenIsFittedToIt()
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    store("frmMainTimer", QStringLiteral("0 1 -1 -1 -1 -1 40 35 %1 %2 ")
                              .arg(40 + screen.width() + 200)
                              .arg(35 + screen.height() + 360));
    open(0, 1, 0);
    m_window->show();
    QVERIFY(screen.contains(m_window->frameGeometry()));
}

void FrmMainTimerTest::menuOrder()
{
    open(0, 1, 0);
    QStringList captions;
    for (const QAction *item : child<QMenu>("PopupMenu1")->actions())
        captions << (item->isSeparator() ? QString("-") : QString(item->text()).remove('&'));
    QCOMPARE(captions,
             (QStringList{"Start Timer", "Pause Timer", "-", "Stay on Top", "Show Hours",
                          "Transparent", "Show buttons", "Show Border", "-", "Test Countdown Alarm",
                          "Maximize screen on alarm?", "Repeat alarm?", "-", "Re-start Timer", "-",
                          "Colors", "-", "About", "Exit"}));
    QStringList colours;
    for (const QAction *item : child<QMenu>("Colors1")->actions())
        colours << QString(item->text()).remove('&');
    QCOMPARE(colours, (QStringList{"Digit Colors", "Background Color"}));
    QVERIFY(child<QAction>("StayonTop1")->isChecked());
    QVERIFY(child<QAction>("Showhours1")->isChecked());
    QVERIFY(!child<QAction>("Transparent1")->isChecked());
    QVERIFY(child<QAction>("Showbuttons1")->isChecked());
    QVERIFY(child<QAction>("ShowBorder1")->isChecked());
}

void FrmMainTimerTest::menuItemsHaveDistinctAccessLetters()
{
    open(0, 1, 0);
    for (const char *name : {"PopupMenu1", "Colors1"}) {
        QStringList letters;
        int items = 0;
        for (const QAction *item : child<QMenu>(name)->actions()) {
            if (item->isSeparator())
                continue;
            ++items;
            const qsizetype at = item->text().indexOf('&');
            QVERIFY2(at >= 0, qPrintable(item->text()));
            letters << item->text().mid(at + 1, 1).toLower();
        }
        letters.removeDuplicates();
        QCOMPARE(letters.size(), items);
    }
}

void FrmMainTimerTest::aMenuOpenedFromItsButtonSelectsItsFirstItem()
{
    open(0, 1, 0);
    m_window->show();
    auto *menu = child<QMenu>("PopupMenu1");
    child<QToolButton>("acCaptionButton1")->click();
    QTRY_VERIFY(menu->isVisible());
    QCOMPARE(menu->activeAction(), menu->actions().constFirst());
    menu->close();
}

void FrmMainTimerTest::tabWalksTheButtonsLeftToRight()
{
    open(0, 1, 0);
    m_window->show();
    QApplication::setActiveWindow(m_window.get());
    child<QPushButton>("btStart")->setFocus();
    QStringList met;
    for (int i = 0; i < 5; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        met << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(met, (QStringList{"btPause", "acCaptionButton1", "tbTray", "tbTopmost", "btRestart"}));
}

void FrmMainTimerTest::aFocusedButtonIsRinged_data()
{
    QTest::addColumn<QString>("button");
    for (const char *name :
         {"btStart", "btPause", "btRestart", "acCaptionButton1", "tbTray", "tbTopmost"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void FrmMainTimerTest::aFocusedButtonIsRinged()
{
    QFETCH(QString, button);
    open(0, 1, 0);
    m_window->show();
    QApplication::setActiveWindow(m_window.get());
    auto *focused = m_window->findChild<QAbstractButton *>(button);
    QVERIFY(focused);
    const QPoint edge(1, focused->height() / 2);
    const QColor ring = FocusRingStyle::ringColourOn(focused->palette().color(QPalette::Button));
    focused->setFocus();
    QCOMPARE(focused->grab().toImage().pixelColor(edge), ring);
    focused->clearFocus();
    QVERIFY(focused->grab().toImage().pixelColor(edge) != ring);
}

void FrmMainTimerTest::everyControlHasAName()
{
    open(0, 1, 0);
    m_window->show();
    const QStringList nameless = namelessControls(m_window.get());
    QVERIFY2(nameless.isEmpty(), qPrintable(nameless.join("; ")));
}

void FrmMainTimerTest::theDigitsTellTheRemainingTime()
{
    store("ShowHours", "1");
    open(0, 1, 2);
    auto *digits = child<RemainingTimeDisplay>("LCD991");
    QAccessibleInterface *shown = QAccessible::queryAccessibleInterface(digits);
    QCOMPARE(shown->text(QAccessible::Name), QString("Remaining time"));
    QCOMPARE(shown->text(QAccessible::Value), m_window->displayText());
    // Heard at each whole minute and in the last ten seconds, not every second.
    m_ticker->fire();
    QCOMPARE(shown->text(QAccessible::Value), QString("00:01:01"));
    m_ticker->fire();
    QCOMPARE(digits->accessibleDescription(), QString("1 minute"));
    m_ticker->fire();
    QCOMPARE(digits->accessibleDescription(), QString("1 minute"));
    for (int i = 0; i < 50; ++i)
        m_ticker->fire();
    QCOMPARE(shown->text(QAccessible::Value), QString("00:00:09"));
    QCOMPARE(digits->accessibleDescription(), QString("9 seconds"));
}

void FrmMainTimerTest::spokenTime_data()
{
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QString>("spoken");
    QTest::newRow("zero") << 0 << "0 seconds";
    QTest::newRow("one second") << 1 << "1 second";
    QTest::newRow("minute") << 60 << "1 minute";
    QTest::newRow("mixed") << 299 << "4 minutes 59 seconds";
    QTest::newRow("hours") << 3720 << "1 hour 2 minutes";
    QTest::newRow("all") << 7384 << "2 hours 3 minutes 4 seconds";
}

void FrmMainTimerTest::spokenTime()
{
    QFETCH(int, seconds);
    QFETCH(QString, spoken);
    QCOMPARE(RemainingTimeDisplay::spokenTime(seconds), spoken);
}

void FrmMainTimerTest::escapeOrEnterEndsTheFinishedWindow_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Esc") << int(Qt::Key_Escape);
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
}

void FrmMainTimerTest::escapeOrEnterEndsTheFinishedWindow()
{
    QFETCH(int, key);
    open(0, 0, 3);
    m_window->show();
    QApplication::setActiveWindow(m_window.get());
    for (int i = 0; i < 4; ++i)
        m_ticker->fire();
    auto *panel = child<AlarmMessagePanel>("pnlMsg");
    QVERIFY(!panel->isHidden());
    QApplication::setActiveWindow(m_window.get());
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    QCOMPARE(QApplication::focusWidget(), child<QPushButton>("btExit"));
    // Only the request is looked at; the program would end on it.
    disconnect(panel, &AlarmMessagePanel::exitClicked, m_window.get(), nullptr);
    QSignalSpy exits(panel, &AlarmMessagePanel::exitClicked);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    QCOMPARE(exits.count(), 1);
}

void FrmMainTimerTest::transparencyKeepsOnlyTheDigits()
{
    store("ShowButtons", "0");
    open(0, 1, 0);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    auto *transparent = child<QAction>("Transparent1");
    QVERIFY(transparent->isVisible());
    transparent->trigger();
    // The mask is the part of the window that stays visible. The corner point (1, 1) is background
    // and must be cut away, and what is left must be narrower than the window. An empty region
    // would mean no mask at all, hence the first check.
    const QRegion lit = m_window->mask();
    QVERIFY(!lit.isEmpty());
    QVERIFY(!lit.contains(QPoint(1, 1)));
    QVERIFY(lit.boundingRect().width() < m_window->width());

    // The end switches it off.
    m_ticker->fire();
    // One minute is 60 ticks; with the one above, 61 are fired, so the count is over when the mask
    // is checked.
    for (int i = 0; i < 60; ++i)
        m_ticker->fire();
    QVERIFY(m_window->mask().isEmpty());
}

void FrmMainTimerTest::startsWithTransparentStoredOn()
{
    // Building the mask renders the window, which lays it out and resizes
    // it: built from the constructor this recursed until the stack ran out.
    store("Transparent", "1");
    store("ShowButtons", "0");
    open(0, 90, 0);
    QVERIFY(child<QAction>("Transparent1")->isChecked());
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    const QRegion lit = m_window->mask();
    QVERIFY(!lit.isEmpty());
    QVERIFY(!lit.contains(QPoint(1, 1)));
    m_window->resize(500, 300);
    QVERIFY(!m_window->mask().isEmpty());
    QVERIFY(m_window->mask().boundingRect().width() < 500);
}

// The whole time decides about the hours, not the hours argument: 90 minutes is 5400 seconds,
// shown as 01:30:00, so the stored "0" is overridden although hours is 0.
void FrmMainTimerTest::ninetyMinutesCountAsAnHourAndAHalf()
{
    store("ShowHours", "0");
    open(0, 90, 0);
    QVERIFY(child<QAction>("Showhours1")->isChecked());
    QVERIFY(!child<QAction>("Showhours1")->isEnabled());
    QCOMPARE(m_window->displayText(), QString("01:30:00"));
    m_ticker->fire();
    QCOMPARE(m_window->displayText(), QString("01:29:59"));
}

void FrmMainTimerTest::refusedCommandLineIsShownInABox_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("named");
    QTest::newRow("not a number") << QStringList{"0", "five", "3"} << 2 << "five";
    QTest::newRow("a fraction") << QStringList{"0", "1.5", "0"} << 2 << "1.5";
    QTest::newRow("one word") << QStringList{"abc"} << 2 << "abc";
    QTest::newRow("a good count") << QStringList{"0", "90", "0"} << 0 << QString();
}

void FrmMainTimerTest::refusedCommandLineIsShownInABox()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, named);
    RecordingCountdownMessages messages;
    const CommandLine commandLine(arguments);
    QCOMPARE(refuseBadCommandLine(commandLine), status);
    QCOMPARE(messages.errors.size(), status ? 1 : 0);
    if (status) {
        QVERIFY(messages.errors.first().startsWith(commandLine.error()));
        QVERIFY(messages.errors.first().contains(QLatin1Char('"') + named + QLatin1Char('"')));
    }
}

void FrmMainTimerTest::snapsToTheScreenEdges()
{
    open(0, 1, 0);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    const QRect area = m_window->screen()->availableGeometry();
    // 12 pixels from the left edge is near enough to snap, 100 is not. The top is kept 100 away in
    // both moves, so only the left edge is in play.
    m_window->move(area.left() + 12, area.top() + 100);
    QCOMPARE(m_window->frameGeometry().topLeft(), QPoint(area.left(), area.top() + 100));
    m_window->move(area.left() + 100, area.top() + 100);
    QCOMPARE(m_window->frameGeometry().topLeft(), QPoint(area.left() + 100, area.top() + 100));
}

// Both doubles and the test class have Q_OBJECT in this .cpp file, so the .moc include below is
// needed to give them their meta-object code.
KESTRANE_TEST_MAIN(FrmMainTimerTest)
#include "countdownwindowtest.moc"
