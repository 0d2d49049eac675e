#pragma once

#include <QIcon>
#include <QString>

// Every icon of the program's buttons, set here alone: a name from the
// freedesktop icon theme, or our own drawing where the theme has none.
namespace ToolIcons {
// The icon of a tool or side button's command (its action's object name);
// null for a command without a button.
QIcon forCommand(const QString &command);
// The filter buttons, telling whether a filter is on.
QIcon filter(bool on);
// A button that holds a chosen sound file.
QIcon soundFile();
// The notification-area icon showing a day of the month (1 to 31).
QIcon dayOfMonth(int day);
// The program's own icon.
QIcon program();
} // namespace ToolIcons
