/*
 * Puts messages and yes-or-no questions into modal boxes over the active window, or without a
 * parent when no window is active. Errors and warnings beep first, because the box call returns
 * only once the user has closed it.
 */
#include "desktop/boxmessagesink.h"

#include <QApplication>
#include <QMessageBox>

void BoxMessageSink::show(Kind kind, const QString &text)
{
    QWidget *parent = QApplication::activeWindow();
    const QString title = QApplication::applicationDisplayName();
    switch (kind) {
    case Kind::Error:
        QApplication::beep();
        QMessageBox::critical(parent, title, text);
        break;
    case Kind::Warning:
        QApplication::beep();
        QMessageBox::warning(parent, title, text);
        break;
    case Kind::Info:
        QMessageBox::information(parent, title, text);
        break;
    }
}

bool BoxMessageSink::confirm(const QString &text, const QString &title)
{
    const QString caption = title.isEmpty() ? QApplication::applicationDisplayName() : title;
    // No is the default button, so a hasty Enter declines.
    return QMessageBox::question(QApplication::activeWindow(), caption, text,
                                 QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}
