#include "dialogs/taskeditor.h"

#include "base/clock.h"
#include "base/dateformats.h"
#include "base/messages.h"
#include "base/programoptions.h"
#include "controls/abbreviationtextedit.h"
#include "controls/timeofdayedit.h"
#include "controls/timepopup.h"
#include "desktop/appearance.h"
#include "dialogs/categories.h"
#include "dialogs/completedlog.h"
#include "dialogs/recurdialog.h"
#include "dialogs/reschedule.h"
#include "dialogs/spellchecker.h"
#include "dialogs/spelldialog.h"
#include "store/organiserdocument.h"
#include "store/taskstore.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QShowEvent>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const int NoteLength = 2048;
const int CompletionNoteLength = 255;
const int CategoryLength = 20;
const int CategoryDropDownCount = 12;

// A note memo that takes no typed or pasted text beyond its length; a longer
// note the program puts in stays whole.
class LimitedMemo : public AbbreviationTextEdit
{
public:
    LimitedMemo(int maxLength, QWidget *parent)
        : AbbreviationTextEdit(parent), m_maxLength(maxLength)
    {
    }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        // Return and Enter are named because their text is not printable, yet they add a line
        // break. Backspace, arrows and control shortcuts add nothing by this test and work in a
        // full memo too.
        const QString typed = event->text();
        const bool adds = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
                          (!typed.isEmpty() && typed.at(0).isPrint());
        if (adds && room() <= 0) {
            event->accept();
            QApplication::beep();
            return;
        }
        AbbreviationTextEdit::keyPressEvent(event);
    }

    void insertFromMimeData(const QMimeData *source) override
    {
        // Pasted text is cut to what fits: with 15 characters free, a paste of 40 inserts the
        // first 15. Content without text is dropped.
        const int free = room();
        if (free > 0 && source->hasText())
            textCursor().insertText(source->text().left(free));
    }

private:
    // The selection counts as free, since new text replaces it. With a limit of 255, 250
    // characters and 10 of them selected, 255 - 250 + 10 = 15 may come in. A note already over the
    // limit gives a negative number, so it can be shortened but not extended.
    int room() const
    {
        const QTextCursor cursor = textCursor();
        return m_maxLength - int(toPlainText().size()) + cursor.selectionEnd() -
               cursor.selectionStart();
    }

    int m_maxLength;
};

QLabel *makeLabel(const QString &caption, QWidget *buddy)
{
    auto *label = new QLabel(caption);
    label->setBuddy(buddy);
    return label;
}

void chainTabOrder(std::initializer_list<QWidget *> widgets)
{
    for (auto it = widgets.begin(); it + 1 != widgets.end(); ++it)
        QWidget::setTabOrder(*it, *(it + 1));
}

// An empty memo gives a list of one empty line, not an empty list.
QStringList memoLines(const QPlainTextEdit *memo)
{
    return memo->toPlainText().split(QLatin1Char('\n'));
}

Qt::DayOfWeek firstDayOfWeek(const ProgramOptions &options)
{
    return options.weekStartsSunday ? Qt::Sunday : Qt::Monday;
}

} // namespace

TaskEditorDialog::TaskEditorDialog(const TaskEditorNeeds &needs, const Subject &subject,
                                   CompletedLog &completed, QWidget *parent)
    : QDialog(parent), m_needs(needs), m_subject(subject), m_completed(completed)
{
    setObjectName(QStringLiteral("frmEdit"));
    setWindowTitle(QStringLiteral("Edit Task"));

    m_lblTitle = new QLabel(QStringLiteral("To-do Tasks"));
    m_lblTitle->setObjectName(QStringLiteral("lblTitle"));
    m_lblTitle->setTextFormat(Qt::PlainText);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_lblTitle);
    layout->addWidget(buildMainPanel(), 1);
    layout->addWidget(buildCompletionPanel(), 1);
    layout->addWidget(buildButtons());
    // Reading order, each panel with the buttons under it.
    chainTabOrder({m_dtTime,
                   m_btTime,
                   m_cbAlarm,
                   m_cbCategory,
                   m_btCategory,
                   m_memMain,
                   m_btSpellNote,
                   m_btAbbrevNote,
                   m_btReschedule,
                   m_btRepeat,
                   m_btComplete,
                   m_btOK,
                   m_btCancel,
                   m_memComplete,
                   m_dtComplete,
                   m_btOrigin,
                   m_btToday,
                   m_btSpellCompletion,
                   m_btAbbrevCompletion,
                   m_btOKCompletion,
                   m_btCancelCompletion});

    // FormCreate.
    setCategory(m_needs.defaultCategory);
    const QDateTime now = Now();
    m_dtComplete->setDate(now.date());
    setTime(now.time());
    styleTitle(m_lblTitle);
    styleTitle(m_lblCompletionNotes);
}

TaskEditorDialog::~TaskEditorDialog() = default;

QWidget *TaskEditorDialog::buildMainPanel()
{
    m_pnlMain = new QWidget;
    m_pnlMain->setObjectName(QStringLiteral("pnlMain"));

    m_dtTime = new TimeOfDayEdit;
    m_dtTime->setObjectName(QStringLiteral("dtTime"));
    m_lblTime = makeLabel(QStringLiteral("&Time:"), m_dtTime);
    m_lblTime->setObjectName(QStringLiteral("lblTime"));
    m_btTime = new QToolButton;
    m_btTime->setObjectName(QStringLiteral("btTime"));
    m_btTime->setText(QStringLiteral("..."));
    m_btTime->setToolTip(QStringLiteral("Time bar"));
    m_btTime->setAccessibleName(m_btTime->toolTip());
    m_cbAlarm = new QCheckBox(QStringLiteral("&Alarm?"));
    m_cbAlarm->setObjectName(QStringLiteral("cbAlarm"));
    m_lblComplete = new QLabel;
    m_lblComplete->setObjectName(QStringLiteral("lblComplete"));
    m_lblComplete->setTextFormat(Qt::PlainText);
    m_cbDone = new QCheckBox(QStringLiteral("Is this task completed?"));
    m_cbDone->setObjectName(QStringLiteral("cbDone"));
    m_cbDone->hide();

    m_cbCategory = new QComboBox;
    m_cbCategory->setObjectName(QStringLiteral("cbCategory"));
    m_cbCategory->setEditable(true);
    m_cbCategory->setAccessibleName(QStringLiteral("Category"));
    m_cbCategory->lineEdit()->setAccessibleName(QStringLiteral("Category"));
    m_cbCategory->setInsertPolicy(QComboBox::NoInsert);
    m_cbCategory->setMaxVisibleItems(CategoryDropDownCount);
    m_btCategory = DialogButton(QStringLiteral("..."), QStringLiteral("btCategory"));
    m_btCategory->setToolTip(QStringLiteral("Edit Category Choices"));
    m_btCategory->setAccessibleName(m_btCategory->toolTip());
    m_btCategory->setFixedWidth(
        m_btCategory->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 16);

    m_memMain = new LimitedMemo(NoteLength, m_pnlMain);
    m_memMain->setObjectName(QStringLiteral("memMain"));
    m_memMain->installEventFilter(this);
    m_btSpellNote = DialogButton(QStringLiteral("&Spelling"), QStringLiteral("btSpell1"));
    m_btAbbrevNote = DialogButton(QStringLiteral("A&bbrev"), QStringLiteral("btAbbrev1"));
    connect(m_btAbbrevNote, &QPushButton::clicked, this, [this] { editAbbreviations(m_memMain); });

    m_timeRow = new QHBoxLayout;
    m_timeRow->addWidget(m_lblTime);
    m_timeRow->addWidget(m_dtTime);
    m_timeRow->addWidget(m_btTime);
    m_timeRow->addSpacing(12);
    m_timeRow->addWidget(m_cbAlarm);
    m_timeRow->addWidget(m_lblComplete, 1, Qt::AlignRight | Qt::AlignVCenter);
    m_timeRow->addWidget(m_cbDone);
    auto *categoryRow = new QHBoxLayout;
    categoryRow->addWidget(makeLabel(QStringLiteral("&Category:"), m_cbCategory));
    categoryRow->addWidget(m_cbCategory, 1);
    categoryRow->addWidget(m_btCategory);
    auto *memoButtons = new QHBoxLayout;
    memoButtons->addWidget(m_btSpellNote);
    memoButtons->addWidget(m_btAbbrevNote);
    memoButtons->addStretch();

    auto *layout = new QVBoxLayout(m_pnlMain);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(m_timeRow);
    layout->addLayout(categoryRow);
    layout->addWidget(makeLabel(QStringLiteral("&Notes:"), m_memMain));
    layout->addWidget(m_memMain, 1);
    layout->addLayout(memoButtons);

    connect(m_btTime, &QToolButton::clicked, this, &TaskEditorDialog::chooseTime);
    connect(m_btCategory, &QPushButton::clicked, this, &TaskEditorDialog::editCategoryChoices);
    connect(m_btSpellNote, &QPushButton::clicked, this, &TaskEditorDialog::checkNoteSpelling);
    return m_pnlMain;
}

QWidget *TaskEditorDialog::buildCompletionPanel()
{
    m_pnlComplete = new QWidget;
    m_pnlComplete->setObjectName(QStringLiteral("pnlComplete"));

    m_lblCompletionNotes = new QLabel(QStringLiteral("Task Completion Notes"));
    m_lblCompletionNotes->setObjectName(QStringLiteral("EsLabel1"));
    m_memComplete = new LimitedMemo(CompletionNoteLength, m_pnlComplete);
    m_memComplete->setObjectName(QStringLiteral("memComplete"));
    m_dtComplete = new QDateEdit;
    m_dtComplete->setObjectName(QStringLiteral("dtComplete"));
    m_dtComplete->setCalendarPopup(true);
    m_dtComplete->setDisplayFormat(DateFormats::shortDate());
    m_dtComplete->calendarWidget()->setFirstDayOfWeek(firstDayOfWeek(m_needs.options));
    m_btOrigin = DialogButton(QStringLiteral("Goto origin date"), QStringLiteral("btOrigin"));
    m_btToday = DialogButton(QStringLiteral("Goto today"), QStringLiteral("btToday"));
    m_btSpellCompletion = DialogButton(QStringLiteral("&Spelling"), QStringLiteral("btSpell2"));
    m_btAbbrevCompletion = DialogButton(QStringLiteral("A&bbrev"), QStringLiteral("btAbbrev2"));
    connect(m_btAbbrevCompletion, &QPushButton::clicked, this,
            [this] { editAbbreviations(m_memComplete); });
    m_btOKCompletion = DialogButton(QStringLiteral("&OK"), QStringLiteral("btOK2"));
    m_btCancelCompletion = DialogButton(QStringLiteral("Cancel"), QStringLiteral("btCancel2"));

    auto *dateRow = new QHBoxLayout;
    dateRow->addWidget(makeLabel(QStringLiteral("&Date of Task Completion"), m_dtComplete));
    dateRow->addWidget(m_dtComplete);
    dateRow->addWidget(m_btOrigin);
    dateRow->addWidget(m_btToday);
    dateRow->addStretch();
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_btSpellCompletion);
    buttons->addWidget(m_btAbbrevCompletion);
    buttons->addStretch();
    buttons->addWidget(m_btOKCompletion);
    buttons->addWidget(m_btCancelCompletion);

    auto *layout = new QVBoxLayout(m_pnlComplete);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_lblCompletionNotes);
    layout->addWidget(makeLabel(QStringLiteral("&Notes"), m_memComplete));
    layout->addWidget(m_memComplete, 1);
    layout->addLayout(dateRow);
    layout->addLayout(buttons);
    m_pnlComplete->hide();

    connect(m_btOrigin, &QPushButton::clicked, this, &TaskEditorDialog::completeOnOriginDate);
    connect(m_btToday, &QPushButton::clicked, this, &TaskEditorDialog::completeToday);
    connect(m_btSpellCompletion, &QPushButton::clicked, this,
            &TaskEditorDialog::checkCompletionSpelling);
    connect(m_btOKCompletion, &QPushButton::clicked, this, &TaskEditorDialog::saveCompletion);
    connect(m_btCancelCompletion, &QPushButton::clicked, this, &TaskEditorDialog::cancelCompletion);
    return m_pnlComplete;
}

QWidget *TaskEditorDialog::buildButtons()
{
    m_mainButtons = new QWidget;
    m_mainButtons->setObjectName(QStringLiteral("pnlMainButtons"));
    m_btReschedule = DialogButton(QStringLiteral("R&eschedule"), QStringLiteral("btReschedule"));
    m_btRepeat = DialogButton(QStringLiteral("&Repeat"), QStringLiteral("btRepeat"));
    auto *repeatMenu = new QMenu(m_btRepeat);
    repeatMenu->setObjectName(QStringLiteral("popRepeat"));
    m_repeatItem = repeatMenu->addAction(QStringLiteral("Repeat"));
    m_repeatItem->setObjectName(QStringLiteral("Repeat1"));
    m_repeatAnnuallyItem = repeatMenu->addAction(QStringLiteral("Repeat annually for 10 years"));
    m_repeatAnnuallyItem->setObjectName(QStringLiteral("Repeatannuallyfor10years1"));
    m_btRepeat->setMenu(repeatMenu);
    m_btComplete = DialogButton(QStringLiteral("&Mark complete"), QStringLiteral("btComplete"));
    m_btOK = DialogButton(QStringLiteral("&OK"), QStringLiteral("btOK"));
    m_btOK->setDefault(true);
    m_btCancel = DialogButton(QStringLiteral("Cancel"), QStringLiteral("btCancel"));

    auto *layout = new QHBoxLayout(m_mainButtons);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_btReschedule);
    layout->addWidget(m_btRepeat);
    layout->addWidget(m_btComplete);
    layout->addStretch();
    layout->addWidget(m_btOK);
    layout->addWidget(m_btCancel);

    connect(m_btReschedule, &QPushButton::clicked, this, &TaskEditorDialog::rescheduleTask);
    connect(m_repeatItem, &QAction::triggered, this, &TaskEditorDialog::repeatTask);
    connect(m_repeatAnnuallyItem, &QAction::triggered, this,
            &TaskEditorDialog::repeatAnnuallyForTenYears);
    connect(m_btComplete, &QPushButton::clicked, this, &TaskEditorDialog::showCompletionPanel);
    connect(m_btOK, &QPushButton::clicked, this, &TaskEditorDialog::saveTask);
    connect(m_btCancel, &QPushButton::clicked, this, &QDialog::reject);
    return m_mainButtons;
}

void TaskEditorDialog::styleTitle(QLabel *label) const
{
    ApplyTitleStyle(label, m_needs.titleShadows);
    if (const QLabel *dayTitle = m_needs.dayTitle) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, dayTitle->palette().color(QPalette::WindowText));
        label->setPalette(palette);
    }
}

QTime TaskEditorDialog::time() const
{
    return m_dtTime->time();
}

void TaskEditorDialog::setTime(const QTime &time)
{
    // The field takes hours and minutes only.
    m_dtTime->setTime(QTime(time.hour(), time.minute()));
}

QString TaskEditorDialog::category() const
{
    return m_cbCategory->currentText();
}

void TaskEditorDialog::setCategory(const QString &category)
{
    // Typing stops at the limit; a longer category a task already has stays whole.
    m_cbCategory->lineEdit()->setMaxLength(std::max(CategoryLength, int(category.size())));
    // Set after the limit, because a line edit cuts text that is longer than its maximum. A
    // category of 26 characters raises the limit to 26; a later one of 5 brings it back to 20.
    m_cbCategory->setEditText(category);
}

QString TaskEditorDialog::note() const
{
    return MemoToString(memoLines(m_memMain));
}

void TaskEditorDialog::setNote(const QString &note)
{
    m_memMain->setNoteText(StringToMemo(note).join(QLatin1Char('\n')));
}

bool TaskEditorDialog::done() const
{
    return m_cbDone->isChecked();
}

void TaskEditorDialog::setDone(bool done)
{
    m_cbDone->setChecked(done);
}

bool TaskEditorDialog::alarm() const
{
    return m_cbAlarm->isChecked();
}

void TaskEditorDialog::setAlarm(bool alarm)
{
    m_cbAlarm->setChecked(alarm);
}

// To be called before the dialog is shown: prepareShowing tests whether m_dtTime is hidden to
// place the status label and to choose the first focus.
void TaskEditorDialog::hideTimeAndAlarm()
{
    for (QWidget *widget : {static_cast<QWidget *>(m_lblTime), static_cast<QWidget *>(m_dtTime),
                            static_cast<QWidget *>(m_btTime), static_cast<QWidget *>(m_cbAlarm)})
        widget->hide();
}

bool TaskEditorDialog::completionShown() const
{
    // isHidden() looks at the panel's own state, so the answer is right even while the dialog is
    // not yet on screen.
    return !m_pnlComplete->isHidden();
}

void TaskEditorDialog::setVisible(bool visible)
{
    // Fonts and rows settle before the dialog takes its size and place; a
    // change inside a nested row would reach the outer layouts only later.
    if (visible && !isVisible()) {
        prepareShowing();
        for (QLayout *row : findChildren<QLayout *>())
            row->invalidate();
    }
    QDialog::setVisible(visible);
}

void TaskEditorDialog::prepareShowing()
{
    if (const QWidget *noteEditor = m_needs.noteEditor) {
        m_memMain->setFont(noteEditor->font());
        m_memComplete->setFont(noteEditor->font());
    }
    // A note's lines read as one line of words.
    setWindowTitle(windowTitle().simplified());
    m_dictionary = SpellChecker::findDictionary();
    m_btSpellNote->setVisible(!m_dictionary.isEmpty());
    m_btSpellCompletion->setVisible(!m_dictionary.isEmpty());
    const bool twelveHour =
        DateFormats::shortTime().contains(QLatin1String("AP"), Qt::CaseInsensitive);
    m_dtTime->setDisplayFormat(twelveHour ? QStringLiteral("h:mm AP") : QStringLiteral("HH:mm"));
    fillCategories();
    // The category list can only be edited through the filter's editor.
    m_btCategory->setEnabled(bool(m_needs.editCategoryChoices));
    showMainPanel();
    m_lblComplete->setFont(m_lblTitle->font());

    const bool taskDone = done();
    m_lblComplete->setText(taskDone ? QStringLiteral("Completed Task")
                                    : QStringLiteral("Task is not yet completed"));
    m_btComplete->setVisible(!taskDone);
    m_btRepeat->setVisible(!taskDone);
    m_btReschedule->setVisible(!taskDone);
    if (m_dtTime->isHidden())
        m_timeRow->setAlignment(m_lblComplete, Qt::AlignLeft | Qt::AlignVCenter);
    if (!isDated()) {
        m_btRepeat->hide();
        m_btReschedule->hide();
    }
    // Both show only while an existing, not-done, dated task is edited.
    if (!m_btRepeat->isHidden()) {
        m_btReschedule->setVisible(isEditing());
        m_btRepeat->setVisible(isEditing());
    }

    if (isCompleting())
        showCompletionPanel();
    m_taskDate = m_needs.document.activeDate();
    if (!isCompleting())
        (m_dtTime->isHidden() ? static_cast<QWidget *>(m_cbCategory) : m_dtTime)->setFocus();
    m_memMain->updateScrollBar();
}

void TaskEditorDialog::keyPressEvent(QKeyEvent *event)
{
    // On the completion panel Esc is its own "Cancel": back to the main panel.
    if (event->matches(QKeySequence::Cancel) && completionShown()) {
        cancelCompletion();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TaskEditorDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_memMain && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Esc leaves the note for "Cancel" rather than dropping what was typed.
        if (key->key() == Qt::Key_Escape) {
            m_btCancel->setFocus();
            return true;
        }
        // Keys that carry text count as typing, Backspace among them; arrows and bare modifiers do
        // not. The key still goes on to the memo afterwards.
        if (!key->text().isEmpty())
            noteTyped();
    }
    return QDialog::eventFilter(watched, event);
}

// Runs before the key reaches the memo, so the note still has its old text here. "Reschedule" is
// not brought back, as a task being created has no earlier day to move from.
void TaskEditorDialog::noteTyped()
{
    if (isDated() && !done())
        m_btRepeat->show();
    m_btComplete->setEnabled(true);
    m_btOK->setEnabled(true);
}

// True means the caller must stop; the message has been shown and the focus is on the note. Only a
// note without a single character is blank: one space is enough to pass.
bool TaskEditorDialog::refuseBlankNote()
{
    if (!m_memMain->toPlainText().isEmpty())
        return false;
    ShowError(QStringLiteral("The Notes are blank!"));
    m_memMain->setFocus();
    return true;
}

void TaskEditorDialog::fillCategories()
{
    const QStringList names = DistinctSortedCategories(ReadCategoryFile(CategoryListFileName()));
    // Kept aside because refilling an editable combo box replaces its text: clear() empties it,
    // and the first item added becomes the current one.
    const QString text = category();
    m_cbCategory->clear();
    m_cbCategory->addItems(names);
    setCategory(text);
}

QStringList TaskEditorDialog::comboItems() const
{
    QStringList names;
    for (int i = 0; i < m_cbCategory->count(); ++i)
        names.append(m_cbCategory->itemText(i));
    return names;
}

void TaskEditorDialog::saveCategories()
{
    WriteCategoryFile(CategoryListFileName(), comboItems());
}

void TaskEditorDialog::addTypedCategory()
{
    const QString text = category();
    if (text.isEmpty() || IndexOfCategory(comboItems(), text) >= 0)
        return;
    m_cbCategory->addItem(text);
    setCategory(text);
    saveCategories();
    if (m_needs.joinCategory)
        m_needs.joinCategory(text);
}

// The way out for the commands that accept the task. Cancelling does not come through here, so a
// category typed and then abandoned is not added to the list.
void TaskEditorDialog::closeWithOK()
{
    addTypedCategory();
    accept();
}

void TaskEditorDialog::saveTask()
{
    if (refuseBlankNote())
        return;
    closeWithOK();
}

void TaskEditorDialog::rescheduleTask()
{
    // The task moves at once: a blank note is refused as "OK" refuses it.
    if (refuseBlankNote())
        return;
    RescheduleDialog reschedule(firstDayOfWeek(m_needs.options), this);
    styleTitle(reschedule.titleLabel());
    reschedule.setDate(m_needs.document.activeDate());
    if (reschedule.exec() != QDialog::Accepted)
        return;
    m_taskDate = reschedule.date();
    if (m_taskDate != m_needs.document.activeDate())
        closeWithOK();
}

void TaskEditorDialog::showCompletionPanel()
{
    if (refuseBlankNote())
        return;
    m_pnlMain->hide();
    m_mainButtons->hide();
    m_pnlComplete->show();
    m_pnlComplete->raise();
    m_btOK->setEnabled(false);
    m_btOK->setDefault(false);
    m_btOKCompletion->setEnabled(true);
    m_btOKCompletion->setDefault(true);
    m_memComplete->setFocus();
}

void TaskEditorDialog::showMainPanel()
{
    m_pnlComplete->hide();
    m_pnlMain->show();
    m_mainButtons->show();
    m_pnlMain->raise();
    m_btOKCompletion->setEnabled(false);
    m_btOKCompletion->setDefault(false);
    m_btOK->setEnabled(true);
    m_btOK->setDefault(true);
}

void TaskEditorDialog::completeOnOriginDate()
{
    m_dtComplete->setDate(m_needs.document.activeDate());
}

void TaskEditorDialog::completeToday()
{
    m_dtComplete->setDate(Today());
}

void TaskEditorDialog::cancelCompletion()
{
    showMainPanel();
}

// Sets the fields before closing, so that the accepted dialog reports a done task without an
// alarm. A failed log entry is shown as an error, and the dialog still closes with the task marked
// done.
void TaskEditorDialog::saveCompletion()
{
    setAlarm(false);
    setDone(true);
    addToCompletedLog();
    closeWithOK();
}

void TaskEditorDialog::addToCompletedLog()
{
    // The date comes from the completion panel and may differ from the task's own day; time,
    // category and note are those of the main panel as edited now, saved or not.
    const GridIoResult saved = m_completed.addCompleted(
        CompletedRow::make(m_dtComplete->date(), time(), category(), m_subject.origin,
                           memoLines(m_memMain), memoLines(m_memComplete)));
    if (!saved)
        ShowError(saved.message);
}

void TaskEditorDialog::editCategoryChoices()
{
    if (!m_needs.editCategoryChoices)
        return;
    QStringList names = comboItems();
    QString current = category();
    if (m_needs.editCategoryChoices(this, names, current)) {
        m_cbCategory->clear();
        m_cbCategory->addItems(names);
    }
    setCategory(current);
    saveCategories();
}

void TaskEditorDialog::chooseTime()
{
    TimePopup popup(this);
    popup.settime(time());
    // A cancelled popup leaves the time as it was.
    if (popup.exec() != QDialog::Accepted)
        return;
    setTime(popup.returnedTime());
    m_dtTime->setFocus();
}

QStringList TaskEditorDialog::repeatCells() const
{
    return {QLocale().toString(time(), DateFormats::longTime()), category(), note(),
            BoolToYesNo(false), BoolToYesNo(alarm())};
}

void TaskEditorDialog::repeatAnnuallyForTenYears()
{
    if (refuseBlankNote())
        return;
    // The task itself reaches its own day through the caller, so a filter
    // that hides it cannot leave it stored twice. From 29 February the
    // common years get 28 February.
    const QDate day = m_needs.document.activeDate();
    QList<DatedTask> repeats;
    for (int years = 1; years <= 10; ++years)
        repeats.append({day.addYears(years), repeatCells()});
    m_needs.document.insertTasks(repeats);
    closeWithOK();
}

void TaskEditorDialog::repeatTask()
{
    if (refuseBlankNote())
        return;
    // The task itself reaches its own day through the caller only, so a
    // filter that hides it cannot leave it stored twice.
    RecurDialog recur(m_needs.document, this);
    recur.init(QLocale().toString(time(), DateFormats::longTime()), category(), note(),
               BoolToYesNo(alarm()));
    recur.setStartDate(m_needs.document.activeDate().addDays(1));
    if (recur.exec() != QDialog::Accepted)
        m_needs.document.sortAndSave();
    closeWithOK();
}

void TaskEditorDialog::editAbbreviations(AbbreviationTextEdit *focusAfter)
{
    if (m_needs.showAbbreviations)
        m_needs.showAbbreviations();
    m_memMain->reloadAbbreviations();
    m_memComplete->reloadAbbreviations();
    focusAfter->setFocus();
}

// Creates the checker at the first request and keeps it for the life of the dialog, as loading a
// dictionary takes time. Both memos share it, so a word added while checking one is accepted in
// the other; "Ignore All" lasts for a single check. Null when prepareShowing found no dictionary,
// which the callers test.
SpellChecker *TaskEditorDialog::spellChecker()
{
    if (!m_spellChecker && !m_dictionary.isEmpty())
        m_spellChecker =
            std::make_unique<SpellChecker>(m_dictionary, SpellChecker::userDictionaryFile());
    return m_spellChecker.get();
}

void TaskEditorDialog::checkNoteSpelling()
{
    if (SpellChecker *checker = spellChecker())
        SpellCheckDialog::check(*checker, m_memMain, this);
    m_memMain->setFocus();
}

void TaskEditorDialog::checkCompletionSpelling()
{
    if (SpellChecker *checker = spellChecker())
        SpellCheckDialog::check(*checker, m_memComplete, this);
    m_memComplete->setFocus();
}
