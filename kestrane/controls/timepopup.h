#pragma once

#include <QDialog>
#include <QTime>

class QLabel;
class QPushButton;
class QTimeEdit;
class QTimer;
class QToolButton;
class AnalogClock;

// "Time Entry": the user picks a time of day by pressing and dragging a
// pointer along a 24-hour ruler, by keys (Up, Down, Page Up, Page Down, Home)
// or by typing into the time edit; the clock beside it shows the chosen time.
// Callers: settime, exec, and on Accepted read returnedTime.
class TimePopup : public QDialog
{
    Q_OBJECT

public:
    explicit TimePopup(QWidget *parent = nullptr);

    // Presets the chosen time; a null time means the current time.
    void settime(const QTime &time);
    QTime returnedTime() const;

    // The parts a caller or a test may look at.
    QTimeEdit *timeEdit() const { return dtTime; }
    QLabel *activeRuler() const;
    QLabel *timePanel() const { return pnlTime; }
    QLabel *pointerLine() const { return imLine; }
    AnalogClock *clock() const { return analogClock; }
    QToolButton *nowButton() const { return sbNow; }
    bool twelveHourRuler() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void chooseRuler();
    void prepareForShow();
    bool stepTimeByKey(int key);
    void startDragging(int x);
    void dragTo(int x);
    void stopDragging();
    void setToNow();
    void followTypedTime();
    void showCurrentTime();
    void moveCursorToPointer();
    void drawPointer(int l, bool setTime);
    void setTimeWithoutMilliseconds(const QTime &time);
    bool isRuler(QObject *object) const;

    QLabel *ruler12;
    QLabel *ruler24;
    QLabel *imTop;
    QLabel *imBot;
    QLabel *imLine;
    QLabel *pnlTime;
    QLabel *sunPicture;
    QLabel *moonPicture;
    AnalogClock *analogClock;
    QTimeEdit *dtTime;
    QToolButton *sbNow;
    QPushButton *btOK;
    QPushButton *btCancel;
    QTimer *clockTimer;
    QTimer *pointerTimer;

    bool TimeBarDragging = false;
    int TimeBarX = 0;
};
