#pragma once

#include "calendar/holidayrules.h"

#include <QDialog>

class QButtonGroup;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// "Edit Holiday": the name and date rule of one holiday.
class EditHolidayDialog : public QDialog
{
    Q_OBJECT

public:
    explicit EditHolidayDialog(QWidget *parent = nullptr);

    // Prepares a new holiday: the form starts from today, empty.
    void startNew();
    // Prepares editing of a row: its name, type and rule parts. A floating
    // rule is read as the date rules read it.
    void editRow(const HolidayRow &row);
    // The row the dialog's choices make.
    HolidayRow row() const;

    QLineEdit *edName = nullptr;
    QRadioButton *rbOneTimeType = nullptr;
    QRadioButton *rbAnnualType = nullptr;
    QWidget *pnlOneTime = nullptr;
    QWidget *pnlRepeat = nullptr;
    QDateEdit *dtOneTime = nullptr;
    QComboBox *cbMonth = nullptr;
    QRadioButton *rbSpecific = nullptr;
    QRadioButton *rbFloating = nullptr;
    QComboBox *cbDOM = nullptr;
    QComboBox *cbNth = nullptr;
    QComboBox *cbDay = nullptr;
    QPushButton *btOK = nullptr;
    QPushButton *btCancel = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void fillForm();
    void keepDayInMonth();
    void showDayChoices();
    void showTypePanels();
    void checkAndAccept();
    void fillDays(int selectIndex);
    bool ruleChosen() const;
    bool oneTime() const;

    QButtonGroup *rgType = nullptr;

    // Whether the form starts empty or from the row given to editRow.
    enum class Purpose
    {
        Add,
        Edit
    };
    Purpose m_purpose = Purpose::Edit;
    QString m_editMonthName;
    int m_editDayOfMonth = 0;
    QString m_editNth;
    QString m_editDayName;
};
