/*
 * Lays out the find form and reports what the user does with it; the searching is left to whoever
 * receives the find signal. The receiver reads the text and options through the getters, which
 * return the widgets' current state. The shown and closed signals mark the start and end of each
 * appearance, so one dialog object can be shown repeatedly.
 */
#include "calendar/finddialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

FindDialog::FindDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FindDialog1"));
    setWindowTitle(QStringLiteral("Find"));
    setModal(false);

    m_text = new QLineEdit(this);
    m_text->setObjectName(QStringLiteral("edFind"));
    auto *label = new QLabel(QStringLiteral("Fi&nd what:"), this);
    label->setBuddy(m_text);
    m_wholeWord = new QCheckBox(QStringLiteral("Match &whole word only"), this);
    m_wholeWord->setObjectName(QStringLiteral("cbWholeWord"));
    m_matchCase = new QCheckBox(QStringLiteral("Match &case"), this);
    m_matchCase->setObjectName(QStringLiteral("cbMatchCase"));

    auto *direction = new QGroupBox(QStringLiteral("Direction"), this);
    // Sharing the group box as parent makes Up and Down exclude each other.
    m_up = new QRadioButton(QStringLiteral("&Up"), direction);
    m_up->setObjectName(QStringLiteral("rbUp"));
    m_down = new QRadioButton(QStringLiteral("&Down"), direction);
    m_down->setObjectName(QStringLiteral("rbDown"));
    m_down->setChecked(true);
    auto *directionLayout = new QHBoxLayout(direction);
    directionLayout->addWidget(m_up);
    directionLayout->addWidget(m_down);

    auto *buttons = new QDialogButtonBox(Qt::Vertical, this);
    // ActionRole neither accepts nor rejects, so the dialog stays open for further searches.
    m_findNext = buttons->addButton(QStringLiteral("&Find Next"), QDialogButtonBox::ActionRole);
    m_findNext->setObjectName(QStringLiteral("btFindNext"));
    m_findNext->setDefault(true);
    // Disabled until text is entered; textChanged also fires for setFindText, so text set by code
    // enables it too.
    m_findNext->setEnabled(false);
    QPushButton *cancel = buttons->addButton(QDialogButtonBox::Cancel);
    cancel->setObjectName(QStringLiteral("btCancel"));

    auto *layout = new QGridLayout(this);
    layout->addWidget(label, 0, 0);
    layout->addWidget(m_text, 0, 1, 1, 2);
    auto *checks = new QVBoxLayout;
    checks->addWidget(m_wholeWord);
    checks->addWidget(m_matchCase);
    layout->addLayout(checks, 1, 0, 1, 2);
    layout->addWidget(direction, 1, 2);
    layout->addWidget(buttons, 0, 3, 2, 1);

    connect(m_text, &QLineEdit::textChanged, this,
            [this](const QString &text) { m_findNext->setEnabled(!text.isEmpty()); });
    connect(m_findNext, &QPushButton::clicked, this, &FindDialog::find);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

QString FindDialog::findText() const
{
    return m_text->text();
}

void FindDialog::setFindText(const QString &text)
{
    m_text->setText(text);
}

bool FindDialog::down() const
{
    return m_down->isChecked();
}

// Checks the wanted button instead of unchecking the other, because the checked button of an
// exclusive pair cannot be switched off by itself.
void FindDialog::setDown(bool down)
{
    (down ? m_down : m_up)->setChecked(true);
}

bool FindDialog::matchCase() const
{
    return m_matchCase->isChecked();
}

bool FindDialog::wholeWord() const
{
    return m_wholeWord->isChecked();
}

void FindDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    m_text->setFocus();
    m_text->selectAll();
    emit shown();
}

// Cancel, Escape and the close button all end here. The base call comes first, so the dialog is
// already hidden when closed is emitted.
void FindDialog::done(int result)
{
    QDialog::done(result);
    emit closed();
}
