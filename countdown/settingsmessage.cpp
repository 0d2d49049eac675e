#include "settingsmessage.h"

#include "countdownsettings.h"

#include <QMessageBox>

void showSettingsWriteFailure(QWidget *parent)
{
    QMessageBox::critical(parent, QStringLiteral("Hourvane"),
                          CountdownSettings::writeFailureMessage());
}
