#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QTimer;
class TClock;

// "How to contact us": the version, the maker and the program folder, with
// two clocks showing the local time.
class TfrmAbout : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmAbout(QWidget *parent = nullptr);

    TClock *Clock1 = nullptr;
    TClock *Clock2 = nullptr;
    QLabel *lblVersion = nullptr;
    QLabel *lblWhere = nullptr;
    QLabel *Label5 = nullptr;
    QPushButton *OKButton = nullptr;

signals:
    // The web-address link: it leads to the version check.
    void btWebClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Timer1Timer();

    QTimer *m_timer1 = nullptr;
};
