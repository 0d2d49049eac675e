#include "dialogs/reschedule.h"

#include "base/dateformats.h"
#include "base/utility.h"
#include "desktop/appearance.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>

RescheduleDialog::RescheduleDialog(Qt::DayOfWeek firstDayOfWeek, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmReschedule"));
    setWindowTitle(QStringLiteral("Reschedule Task"));

    m_lblTitle = new QLabel(QStringLiteral("Reschedule Task"));
    m_lblTitle->setObjectName(QStringLiteral("lblTitle"));
    m_newDate = new QDateEdit;
    m_newDate->setObjectName(QStringLiteral("date1"));
    m_newDate->setCalendarPopup(true);
    m_newDate->setDisplayFormat(DateFormats::shortDate());
    m_newDate->calendarWidget()->setFirstDayOfWeek(firstDayOfWeek);
    auto *lblDate = new QLabel(QStringLiteral("&Date"));
    lblDate->setBuddy(m_newDate);
    m_lblDay = new QLabel;
    m_lblDay->setObjectName(QStringLiteral("lblDay"));
    m_lblDay->setTextFormat(Qt::PlainText);

    QPushButton *btOK = DialogButton(QStringLiteral("OK"), QStringLiteral("btOK"));
    btOK->setDefault(true);
    QPushButton *btCancel = DialogButton(QStringLiteral("Cancel"), QStringLiteral("btCancel"));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btOK);
    buttons->addWidget(btCancel);
    auto *layout = new QGridLayout(this);
    layout->addWidget(m_lblTitle, 0, 0, 1, 2);
    layout->addWidget(lblDate, 1, 0);
    layout->addWidget(m_newDate, 1, 1);
    layout->addWidget(m_lblDay, 2, 1);
    layout->addLayout(buttons, 3, 0, 1, 2);

    connect(m_newDate, &QDateEdit::dateChanged, this, &RescheduleDialog::describeChosenDay);
    connect(btOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
    describeChosenDay();
}

QDate RescheduleDialog::date() const
{
    return m_newDate->date();
}

void RescheduleDialog::setDate(const QDate &date)
{
    m_newDate->setDate(date);
    describeChosenDay();
}

void RescheduleDialog::describeChosenDay()
{
    const QDate day = m_newDate->date();
    m_lblDay->setText(QLocale().toString(day, QStringLiteral("dddd")) + QStringLiteral(" : ") +
                      RelativeDateText(day));
}
