// Add, edit and complete of the day view and the to-do list, through the task editor.
#include "app/mainwindow.h"

void TfrmMain::registerTaskEditorHandlers() {}
