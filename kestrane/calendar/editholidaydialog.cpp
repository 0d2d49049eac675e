#include "calendar/editholidaydialog.h"

#include "base/clock.h"
#include "base/dateformats.h"
#include "base/messages.h"
#include "base/utility.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Day numbers are offered as in a leap year, so February offers the 29th.
const int DayListYear = 1996;

QLabel *wrappedLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

// Matches the whole text without regard to case. With no match, findText returns -1 and the box is
// left without a selection, which ruleChosen later refuses.
void selectText(QComboBox *box, const QString &text)
{
    box->setCurrentIndex(box->findText(text, Qt::MatchFixedString));
}

} // namespace

EditHolidayDialog::EditHolidayDialog(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Edit Holiday"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    edName = new QLineEdit(this);
    edName->setMaxLength(30);
    auto *nameLabel = new QLabel(QStringLiteral("&Holiday name"), this);
    nameLabel->setBuddy(edName);

    auto *typeBox = new QGroupBox(QStringLiteral("Holiday Type"), this);
    rbOneTimeType = new QRadioButton(QStringLiteral("One-time holiday"), typeBox);
    rbAnnualType = new QRadioButton(QStringLiteral("Annual repeating"), typeBox);
    rgType = new QButtonGroup(this);
    rgType->addButton(rbOneTimeType, 0);
    rgType->addButton(rbAnnualType, 1);
    rbOneTimeType->setChecked(true);
    auto *typeLayout = new QVBoxLayout(typeBox);
    typeLayout->addWidget(rbOneTimeType);
    typeLayout->addWidget(rbAnnualType);

    pnlOneTime = new QWidget(this);
    dtOneTime = new QDateEdit(pnlOneTime);
    dtOneTime->setCalendarPopup(true);
    dtOneTime->setDisplayFormat(DateFormats::shortDate());
    dtOneTime->setAccessibleName(QStringLiteral("Holiday date"));
    auto *oneTimeLayout = new QVBoxLayout(pnlOneTime);
    oneTimeLayout->addWidget(
        wrappedLabel(QStringLiteral("This holiday date does not repeat:"), pnlOneTime));
    oneTimeLayout->addWidget(dtOneTime);
    oneTimeLayout->addWidget(wrappedLabel(
        QStringLiteral("Use this to enter holidays based on the lunar calendar such as Passover "
                       "and Easter."),
        pnlOneTime));
    oneTimeLayout->addStretch();

    pnlRepeat = new QWidget(this);
    cbMonth = new QComboBox(pnlRepeat);
    rbSpecific = new QRadioButton(QStringLiteral("&Specific day of month"), pnlRepeat);
    rbFloating = new QRadioButton(QStringLiteral("&Floating day of month"), pnlRepeat);
    rbSpecific->setChecked(true);
    cbDOM = new QComboBox(pnlRepeat);
    cbNth = new QComboBox(pnlRepeat);
    cbDay = new QComboBox(pnlRepeat);
    for (int ordinal = 1; ordinal <= 5; ++ordinal)
        cbNth->addItem(HolidayOrdinalWord(ordinal));
    auto *repeatLayout = new QFormLayout(pnlRepeat);
    repeatLayout->addRow(QStringLiteral("Month"), cbMonth);
    repeatLayout->addRow(rbSpecific, cbDOM);
    auto *floatingParts = new QHBoxLayout;
    floatingParts->addWidget(cbNth);
    floatingParts->addWidget(cbDay);
    repeatLayout->addRow(rbFloating, floatingParts);

    // Both panels take the same place; the holiday type shows one of them.
    auto *panels = new QGridLayout;
    panels->addWidget(pnlOneTime, 0, 0);
    panels->addWidget(pnlRepeat, 0, 0);

    btOK = new QPushButton(QStringLiteral("OK"), this);
    btOK->setDefault(true);
    btCancel = new QPushButton(QStringLiteral("Cancel"), this);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btOK);
    buttons->addWidget(btCancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(nameLabel);
    layout->addWidget(edName);
    layout->addWidget(typeBox);
    layout->addLayout(panels);
    layout->addLayout(buttons);

    // FormCreate
    const QLocale locale;
    for (int month = 1; month <= 12; ++month)
        cbMonth->addItem(locale.monthName(month, QLocale::LongFormat));
    cbMonth->setCurrentIndex(0);
    for (int weekday = 1; weekday <= 7; ++weekday)
        cbDay->addItem(LongDayName(weekday));
    cbDay->setCurrentIndex(0);
    dtOneTime->setDate(Today());

    connect(cbMonth, &QComboBox::activated, this, &EditHolidayDialog::keepDayInMonth);
    connect(rbSpecific, &QRadioButton::toggled, this, &EditHolidayDialog::showDayChoices);
    connect(rgType, &QButtonGroup::idToggled, this, &EditHolidayDialog::showTypePanels);
    connect(btOK, &QPushButton::clicked, this, &EditHolidayDialog::checkAndAccept);
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void EditHolidayDialog::startNew()
{
    m_purpose = Purpose::Add;
}

void EditHolidayDialog::editRow(const HolidayRow &row)
{
    m_purpose = Purpose::Edit;
    edName->setText(row.holidayName);
    m_editMonthName = row.monthName;
    switch (DaySpecKindOf(row.daySpec)) {
    case DaySpecKind::OneTime:
        rbOneTimeType->setChecked(true);
        dtOneTime->setDate(DateFromYyyymmdd(row.daySpec));
        break;
    case DaySpecKind::Floating:
        rbAnnualType->setChecked(true);
        rbFloating->setChecked(true);
        m_editNth = HolidayOrdinalWord(HolidayOrdinalOf(row.daySpec));
        m_editDayName =
            HolidayWeekdayOf(row.daySpec) ? LongDayName(HolidayWeekdayOf(row.daySpec)) : QString();
        break;
    case DaySpecKind::FixedDay:
        rbAnnualType->setChecked(true);
        rbSpecific->setChecked(true);
        m_editDayOfMonth = StrToIntSafe(row.daySpec);
        break;
    }
}

HolidayRow EditHolidayDialog::row() const
{
    QString daySpec;
    if (oneTime())
        daySpec = dtOneTime->date().toString(QStringLiteral("yyyyMMdd"));
    else if (rbSpecific->isChecked())
        daySpec = cbDOM->currentText();
    else
        daySpec = QStringLiteral("%1 : %2").arg(cbNth->currentText(), cbDay->currentText());
    return {edName->text(),
            QString::asprintf("%.2d", MonthNumberFromLongName(cbMonth->currentText())),
            cbMonth->currentText(), daySpec};
}

// Refills the combo boxes on each show event, replacing choices made in them since the last one.
void EditHolidayDialog::showEvent(QShowEvent *event)
{
    fillForm();
    QDialog::showEvent(event);
}

void EditHolidayDialog::fillForm()
{
    if (m_purpose == Purpose::Add) {
        const QDate today = Today();
        edName->clear();
        // The month must be selected before fillDays runs, because fillDays takes the length of
        // its list from cbMonth.
        cbMonth->setCurrentIndex(today.month() - 1);
        cbNth->setCurrentIndex(0);
        cbDay->setCurrentIndex(0);
        fillDays(today.day() - 1);
    } else {
        selectText(cbMonth, m_editMonthName);
        // Day 15 becomes index 14. Without a remembered day of the month the list starts on the
        // 1st.
        fillDays(m_editDayOfMonth > 0 ? m_editDayOfMonth - 1 : 0);
        selectText(cbNth, m_editNth);
        selectText(cbDay, m_editDayName);
    }
    showDayChoices();
    showTypePanels();
}

// Rebuilds the day list for the selected month. With no month selected the index is -1, month
// becomes 0 and the list stays empty. An index past the end clears the selection: index 30 in
// February, with 29 entries, becomes -1.
void EditHolidayDialog::fillDays(int selectIndex)
{
    cbDOM->clear();
    const int month = cbMonth->currentIndex() + 1;
    if (month >= 1) {
        for (int day = 1; day <= MonthDayCount(month, DayListYear); ++day)
            cbDOM->addItem(QString::number(day));
    }
    cbDOM->setCurrentIndex(selectIndex < cbDOM->count() ? selectIndex : -1);
}

// Keeps the chosen day, or falls back to the last day of a shorter month. Going from 31 March to
// February, the remembered index 30 is capped at 28, the 29th. No selection, -1, stays no
// selection. The index has to be read before fillDays clears the box.
void EditHolidayDialog::keepDayInMonth()
{
    const int remembered = cbDOM->currentIndex();
    const int days = MonthDayCount(cbMonth->currentIndex() + 1, DayListYear);
    fillDays(std::min(remembered, days - 1));
}

void EditHolidayDialog::showDayChoices()
{
    cbDOM->setVisible(rbSpecific->isChecked());
    cbNth->setVisible(rbFloating->isChecked());
    cbDay->setVisible(rbFloating->isChecked());
}

void EditHolidayDialog::showTypePanels()
{
    pnlOneTime->setVisible(oneTime());
    pnlRepeat->setVisible(!oneTime());
}

bool EditHolidayDialog::oneTime() const
{
    return rbOneTimeType->isChecked();
}

bool EditHolidayDialog::ruleChosen() const
{
    if (oneTime())
        return dtOneTime->date().isValid();
    if (cbMonth->currentIndex() < 0)
        return false;
    if (rbSpecific->isChecked())
        return cbDOM->currentIndex() >= 0;
    return cbNth->currentIndex() >= 0 && cbDay->currentIndex() >= 0;
}

void EditHolidayDialog::checkAndAccept()
{
    if (IsBlank(edName->text())) {
        ShowError(QStringLiteral("The holiday name cannot be blank"));
        edName->setFocus();
        return;
    }
    if (!ruleChosen()) {
        ShowError(QStringLiteral("Choose every part of the holiday's date"));
        return;
    }
    if (oneTime())
        cbMonth->setCurrentIndex(dtOneTime->date().month() - 1);
    accept();
}
