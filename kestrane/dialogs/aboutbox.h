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

    QLabel *versionLabel() const { return m_version; }
    // The program folder, filled at every showing.
    QLabel *whereLabel() const { return m_where; }

signals:
    // The web-address link: it leads to the version check.
    void versionCheckRequested();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void showTime();

    AnalogClock *m_leftClock = nullptr;
    AnalogClock *m_rightClock = nullptr;
    QLabel *m_version = nullptr;
    QLabel *m_where = nullptr;
    QLabel *m_siteLink = nullptr;
    QPushButton *m_close = nullptr;
    QTimer *m_clockTimer = nullptr;
};
