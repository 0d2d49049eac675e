#pragma once

#include <QDate>
#include <QDialog>

class QDateEdit;
class QLabel;

// "Reschedule Task": the user picks the day a task moves to. Callers set the
// date, run the dialog and read the date after "OK".
class RescheduleDialog : public QDialog
{
    Q_OBJECT

public:
    explicit RescheduleDialog(Qt::DayOfWeek firstDayOfWeek, QWidget *parent = nullptr);

    QDate date() const;
    void setDate(const QDate &date);

    QLabel *titleLabel() const { return m_lblTitle; }
    QDateEdit *date1() const { return m_newDate; }
    // The chosen day's name and how far it lies from today.
    QLabel *dayLabel() const { return m_lblDay; }

private:
    void describeChosenDay();

    QLabel *m_lblTitle = nullptr;
    QDateEdit *m_newDate = nullptr;
    QLabel *m_lblDay = nullptr;
};
