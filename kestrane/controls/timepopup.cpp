#include "controls/timepopup.h"

#include "base/clock.h"
#include "controls/analogclock.h"
#include "controls/timebarscale.h"
#include "controls/timeofdayedit.h"

#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QTimeEdit>
#include <QTimer>
#include <QToolButton>

namespace {

// Ruler placement in the dialog; the pictures are 500 columns wide and the
// last five are cut off.
const QPoint RulerOrigin(16, 8);
const QSize RulerArea(495, 42);
const QSize RulerPictureSize(500, 42);
const QSize MarkerSize(11, 6);
// Drawn from dialog row 13, the line ends at row 44, so it touches the tips of the upper and the
// lower marker.
const int LineLength = 32;
const int TimePanelTop = 54;
// The cursor goes onto the pointer at this height of the ruler.
const int CursorY = 29;
// Both day hours are inclusive: day colour runs from 7:00 to 18:59, on the ruler as well as on the
// time panel.
const int LastDayHour = 18;
const int FirstDayHour = 7;

const QColor NightColor(0, 255, 255);
const QColor DayColor(255, 255, 0);
const QColor PointerColor(Qt::red);

// The 12-hour labels repeat, so midnight is marked at both ends and the two sevens, where the day
// colour begins and ends, carry a letter. Noon stays 12, and 13 becomes 1.
QString HourLabel(int hour, bool twelveHour)
{
    if (!twelveHour)
        return QString::number(hour);
    if (hour == 0 || hour == 24)
        return QStringLiteral("M");
    if (hour == FirstDayHour)
        return QStringLiteral("7a");
    if (hour == LastDayHour + 1)
        return QStringLiteral("7p");
    return QString::number(hour > 12 ? hour - 12 : hour);
}

int HourColumn(int hour)
{
    return TimeBarScale::FirstMark + 20 * hour;
}

QPixmap RulerPicture(bool twelveHour)
{
    QPixmap picture(RulerPictureSize);
    picture.fill(NightColor);
    QPainter painter(&picture);
    // A QRect made of two points includes both, hence the minus one: the day fills columns 147 to
    // 386, and 387, the tick of 19:00, is night again.
    painter.fillRect(QRect(QPoint(HourColumn(FirstDayHour), 0),
                           QPoint(HourColumn(LastDayHour + 1) - 1, picture.height() - 1)),
                     DayColor);
    painter.setPen(Qt::black);
    const int bottom = picture.height() - 1;
    // Five columns are a quarter of an hour, and each fourth tick is a full hour. The ticks end at
    // row 35 of 42, which leaves the last six rows to the lower marker.
    for (int column = TimeBarScale::FirstMark; column <= TimeBarScale::LastMark; column += 5) {
        const bool hourTick = (column - TimeBarScale::FirstMark) % 20 == 0;
        painter.drawLine(column, bottom - (hourTick ? 14 : 6), column,
                         bottom - MarkerSize.height());
    }
    QFont font = painter.font();
    font.setPixelSize(10);
    painter.setFont(font);
    for (int hour = 0; hour <= 24; ++hour) {
        // The box is as wide as an hour, so neighbouring labels have their own space, and it
        // starts below the rows that the upper marker covers.
        const QRect box(HourColumn(hour) - 10, MarkerSize.height(), 20, 14);
        painter.drawText(box, Qt::AlignCenter, HourLabel(hour, twelveHour));
    }
    return picture;
}

QPixmap MarkerPicture(bool pointingDown)
{
    QPixmap picture(MarkerSize);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    const int w = MarkerSize.width();
    const int h = MarkerSize.height();
    QPolygon triangle;
    if (pointingDown)
        triangle << QPoint(0, 0) << QPoint(w - 1, 0) << QPoint(w / 2, h - 1);
    else
        triangle << QPoint(0, h - 1) << QPoint(w - 1, h - 1) << QPoint(w / 2, 0);
    painter.setPen(PointerColor);
    painter.setBrush(PointerColor);
    painter.drawPolygon(triangle);
    return picture;
}

QPixmap LinePicture()
{
    QPixmap picture(1, LineLength);
    picture.fill(PointerColor);
    return picture;
}

QPixmap SunPicture(const QSize &size)
{
    QPixmap picture(size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(size.width() / 2.0, size.height() / 2.0);
    painter.setPen(QPen(QColor(255, 160, 0), 2));
    for (int ray = 0; ray < 8; ++ray) {
        // Saving and restoring keeps the rotations from adding up; each ray is turned from the
        // upright position. It starts at radius 10, clear of the disc of radius 8.
        painter.save();
        painter.translate(centre);
        painter.rotate(ray * 45);
        painter.drawLine(QPointF(0, 10), QPointF(0, 15));
        painter.restore();
    }
    painter.setBrush(DayColor);
    painter.drawEllipse(centre, 8, 8);
    return picture;
}

QPixmap MoonPicture(const QSize &size)
{
    QPixmap picture(size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(size.width() / 2.0, size.height() / 2.0);
    QPainterPath disc;
    disc.addEllipse(centre, 12, 12);
    QPainterPath shade;
    // The crescent is what remains of the disc after this second circle is cut out. Its centre
    // lies to the right and, since y grows downwards, above, so the moon opens to the upper right.
    shade.addEllipse(centre + QPointF(6, -3), 11, 11);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(90, 90, 160));
    painter.drawPath(disc.subtracted(shade));
    return picture;
}

QLabel *Picture(QWidget *parent, const QPixmap &pixmap, const QRect &geometry)
{
    auto *label = new QLabel(parent);
    label->setPixmap(pixmap);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setGeometry(geometry);
    return label;
}

} // namespace

TimePopup::TimePopup(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint)
{
    setWindowTitle(tr("Time Entry"));
    setFixedSize(533, 133);

    const QRect rulerBounds(RulerOrigin, RulerArea);
    ruler12 = Picture(this, RulerPicture(true), rulerBounds);
    ruler24 = Picture(this, RulerPicture(false), rulerBounds);
    for (QLabel *ruler : {ruler12, ruler24}) {
        ruler->setCursor(Qt::PointingHandCursor);
        ruler->setToolTip(tr("Click to select time"));
        ruler->installEventFilter(this);
    }
    chooseRuler();
    sunPicture = Picture(this, SunPicture(QSize(44, 33)), QRect(157, 56, 44, 33));
    moonPicture = Picture(this, MoonPicture(QSize(44, 33)), QRect(397, 56, 44, 33));
    imTop = Picture(this, MarkerPicture(true), QRect(QPoint(), MarkerSize));
    imBot = Picture(this, MarkerPicture(false), QRect(QPoint(), MarkerSize));
    imLine = Picture(this, LinePicture(), QRect(0, 0, 1, LineLength));
    imLine->setCursor(Qt::PointingHandCursor);
    imLine->installEventFilter(this);

    pnlTime = new QLabel(this);
    pnlTime->setGeometry(0, TimePanelTop, 56, 17);
    pnlTime->setAlignment(Qt::AlignCenter);
    pnlTime->setFrameShape(QFrame::Panel);
    pnlTime->setFrameShadow(QFrame::Raised);
    pnlTime->setAutoFillBackground(true);
    QFont panelFont(QStringLiteral("Arial"));
    panelFont.setPixelSize(10);
    pnlTime->setFont(panelFont);
    pnlTime->hide();

    analogClock = new AnalogClock(this);
    analogClock->setGeometry(-15, 52, 142, 76);
    analogClock->setHourArrowColor(QColor(0, 0, 128));
    analogClock->setMinArrowColor(QColor(0, 0, 255));
    analogClock->setTimerInterval(60000);
    analogClock->setShadow3d(true);
    analogClock->setSecArrow(false);

    dtTime = new TimeOfDayEdit(this);
    dtTime->setAccessibleName(QStringLiteral("Time"));
    dtTime->setGeometry(148, 100, 94, 24);
    dtTime->setDisplayFormat(QLocale().timeFormat(QLocale::ShortFormat));
    connect(dtTime, &QTimeEdit::timeChanged, this, &TimePopup::followTypedTime);

    sbNow = new QToolButton(this);
    sbNow->setGeometry(248, 99, 113, 28);
    sbNow->setAutoRaise(true);
    sbNow->setToolTip(tr("Current time - click to set clock to current time"));
    connect(sbNow, &QToolButton::clicked, this, &TimePopup::setToNow);

    btOK = new QPushButton(tr("OK"), this);
    btOK->setGeometry(369, 99, 66, 28);
    btOK->setDefault(true);
    connect(btOK, &QPushButton::clicked, this, &TimePopup::accept);
    btCancel = new QPushButton(tr("Cancel"), this);
    btCancel->setGeometry(445, 99, 66, 28);
    connect(btCancel, &QPushButton::clicked, this, &TimePopup::reject);

    // The form sees the keys before its controls do.
    for (QWidget *control : std::initializer_list<QWidget *>{dtTime, sbNow, btOK, btCancel})
        control->installEventFilter(this);
    dtTime->setFocus();

    clockTimer = new QTimer(this);
    connect(clockTimer, &QTimer::timeout, this, &TimePopup::showCurrentTime);
    clockTimer->start(1000);
    pointerTimer = new QTimer(this);
    pointerTimer->setSingleShot(true);
    connect(pointerTimer, &QTimer::timeout, this, &TimePopup::moveCursorToPointer);

    const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    if (screen)
        move(screen->availableGeometry().center() - rect().center());
}

void TimePopup::settime(const QTime &time)
{
    dtTime->setTime(time.isValid() ? time : Now().time());
}

QTime TimePopup::returnedTime() const
{
    return dtTime->time();
}

QLabel *TimePopup::activeRuler() const
{
    return twelveHourRuler() ? ruler12 : ruler24;
}

bool TimePopup::twelveHourRuler() const
{
    return !ruler12->isHidden();
}

void TimePopup::chooseRuler()
{
    const bool twelveHour = UsesTwelveHourClock(QLocale().timeFormat(QLocale::ShortFormat));
    ruler12->setVisible(twelveHour);
    ruler24->setVisible(!twelveHour);
}

bool TimePopup::isRuler(QObject *object) const
{
    return object == ruler12 || object == ruler24;
}

void TimePopup::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, as when a minimised window is restored.
    // Preparing again then would end a drag and move the user's mouse cursor.
    if (!event->spontaneous())
        prepareForShow();
}

void TimePopup::prepareForShow()
{
    chooseRuler();
    for (QLabel *pointer : {imTop, imBot, imLine, pnlTime})
        pointer->raise();
    TimeBarDragging = false;
    TimeBarX = TimetoX(dtTime->time());
    drawPointer(TimeBarX, false);
    showCurrentTime();
    analogClock->showTime(dtTime->time());
    pointerTimer->start(10);
}

void TimePopup::moveCursorToPointer()
{
    pointerTimer->stop();
    const QPoint point = activeRuler()->mapToGlobal(QPoint(TimeBarX - 1, CursorY));
    const QScreen *screen = this->screen();
    if (!screen)
        return;
    const QRect desktop = screen->virtualGeometry();
    if (point.x() < desktop.x() + desktop.width() && point.y() < desktop.y() + desktop.height())
        QCursor::setPos(point);
}

void TimePopup::setTimeWithoutMilliseconds(const QTime &time)
{
    dtTime->setTime(QTime(time.hour(), time.minute(), time.second()));
}

void TimePopup::drawPointer(int l, bool setTime)
{
    if (l < TimeBarScale::FirstMark || l > TimeBarScale::LastMark)
        return;
    const int markerLeft = RulerOrigin.x() + l - MarkerSize.width() / 2;
    imTop->move(markerLeft, RulerOrigin.y());
    imBot->move(markerLeft, RulerOrigin.y() + RulerArea.height() - MarkerSize.height());
    const int line = RulerOrigin.x() + l;
    imLine->move(line, RulerOrigin.y() + MarkerSize.height() - 1);
    pnlTime->move(line - pnlTime->width() / 2, TimePanelTop);
    if (!setTime)
        return;
    const QTime time = Xtotime(l);
    dtTime->setTime(time);
    analogClock->showTime(time);
    pnlTime->setText(LongTimeText(time));
    QPalette colours = pnlTime->palette();
    const bool night = time.hour() < FirstDayHour || time.hour() > LastDayHour;
    colours.setColor(QPalette::Window, night ? NightColor : DayColor);
    pnlTime->setPalette(colours);
}

void TimePopup::startDragging(int x)
{
    TimeBarDragging = true;
    pnlTime->show();
    drawPointer(x, true);
    // Stored after drawing, since followTypedTime may have put the snapped column here in the
    // meantime.
    TimeBarX = x;
}

void TimePopup::dragTo(int x)
{
    if (!TimeBarDragging)
        return;
    drawPointer(x, true);
    TimeBarX = x;
}

void TimePopup::stopDragging()
{
    TimeBarDragging = false;
    pnlTime->hide();
}

bool TimePopup::stepTimeByKey(int key)
{
    if (key == Qt::Key_Home) {
        setTimeWithoutMilliseconds(Now().time());
        return true;
    }
    // A key at its limit, such as Up at 23:59, still returns true and is kept from the control;
    // only keys without a meaning here give false.
    const auto stepped = TimeAfterKey(dtTime->time(), key);
    if (stepped)
        dtTime->setTime(*stepped);
    return stepped.has_value();
}

void TimePopup::followTypedTime()
{
    const QTime time = dtTime->time();
    TimeBarX = TimetoX(time);
    drawPointer(TimeBarX, false);
    analogClock->showTime(time);
}

void TimePopup::setToNow()
{
    const QTime now = Now().time();
    setTimeWithoutMilliseconds(now);
    analogClock->showTime(now);
    drawPointer(TimetoX(now), false);
    showCurrentTime();
}

void TimePopup::showCurrentTime()
{
    sbNow->setText(tr("It is %1").arg(QLocale().toString(Now().time(), QLocale::ShortFormat)));
}

bool TimePopup::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        // Returning true keeps a stepping key from the focused control, where Home or Up would
        // have an effect of its own. Other keys, such as digits, go on to it, and the edit's
        // signal then reports what they changed.
        const bool handled = stepTimeByKey(static_cast<QKeyEvent *>(event)->key());
        followTypedTime();
        return handled;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        // Both widgets are measured in dialog coordinates, then from the ruler's left edge. A
        // press on the one-pixel line at dialog x 274 is thus column 258, just as on the ruler
        // below it.
        if (isRuler(watched) || watched == imLine) {
            auto *mouse = static_cast<QMouseEvent *>(event);
            // The line lies over the ruler: its points are taken as the ruler's.
            const int x =
                static_cast<QWidget *>(watched)->mapTo(this, mouse->position().toPoint()).x() -
                RulerOrigin.x();
            if (event->type() == QEvent::MouseMove) {
                dragTo(x);
            } else {
                startDragging(x);
                // The time is set by startDragging first, so accepting here returns the
                // double-clicked time.
                if (event->type() == QEvent::MouseButtonDblClick && isRuler(watched))
                    accept();
            }
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        if (isRuler(watched) || watched == imLine) {
            stopDragging();
            return true;
        }
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}
