#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QTimer;
class AnalogClock;

// "How to contact us": the version, the maker and the program folder, with
// two clocks showing the local time.
class AboutBox : public QDialog
{
    Q_OBJECT

public:
    explicit AboutBox(QWidget *parent = nullptr);

    AnalogClock *Clock1 = nullptr;
    AnalogClock *Clock2 = nullptr;
    QLabel *lblVersion = nullptr;
    QLabel *lblWhere = nullptr;
    QLabel *Label5 = nullptr;
    QPushButton *OKButton = nullptr;

signals:
    // The web-address link: it leads to the version check.
    void versionCheckRequested();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void showTime();

    QTimer *m_clockTimer = nullptr;
};
