/*
 * Paints 32 by 32 pixel icons in code, without image files. glyph and dayOfMonth start from a
 * transparent canvas, draw a shape and put bold centred text over it; program is a glyph with a
 * fixed text and colour.
 */
#include "app/toolicons.h"

#include <QFont>
#include <QPainter>
#include <QPixmap>

namespace {
const int Size = 32;

QPixmap canvas()
{
    QPixmap pixmap(Size, Size);
    // A new pixmap holds undefined pixels, so it is cleared before painting.
    pixmap.fill(Qt::transparent);
    return pixmap;
}

void drawCentredText(QPainter &painter, const QRect &box, const QString &text, int pointSize)
{
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(pointSize);
    painter.setFont(font);
    painter.drawText(box, Qt::AlignCenter, text);
}
} // namespace

QIcon ToolIcons::glyph(const QString &text, const QColor &background)
{
    QPixmap pixmap = canvas();
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(background);
    painter.setPen(background.darker(150));
    // The half-pixel offset puts the one-pixel outline on whole pixels, 1 and 30, instead of
    // smearing it over two.
    painter.drawRoundedRect(QRectF(1.5, 1.5, Size - 3, Size - 3), 6, 6);
    painter.setPen(Qt::white);
    // Three or more characters get the smaller 11-pixel font.
    drawCentredText(painter, pixmap.rect(), text, text.size() > 2 ? 11 : 15);
    return QIcon(pixmap);
}

QIcon ToolIcons::dayOfMonth(int day)
{
    QPixmap pixmap = canvas();
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(60, 60, 60));
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(2.5, 4.5, Size - 5, Size - 7));
    painter.fillRect(QRectF(3, 5, Size - 6, 7), QColor(200, 30, 30));
    painter.setPen(Qt::black);
    drawCentredText(painter, QRect(2, 11, Size - 4, Size - 13), QString::number(day), 16);
    return QIcon(pixmap);
}

QIcon ToolIcons::program()
{
    return glyph(QStringLiteral("K"), QColor(30, 70, 160));
}
