#pragma once

#include <QDialog>

class OrganiserDocument;
class QComboBox;
class QLabel;
class QPushButton;

// "Outlook Import": copies Outlook's appointments into the task store and
// its tasks into the to-do list.
class OutlookImportDialog : public QDialog
{
    Q_OBJECT

public:
    // The tasks go into the to-do list above its row todoRow; the title
    // takes the shadow style as saved.
    OutlookImportDialog(OrganiserDocument &document, int todoRow, bool titleShadows,
                        QWidget *parent = nullptr);

    // The category every imported item receives.
    QComboBox *categoryCombo() const { return m_category; }
    // "Start" imports once, then stays disabled.
    QPushButton *startButton() const { return m_start; }
    // How many appointments and tasks were added.
    QLabel *appointmentStatus() const { return m_appointmentStatus; }
    QLabel *todoStatus() const { return m_todoStatus; }

private:
    void importItems();

    OrganiserDocument &m_document;
    const int m_todoRow;
    QLabel *m_title = nullptr;
    QComboBox *m_category = nullptr;
    QLabel *m_appointmentStatus = nullptr;
    QLabel *m_todoStatus = nullptr;
    QPushButton *m_start = nullptr;
    QPushButton *m_cancel = nullptr;
};
