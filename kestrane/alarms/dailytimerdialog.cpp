#include "alarms/dailytimerdialog.h"

#include "alarms/soundfiledialog.h"
#include "base/dateformats.h"
#include "base/messages.h"
#include "base/programoptions.h"
#include "base/utility.h"
#include "controls/timeofdayedit.h"
#include "controls/timepopup.h"
#include "desktop/appearance.h"
#include "desktop/scrollingpage.h"
#include "desktop/toolicons.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const char *const WeekdayNames[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
// Columns 0 to 4 hold the check box, the time, its button, the description and the sound button;
// the weekdays take 5 to 11.
const int FirstWeekdayColumn = 5;

QLabel *heading(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}
} // namespace

DailyTimerDialog::DailyTimerDialog(DailyAlarms &alarms, const ProgramOptions &options,
                                   SoundPlayer &player, bool titleShadows, QWidget *parent)
    : QDialog(parent), m_alarms(alarms), m_options(options), m_player(player),
      m_titleShadows(titleShadows)
{
    setObjectName(QStringLiteral("frmDailyTimer"));
    setWindowTitle(QStringLiteral("Daily alarms"));
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    // Sized by its rows: all of them show where the screen has room.

    auto *layout = new QVBoxLayout(this);
    m_title = new QLabel(QStringLiteral("Kestrane Daily Alarms"), this);
    m_title->setObjectName(QStringLiteral("lblTitle"));
    m_title->setTextFormat(Qt::PlainText);
    layout->addWidget(m_title);

    auto *grid = new QGridLayout;
    grid->addWidget(heading(QStringLiteral("Enabled?"), this), 0, 0);
    grid->addWidget(heading(QStringLiteral("Time of day"), this), 0, 1, 1, 2);
    grid->addWidget(heading(QStringLiteral("Description"), this), 0, 3);
    grid->addWidget(heading(QStringLiteral("Day of week"), this), 0, FirstWeekdayColumn, 1, 7,
                    Qt::AlignHCenter);
    const QLocale locale;
    for (int day = 0; day < 7; ++day) {
        // Qt numbers Monday 1 .. Sunday 7; the columns start on Sunday.
        const QString letter = locale.dayName(day == 0 ? 7 : day, QLocale::ShortFormat).left(1);
        grid->addWidget(heading(letter, this), 1, FirstWeekdayColumn + day, Qt::AlignHCenter);
    }

    for (int n = 1; n <= DailyAlarms::Count; ++n) {
        Row &row = m_rows.at(n - 1);
        const int line = n + 1;
        const QString number = QString::number(n);
        row.enabled = new QCheckBox(number, this);
        row.enabled->setObjectName(QStringLiteral("cb%1OK").arg(n));
        row.time = new TimeOfDayEdit(this);
        row.time->setObjectName(QStringLiteral("dtTime%1").arg(n));
        row.time->setAccessibleName(QStringLiteral("Alarm %1 time").arg(n));
        auto *timeButton = new QToolButton(this);
        timeButton->setObjectName(QStringLiteral("dtTime%1Button").arg(n));
        timeButton->setText(QStringLiteral("..."));
        timeButton->setAccessibleName(QStringLiteral("Alarm %1: pick the time").arg(n));
        connect(timeButton, &QToolButton::clicked, this, [this, n] { pickTime(n); });
        row.description = new QLineEdit(this);
        row.description->setObjectName(QStringLiteral("Edit%1").arg(n));
        row.description->setAccessibleName(QStringLiteral("Alarm %1 description").arg(n));
        row.description->setMaxLength(DailyAlarm::TextLength);
        row.sound = new QPushButton(QStringLiteral("Mp3"), this);
        row.sound->setObjectName(QStringLiteral("BitBtn%1").arg(n));
        row.sound->setAccessibleName(QStringLiteral("Alarm %1 sound file").arg(n));
        row.sound->setProperty("Tag", n);
        row.sound->setAutoDefault(false);
        row.sound->setVisible(!options.alarmSystemSound);
        connect(row.sound, &QPushButton::clicked, this, [this, n] { chooseSoundFile(n); });
        grid->addWidget(row.enabled, line, 0);
        grid->addWidget(row.time, line, 1);
        grid->addWidget(timeButton, line, 2);
        grid->addWidget(row.description, line, 3);
        grid->addWidget(row.sound, line, 4);
        for (int day = 0; day < 7; ++day) {
            auto *box = new QCheckBox(this);
            box->setObjectName(QStringLiteral("cb%1%2").arg(number, WeekdayNames[day]));
            box->setAccessibleName(
                QStringLiteral("Alarm %1 on %2").arg(number, locale.dayName(day == 0 ? 7 : day)));
            row.weekdays.at(day) = box;
            grid->addWidget(box, line, FirstWeekdayColumn + day, Qt::AlignHCenter);
        }
    }
    grid->setColumnStretch(3, 1);
    auto *rows = new QWidget(this);
    rows->setLayout(grid);
    layout->addWidget(new ScrollingPage(rows, this), 1);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("btOK"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("btCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &DailyTimerDialog::saveAndAccept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    setTitleStyle();
    adjustTimeSettings();
    transferSettingsToForm();
}

void DailyTimerDialog::setTitleStyle()
{
    m_title->setFont(FontOf(m_options.titleFont));
    ApplyTitleStyle(m_title, m_titleShadows);
}

// Takes only the choice of a 12 or 24 hour clock from the short time format: "h:mm ap" leads to
// "h:mm AP", and a format without "ap" to "HH:mm". Seconds are left out, as an alarm stores only
// hour and minute.
void DailyTimerDialog::adjustTimeSettings()
{
    const QString shortTime = DateFormats::shortTime();
    const bool twelveHour = shortTime.contains(QLatin1String("ap"), Qt::CaseInsensitive);
    const QString format = twelveHour ? QStringLiteral("h:mm AP") : QStringLiteral("HH:mm");
    for (const Row &row : m_rows)
        row.time->setDisplayFormat(format);
}

void DailyTimerDialog::transferSettingsToForm()
{
    for (int n = 1; n <= DailyAlarms::Count; ++n) {
        const DailyAlarm &alarm = m_alarms.alarm(n);
        const Row &row = m_rows.at(n - 1);
        row.enabled->setChecked(alarm.Enabled);
        row.time->setTime(QTime(alarm.Hour, alarm.Minute));
        row.description->setText(alarm.Text);
        m_soundFiles.at(n - 1) = alarm.Sound;
        for (int day = 1; day <= 7; ++day)
            row.weekdays.at(day - 1)->setChecked(alarm.weekday(day));
    }
    showSoundFiles();
}

void DailyTimerDialog::transferFormToSettings()
{
    for (int n = 1; n <= DailyAlarms::Count; ++n) {
        const Row &row = m_rows.at(n - 1);
        DailyAlarm alarm;
        alarm.Enabled = row.enabled->isChecked();
        alarm.Hour = row.time->time().hour();
        alarm.Minute = row.time->time().minute();
        alarm.Text = row.description->text();
        alarm.Sound = m_soundFiles.at(n - 1);
        for (int day = 1; day <= 7; ++day)
            alarm.weekday(day) = row.weekdays.at(day - 1)->isChecked();
        m_alarms.setAlarm(n, alarm);
    }
}

// The icon and the tool tip are the only signs in the row that a sound file is set, so both are
// cleared when the name is blank.
void DailyTimerDialog::showSoundFiles()
{
    for (int n = 1; n <= DailyAlarms::Count; ++n) {
        QPushButton *button = m_rows.at(n - 1).sound;
        const QString &path = m_soundFiles.at(n - 1);
        const bool none = IsBlank(path);
        button->setToolTip(none ? QString() : path);
        button->setIcon(none ? QIcon() : ToolIcons::soundFile());
    }
}

// Cancel keeps the earlier file, while accepting a blank name clears it, which lets the alarm use
// the options' sound. The choice stays in the form until OK copies it into the alarm.
void DailyTimerDialog::chooseSoundFile(int n)
{
    SoundFileDialog dialog(m_player, m_options, this);
    dialog.setFileName(m_soundFiles.at(n - 1));
    dialog.setTitleStyle(m_titleShadows);
    if (dialog.exec() == QDialog::Accepted)
        m_soundFiles.at(n - 1) = IsBlank(dialog.fileName())
                                     ? QString()
                                     : dialog.fileName().left(DailyAlarm::SoundLength);
    showSoundFiles();
}

// The popup opens with the row's current time, and the row changes only if the popup is accepted.
void DailyTimerDialog::pickTime(int n)
{
    QTimeEdit *edit = m_rows.at(n - 1).time;
    TimePopup popup(this);
    popup.settime(edit->time());
    if (popup.exec() == QDialog::Accepted) {
        edit->setTime(popup.returnedTime());
        edit->setFocus();
    }
}

// Stops at the first row that fails and moves the focus to the field at fault. Rows that are not
// enabled are skipped, so an unfinished alarm can be saved as long as it is off.
bool DailyTimerDialog::checkSettings()
{
    for (const Row &row : m_rows) {
        if (!row.enabled->isChecked())
            continue;
        if (IsBlank(row.description->text())) {
            row.description->setFocus();
            ShowError(
                QStringLiteral("An alarm cannot be enabled and blank.  Fill in the description."));
            return false;
        }
        // 00:00 is the time of a fresh DailyAlarm and is taken as not set, so 00:01 is the
        // earliest time an enabled alarm can have.
        if (row.time->time() == QTime(0, 0)) {
            row.time->setFocus();
            ShowError(QStringLiteral("The alarm time must be set"));
            return false;
        }
    }
    return true;
}

void DailyTimerDialog::saveAndAccept()
{
    if (!checkSettings())
        return;
    transferFormToSettings();
    m_alarms.saveDailyAlarmSettings();
    accept();
}
