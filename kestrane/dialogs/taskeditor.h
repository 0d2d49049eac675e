#pragma once

#include "dialogs/tasklist.h"

#include <QDate>
#include <QDialog>
#include <QStringList>
#include <QTime>

#include <functional>
#include <memory>
#include <optional>

class CompletedLog;
class OrganiserDocument;
struct ProgramOptions;
class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QTimeEdit;
class QToolButton;
class SpellChecker;
class AbbreviationTextEdit;

// What the task editor takes from the window it is opened over.
struct TaskEditorNeeds
{
    // The active date, and the store the repeats go into.
    OrganiserDocument &document;
    // The first day of the week of the reschedule calendar.
    const ProgramOptions &options;
    // As saved: the category of a new task and the titles' shadow style.
    QString defaultCategory;
    bool titleShadows = true;
    // The titles take the day title's colour, the notes the day note's font.
    const QLabel *dayTitle = nullptr;
    const QWidget *noteEditor = nullptr;
    // Opens the abbreviation list.
    std::function<void()> showAbbreviations;
    // The filter's editor of the category list, and a category the editor
    // added joining the filter; both empty while there is no filter.
    std::function<bool(QWidget *parent, QStringList &names, QString &current)> editCategoryChoices;
    std::function<void(const QString &name)> joinCategory;
};

// "Edit Task": one task's time, category, note and alarm on the main panel,
// and the notes of its completion on the completion panel. The caller fills
// it, runs it modally and, after OK, reads time, category, note, done, alarm
// and taskDate (another day than the active one: move the task there).
class TaskEditorDialog : public QDialog
{
    Q_OBJECT

public:
    // What the editor is opened for.
    struct Subject
    {
        TaskList list;
        // None when a new task is added.
        std::optional<EditPurpose> purpose;
        // Where the task comes from, as its completion records it.
        QString origin;
    };

    // Completed receives the completion of the task.
    TaskEditorDialog(const TaskEditorNeeds &needs, const Subject &subject, CompletedLog &completed,
                     QWidget *parent = nullptr);
    ~TaskEditorDialog() override;

    TaskList taskList() const { return m_subject.list; }
    QString origin() const { return m_subject.origin; }
    // The task's day: the active date when shown; Reschedule changes it.
    QDate taskDate() const { return m_taskDate; }

    // The fields the caller fills and reads.
    QTime time() const;
    void setTime(const QTime &time);
    QString category() const;
    void setCategory(const QString &category);
    QString note() const;
    void setNote(const QString &note);
    bool done() const;
    void setDone(bool done);
    bool alarm() const;
    void setAlarm(bool alarm);
    // For a to-do or a done task: no time label, time field or alarm box.
    void hideTimeAndAlarm();

    QLabel *lblTitle() const { return m_lblTitle; }
    QPushButton *btComplete() const { return m_btComplete; }
    QComboBox *cbCategory() const { return m_cbCategory; }
    AbbreviationTextEdit *memMain() const { return m_memMain; }
    AbbreviationTextEdit *memComplete() const { return m_memComplete; }
    QDateEdit *dtComplete() const { return m_dtComplete; }
    QTimeEdit *dtTime() const { return m_dtTime; }
    QAction *repeatItem() const { return m_repeatItem; }
    QAction *repeatAnnuallyItem() const { return m_repeatAnnuallyItem; }
    // Whether the completion panel is the one shown.
    bool completionShown() const;

    // The task into row 1 of the completed-task log, saved at once.
    void addToCompletedLog();

    // The dialog's commands. "OK" of the main panel: closes with OK unless the note is blank.
    void saveTask();
    // Asks for another day; a different one closes with OK (the caller moves the task).
    void rescheduleTask();
    // "Mark as completed": the completion panel in place of the main panel.
    void showCompletionPanel();
    // The completion date becomes the task's day, or today.
    void completeOnOriginDate();
    void completeToday();
    // Back from the completion panel to the main panel.
    void cancelCompletion();
    // "OK" of the completion panel: done, into the completed-task log, closed with OK.
    void saveCompletion();
    void editCategoryChoices();
    void chooseTime();
    // Repeats through the recurrence dialog, or on the same day for ten years.
    void repeatTask();
    void repeatAnnuallyForTenYears();
    // Opens the abbreviation list; both memos take its new entries.
    void editAbbreviations(AbbreviationTextEdit *focusAfter);
    void checkNoteSpelling();
    void checkCompletionSpelling();

    void setVisible(bool visible) override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildMainPanel();
    QWidget *buildCompletionPanel();
    QWidget *buildButtons();
    // Fills and arranges the dialog for its subject each time it is shown.
    void prepareShowing();
    void styleTitle(QLabel *label) const;
    // Refuses a blank note with a message and the focus in the note.
    bool refuseBlankNote();
    QStringList comboItems() const;
    void fillCategories();
    void saveCategories();
    // A category not yet listed joins the list and category.xxx.
    void addTypedCategory();
    // Every way of closing with OK stores the task: its category joins the list.
    void closeWithOK();
    void showMainPanel();
    // A key typed into the note enables the buttons that need one.
    void noteTyped();
    SpellChecker *spellChecker();
    // The store cells of a not-done copy of the task.
    QStringList repeatCells() const;

    bool isDated() const { return m_subject.list == TaskList::Dated; }
    bool isEditing() const { return m_subject.purpose.has_value(); }
    bool isCompleting() const { return m_subject.purpose == EditPurpose::Complete; }

    const TaskEditorNeeds m_needs;
    const Subject m_subject;
    QDate m_taskDate;
    CompletedLog &m_completed;
    std::unique_ptr<SpellChecker> m_spellChecker;
    QString m_dictionary;

    QLabel *m_lblTitle = nullptr;
    QWidget *m_pnlMain = nullptr;
    QWidget *m_pnlComplete = nullptr;
    QHBoxLayout *m_timeRow = nullptr;
    QLabel *m_lblTime = nullptr;
    QTimeEdit *m_dtTime = nullptr;
    QToolButton *m_btTime = nullptr;
    QComboBox *m_cbCategory = nullptr;
    QPushButton *m_btCategory = nullptr;
    QCheckBox *m_cbAlarm = nullptr;
    AbbreviationTextEdit *m_memMain = nullptr;
    QLabel *m_lblComplete = nullptr;
    QCheckBox *m_cbDone = nullptr;
    QPushButton *m_btSpellNote = nullptr;
    QPushButton *m_btAbbrevNote = nullptr;
    QPushButton *m_btReschedule = nullptr;
    QPushButton *m_btRepeat = nullptr;
    QAction *m_repeatItem = nullptr;
    QAction *m_repeatAnnuallyItem = nullptr;
    QPushButton *m_btComplete = nullptr;
    QPushButton *m_btOK = nullptr;
    QPushButton *m_btCancel = nullptr;
    // The main panel's buttons under the panels: hidden with the main panel.
    QWidget *m_mainButtons = nullptr;
    QLabel *m_lblCompletionNotes = nullptr;
    AbbreviationTextEdit *m_memComplete = nullptr;
    QDateEdit *m_dtComplete = nullptr;
    QPushButton *m_btOrigin = nullptr;
    QPushButton *m_btToday = nullptr;
    QPushButton *m_btSpellCompletion = nullptr;
    QPushButton *m_btAbbrevCompletion = nullptr;
    QPushButton *m_btOKCompletion = nullptr;
    QPushButton *m_btCancelCompletion = nullptr;
};
