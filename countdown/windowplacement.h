#pragma once

#include <QRect>
#include <QString>

#include <optional>

// A window's placement as ten numbers: flags, show command, minimised X and Y,
// maximised X and Y, and the normal left, top, right and bottom. Its text form
// writes each number followed by one blank.
struct WindowPlacement
{
    static constexpr int ShowNormal = 1;
    static constexpr int ShowMaximized = 3;

    int flags = 0;
    int showCommand = ShowNormal;
    int minimizedX = -1;
    int minimizedY = -1;
    int maximizedX = -1;
    int maximizedY = -1;
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    static WindowPlacement of(const QRect &normalGeometry, bool maximized);
    // Nothing for a text that does not hold ten whole numbers.
    static std::optional<WindowPlacement> fromText(const QString &text);
    QString toText() const;

    // A placement is applied only when its normal rectangle has width.
    bool isUsable() const { return left < right; }
    QRect normalGeometry() const { return QRect(left, top, right - left, bottom - top); }
    bool isMaximized() const { return showCommand == ShowMaximized; }
};
