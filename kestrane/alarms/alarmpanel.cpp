#include "alarms/alarmpanel.h"

#include "alarms/repeatentries.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <iterator>

namespace {
const int Gap = 20;
const QSize ButtonSize(113, 29);

QLabel *makeTitle(const char *name, const QString &caption, int height, QWidget *parent)
{
    auto *label = new QLabel(caption, parent);
    label->setObjectName(QString::fromLatin1(name));
    // The alarm caption is set from outside, so text such as "<b>" must appear as typed and not be
    // read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    QFont font(QStringLiteral("Times New Roman"));
    font.setPixelSize(27);
    font.setBold(true);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(0, 0, 128));
    label->setPalette(palette);
    // The height takes effect at once, so neededHeight and the placement code can read it back
    // before the panel is first shown.
    label->setFixedHeight(height);
    return label;
}

QPushButton *makeButton(const char *name, const QString &caption, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setFixedSize(ButtonSize);
    // Inside a dialog an auto-default button can be pressed by Enter, which would answer the alarm
    // by accident.
    button->setAutoDefault(false);
    return button;
}
} // namespace

AlarmPanel::AlarmPanel(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("pnlAlarm"));
    setWindowTitle(QStringLiteral("Kestrane"));
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(4);
    // Without this a child widget does not paint its Window colour, and the steps of the colour
    // cycle would not be seen.
    setAutoFillBackground(true);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(13);
    font.setBold(true);
    setFont(font);
    setColor(QColor(Qt::cyan));

    lblAlarm = makeTitle("lblAlarm", QStringLiteral("Alarm"), 68, this);
    lblSnooze = makeTitle("lblSnooze", QStringLiteral("Repeat the alarm?"), 53, this);
    cbSnooze = new QComboBox(this);
    cbSnooze->setObjectName(QStringLiteral("cbSnooze"));
    for (int index = 0; index < SnoozeChoices::Count; ++index)
        cbSnooze->addItem(SnoozeChoices::caption(index));
    cbSnooze->setCurrentIndex(SnoozeChoices::DefaultIndex);
    cbSnooze->adjustSize();
    // Lets eventFilter see the combo box's keys before the combo box handles them.
    cbSnooze->installEventFilter(this);
    btSnooze = makeButton("btSnooze", QStringLiteral("Repeat"), this);
    btCancelSnooze = makeButton("btCancelSnooze", QStringLiteral("Do not repeat"), this);
    connect(btSnooze, &QPushButton::clicked, this, [this] { emit answered(AlarmAnswer::Repeat); });
    connect(btCancelSnooze, &QPushButton::clicked, this,
            [this] { emit answered(AlarmAnswer::DoNotRepeat); });
    // An explicit hide keeps the panel from appearing together with its parent; it needs its own
    // call to show.
    hide();
}

void AlarmPanel::setAlarmCaption(const QString &caption)
{
    lblAlarm->setText(caption);
}

QString AlarmPanel::alarmCaption() const
{
    return lblAlarm->text();
}

int AlarmPanel::snoozeIndex() const
{
    return cbSnooze->currentIndex();
}

// An index outside 0 to Count - 1 selects the default choice, so a bad value cannot clear the
// selection as -1 would.
void AlarmPanel::setSnoozeIndex(int index)
{
    const bool inside = index >= 0 && index < SnoozeChoices::Count;
    cbSnooze->setCurrentIndex(inside ? index : SnoozeChoices::DefaultIndex);
}

void AlarmPanel::focusChoices()
{
    cbSnooze->setFocus(Qt::OtherFocusReason);
}

// Finds the current colour in the cycle and takes the one after it; from green, index 3, (3 + 1) %
// 4 = 0 leads back to cyan. A colour that is not in the list is left unchanged, so the constructor
// must start with one that is.
void AlarmPanel::stepColour()
{
    const QColor cycle[] = {Qt::cyan, Qt::yellow, Qt::white, Qt::green};
    const int count = int(std::size(cycle));
    for (int i = 0; i < count; ++i) {
        if (m_color == cycle[i]) {
            setColor(cycle[(i + 1) % count]);
            return;
        }
    }
}

void AlarmPanel::setColor(const QColor &color)
{
    m_color = color;
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, color);
    setPalette(palette);
}

// Adds up the same heights that AdjustAlarmScreenComponents stacks. Of the 60, two gaps of 20 lie
// above the combo box and above the buttons, and 20 remain below the buttons, bottom frame
// included.
int AlarmPanel::neededHeight() const
{
    const QMargins frame = contentsMargins();
    return frame.top() + lblAlarm->height() + lblSnooze->height() + cbSnooze->sizeHint().height() +
           btSnooze->height() + 60;
}

void AlarmPanel::adjustAlarmScreenComponents()
{
    const QRect inside = contentsRect();
    lblAlarm->setGeometry(inside.left(), inside.top(), inside.width(), lblAlarm->height());
    lblSnooze->setGeometry(inside.left(), lblAlarm->geometry().bottom() + 1, inside.width(),
                           lblSnooze->height());
    const int comboWidth = std::max(cbSnooze->sizeHint().width(), 140);
    cbSnooze->setGeometry((width() - comboWidth) / 2, lblSnooze->geometry().bottom() + 1 + Gap,
                          comboWidth, cbSnooze->sizeHint().height());
    const int buttonsTop = cbSnooze->geometry().bottom() + 1 + Gap;
    btSnooze->move((width() - btSnooze->width() - btCancelSnooze->width() - Gap) / 2, buttonsTop);
    btCancelSnooze->move(btSnooze->geometry().right() + 1 + 10, buttonsTop);
}

void AlarmPanel::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    adjustAlarmScreenComponents();
}

bool AlarmPanel::event(QEvent *event)
{
    // The window's shortcuts (PgDn, Ctrl+N, ...) would move the calendar
    // behind the alarm; only the menu keys with Alt stay theirs.
    if (event->type() == QEvent::ShortcutOverride) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (!(key->modifiers() & Qt::AltModifier)) {
            // Accepting the override makes Qt deliver the key as an ordinary key press and not as
            // a shortcut.
            key->accept();
            return true;
        }
    }
    return QFrame::event(event);
}

bool AlarmPanel::eventFilter(QObject *watched, QEvent *event)
{
    // Left and Right step through the choices, as Up and Down do.
    if (watched == cbSnooze && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->modifiers() == Qt::NoModifier &&
            (key->key() == Qt::Key_Left || key->key() == Qt::Key_Right)) {
            const int step = key->key() == Qt::Key_Left ? -1 : 1;
            // The steps stop at both ends: Left on index 0 gives -1, which is clamped back to 0.
            cbSnooze->setCurrentIndex(
                std::clamp(cbSnooze->currentIndex() + step, 0, cbSnooze->count() - 1));
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

void AlarmPanel::keyPressEvent(QKeyEvent *event)
{
    // Esc answers "Do not repeat", also while the panel is a window of its own.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        btCancelSnooze->click();
        return;
    }
    QFrame::keyPressEvent(event);
}

void AlarmPanel::closeEvent(QCloseEvent *event)
{
    // Closing the alarm's own window must answer it, or no alarm would ring again.
    if (!isVisible()) {
        QFrame::closeEvent(event);
        return;
    }
    // The window stays open here, and the click then sends the answer that decides what happens to
    // it.
    event->ignore();
    btCancelSnooze->click();
}
