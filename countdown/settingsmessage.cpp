/*
 * Passes the settings' own write-failure text to the current message handler.
 */
#include "settingsmessage.h"

#include "countdownmessages.h"
#include "countdownsettings.h"

void showSettingsWriteFailure(QWidget *parent)
{
    CountdownMessages::current().error(parent, CountdownSettings::writeFailureMessage());
}
