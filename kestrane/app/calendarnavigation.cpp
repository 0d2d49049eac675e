// The four month calendars: selection, colouring and navigation.
#include "app/mainwindow.h"

void TfrmMain::registerCalendarHandlers() {}
