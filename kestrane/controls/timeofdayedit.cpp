#include "controls/timeofdayedit.h"

#include <QKeyEvent>

TimeOfDayEdit::TimeOfDayEdit(QWidget *parent) : QTimeEdit(parent) {}

void TimeOfDayEdit::keyPressEvent(QKeyEvent *event)
{
    const QString typed = event->text();
    const bool plainLetter =
        typed.size() == 1 && typed.at(0).isLetter() &&
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (currentSection() != AmPmSection || !plainLetter) {
        QTimeEdit::keyPressEvent(event);
        return;
    }
    const bool am = locale().amText().startsWith(typed, Qt::CaseInsensitive);
    const bool pm = locale().pmText().startsWith(typed, Qt::CaseInsensitive);
    if (am != pm) {
        const QTime shown = time();
        setTime(QTime(shown.hour() % 12 + (pm ? 12 : 0), shown.minute(), shown.second()));
        setSelectedSection(AmPmSection);
    }
    // The other letters (the M of "AM") keep the half chosen.
    event->accept();
}
