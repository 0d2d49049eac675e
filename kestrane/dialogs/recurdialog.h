#pragma once

#include "dialogs/recurrence.h"

#include <QDialog>
#include <QList>

#include <array>

class QCheckBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QTableWidget;
class QTreeWidget;
class OrganiserDocument;

// "Repeating event": turns one task into a series of dated tasks. The user
// picks a kind of repetition and a date range, previews the dates, deletes
// unwanted ones and confirms; "OK" inserts one not-done task per remaining
// date and sorts and saves the store once.
class RecurDialog : public QDialog
{
    Q_OBJECT

public:
    explicit RecurDialog(OrganiserDocument &document, QWidget *parent = nullptr);

    // The task every date receives: time text, category, note and alarm
    // ("Yes"/"No"). Also sets the caption.
    void init(const QString &time, const QString &category, const QString &text,
              const QString &alarm);
    // The first date offered (the task's day + 1); the range ends 30 days later.
    void setStartDate(const QDate &date);

    // The rule the controls describe.
    RecurrenceRule rule() const;
    QList<QDate> previewDates() const;
    QStringList previewLines() const;

    // The dialog's commands.
    void showPreview();
    void deleteSelectedDates();
    void clearPreview();
    void addEvents();
    // A click on a cell of the day grid.
    void toggleDayOfMonth(int row, int column);

private:
    QWidget *buildWeekOfMonth();
    QWidget *buildDaysOfMonth();
    QWidget *buildWeekly();
    QWidget *buildDaily();
    QWidget *buildAnnually();
    // "Mon" ... "Sun" boxes; boxes[0] is Sunday.
    QWidget *weekdayBoxes(const QString &prefix, std::array<QCheckBox *, 7> &boxes);
    void initMiniCalendar();
    void paintDay(int day);
    void showDayCount();
    void showCount();
    void enableButtons();

    OrganiserDocument &m_document;
    RecurringTask m_task;
    QString m_dateFormat;
    std::array<bool, 36> m_selectedDays{};

    QDateEdit *m_startDate = nullptr;
    QDateEdit *m_endDate = nullptr;
    QLabel *m_lblNdays = nullptr;
    QList<QRadioButton *> m_kinds;
    QStackedWidget *m_panels = nullptr;

    QSpinBox *m_cntWofM = nullptr;
    std::array<QCheckBox *, 6> m_ordinals{};
    std::array<QCheckBox *, 7> m_wofmDays{};

    QSpinBox *m_cntDofM = nullptr;
    QTableWidget *m_gridDays = nullptr;
    QCheckBox *m_cbLastDay = nullptr;
    QCheckBox *m_cbDofMSat = nullptr;
    QCheckBox *m_cbDofMSun = nullptr;

    QSpinBox *m_cntWeekly = nullptr;
    std::array<QCheckBox *, 7> m_weeklyDays{};

    QSpinBox *m_cntDaily = nullptr;
    QCheckBox *m_cbDailySat = nullptr;
    QCheckBox *m_cbDailySun = nullptr;

    QTreeWidget *m_lbPreview = nullptr;
    QLabel *m_lblCount = nullptr;
    QPushButton *m_btDelete = nullptr;
    QPushButton *m_btOK = nullptr;
};
