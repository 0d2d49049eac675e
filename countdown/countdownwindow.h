#pragma once

#include "countdown.h"
#include "countdownsettings.h"

#include <QColor>
#include <QTime>
#include <QWidget>

#include <functional>

class AlarmMessagePanel;
class AlarmPlayer;
class QAction;
class QMenu;
class RemainingTimeDisplay;
class QPushButton;
class QSystemTrayIcon;
class QToolButton;
class Ticker;

// The countdown window: the remaining time in seven-segment digits, the
// buttons and the menu, and at the end the time of day, the media file and
// the blinking message.
class CountdownWindow : public QWidget
{
    Q_OBJECT
public:
    using Clock = std::function<QTime()>;

    // Takes ownership of the player and the ticker. The clock gives the time
    // of day shown at the end.
    CountdownWindow(const StartSettings &start, AlarmPlayer *player, Ticker *ticker, Clock clock,
                    QWidget *parent = nullptr);

    QString displayText() const;
    int digitCount() const;
    bool isCounting() const;

    static bool transparencySupported();

public slots:
    void tick();
    void startCounting();
    void pauseCounting();
    void restartCounting();
    void exitProgram();

protected:
    void closeEvent(QCloseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void moveEvent(QMoveEvent *event) override;

private slots:
    void applyHoursChoice();
    void applyTransparencyChoice();
    void applyButtonsChoice();
    void testAlarm();
    void chooseDigitColour();
    void chooseBackColour();
    void showAbout();
    void popUpMenu();
    void replayMediaIfRepeating(bool success);
    void hideToTray();
    void restoreFromTray();

private:
    void createMenu();
    void createButtons();
    void createTrayIcon();
    QAction *addCheckItem(const char *name, const QString &caption,
                          void (CountdownWindow::*handler)());
    void restoreOptions();
    void saveOptions();
    void showAlarmMessage();
    // Seconds left, or -1 for the time of day shown at the end.
    void showRemaining(const QString &text, int secondsLeft);
    void setTitle(const QString &text);
    void setDigitColour(const QColor &colour);
    void applyBackColour();
    void setPanelColour(const QColor &colour);
    void applyWindowFlags();
    void setTransparent(bool on);
    void updateTransparencyMask();
    void savePlacement();
    void applyPlacement();
    QString mediaPath() const;
    // "The media file ... doesn't exist.  Unable to <purpose> the media file."
    QString missingMediaMessage(const char *purpose) const;

    Countdown m_countdown;
    QString m_mediaFile;
    QString m_message;
    QColor m_digitColour;
    QColor m_backColour;
    AlarmPlayer *m_player;
    Ticker *m_ticker;
    Clock m_clock;
    bool m_transparent = false;
    bool m_buildingMask = false;
    bool m_snapping = false;
    bool m_menuOnRightClick = true;

    // The window's visible area: its colour is the window's colour.
    QWidget *m_surface;
    RemainingTimeDisplay *m_remainingTime;
    QWidget *m_buttonPanel;
    QPushButton *btStart;
    QPushButton *btPause;
    QPushButton *btRestart;
    QToolButton *tbMenu;
    QToolButton *tbTray;
    QToolButton *tbTopmost;
    AlarmMessagePanel *pnlMsg;
    QSystemTrayIcon *m_trayIcon = nullptr;

    QMenu *m_menu;
    QAction *m_startItem;
    QAction *m_pauseItem;
    QAction *m_stayOnTopItem;
    QAction *m_showHoursItem;
    QAction *m_transparentItem;
    QAction *m_showButtonsItem;
    QAction *m_showBorderItem;
    QAction *m_testAlarmItem;
    QAction *m_maximizeOnAlarmItem;
    QAction *m_repeatAlarmItem;
    QAction *m_restartItem;
    QAction *m_digitColoursItem;
    QAction *m_backgroundColourItem;
    QAction *m_aboutItem;
    QAction *m_exitItem;
};
