#pragma once

#include <QObject>

// Watches every dialog of the program as it is shown: one that has no place
// of its own opens centred over its parent, wholly on the screen. Installed
// once on the application; windows restored from settings fit themselves.
class WindowFitter : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    static void install();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
