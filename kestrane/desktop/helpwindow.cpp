#include "desktop/helpwindow.h"

#include <QApplication>
#include <QPointer>
#include <QScreen>
#include <QStyle>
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

// Centred on the screen of the window it was asked from, wholly inside the
// screen's free area. The frame is not known before the window shows: room
// is left above for a title bar and around for a border of a few pixels.
void HelpWindow::placeOnScreen()
{
    const QWidget *asking = parentWidget() ? parentWidget() : QApplication::activeWindow();
    const QScreen *screen = asking ? asking->screen() : QGuiApplication::primaryScreen();
    const int titleBar = style()->pixelMetric(QStyle::PM_TitleBarHeight);
    const int border = titleBar / 4;
    const QRect area = screen->availableGeometry().adjusted(border, titleBar, -border, -border);
    QRect bounds(QPoint(), QSize(720, 640).boundedTo(area.size()));
    bounds.moveCenter(area.center());
    setGeometry(bounds);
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
