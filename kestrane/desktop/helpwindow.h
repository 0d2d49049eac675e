#pragma once

#include <QWidget>

class QTextBrowser;
class QUrl;

// "Kestrane help": the help page in a plain read-only window of the program's
// own, for a desktop that cannot open the page itself. One window serves
// every request; asked from a modal dialog, it is that dialog's own window.
class HelpWindow : public QWidget
{
    Q_OBJECT

public:
    // Shows the page at the address's anchor, raising the window when it is open.
    static HelpWindow *showPage(const QUrl &address);
    // The open help window; null when none is open.
    static HelpWindow *current();

    QTextBrowser *browser() const { return m_browser; }

private:
    explicit HelpWindow(QWidget *modalDialog);
    void placeOnScreen();

    QTextBrowser *m_browser = nullptr;
};
