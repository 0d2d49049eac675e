#include "controls/abbreviationedit.h"

#include "desktop/help.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

AbbreviationEditDialog::AbbreviationEditDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmEditAbbreviation"));
    setWindowTitle(QStringLiteral("Edit Abbreviation"));

    edCode = new QLineEdit;
    edCode->setObjectName(QStringLiteral("edCode"));
    edText = new QLineEdit;
    edText->setObjectName(QStringLiteral("edText"));
    edText->setMinimumWidth(360);
    btOK = new QPushButton(QStringLiteral("OK"));
    btOK->setDefault(true);
    btCancel = new QPushButton(QStringLiteral("Cancel"));
    btHelp = new QPushButton(QStringLiteral("&Help"));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton *button : {btOK, btCancel, btHelp})
        buttons->addWidget(button);
    auto *layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    auto *codeLabel =
        new QLabel(QStringLiteral("Abbreviation code - use a short sequence of letters"));
    codeLabel->setBuddy(edCode);
    layout->addWidget(codeLabel);
    layout->addWidget(edCode);
    auto *textLabel = new QLabel(QStringLiteral(
        "Abbreviation text - this will be substituted when pressing Space or Enter."));
    textLabel->setBuddy(edText);
    layout->addWidget(textLabel);
    layout->addWidget(edText);
    layout->addLayout(buttons);

    connect(btOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btHelp, &QPushButton::clicked, this, [] { Help::show(Help::Abbreviations); });
}

void AbbreviationEditDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The frame is used because move() places the window including its title bar.
    QRect frame = frameGeometry();
    frame.moveCenter(QGuiApplication::primaryScreen()->availableGeometry().center());
    move(frame.topLeft());
    edCode->setFocus();
}
