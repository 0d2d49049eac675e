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

    void StartImport();

    QLabel *lblTitle = nullptr;
    QComboBox *cbCategory = nullptr;
    QLabel *lblStatus = nullptr;
    QLabel *lblStatusTodo = nullptr;
    QPushButton *btStart = nullptr;
    QPushButton *btCancel = nullptr;

private:
    MainWindow &m_main;
};
