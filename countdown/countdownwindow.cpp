#include "countdownwindow.h"

#include "aboutbox.h"
#include "alarmmessagepanel.h"
#include "alarmplayer.h"
#include "countdownmessages.h"
#include "mediafile.h"
#include "remainingtimedisplay.h"
#include "screenfit.h"
#include "screensnap.h"
#include "settingsmessage.h"
#include "ticker.h"
#include "timeofdaytext.h"
#include "windowplacement.h"

#include <QApplication>
#include <QBitmap>
#include <QCloseEvent>
#include <QColorDialog>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QImage>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QStyle>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString Caption = QStringLiteral("Hourvane");
const QString TrayHint = QStringLiteral("Double click to view, right click for options");
const QString TrayBalloon = QStringLiteral(
    "Hourvane - an alarm (music, sound, movie) file can be played when the timer hits 00:00:00");
const QString DefaultMessage = QStringLiteral("Countdown finished");
// The window snaps to an edge of the screen's work area within this distance.
const int SnapDistance = 20;

// Whether the window system lets the window move itself (to snap to the
// screen edges): Wayland compositors place windows themselves and ignore a
// client's move.
bool windowCanPlaceItself()
{
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

// Stored colours are blue-green-red numbers with red in the low byte.
QColor colourFromNumber(int number)
{
    // 8388608 is 0x800000: red 0, green 0, blue 128.
    return QColor(number & 0xff, (number >> 8) & 0xff, (number >> 16) & 0xff);
}

// The inverse of colourFromNumber() for opaque colours; alpha is dropped.
int numberFromColour(const QColor &colour)
{
    return colour.red() | (colour.green() << 8) | (colour.blue() << 16);
}

QIcon programIcon()
{
    QPixmap pixmap(32, 32);
    pixmap.fill(colourFromNumber(DisplayOptions::Navy));
    QPainter painter(&pixmap);
    painter.setPen(QPen(colourFromNumber(DisplayOptions::Lime), 3));
    painter.drawEllipse(QRect(5, 5, 22, 22));
    painter.drawLine(16, 16, 16, 9);
    painter.drawLine(16, 16, 21, 16);
    return QIcon(pixmap);
}

QColor buttonFace()
{
    return QApplication::palette().color(QPalette::Button);
}

void setBackground(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

} // namespace

CountdownWindow::CountdownWindow(const StartSettings &start, AlarmPlayer *player, Ticker *ticker,
                                 Clock clock, QWidget *parent)
    : QWidget(parent), m_countdown(start.hours, start.minutes, start.seconds),
      m_mediaFile(start.media), m_message(start.message), m_player(player), m_ticker(ticker),
      m_clock(std::move(clock)), m_surface(new QWidget(this)),
      m_remainingTime(new RemainingTimeDisplay(m_surface)), m_buttonPanel(new QWidget(m_surface)),
      pnlMsg(new AlarmMessagePanel(this))
{
    setObjectName(QStringLiteral("frmMainTimer"));
    setWindowTitle(Caption);
    setWindowIcon(programIcon());
    m_surface->setCursor(Qt::PointingHandCursor);
    pnlMsg->setCursor(Qt::PointingHandCursor);
    resize(630, 365);
    m_player->setParent(this);
    m_ticker->setParent(this);
    connect(m_ticker, &Ticker::tick, this, &CountdownWindow::tick);
    connect(m_player, &AlarmPlayer::playEnded, this, &CountdownWindow::replayMediaIfRepeating);

    m_remainingTime->setObjectName(QStringLiteral("LCD991"));
    m_remainingTime->setSegmentStyle(QLCDNumber::Flat);
    m_remainingTime->setFrameStyle(QFrame::NoFrame);
    m_remainingTime->display(QStringLiteral("00:00:00"));
    m_buttonPanel->setObjectName(QStringLiteral("Panel1"));
    m_buttonPanel->setFixedHeight(37);
    createButtons();
    auto *layout = new QVBoxLayout(m_surface);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_remainingTime, 1);
    layout->addWidget(m_buttonPanel);
    auto *frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->addWidget(m_surface);
    createMenu();
    createTrayIcon();
    connect(pnlMsg, &AlarmMessagePanel::exitClicked, this, &CountdownWindow::exitProgram);
    pnlMsg->hide();

    if (!transparencySupported())
        m_transparentItem->setVisible(false);
    if (CountdownSettings().placementText().isEmpty() && screen())
        move(screen()->availableGeometry().center() - rect().center());

    restoreOptions();
    applyWindowFlags();
    applyHoursChoice();
    applyButtonsChoice();
    m_testAlarmItem->setVisible(!mediaPath().isEmpty());

    // Settled before the first tick, so a count of an hour or more never
    // shows as minutes only, also one given as 90 minutes.
    if (m_countdown.length() >= 3600) {
        m_showHoursItem->setChecked(true);
        m_showHoursItem->setEnabled(false);
        m_remainingTime->setDigitCount(8);
    }
    tick();

    applyBackColour();
    if (m_transparentItem->isChecked())
        applyTransparencyChoice();
    m_ticker->start();
    applyPlacement();
}

int CountdownWindow::digitCount() const
{
    return m_remainingTime->digitCount();
}

bool CountdownWindow::isCounting() const
{
    return m_ticker->isActive();
}

bool CountdownWindow::transparencySupported()
{
    // Window systems whose top-level windows take a shape mask.
    static const QStringList shaped = {QStringLiteral("xcb"), QStringLiteral("windows"),
                                       QStringLiteral("cocoa"), QStringLiteral("offscreen")};
    return shaped.contains(QGuiApplication::platformName());
}

void CountdownWindow::createButtons()
{
    btStart = new QPushButton(QStringLiteral("&Start"), m_buttonPanel);
    btPause = new QPushButton(QStringLiteral("&Pause"), m_buttonPanel);
    btRestart = new QPushButton(QStringLiteral("&Re-start"), m_buttonPanel);
    btStart->setObjectName(QStringLiteral("btStart"));
    btPause->setObjectName(QStringLiteral("btPause"));
    btRestart->setObjectName(QStringLiteral("btRestart"));

    // The caption buttons of other window systems live on the button panel.
    tbMenu = new QToolButton(m_buttonPanel);
    tbMenu->setObjectName(QStringLiteral("acCaptionButton1"));
    tbMenu->setText(QStringLiteral("*"));
    QFont menuFont(QStringLiteral("Arial"));
    menuFont.setPixelSize(18);
    tbMenu->setFont(menuFont);
    tbMenu->setToolTip(QStringLiteral("Click for popup"));
    tbMenu->setAccessibleName(QStringLiteral("Menu"));
    tbTray = new QToolButton(m_buttonPanel);
    tbTray->setObjectName(QStringLiteral("tbTray"));
    tbTray->setIcon(style()->standardIcon(QStyle::SP_TitleBarMinButton));
    tbTray->setToolTip(QStringLiteral("Minimize to System Tray"));
    tbTray->setAccessibleName(tbTray->toolTip());
    tbTopmost = new QToolButton(m_buttonPanel);
    tbTopmost->setObjectName(QStringLiteral("tbTopmost"));
    tbTopmost->setToolButtonStyle(Qt::ToolButtonIconOnly);

    auto *row = new QHBoxLayout(m_buttonPanel);
    row->setContentsMargins(4, 4, 4, 4);
    row->addWidget(btStart);
    row->addWidget(btPause);
    row->addWidget(tbMenu);
    row->addWidget(tbTray);
    row->addWidget(tbTopmost);
    row->addStretch();
    row->addWidget(btRestart);

    // Tab walks the buttons as they stand, left to right.
    QWidget::setTabOrder(btStart, btPause);
    QWidget::setTabOrder(btPause, tbMenu);
    QWidget::setTabOrder(tbMenu, tbTray);
    QWidget::setTabOrder(tbTray, tbTopmost);
    QWidget::setTabOrder(tbTopmost, btRestart);

    connect(btStart, &QPushButton::clicked, this, &CountdownWindow::startCounting);
    connect(btPause, &QPushButton::clicked, this, &CountdownWindow::pauseCounting);
    connect(btRestart, &QPushButton::clicked, this, &CountdownWindow::restartCounting);
    connect(tbMenu, &QToolButton::clicked, this, &CountdownWindow::popUpMenu);
    connect(tbTray, &QToolButton::clicked, this, &CountdownWindow::hideToTray);
}

QAction *CountdownWindow::addCheckItem(const char *name, const QString &caption,
                                       void (CountdownWindow::*handler)())
{
    QAction *item = m_menu->addAction(caption);
    item->setObjectName(QLatin1String(name));
    item->setCheckable(true);
    if (handler)
        connect(item, &QAction::triggered, this, handler);
    return item;
}

void CountdownWindow::createMenu()
{
    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("PopupMenu1"));
    const auto addItem = [this](QMenu *menu, const char *name, const QString &caption,
                                void (CountdownWindow::*handler)()) {
        QAction *item = menu->addAction(caption);
        item->setObjectName(QLatin1String(name));
        connect(item, &QAction::triggered, this, handler);
        return item;
    };
    m_startItem = addItem(m_menu, "StartTimer1", QStringLiteral("&Start Timer"),
                          &CountdownWindow::startCounting);
    m_pauseItem = addItem(m_menu, "PauseTimer1", QStringLiteral("&Pause Timer"),
                          &CountdownWindow::pauseCounting);
    m_menu->addSeparator();
    m_stayOnTopItem = addCheckItem("StayonTop1", QStringLiteral("Stay on &Top"),
                                   &CountdownWindow::applyWindowFlags);
    m_stayOnTopItem->setToolTip(QStringLiteral("Always on top"));
    m_stayOnTopItem->setIcon(style()->standardIcon(QStyle::SP_TitleBarShadeButton));
    tbTopmost->setDefaultAction(m_stayOnTopItem);
    m_showHoursItem = addCheckItem("Showhours1", QStringLiteral("Show &Hours"),
                                   &CountdownWindow::applyHoursChoice);
    m_transparentItem = addCheckItem("Transparent1", QStringLiteral("T&ransparent"),
                                     &CountdownWindow::applyTransparencyChoice);
    m_showButtonsItem = addCheckItem("Showbuttons1", QStringLiteral("Show &buttons"),
                                     &CountdownWindow::applyButtonsChoice);
    m_showBorderItem = addCheckItem("ShowBorder1", QStringLiteral("Show B&order"),
                                    &CountdownWindow::applyWindowFlags);
    m_menu->addSeparator();
    m_testAlarmItem = addItem(m_menu, "TestCountdownAlarm1",
                              QStringLiteral("Test Countdown &Alarm"), &CountdownWindow::testAlarm);
    m_maximizeOnAlarmItem = addCheckItem("Maximizescreenonalarm1",
                                         QStringLiteral("&Maximize screen on alarm?"), nullptr);
    m_repeatAlarmItem = addCheckItem("Repeatalarm1", QStringLiteral("R&epeat alarm?"), nullptr);
    m_menu->addSeparator();
    m_restartItem = addItem(m_menu, "RestartTimer1", QStringLiteral("Re-start T&imer"),
                            &CountdownWindow::restartCounting);
    m_menu->addSeparator();
    QMenu *colours = m_menu->addMenu(QStringLiteral("&Colors"));
    colours->setObjectName(QStringLiteral("Colors1"));
    m_digitColoursItem = addItem(colours, "DigitColors1", QStringLiteral("&Digit Colors"),
                                 &CountdownWindow::chooseDigitColour);
    m_backgroundColourItem =
        addItem(colours, "BackgroundColor1", QStringLiteral("&Background Color"),
                &CountdownWindow::chooseBackColour);
    m_menu->addSeparator();
    m_aboutItem = addItem(m_menu, "About1", QStringLiteral("Abo&ut"), &CountdownWindow::showAbout);
    m_exitItem = addItem(m_menu, "Exit1", QStringLiteral("E&xit"), &CountdownWindow::exitProgram);
}

void CountdownWindow::createTrayIcon()
{
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        return;
    m_trayIcon = new QSystemTrayIcon(windowIcon(), this);
    m_trayIcon->setToolTip(TrayHint);
    m_trayIcon->setContextMenu(m_menu);
    connect(m_trayIcon, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
                    restoreFromTray();
            });
    m_trayIcon->show();
}

void CountdownWindow::restoreOptions()
{
    const DisplayOptions options = CountdownSettings().restoreOptions();
    m_repeatAlarmItem->setChecked(options.repeat);
    m_stayOnTopItem->setChecked(options.stayOnTop);
    m_showHoursItem->setChecked(options.showHours);
    m_transparentItem->setChecked(options.transparent && transparencySupported());
    m_showButtonsItem->setChecked(options.showButtons);
    m_showBorderItem->setChecked(options.showBorder);
    m_maximizeOnAlarmItem->setChecked(options.maximize);
    m_digitColour = colourFromNumber(options.digitColour);
    m_backColour = colourFromNumber(options.backColour);
    setDigitColour(m_digitColour);
}

void CountdownWindow::saveOptions()
{
    DisplayOptions options;
    options.repeat = m_repeatAlarmItem->isChecked();
    options.stayOnTop = m_stayOnTopItem->isChecked();
    options.showHours = m_showHoursItem->isChecked();
    options.transparent = m_transparentItem->isChecked();
    options.showButtons = m_showButtonsItem->isChecked();
    options.showBorder = m_showBorderItem->isChecked();
    options.maximize = m_maximizeOnAlarmItem->isChecked();
    options.digitColour = numberFromColour(m_digitColour);
    options.backColour = numberFromColour(m_backColour);
    if (!CountdownSettings().saveOptions(options))
        showSettingsWriteFailure(this);
}

void CountdownWindow::tick()
{
    QString text;
    if (m_countdown.tick(m_showHoursItem->isChecked(), &text)) {
        // A count of a hundred hours or more needs more digits.
        if (text.size() > m_remainingTime->digitCount())
            m_remainingTime->setDigitCount(int(text.size()));
        // The text is the second now shown; the count has taken it off.
        showRemaining(text, m_countdown.remaining() + 1);
        return;
    }
    text = timeOfDayText(m_clock(), QLocale());
    m_remainingTime->setDigitCount(int(text.size()));
    showRemaining(text, -1);
    m_ticker->stop();
    const QString media = mediaPath();
    if (!media.isEmpty())
        m_player->play(media);
    showAlarmMessage();
    restoreFromTray();
    // Said once the alarm is up, and not inside the tick.
    if (media.isEmpty() && !m_mediaFile.isEmpty())
        QTimer::singleShot(0, this, [this] {
            CountdownMessages::current().error(this, missingMediaMessage("play"));
        });
}

QString CountdownWindow::missingMediaMessage(const char *purpose) const
{
    // arg() applies to the second literal alone, so a percent sign in the file name is not taken
    // for a place marker.
    return QStringLiteral("The media file \"") + m_mediaFile +
           QStringLiteral("\" doesn't exist.  Unable to %1 the media file.")
               .arg(QLatin1String(purpose));
}

void CountdownWindow::showRemaining(const QString &text, int secondsLeft)
{
    m_remainingTime->showTime(text, secondsLeft);
    setTitle(text);
    updateTransparencyMask();
}

QString CountdownWindow::displayText() const
{
    return m_remainingTime->text();
}

void CountdownWindow::setTitle(const QString &text)
{
    // The window title is what task bars show.
    setWindowTitle(text);
    if (m_trayIcon)
        m_trayIcon->setToolTip(text);
}

void CountdownWindow::showAlarmMessage()
{
    savePlacement();
    setTransparent(false);
    const QString message = m_message.isEmpty() ? DefaultMessage : m_message;
    tbMenu->setEnabled(false);
    tbTray->setEnabled(false);
    m_stayOnTopItem->setChecked(true);
    applyWindowFlags();
    m_menuOnRightClick = false;
    setBackground(m_surface, buttonFace());
    m_buttonPanel->hide();
    setBackground(pnlMsg, buttonFace());
    pnlMsg->setCentredExit(m_maximizeOnAlarmItem->isChecked());
    pnlMsg->setGeometry(rect());
    pnlMsg->show();
    pnlMsg->raise();
    pnlMsg->showMessage(m_remainingTime->text() + QStringLiteral(" : ") + message);
    if (m_maximizeOnAlarmItem->isChecked())
        showMaximized();
}

void CountdownWindow::startCounting()
{
    pnlMsg->hide();
    m_ticker->start();
    setDigitColour(m_digitColour);
}

void CountdownWindow::pauseCounting()
{
    pnlMsg->hide();
    m_ticker->stop();
    setDigitColour(Qt::white);
    setTitle(QStringLiteral("PAUSED"));
}

void CountdownWindow::restartCounting()
{
    pnlMsg->hide();
    // Whatever the end took away comes back.
    tbMenu->setEnabled(true);
    tbTray->setEnabled(true);
    m_menuOnRightClick = true;
    applyBackColour();
    applyButtonsChoice();
    setDigitColour(m_digitColour);
    m_ticker->start();
    m_countdown.restart();
    m_remainingTime->setDigitCount(m_showHoursItem->isChecked() ? 8 : 5);
}

void CountdownWindow::applyHoursChoice()
{
    m_remainingTime->setDigitCount(m_showHoursItem->isChecked() ? 8 : 5);
}

void CountdownWindow::applyTransparencyChoice()
{
    if (m_transparentItem->isChecked() && !m_transparent) {
        setBackground(m_surface, m_backColour);
        setPanelColour(m_backColour);
        setTransparent(true);
    } else if (!m_transparentItem->isChecked() && m_transparent) {
        setTransparent(false);
        setPanelColour(buttonFace());
    }
}

void CountdownWindow::applyButtonsChoice()
{
    m_buttonPanel->setVisible(m_showButtonsItem->isChecked());
    updateTransparencyMask();
}

void CountdownWindow::testAlarm()
{
    const QString media = mediaPath();
    if (media.isEmpty()) {
        CountdownMessages::current().error(this, missingMediaMessage("test"));
        return;
    }
    m_player->play(media);
    // Blocks in its own event loop while the media plays, so stop() is reached when the user
    // closes the box.
    QMessageBox::information(this, Caption, QStringLiteral("Click OK to stop the test."));
    m_player->stop();
}

void CountdownWindow::chooseDigitColour()
{
    const QColor chosen = QColorDialog::getColor(m_digitColour, this);
    if (chosen.isValid()) {
        m_digitColour = chosen;
        setDigitColour(m_digitColour);
    }
    saveOptions();
}

void CountdownWindow::chooseBackColour()
{
    const QColor chosen = QColorDialog::getColor(m_backColour, this);
    if (chosen.isValid()) {
        DisplayOptions options;
        options.chooseBackColour(numberFromColour(chosen));
        m_backColour = colourFromNumber(options.backColour);
        applyBackColour();
        updateTransparencyMask();
    }
    saveOptions();
}

void CountdownWindow::showAbout()
{
    showAboutBox(this);
}

// close() runs closeEvent(), which saves the options before the program quits.
void CountdownWindow::exitProgram()
{
    // A window hidden in the tray gets no last-window-closed signal.
    if (close())
        QCoreApplication::quit();
}

void CountdownWindow::popUpMenu()
{
    const QRect frame = frameGeometry();
    m_menu->popup(QPoint(frame.left() + frame.width() - frame.width() / 2, frame.top()));
    // The first item is selected, so that the arrow keys and Enter work at once.
    m_menu->setActiveAction(m_menu->actions().constFirst());
}

void CountdownWindow::replayMediaIfRepeating(bool success)
{
    const QString media = mediaPath();
    if (success && m_repeatAlarmItem->isChecked() && !media.isEmpty())
        m_player->play(media);
}

void CountdownWindow::hideToTray()
{
    if (!m_trayIcon) {
        showMinimized();
        return;
    }
    hide();
    m_trayIcon->showMessage(Caption, TrayBalloon, QSystemTrayIcon::Information, 2000);
}

void CountdownWindow::restoreFromTray()
{
    if (isMinimized())
        showNormal();
    show();
    raise();
    activateWindow();
}

void CountdownWindow::closeEvent(QCloseEvent *event)
{
    saveOptions();
    // A maximised alarm keeps the placement saved when the count ended.
    if (!(m_maximizeOnAlarmItem->isChecked() && isMaximized()))
        savePlacement();
    event->accept();
}

void CountdownWindow::contextMenuEvent(QContextMenuEvent *event)
{
    if (m_menuOnRightClick)
        m_menu->popup(event->globalPos());
}

void CountdownWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    updateTransparencyMask();
}

void CountdownWindow::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    // m_snapping stops the move below from coming back in here. A window not yet shown is left
    // where the constructor puts it.
    if (m_snapping || !isVisible() || !screen() || !windowCanPlaceItself())
        return;
    const QRect frame = frameGeometry();
    // Works on the frame, as move() also places a window by its frame.
    const QPoint snapped =
        snapToEdges(frame, screen()->availableGeometry(), SnapDistance).topLeft();
    if (snapped == frame.topLeft())
        return;
    const QScopedValueRollback<bool> snapping(m_snapping, true);
    move(snapped);
}

void CountdownWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    pnlMsg->setGeometry(rect());
    updateTransparencyMask();
}

void CountdownWindow::setDigitColour(const QColor &colour)
{
    QPalette palette = m_remainingTime->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::Light, colour);
    palette.setColor(QPalette::Dark, colour);
    m_remainingTime->setPalette(palette);
    updateTransparencyMask();
}

void CountdownWindow::applyBackColour()
{
    setBackground(m_remainingTime, m_backColour);
    setBackground(m_surface, m_backColour);
    setPanelColour(m_backColour);
}

void CountdownWindow::setPanelColour(const QColor &colour)
{
    setBackground(m_buttonPanel, colour);
}

void CountdownWindow::applyWindowFlags()
{
    Qt::WindowFlags flags = Qt::Window;
    if (!m_showBorderItem->isChecked())
        flags |= Qt::FramelessWindowHint;
    if (m_stayOnTopItem->isChecked())
        flags |= Qt::WindowStaysOnTopHint;
    if (flags == windowFlags())
        return;
    // The client area stays where it is; the frame grows or shrinks around it.
    const QRect client = geometry();
    const bool visible = isVisible();
    setWindowFlags(flags);
    setGeometry(client);
    if (visible)
        show();
}

void CountdownWindow::setTransparent(bool on)
{
    m_transparent = on;
    updateTransparencyMask();
}

// Limits the window to the pixels that differ from m_backColour while m_transparent is set, else
// removes the mask. The mask is a still picture, so a change to the digits, colours, panel or size
// has to call this again.
void CountdownWindow::updateTransparencyMask()
{
    // Rendering lays the window out, which resizes it and comes back here.
    if (m_buildingMask)
        return;
    if (!m_transparent) {
        if (!mask().isEmpty())
            clearMask();
        return;
    }
    // Built from what the shown window paints; showEvent builds the first.
    if (!isVisible())
        return;
    const QScopedValueRollback<bool> building(m_buildingMask, true);
    // Pixels of the background colour let the desktop through.
    QImage image(size(), QImage::Format_RGB32);
    // IgnoreMask draws the whole window; with the old mask in force, newly lit segments could be
    // missing from the new one.
    render(&image, QPoint(), QRegion(),
           QWidget::DrawWindowBackground | QWidget::DrawChildren | QWidget::IgnoreMask);
    // The mask image paints the key colour white; a bitmap keeps only its black pixels.
    setMask(QBitmap::fromImage(image.createMaskFromColor(m_backColour.rgb(), Qt::MaskInColor)));
}

void CountdownWindow::savePlacement()
{
    const QRect normal = isMaximized() ? normalGeometry() : geometry();
    CountdownSettings().savePlacementText(WindowPlacement::of(normal, isMaximized()).toText());
}

void CountdownWindow::applyPlacement()
{
    const auto placement = WindowPlacement::fromText(CountdownSettings().placementText());
    if (!placement || !placement->isUsable())
        return;
    setGeometry(fittedGeometry(placement->normalGeometry(), frameMarginsOf(this)));
    if (placement->isMaximized())
        setWindowState(windowState() | Qt::WindowMaximized);
}

QString CountdownWindow::mediaPath() const
{
    return alarmMediaSource(m_mediaFile, QCoreApplication::applicationDirPath());
}
