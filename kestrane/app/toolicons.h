#pragma once

#include <QColor>
#include <QIcon>
#include <QString>

// Small painted icons for the tool buttons and the notification area.
namespace ToolIcons {
// A rounded square with a short text on it.
QIcon glyph(const QString &text, const QColor &background);
// The notification-area icon showing a day of the month (1 to 31).
QIcon dayOfMonth(int day);
// The program's own icon.
QIcon program();
} // namespace ToolIcons
