/*
 * Converts stored colours and fonts to Qt's and back, and gives labels and buttons the program's
 * look. Colours have red in the lowest byte, so 0x800000 is navy, the title colour without
 * shadows; bits above the three colour bytes are ignored.
 */
#include "desktop/appearance.h"

#include "base/programoptions.h"

#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QPushButton>

QColor TColorToQColor(int color)
{
    return QColor(color & 0xff, (color >> 8) & 0xff, (color >> 16) & 0xff);
}

int QColorToTColor(const QColor &color)
{
    return color.red() | (color.green() << 8) | (color.blue() << 16);
}

QFont FontOf(const FontSpec &spec)
{
    QFont font(spec.name);
    // A size of zero or less keeps the default size of the new font.
    if (spec.size > 0)
        font.setPointSize(spec.size);
    font.setBold(spec.bold);
    font.setItalic(spec.italic);
    font.setUnderline(spec.underline);
    font.setStrikeOut(spec.strikeOut);
    return font;
}

FontSpec FontSpecOf(const QFont &font)
{
    FontSpec spec;
    spec.name = font.family();
    // A font sized in pixels reports -1 both ways; FontOf then skips the size.
    spec.size = font.pointSize() > 0 ? font.pointSize() : qRound(font.pointSizeF());
    spec.bold = font.bold();
    spec.italic = font.italic();
    spec.underline = font.underline();
    spec.strikeOut = font.strikeOut();
    return spec;
}

QColor TitleColour(bool shadows)
{
    return shadows ? QColor(Qt::blue) : QColor(0, 0, 128);
}

void ApplyTitleStyle(QLabel *label, bool shadows)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, TitleColour(shadows));
    label->setPalette(palette);
    // A crisp copy of the text just below and right of it: a deep shadow of
    // more pixels reads as a blurred double image on screen.
    auto *shadow = new QGraphicsDropShadowEffect(label);
    shadow->setBlurRadius(0);
    shadow->setColor(QColor(150, 150, 150));
    const int depth = shadows ? 2 : 1;
    shadow->setOffset(depth, depth);
    // The label owns the effect and deletes the one it had, so the style can be applied again when
    // the setting changes.
    label->setGraphicsEffect(shadow);
}

QPushButton *DialogButton(const QString &caption, const QString &objectName, const QString &hint)
{
    // It has no parent yet: the caller owns it until a layout or parent takes it.
    auto *button = new QPushButton(caption);
    button->setObjectName(objectName);
    button->setAutoDefault(false);
    button->setToolTip(hint);
    return button;
}
