#pragma once

class QApplication;

// The program's run from the single-instance check to the end of the event
// loop: the long-lived forms, the main window (hidden in the tray with the
// AutoStart option) and the loop. Answers the process's exit code.
int RunKestrane(QApplication &app);
