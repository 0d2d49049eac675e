#include "desktop/helpwindow.h"

#include "screenfit.h"

#include <QApplication>
#include <QPointer>
#include <QScreen>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace {
QPointer<HelpWindow> openWindow;
} // namespace

HelpWindow::HelpWindow(QWidget *modalDialog) : QWidget(modalDialog, Qt::Window)
{
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("Kestrane help"));
    setAttribute(Qt::WA_DeleteOnClose);
    m_browser = new QTextBrowser(this);
    m_browser->setReadOnly(true);
    // The page's links lead to its own sections only.
    m_browser->setOpenExternalLinks(false);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_browser);
    placeOnScreen();
}

// Centred on the screen of the window it was asked from, its frame wholly
// inside the screen's free area.
void HelpWindow::placeOnScreen()
{
    const QWidget *asking = parentWidget() ? parentWidget() : QApplication::activeWindow();
    const QScreen *screen = asking ? asking->screen() : QGuiApplication::primaryScreen();
    QRect bounds(QPoint(), QSize(720, 640));
    bounds.moveCenter(screen->availableGeometry().center());
    setGeometry(fittedGeometry(bounds, frameMarginsOf(this)));
}

HelpWindow *HelpWindow::current()
{
    return openWindow;
}

HelpWindow *HelpWindow::showPage(const QUrl &address)
{
    // A modal dialog blocks every window but its own: asked from one, the
    // help window belongs to that dialog, so that it can be read and scrolled.
    QWidget *modal = QApplication::activeModalWidget();
    if (openWindow && openWindow->parentWidget() != modal) {
        openWindow->close();
        openWindow = nullptr;
    }
    if (!openWindow)
        openWindow = new HelpWindow(modal);
    openWindow->m_browser->setSource(address);
    openWindow->show();
    openWindow->raise();
    openWindow->activateWindow();
    return openWindow;
}
