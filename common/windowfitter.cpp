#include "windowfitter.h"

#include "screenfit.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>

namespace {
const char *const CentredProperty = "windowFitterCentred";

QRect centredOverParent(const QWidget *dialog)
{
    QRect placed(QPoint(), dialog->size());
    placed.moveCenter(dialog->parentWidget()->window()->geometry().center());
    return placed;
}
} // namespace

void WindowFitter::install()
{
    qApp->installEventFilter(new WindowFitter(qApp));
}

bool WindowFitter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->spontaneous() || (event->type() != QEvent::Show && event->type() != QEvent::Hide))
        return false;
    auto *dialog = qobject_cast<QDialog *>(watched);
    if (!dialog || !dialog->isWindow() || !dialog->parentWidget())
        return false;
    if (event->type() == QEvent::Hide) {
        // Centred again at its next showing, as the dialog class would.
        if (dialog->property(CentredProperty).toBool())
            dialog->setAttribute(Qt::WA_Moved, false);
        return false;
    }
    // Before the dialog's own show handling, which leaves a placed dialog
    // where it is; its size is final by now.
    if (dialog->testAttribute(Qt::WA_Moved))
        return false;
    const QMargins frame = frameMarginsOf(dialog);
    // A dialog of no size of its own may take the whole screen, not only the
    // two thirds that the widget class allows it.
    if (!dialog->testAttribute(Qt::WA_Resized)) {
        const QSize room = availableAreaFor(dialog->parentWidget()->window()->frameGeometry())
                               .size()
                               .shrunkBy(frame);
        dialog->resize(dialog->sizeHint().expandedTo(dialog->minimumSizeHint()).boundedTo(room));
        dialog->setAttribute(Qt::WA_Resized, false);
    }
    dialog->setGeometry(fittedGeometry(centredOverParent(dialog), frame));
    dialog->setProperty(CentredProperty, true);
    return false;
}
