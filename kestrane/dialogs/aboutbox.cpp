#include "dialogs/aboutbox.h"

#include "base/clock.h"
#include "base/programfolder.h"
#include "base/versioncheck.h"
#include "controls/analogclock.h"
#include "desktop/appearance.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Both clocks come from here so that they look alike. The second hand is switched off: the dialog
// sets the time once a minute, so such a hand would have nothing to show.
AnalogClock *makeClock(QWidget *parent)
{
    auto *clock = new AnalogClock(parent);
    clock->setFixedSize(82, 82);
    clock->setHourArrowColor(QColor(0, 0, 128));
    clock->setMinArrowColor(QColor(128, 0, 0));
    clock->setSecArrowColor(Qt::red);
    clock->setSecArrow(false);
    clock->setShadow3d(true);
    clock->setTimerInterval(60000);
    return clock;
}

QLabel *plainLabel(const QString &text, const QString &style, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    // Plain text keeps characters such as < or & in a label literal. The folder path goes through
    // such a label too, and must not be read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setStyleSheet(style);
    return label;
}

} // namespace

AboutBox::AboutBox(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("How to contact us"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    resize(478, 436);
    setStyleSheet(QStringLiteral(
        "AboutBox { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #000080, "
        "stop:1 #4060ff); }"));

    auto *panel = new QFrame(this);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Raised);
    panel->setAutoFillBackground(true);

    m_leftClock = makeClock(panel);
    m_rightClock = makeClock(panel);
    // The box's colours, each made to read on the panel, light or dark.
    const QColor face = panel->palette().color(QPalette::Window);
    const auto onFace = [&face](const QColor &wanted) { return WithContrast(wanted, face).name(); };
    auto *title =
        plainLabel(QStringLiteral("Kestrane"),
                   QStringLiteral("color: %1; font-family: 'Times New Roman'; font-size: 28pt; "
                                  "font-weight: bold;")
                       .arg(onFace(QColor(0x00, 0xc0, 0xc0))),
                   panel);
    auto *top = new QHBoxLayout;
    top->addWidget(m_leftClock);
    top->addWidget(title, 1);
    top->addWidget(m_rightClock);

    m_version =
        plainLabel(VersionCheck::programVersion(),
                   QStringLiteral("color: %1; font-weight: bold;").arg(onFace(Qt::blue)), panel);
    auto *maker = plainLabel(QStringLiteral("Brellwick Corporation"),
                             QStringLiteral("font-weight: bold;"), panel);
    auto *address =
        plainLabel(QStringLiteral("14 Harrow Lane\nMillbrook, ME 04011"), QString(), panel);
    auto *products = plainLabel(
        QStringLiteral("Brellwick also makes Hourvane, the countdown timer that comes with "
                       "Kestrane, and tools for keeping a household's papers in order."),
        QString(), panel);
    auto *network =
        plainLabel(QStringLiteral("A networked edition of Kestrane lets a small office share one "
                                  "calendar."),
                   QString(), panel);
    auto *latest = plainLabel(
        QStringLiteral("Do you have the latest version?  Click the link to find out."),
        QStringLiteral("color: %1; font-weight: bold;").arg(onFace(QColor(0x80, 0x00, 0x00))),
        panel);
    m_siteLink = new QLabel(panel);
    m_siteLink->setTextFormat(Qt::RichText);
    m_siteLink->setAlignment(Qt::AlignCenter);
    m_siteLink->setText(QStringLiteral("<a href=\"check\" style=\"color: %1; font-weight: "
                                       "bold;\">%2</a>")
                            .arg(onFace(Qt::blue), VersionCheck::makerSite().toHtmlEscaped()));
    m_siteLink->setCursor(Qt::PointingHandCursor);
    // Tab reaches the link and Enter follows it.
    m_siteLink->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    m_siteLink->setFocusPolicy(Qt::StrongFocus);
    connect(m_siteLink, &QLabel::linkActivated, this, &AboutBox::versionCheckRequested);
    m_where = plainLabel(QString(), QString(), panel);

    auto *panelLayout = new QVBoxLayout(panel);
    panelLayout->addLayout(top);
    const QList<QWidget *> lines = {m_version, maker,  address,    products,
                                    network,   latest, m_siteLink, m_where};
    for (QWidget *line : lines)
        panelLayout->addWidget(line);

    m_close = new QPushButton(QStringLiteral("Close"), this);
    m_close->setDefault(true);
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(panel, 1);
    layout->addWidget(m_close, 0, Qt::AlignHCenter);

    m_clockTimer = new QTimer(this);
    m_clockTimer->setInterval(60000);
    connect(m_clockTimer, &QTimer::timeout, this, &AboutBox::showTime);
}

void AboutBox::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    m_where->setText(QStringLiteral("Program/data: ") +
                     QDir::toNativeSeparators(DataFolder() + QLatin1Char('/')));
    showTime();
    m_clockTimer->start();
}

void AboutBox::showTime()
{
    const QTime now = Now().time();
    m_leftClock->showTime(now);
    m_rightClock->showTime(now);
}
