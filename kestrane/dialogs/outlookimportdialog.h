#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class TfrmMain;

// "Outlook Import": copies Outlook's appointments into the task store and
// its tasks into the to-do list.
class TfrmOutlookImport : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmOutlookImport(TfrmMain &main);

    // The File menu's "Import from Outlook".
    static void registerCommand(TfrmMain &main);

    void StartImport();

    QLabel *lblTitle = nullptr;
    QComboBox *cbCategory = nullptr;
    QLabel *lblStatus = nullptr;
    QLabel *lblStatusTodo = nullptr;
    QPushButton *btStart = nullptr;
    QPushButton *btCancel = nullptr;

private:
    TfrmMain &m_main;
};
