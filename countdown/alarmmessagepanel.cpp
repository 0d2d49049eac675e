#include "alarmmessagepanel.h"

#include "blinklabel.h"

#include <QPushButton>
#include <QShortcut>

#include <algorithm>

AlarmMessagePanel::AlarmMessagePanel(QWidget *parent)
    : QWidget(parent), lblMsg(new BlinkLabel(this)),
      btExit(new QPushButton(QStringLiteral("Exit"), this))
{
    setObjectName(QStringLiteral("pnlMsg"));
    lblMsg->setObjectName(QStringLiteral("lblMsg"));
    btExit->setObjectName(QStringLiteral("btExit"));
    setAutoFillBackground(true);
    QFont font = this->font();
    font.setPixelSize(19);
    setFont(font);
    lblMsg->setAlignment(Qt::AlignCenter);
    lblMsg->setWordWrap(true);
    lblMsg->setTextFormat(Qt::PlainText);
    connect(btExit, &QPushButton::clicked, this, &AlarmMessagePanel::exitClicked);
    // Esc and either Enter key end the program as "Exit" does.
    for (const QKeySequence &key : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::Key_Return),
                                    QKeySequence(Qt::Key_Enter)}) {
        auto *shortcut = new QShortcut(key, this);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, &AlarmMessagePanel::exitClicked);
    }
}

void AlarmMessagePanel::showMessage(const QString &text)
{
    lblMsg->setText(text);
    lblMsg->setBlinking(true);
    btExit->setFocus();
}

QString AlarmMessagePanel::message() const
{
    return lblMsg->text();
}

bool AlarmMessagePanel::isBlinking() const
{
    return lblMsg->isBlinking();
}

void AlarmMessagePanel::setCentredExit(bool centred)
{
    m_centredExit = centred;
    layOutMessage();
}

QRect AlarmMessagePanel::exitButtonGeometry(const QSize &panel, bool centred)
{
    const QSize least(62, 30);
    if (!centred)
        return QRect(QPoint(panel.width() - least.width() - 1, panel.height() - least.height() - 1),
                     least);
    // A 630 x 365 panel gives 63 x 30: a tenth of the width is 63, while 365 / 14 is 26 and the
    // least height wins.
    const QSize size(std::max(least.width(), panel.width() / 10),
                     std::max(least.height(), panel.height() / 14));
    return QRect(QPoint((panel.width() - size.width()) / 2, (panel.height() - size.height()) / 2),
                 size);
}

void AlarmMessagePanel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layOutMessage();
}

void AlarmMessagePanel::layOutMessage()
{
    const QRect exit = exitButtonGeometry(size(), m_centredExit);
    btExit->setGeometry(exit);
    // The message keeps clear of the button.
    const int bottom = m_centredExit ? exit.top() : height() - exit.height() - 2;
    // A panel lower than the button would give a negative height, hence the 0.
    lblMsg->setGeometry(0, 0, width(), std::max(0, bottom));
}
