#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class MainWindow;

// "Outlook Import": copies Outlook's appointments into the task store and
// its tasks into the to-do list.
class OutlookImportDialog : public QDialog
{
    Q_OBJECT

public:
    explicit OutlookImportDialog(MainWindow &main);

    // The File menu's "Import from Outlook".
    static void registerCommand(MainWindow &main);
    // Runs the import modally over the main window.
    static void importFromOutlook(MainWindow &main);

    // The category every imported item receives.
    QComboBox *categoryCombo() const { return m_category; }
    // "Start" imports once, then stays disabled.
    QPushButton *startButton() const { return m_start; }
    // How many appointments and tasks were added.
    QLabel *appointmentStatus() const { return m_appointmentStatus; }
    QLabel *todoStatus() const { return m_todoStatus; }

private:
    void importItems();

    MainWindow &m_main;
    QLabel *m_title = nullptr;
    QComboBox *m_category = nullptr;
    QLabel *m_appointmentStatus = nullptr;
    QLabel *m_todoStatus = nullptr;
    QPushButton *m_start = nullptr;
    QPushButton *m_cancel = nullptr;
};
