#include "alarms/soundfiledialog.h"

#include "alarms/soundplayer.h"
#include "base/messages.h"
#include "base/utility.h"
#include "desktop/appearance.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int MaxNameLength = 120;

bool fileExists(const QString &fileName)
{
    return QFileInfo(fileName).isFile();
}
} // namespace

SoundFileDialog::SoundFileDialog(SoundPlayer &player, const ProgramOptions &options,
                                 QWidget *parent)
    : QDialog(parent), m_player(player), m_options(options)
{
    setObjectName(QStringLiteral("frmGetMp3"));
    setWindowTitle(QStringLiteral("Get sound file"));

    m_lblTitle = new QLabel(QStringLiteral("Sound file - wav or mp3"), this);
    m_lblTitle->setObjectName(QStringLiteral("lblTitle"));
    QFont titleFont(QStringLiteral("Times New Roman"), 16);
    m_lblTitle->setFont(titleFont);
    setTitleStyle(true);

    auto *label = new QLabel(QStringLiteral("S&ound file"), this);
    m_entry = new QLineEdit(this);
    m_entry->setObjectName(QStringLiteral("Edit1"));
    m_entry->setMaxLength(MaxNameLength);
    m_entry->setMinimumWidth(320);
    label->setBuddy(m_entry);

    auto *btSearch = new QPushButton(QStringLiteral("&Search"), this);
    btSearch->setObjectName(QStringLiteral("btSearch"));
    auto *btTest = new QPushButton(QStringLiteral("&Test"), this);
    btTest->setObjectName(QStringLiteral("btTest"));
    auto *btClear = new QPushButton(QStringLiteral("Clear"), this);
    btClear->setObjectName(QStringLiteral("btClear"));
    for (QPushButton *button : {btSearch, btTest, btClear})
        button->setAutoDefault(false);
    connect(btSearch, &QPushButton::clicked, this, &SoundFileDialog::browseForFile);
    connect(btTest, &QPushButton::clicked, this, &SoundFileDialog::playSound);
    connect(btClear, &QPushButton::clicked, this, &SoundFileDialog::clearEntry);

    m_pnlExplain = new QLabel(this);
    m_pnlExplain->setObjectName(QStringLiteral("pnlExplain"));
    m_pnlExplain->setTextFormat(Qt::PlainText);
    m_pnlExplain->setWordWrap(true);
    m_pnlExplain->setFrameShape(QFrame::StyledPanel);
    m_pnlExplain->setMargin(6);
    setExplanation(QStringLiteral(
        "The daily alarms can play a WAV file or sound file such as an MP3 or WMA song.  Leave "
        "the field blank for the default alarm setting.  Each alarm can have a unique sound "
        "associated with it."));

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &SoundFileDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *entryRow = new QHBoxLayout;
    entryRow->addWidget(m_entry, 1);
    entryRow->addWidget(btSearch);
    entryRow->addWidget(btTest);
    entryRow->addWidget(btClear);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_lblTitle);
    layout->addWidget(label);
    layout->addLayout(entryRow);
    layout->addWidget(m_pnlExplain);
    layout->addWidget(buttons);
}

QString SoundFileDialog::fileName() const
{
    return m_entry->text();
}

void SoundFileDialog::setFileName(const QString &fileName)
{
    m_entry->setText(fileName);
}

void SoundFileDialog::setExplanation(const QString &text)
{
    m_pnlExplain->setText(text);
}

void SoundFileDialog::setTitleStyle(bool shadows)
{
    ApplyTitleStyle(m_lblTitle, shadows);
}

void SoundFileDialog::browseForFile()
{
    QFileDialog dialog(this, QStringLiteral("Get sound file"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(QStringLiteral("mp3"));
    dialog.setNameFilters({QStringLiteral("Song files (*.wma *.mp3 *.mp2 *.cda)"),
                           QStringLiteral("Wav files (*.wav)"), QStringLiteral("All files (*)")});
    const QFileInfo entered(fileName());
    if (!IsBlank(fileName()))
        dialog.selectFile(entered.absoluteFilePath());
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        setFileName(QDir::toNativeSeparators(dialog.selectedFiles().constFirst()));
}

void SoundFileDialog::playSound()
{
    if (!IsBlank(fileName()) && fileExists(fileName()))
        m_player.playAlarmSound(m_options, fileName(), true, false);
}

void SoundFileDialog::clearEntry()
{
    m_entry->clear();
}

bool SoundFileDialog::entryAcceptable()
{
    if (IsBlank(fileName()) || fileExists(fileName()))
        return true;
    ShowError(QStringLiteral("The sound file - \"%1\" does not exist.  Correct the entry.")
                  .arg(fileName()));
    m_entry->setFocus();
    return false;
}

void SoundFileDialog::accept()
{
    if (entryAcceptable())
        QDialog::accept();
}
