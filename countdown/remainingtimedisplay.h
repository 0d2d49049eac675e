#pragma once

#include <QLCDNumber>

// The digits of the count. A screen reader reads the time they show as their
// value, and hears it at the moments that matter: each whole minute and each
// of the last ten seconds.
class RemainingTimeDisplay : public QLCDNumber
{
    Q_OBJECT

public:
    explicit RemainingTimeDisplay(QWidget *parent = nullptr);

    QString text() const { return m_text; }
    // Seconds left of the count, or -1 when the text is no count (the time
    // of day at the end).
    void showTime(const QString &text, int secondsLeft);
    // "4 minutes 59 seconds", "1 hour 2 minutes", "0 seconds".
    static QString spokenTime(int seconds);

private:
    QString m_text;
};
