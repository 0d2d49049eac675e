#pragma once

#include <QTimeEdit>

// A time edit whose AM/PM section takes A or P as the choice of that half of
// the day. A plain time edit takes the letter as the start of "AM" and, when
// the edit ends, silently puts back the half it had before.
class TimeOfDayEdit : public QTimeEdit
{
    Q_OBJECT

public:
    explicit TimeOfDayEdit(QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
