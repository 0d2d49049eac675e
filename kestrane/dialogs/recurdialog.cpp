#include "dialogs/recurdialog.h"
#include "desktop/appearance.h"

#include "base/clock.h"
#include "base/dateformats.h"
#include "base/messages.h"
#include "store/taskstore.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Seven columns by five rows give 35 cells, enough for days 1 to 31 with four left over; four rows
// would stop at 28.
const int GridColumns = 7;
const int GridRows = 5;
// Limits only the task text in the window caption, not the text that is stored.
const int CaptionTextLength = 35;

// The lower limit of 1 means a repeat interval read from these boxes is never zero. The box has no
// parent yet; the layout it is put in gives it one.
QSpinBox *makeCount(const QString &name, int maximum)
{
    auto *count = new QSpinBox;
    count->setObjectName(name);
    count->setRange(1, maximum);
    count->setValue(1);
    return count;
}

// "E&very" [count] unit.
QHBoxLayout *everyRow(QSpinBox *count, const QString &unit)
{
    auto *label = new QLabel(QStringLiteral("E&very"));
    // Lets the label's mnemonic move the focus to the spin box.
    label->setBuddy(count);
    auto *row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(count);
    row->addWidget(new QLabel(unit));
    row->addStretch();
    return row;
}

// Returns a box without a parent; it gets one when its layout belongs to a panel.
QCheckBox *makeBox(const QString &caption, const QString &name)
{
    auto *box = new QCheckBox(caption);
    box->setObjectName(name);
    return box;
}

// Keeps the order of the boxes, where index 0 is Sunday and 6 is Saturday, whatever order they are
// shown in.
std::array<bool, 7> checkedDays(const std::array<QCheckBox *, 7> &boxes)
{
    std::array<bool, 7> days{};
    for (int i = 0; i < 7; ++i)
        days[i] = boxes[i]->isChecked();
    return days;
}

} // namespace

RecurDialog::RecurDialog(OrganiserDocument &document, QWidget *parent)
    : QDialog(parent), m_document(document), m_dateFormat(RecurrenceDateFormat())
{
    setObjectName(QStringLiteral("frmRecur"));
    setWindowTitle(QStringLiteral("Repeating event"));

    // Dates.
    m_startDate = new QDateEdit;
    m_startDate->setObjectName(QStringLiteral("date1"));
    m_endDate = new QDateEdit;
    m_endDate->setObjectName(QStringLiteral("date2"));
    for (QDateEdit *edit : {m_startDate, m_endDate}) {
        edit->setCalendarPopup(true);
        edit->setDisplayFormat(DateFormats::shortDate());
        connect(edit, &QDateEdit::dateChanged, this, &RecurDialog::showDayCount);
    }
    m_lblNdays = new QLabel;
    m_lblNdays->setObjectName(QStringLiteral("lblNdays"));
    auto *dates = new QGridLayout;
    auto *lblStart = new QLabel(QStringLiteral("&Start Date"));
    lblStart->setBuddy(m_startDate);
    auto *lblEnd = new QLabel(QStringLiteral("E&nd Date"));
    lblEnd->setBuddy(m_endDate);
    dates->addWidget(lblStart, 0, 0);
    dates->addWidget(m_startDate, 0, 1);
    dates->addWidget(lblEnd, 1, 0);
    dates->addWidget(m_endDate, 1, 1);
    dates->addWidget(m_lblNdays, 1, 2);
    dates->addWidget(new QLabel(QStringLiteral("Days")), 1, 3);

    // Kinds, each with its panel; the order is that of RecurrenceKind.
    m_panels = new QStackedWidget;
    m_panels->addWidget(buildWeekOfMonth());
    m_panels->addWidget(buildDaysOfMonth());
    m_panels->addWidget(buildWeekly());
    m_panels->addWidget(buildDaily());
    m_panels->addWidget(buildAnnually());
    auto *kinds = new QVBoxLayout;
    auto *kindGroup = new QButtonGroup(this);
    const std::pair<const char *, const char *> kindCaptions[] = {{"rbWofM", "&Week of Month"},
                                                                  {"rbDofM", "Da&ys of Month"},
                                                                  {"rbWeekly", "W&eekly"},
                                                                  {"rbDaily", "D&aily"},
                                                                  {"rbAnnually", "Annually"}};
    for (const auto &[name, caption] : kindCaptions) {
        auto *kind = new QRadioButton(QString::fromLatin1(caption));
        kind->setObjectName(QString::fromLatin1(name));
        kindGroup->addButton(kind, int(m_kinds.size()));
        kinds->addWidget(kind);
        m_kinds.append(kind);
    }
    kinds->addStretch();
    m_kinds.first()->setChecked(true);
    connect(kindGroup, &QButtonGroup::idClicked, m_panels, &QStackedWidget::setCurrentIndex);

    // Preview.
    m_lbPreview = new QTreeWidget;
    m_lbPreview->setObjectName(QStringLiteral("lbPreview"));
    m_lbPreview->setAccessibleName(QStringLiteral("Dates of the repeats"));
    m_lbPreview->setColumnCount(3);
    m_lbPreview->setHeaderHidden(true);
    m_lbPreview->setRootIsDecorated(false);
    m_lbPreview->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_lbPreview->setToolTip(QStringLiteral("Click and drag to select multiple dates to delete"));
    m_lbPreview->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    auto *delKey = new QAction(m_lbPreview);
    delKey->setShortcut(Qt::Key_Delete);
    delKey->setShortcutContext(Qt::WidgetShortcut);
    m_lbPreview->addAction(delKey);
    m_btDelete = DialogButton(QStringLiteral("&Delete"), QStringLiteral("btDelete"));
    m_lblCount = new QLabel(QStringLiteral("Number of dates: "));
    m_lblCount->setObjectName(QStringLiteral("lblCount"));
    auto *preview = new QVBoxLayout;
    preview->addWidget(new QLabel(QStringLiteral("Preview of dates")));
    preview->addWidget(m_lbPreview, 1);
    auto *previewHint =
        new QLabel(QStringLiteral("Highlight multiple dates then click Delete to remove dates."));
    previewHint->setWordWrap(true);
    preview->addWidget(previewHint);
    auto *previewButtons = new QHBoxLayout;
    previewButtons->addWidget(m_btDelete);
    previewButtons->addWidget(m_lblCount, 1);
    preview->addLayout(previewButtons);

    // Buttons.
    QPushButton *btPreview =
        DialogButton(QStringLiteral("&Preview Selection"), QStringLiteral("btPreview"));
    btPreview->setDefault(true);
    QPushButton *btReset = DialogButton(QStringLiteral("&Reset"), QStringLiteral("btReset"));
    m_btOK = DialogButton(QStringLiteral("OK"), QStringLiteral("btOK"),
                          QStringLiteral("Add multiple reminders"));
    QPushButton *btCancel = DialogButton(QStringLiteral("Cancel"), QStringLiteral("btCancel"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btPreview);
    buttons->addWidget(btReset);
    buttons->addStretch();
    buttons->addWidget(m_btOK);
    buttons->addWidget(btCancel);

    auto *choices = new QHBoxLayout;
    choices->addLayout(kinds);
    choices->addWidget(m_panels, 1);
    auto *left = new QVBoxLayout;
    left->addLayout(dates);
    left->addLayout(choices, 1);
    auto *top = new QHBoxLayout;
    top->addLayout(left, 1);
    top->addLayout(preview, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(buttons);

    connect(btPreview, &QPushButton::clicked, this, &RecurDialog::showPreview);
    connect(btReset, &QPushButton::clicked, this, &RecurDialog::clearPreview);
    connect(m_btDelete, &QPushButton::clicked, this, &RecurDialog::deleteSelectedDates);
    connect(delKey, &QAction::triggered, this, &RecurDialog::deleteSelectedDates);
    connect(m_btOK, &QPushButton::clicked, this, &RecurDialog::addEvents);
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_lbPreview, &QTreeWidget::itemSelectionChanged, this, &RecurDialog::enableButtons);

    initMiniCalendar();
    enableButtons();
    showDayCount();
}

// Fills the caller's array from Sunday at index 0 to Saturday at 6, the order checkedDays passes
// on to the rule. The prefix keeps object names distinct between the two panels that use it, as in
// cbWofMSun and cbWeeklySun.
QWidget *RecurDialog::weekdayBoxes(const QString &prefix, std::array<QCheckBox *, 7> &boxes)
{
    static const char *const Names[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    auto *panel = new QWidget;
    auto *row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < 7; ++i)
        boxes[i] = makeBox(QString::fromLatin1(Names[i]), prefix + QString::fromLatin1(Names[i]));
    // Shown from Monday to Sunday.
    for (int i = 1; i <= 7; ++i)
        row->addWidget(boxes[i % 7]);
    row->addStretch();
    return panel;
}

// The six ordinals map by position to the rule: indexes 0 to 4 are 1st to 5th and 5 is Last.
QWidget *RecurDialog::buildWeekOfMonth()
{
    auto *panel = new QGroupBox(QStringLiteral("Week of Month"));
    auto *layout = new QVBoxLayout(panel);
    m_cntWofM = makeCount(QStringLiteral("cntWofM"), 12);
    layout->addLayout(everyRow(m_cntWofM, QStringLiteral("Months")));
    layout->addWidget(new QLabel(QStringLiteral("On the")));
    auto *ordinals = new QHBoxLayout;
    static const char *const Captions[] = {"1st", "2nd", "3rd", "4th", "5th", "Last"};
    for (int i = 0; i < 6; ++i) {
        m_ordinals[i] =
            makeBox(QString::fromLatin1(Captions[i]), QStringLiteral("cbOrdinal%1").arg(i + 1));
        ordinals->addWidget(m_ordinals[i]);
    }
    ordinals->addStretch();
    layout->addLayout(ordinals);
    // "4th" and "Last" exclude each other: the later click is undone.
    QCheckBox *fourth = m_ordinals[3];
    QCheckBox *last = m_ordinals[5];
    // Reacts to clicked, which the setChecked call inside does not emit, so the two handlers
    // cannot set each other off. With Last ticked, a click on 4th arrives as on, finds Last
    // checked and clears 4th again; Last stays.
    connect(fourth, &QCheckBox::clicked, this, [fourth, last](bool on) {
        if (on && last->isChecked())
            fourth->setChecked(false);
    });
    connect(last, &QCheckBox::clicked, this, [fourth, last](bool on) {
        if (on && fourth->isChecked())
            last->setChecked(false);
    });
    layout->addWidget(new QLabel(QStringLiteral("On")));
    layout->addWidget(weekdayBoxes(QStringLiteral("cbWofM"), m_wofmDays));
    layout->addStretch();
    return panel;
}

// The table serves as a pad of toggle buttons: selection, editing and focus are switched off, and
// the chosen days live in m_selectedDays, with the cell colours only showing them.
QWidget *RecurDialog::buildDaysOfMonth()
{
    auto *panel = new QGroupBox(QStringLiteral("Days of Month"));
    auto *layout = new QVBoxLayout(panel);
    m_cntDofM = makeCount(QStringLiteral("cntDofM"), 12);
    layout->addLayout(everyRow(m_cntDofM, QStringLiteral("Months")));
    m_gridDays = new QTableWidget(GridRows, GridColumns);
    m_gridDays->setObjectName(QStringLiteral("gridDays"));
    m_gridDays->horizontalHeader()->hide();
    m_gridDays->verticalHeader()->hide();
    m_gridDays->setSelectionMode(QAbstractItemView::NoSelection);
    m_gridDays->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_gridDays->setFocusPolicy(Qt::NoFocus);
    m_gridDays->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_gridDays->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_gridDays->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    connect(m_gridDays, &QTableWidget::cellClicked, this, &RecurDialog::toggleDayOfMonth);
    layout->addWidget(m_gridDays);
    m_cbLastDay = makeBox(QStringLiteral("Last day of the month"), QStringLiteral("cbLastDay"));
    m_cbDofMSat = makeBox(QStringLiteral("Avoid Saturdays?"), QStringLiteral("cbDofMSat"));
    m_cbDofMSun = makeBox(QStringLiteral("Avoid Sundays?"), QStringLiteral("cbDofMSun"));
    for (QCheckBox *box : {m_cbLastDay, m_cbDofMSat, m_cbDofMSun})
        layout->addWidget(box);
    layout->addStretch();
    return panel;
}

// Counts in weeks, up to 52, and shares the weekday row with the week-of-month panel, but with its
// own set of boxes.
QWidget *RecurDialog::buildWeekly()
{
    auto *panel = new QGroupBox(QStringLiteral("Weekly"));
    auto *layout = new QVBoxLayout(panel);
    m_cntWeekly = makeCount(QStringLiteral("cntWeekly"), 52);
    layout->addLayout(everyRow(m_cntWeekly, QStringLiteral("Weeks")));
    layout->addWidget(weekdayBoxes(QStringLiteral("cbWeekly"), m_weeklyDays));
    layout->addStretch();
    return panel;
}

// Has its own pair of weekend boxes, separate from those for days of the month, so ticking one
// here leaves the other panel unchanged.
QWidget *RecurDialog::buildDaily()
{
    auto *panel = new QGroupBox(QStringLiteral("Daily"));
    auto *layout = new QVBoxLayout(panel);
    m_cntDaily = makeCount(QStringLiteral("cntDaily"), 364);
    layout->addLayout(everyRow(m_cntDaily, QStringLiteral("Days")));
    m_cbDailySat = makeBox(QStringLiteral("Avoid Saturdays?"), QStringLiteral("cbDailySat"));
    m_cbDailySun = makeBox(QStringLiteral("Avoid Sundays?"), QStringLiteral("cbDailySun"));
    layout->addWidget(m_cbDailySat);
    layout->addWidget(m_cbDailySun);
    layout->addStretch();
    return panel;
}

// Has no inputs: the kind alone and the start date describe the rule.
QWidget *RecurDialog::buildAnnually()
{
    auto *panel = new QGroupBox(QStringLiteral("Annually"));
    auto *layout = new QVBoxLayout(panel);
    auto *text =
        new QLabel(QStringLiteral("Events are scheduled annually on the starting date above"));
    text->setWordWrap(true);
    layout->addWidget(text);
    layout->addStretch();
    return panel;
}

// Clears the chosen days and puts a new item in each cell. Cells 0 to 30 get the numbers 1 to 31;
// the last four stay blank and disabled.
void RecurDialog::initMiniCalendar()
{
    m_selectedDays.fill(false);
    for (int cell = 0; cell < GridRows * GridColumns; ++cell) {
        auto *item = new QTableWidgetItem;
        item->setTextAlignment(Qt::AlignCenter);
        if (cell < 31)
            item->setText(QString::number(cell + 1));
        else
            item->setFlags(Qt::NoItemFlags);
        m_gridDays->setItem(cell / GridColumns, cell % GridColumns, item);
        // Must follow setItem, since paintDay fetches the item from the table.
        if (cell < 31)
            paintDay(cell + 1);
    }
}

// Takes a day from 1 to 31 and finds its cell by counting from zero: day 15 gives 14, which is row
// 2, column 0. A chosen day is white on black.
void RecurDialog::paintDay(int day)
{
    QTableWidgetItem *item = m_gridDays->item((day - 1) / GridColumns, (day - 1) % GridColumns);
    const bool selected = m_selectedDays[day - 1];
    item->setBackground(selected ? Qt::black : Qt::white);
    item->setForeground(selected ? Qt::white : Qt::black);
}

// Reverses the mapping of paintDay: row 4, column 2 gives 4 * 7 + 2 + 1 = 31, the last real day.
void RecurDialog::toggleDayOfMonth(int row, int column)
{
    const int day = row * GridColumns + column + 1;
    // The next cell would be day 32; returning keeps the index below within the 31 days.
    if (day > 31)
        return;
    m_selectedDays[day - 1] = !m_selectedDays[day - 1];
    paintDay(day);
}

// Keeps the task details that addEvents later gives to every date. The braces fill m_task by
// position, so their order must match its fields.
void RecurDialog::init(const QString &time, const QString &category, const QString &text,
                       const QString &alarm)
{
    m_task = {time, category, text, alarm};
    // A window caption holds one line.
    QString caption = text.left(CaptionTextLength);
    // Runs after the cut to 35 characters, so a carriage return counts towards the limit. A
    // Windows line break becomes one space, because its first half is dropped and its second
    // replaced. The stored text keeps its breaks.
    caption.remove(QLatin1Char('\r')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    setWindowTitle(QStringLiteral("Repeating event for ") + caption + QStringLiteral("..."));
}

void RecurDialog::setStartDate(const QDate &date)
{
    m_startDate->setDate(date);
    m_endDate->setDate(date.addDays(30));
}

void RecurDialog::showDayCount()
{
    m_lblNdays->setText(QString::number(m_startDate->date().daysTo(m_endDate->date())));
}

// Reads only the controls of the visible panel and leaves the other fields at their defaults, so
// leftovers on a hidden panel cannot affect the result.
RecurrenceRule RecurDialog::rule() const
{
    RecurrenceRule rule;
    rule.kind = RecurrenceKind(m_panels->currentIndex());
    switch (rule.kind) {
    case RecurrenceKind::WeekOfMonth:
        rule.every = m_cntWofM->value();
        for (int i = 0; i < 6; ++i)
            rule.ordinals[i] = m_ordinals[i]->isChecked();
        rule.weekdays = checkedDays(m_wofmDays);
        break;
    case RecurrenceKind::DaysOfMonth:
        rule.every = m_cntDofM->value();
        // The length comes from the rule's array, so m_selectedDays must hold at least as many
        // entries.
        std::copy_n(m_selectedDays.begin(), rule.days.size(), rule.days.begin());
        rule.lastDayOfMonth = m_cbLastDay->isChecked();
        rule.avoidSaturdays = m_cbDofMSat->isChecked();
        rule.avoidSundays = m_cbDofMSun->isChecked();
        break;
    case RecurrenceKind::Weekly:
        rule.every = m_cntWeekly->value();
        rule.weekdays = checkedDays(m_weeklyDays);
        break;
    case RecurrenceKind::Daily:
        rule.every = m_cntDaily->value();
        rule.avoidSaturdays = m_cbDailySat->isChecked();
        rule.avoidSundays = m_cbDailySun->isChecked();
        break;
    case RecurrenceKind::Annually:
        break;
    }
    return rule;
}

// Takes the date stored with each row instead of parsing the displayed text, which depends on the
// date format. Deleted rows are gone from the list and so from the result.
QList<QDate> RecurDialog::previewDates() const
{
    QList<QDate> dates;
    for (int i = 0; i < m_lbPreview->topLevelItemCount(); ++i)
        dates.append(m_lbPreview->topLevelItem(i)->data(0, Qt::UserRole).toDate());
    return dates;
}

// Joins the three columns with tabs again, undoing the split made in showPreview.
QStringList RecurDialog::previewLines() const
{
    QStringList lines;
    for (int i = 0; i < m_lbPreview->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = m_lbPreview->topLevelItem(i);
        lines.append(item->text(0) + QLatin1Char('\t') + item->text(1) + QLatin1Char('\t') +
                     item->text(2));
    }
    return lines;
}

void RecurDialog::showPreview()
{
    const RecurrenceGenerator::Result result =
        RecurrenceGenerator::preview(rule(), m_startDate->date(), m_endDate->date());
    if (result.rangeRefused) {
        ShowError(result.error);
        return;
    }
    m_lbPreview->clear();
    const QDateTime now = Now();
    QList<QTreeWidgetItem *> items;
    for (const QDate &date : result.dates) {
        auto *item = new QTreeWidgetItem(
            RecurrencePreviewLine(date, m_dateFormat, now).split(QLatin1Char('\t')));
        item->setData(0, Qt::UserRole, date);
        items.append(item);
    }
    m_lbPreview->addTopLevelItems(items);
    showCount();
    if (!result.error.isEmpty())
        ShowError(result.error);
    enableButtons();
}

void RecurDialog::deleteSelectedDates()
{
    // Goes from the last row to the first because taking a row moves the later ones up. Counting
    // upwards with rows 2 and 3 selected, removing 2 would put the old 3 in its place and the loop
    // would pass over it.
    for (int i = m_lbPreview->topLevelItemCount() - 1; i >= 0; --i) {
        if (m_lbPreview->topLevelItem(i)->isSelected())
            delete m_lbPreview->takeTopLevelItem(i);
    }
    showCount();
    enableButtons();
}

// Empties the preview and its count, which shows nothing instead of zero. The dates, the kind and
// the panel choices stay as they are.
void RecurDialog::clearPreview()
{
    m_lbPreview->clear();
    m_lblCount->clear();
    enableButtons();
}

void RecurDialog::addEvents()
{
    const QList<QDate> dates = previewDates();
    if (!Confirm(QStringLiteral("Really add %1 events to the calendar?").arg(dates.size())))
        return;
    // The rows are in the store either way; the document tells of a failed save.
    m_document.insertTasks(RecurringTasks(dates, m_task));
    accept();
}

void RecurDialog::showCount()
{
    m_lblCount->setText(
        QStringLiteral("Number of dates: %1").arg(m_lbPreview->topLevelItemCount()));
}

// Has to run after each change to the rows or the selection. Without rows OK is disabled, so the
// user must preview before adding, and the button never starts addEvents with an empty list.
void RecurDialog::enableButtons()
{
    m_btDelete->setEnabled(!m_lbPreview->selectedItems().isEmpty());
    m_btOK->setEnabled(m_lbPreview->topLevelItemCount() > 0);
}
