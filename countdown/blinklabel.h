/*
 * Declares a label that a timer blinks; isBlinking() asks the timer, since m_lit changes with each
 * blink.
 */
#pragma once

#include <QLabel>
#include <QTimer>

// A label whose text can blink.
class BlinkLabel : public QLabel
{
    Q_OBJECT
public:
    explicit BlinkLabel(QWidget *parent = nullptr);

    void setBlinking(bool on);
    bool isBlinking() const { return m_timer.isActive(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QTimer m_timer;
    bool m_lit = true;
};
