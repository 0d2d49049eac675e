#pragma once

#include "countdownsettings.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QSpinBox;
class QToolButton;

// The start dialog: the time to count down, the media file to play at the end
// and an optional message. Its values are kept in the program's settings.
class StartDialog : public QDialog
{
    Q_OBJECT
public:
    explicit StartDialog(QWidget *parent = nullptr);

    // The values the user entered; read after OK.
    StartSettings values() const;

private slots:
    void saveAndAccept();
    void showAbout();
    void browseMediaFile();

private:
    void restoreSettings();
    void saveSettings();

    QSpinBox *numHH;
    QSpinBox *numMM;
    QSpinBox *numSS;
    QLineEdit *edMedia;
    QToolButton *btBrowseMedia;
    QLineEdit *edMsg;
    QPushButton *btOK;
    QPushButton *btCancel;
    QPushButton *btAbout;
};
