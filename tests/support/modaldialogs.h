#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

// Answers the next modal dialog of type Dialog once its event loop runs; a
// dialog of another type is closed so that no test can hang.
template <typename Dialog> void whenModal(bool &seen, std::function<void(Dialog &)> answer)
{
    seen = false;
    QTimer::singleShot(0, [&seen, answer] {
        QWidget *modal = QApplication::activeModalWidget();
        auto *dialog = qobject_cast<Dialog *>(modal);
        seen = dialog != nullptr;
        if (dialog)
            answer(*dialog);
        else if (modal)
            modal->close();
    });
}
