#pragma once

#include <QColor>
#include <QFrame>

class QComboBox;
class QLabel;
class QPushButton;

// The two answers to an alarm on screen.
enum class AlarmAnswer
{
    Repeat,
    DoNotRepeat
};

// The alarm screen: the alarm's caption, the repeat choices and the two
// answers. Its colour cycles while it is shown.
class AlarmPanel : public QFrame
{
    Q_OBJECT

public:
    explicit AlarmPanel(QWidget *parent = nullptr);

    void setAlarmCaption(const QString &caption);
    QString alarmCaption() const;
    int snoozeIndex() const;
    void setSnoozeIndex(int index);
    void focusChoices();

    // One step of the colour cycle: aqua, yellow, white, lime, aqua.
    void stepColour();
    QColor color() const { return m_color; }

    // Places the controls for the panel's width.
    void adjustAlarmScreenComponents();
    // The height the panel needs to show every control.
    int neededHeight() const;

    QLabel *lblAlarm = nullptr;
    QLabel *lblSnooze = nullptr;
    QComboBox *cbSnooze = nullptr;
    QPushButton *btSnooze = nullptr;
    QPushButton *btCancelSnooze = nullptr;

signals:
    // "Repeat" or "Do not repeat" was pressed.
    void answered(AlarmAnswer answer);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void setColor(const QColor &color);

    QColor m_color;
};
