#pragma once

#include "calendar/webcalendar.h"

#include <QDate>
#include <QDialog>

class QCheckBox;
class QFontComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QWidget;
class OrganiserDocument;
struct ProgramOptions;

// "Publish Monthly Calendar as Web Page": one month, or a year of month pages
// with an index page.
class WebCalendarDialog : public QDialog
{
    Q_OBJECT

public:
    WebCalendarDialog(const OrganiserDocument &document, const ProgramOptions &options,
                      QWidget *parent);

    QDate CalendarDate;

    // Writes the pages; false (after saying why) when nothing or not all was written.
    bool publish();
    void publishAndClose();
    void publishAndOpen();

    QLabel *lblTitle = nullptr;
    QRadioButton *rbMonth = nullptr;
    QRadioButton *rbYear = nullptr;
    QLineEdit *edFile = nullptr;
    QLineEdit *edFolder = nullptr;
    QCheckBox *cbDetails = nullptr;
    QCheckBox *cbIncludeDone = nullptr;
    QCheckBox *cbIncludeAlarm = nullptr;
    QCheckBox *cbIncludeCategory = nullptr;
    QCheckBox *cbDateGen = nullptr;
    QCheckBox *cbTime = nullptr;
    QCheckBox *cbWithinDay = nullptr;
    QRadioButton *rbEntire = nullptr;
    QRadioButton *rbTruncate = nullptr;
    QSpinBox *edTrunc = nullptr;
    QCheckBox *cbCat = nullptr;
    QFontComboBox *cbFont = nullptr;
    QSpinBox *edSize = nullptr;
    QLineEdit *edHomePage = nullptr;
    QLineEdit *edHomeDesc = nullptr;
    QPushButton *btPublish = nullptr;
    QPushButton *btLaunch = nullptr;
    QPushButton *btClose = nullptr;

    // Answers the title question; the program asks the user.
    std::function<bool(QString &title)> askTitle;

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    void showPeriodChoice();
    void showDetailChoices();
    void showWithinDayChoices();
    void chooseBackColour();
    void updateSample();
    WebCalendarOptions chosenOptions() const;
    // A relative name is taken in the folder the user chose last.
    QString absolutePage(const QString &name) const;
    // Asks the title; it is kept for the next time.
    bool askTitleInto(WebCalendarOptions &options);
    WebCalendarSource sourceFor(const WebCalendarOptions &options) const;
    bool publishMonth(const WebCalendarOptions &options);
    bool publishYear(const WebCalendarOptions &options);

    const OrganiserDocument &m_document;
    const ProgramOptions &m_programOptions;
    WebCalendarOptions m_options;
    QWidget *m_pnlMonth = nullptr;
    QWidget *m_pnlYear = nullptr;
    QWidget *m_truncation = nullptr;
    QLabel *m_sample = nullptr;
    QList<QPushButton *> m_colourPanels;
};
