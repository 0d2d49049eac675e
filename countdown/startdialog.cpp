#include "startdialog.h"

#include "aboutbox.h"
#include "countdownmessages.h"
#include "settingsmessage.h"

#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The parent owns the box. QSpinBox clamps later values to this range, so a stored 75 put into a
// box with maximum 59 shows 59.
QSpinBox *numberBox(const char *name, int maximum, QWidget *parent)
{
    auto *box = new QSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setRange(0, maximum);
    return box;
}

} // namespace

StartDialog::StartDialog(QWidget *parent)
    : QDialog(parent), numHH(numberBox("numHH", 23, this)), numMM(numberBox("numMM", 59, this)),
      numSS(numberBox("numSS", 59, this)), edMedia(new QLineEdit(this)),
      btBrowseMedia(new QToolButton(this)), edMsg(new QLineEdit(this)),
      btOK(new QPushButton(QStringLiteral("OK"), this)),
      btCancel(new QPushButton(QStringLiteral("Cancel"), this)),
      btAbout(new QPushButton(QStringLiteral("&About"), this))
{
    setObjectName(QStringLiteral("frmGetVal"));
    setWindowTitle(QStringLiteral("Enter the countdown time"));
    edMedia->setObjectName(QStringLiteral("Edit1"));
    edMsg->setObjectName(QStringLiteral("edMsg"));
    btBrowseMedia->setObjectName(QStringLiteral("SpeedButton1"));
    btOK->setObjectName(QStringLiteral("btOK"));
    btCancel->setObjectName(QStringLiteral("btCancel"));
    btAbout->setObjectName(QStringLiteral("btAbout"));
    btBrowseMedia->setText(QStringLiteral("..."));

    // Each label names its field for a screen reader and gives it its key.
    const auto labelFor = [this](const QString &caption, QWidget *field) {
        auto *label = new QLabel(caption, this);
        label->setBuddy(field);
        return label;
    };
    auto *time = new QHBoxLayout;
    time->addWidget(labelFor(QStringLiteral("&Hours"), numHH));
    time->addWidget(numHH);
    time->addWidget(labelFor(QStringLiteral("&Min"), numMM));
    time->addWidget(numMM);
    time->addWidget(labelFor(QStringLiteral("&Sec"), numSS));
    time->addWidget(numSS);
    time->addStretch();
    btBrowseMedia->setAccessibleName(QStringLiteral("Choose the media file"));

    auto *media = new QHBoxLayout;
    media->addWidget(edMedia);
    media->addWidget(btBrowseMedia);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btOK);
    buttons->addWidget(btCancel);
    buttons->addWidget(btAbout);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(time);
    layout->addWidget(labelFor(
        QStringLiteral("Media &file (sound, music, movie) to play when timer counts down to 0"),
        edMedia));
    layout->addLayout(media);
    layout->addWidget(labelFor(QStringLiteral("Optional &text message for hourvane"), edMsg));
    layout->addWidget(edMsg);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    btOK->setDefault(true);
    connect(btOK, &QPushButton::clicked, this, &StartDialog::saveAndAccept);
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btAbout, &QPushButton::clicked, this, &StartDialog::showAbout);
    connect(btBrowseMedia, &QToolButton::clicked, this, &StartDialog::browseMediaFile);

    restoreSettings();
    numMM->setFocus();
}

StartSettings StartDialog::values() const
{
    StartSettings start;
    start.hours = numHH->value();
    start.minutes = numMM->value();
    start.seconds = numSS->value();
    start.media = edMedia->text();
    start.message = edMsg->text();
    return start;
}

void StartDialog::restoreSettings()
{
    const StartSettings start = CountdownSettings().restoreStart();
    numHH->setValue(start.hours);
    numMM->setValue(start.minutes);
    numSS->setValue(start.seconds);
    edMedia->setText(start.media);
    edMsg->setText(start.message);
}

void StartDialog::saveSettings()
{
    if (!CountdownSettings().saveStart(values()))
        showSettingsWriteFailure(this);
}

void StartDialog::saveAndAccept()
{
    // Saved first, so the values are kept even when they are refused.
    saveSettings();
    if (!values().isLongEnough()) {
        CountdownMessages::current().error(
            this, QStringLiteral("Use a countdown value of at least 3 seconds."));
        return;
    }
    accept();
}

void StartDialog::showAbout()
{
    showAboutBox(this);
}

void StartDialog::browseMediaFile()
{
    QFileDialog dialog(this, QString(), edMedia->text());
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(QStringLiteral("wav"));
    dialog.setNameFilters(
        {QStringLiteral("Sound files (*.wav)"), QStringLiteral("Music files (*.mp3)"),
         QStringLiteral("Audio files (*.wma)"), QStringLiteral("Movie MPG files (*.mpg *.mpeg)"),
         QStringLiteral("All files (*.*)")});
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        edMedia->setText(dialog.selectedFiles().constFirst());
}
