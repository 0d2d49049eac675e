/*
 * Converts a window's normal geometry and maximized state to a line of ten integers and reads such
 * a line back. The order toText() writes must match the order in which fromText() fills the
 * placement by position.
 */
#include "windowplacement.h"

#include <QStringList>

#include <array>

WindowPlacement WindowPlacement::of(const QRect &normalGeometry, bool maximized)
{
    WindowPlacement placement;
    placement.showCommand = maximized ? ShowMaximized : ShowNormal;
    placement.left = normalGeometry.x();
    placement.top = normalGeometry.y();
    // One past the last pixel: x 100 and width 300 give 400, where QRect::right() would give 399.
    placement.right = normalGeometry.x() + normalGeometry.width();
    placement.bottom = normalGeometry.y() + normalGeometry.height();
    return placement;
}

std::optional<WindowPlacement> WindowPlacement::fromText(const QString &text)
{
    // Skipping empty parts absorbs the space toText() leaves after the last number, which would
    // otherwise count as an eleventh part.
    const QStringList parts = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.size() != 10)
        return std::nullopt;
    std::array<int, 10> numbers{};
    for (int i = 0; i < 10; ++i) {
        bool ok = false;
        numbers[i] = parts.at(i).toInt(&ok);
        if (!ok)
            return std::nullopt;
    }
    return WindowPlacement{numbers[0], numbers[1], numbers[2], numbers[3], numbers[4],
                           numbers[5], numbers[6], numbers[7], numbers[8], numbers[9]};
}

QString WindowPlacement::toText() const
{
    QString text;
    for (const int number : {flags, showCommand, minimizedX, minimizedY, maximizedX, maximizedY,
                             left, top, right, bottom})
        text += QString::number(number) + QLatin1Char(' ');
    return text;
}
