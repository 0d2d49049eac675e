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

Rgb RgbOf(const QColor &color)
{
    return {color.red(), color.green(), color.blue()};
}

QColor QColorOf(const Rgb &color)
{
    return QColor(color.red, color.green, color.blue);
}

QColor ReadableOn(const QColor &fill, const QColor &wanted)
{
    return QColorOf(ReadableOn(RgbOf(fill), RgbOf(wanted)));
}

QColor WithContrast(const QColor &color, const QColor &background, double least)
{
    return QColorOf(WithContrast(RgbOf(color), RgbOf(background), least));
}

bool IsDarkPalette(const QPalette &palette)
{
    return IsDarkScheme(RgbOf(palette.color(QPalette::Window)),
                        RgbOf(palette.color(QPalette::WindowText)));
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

QColor TitleColour(bool shadows, const QPalette &palette)
{
    return WithContrast(shadows ? QColor(Qt::blue) : QColor(0, 0, 128),
                        palette.color(QPalette::Window));
}

QColor NoteColour(const QPalette &palette)
{
    const QColor yellow(0xf8, 0xfc, 0xc9);
    if (!IsDarkPalette(palette))
        return yellow;
    return QColorOf(Mix(RgbOf(palette.color(QPalette::Base)), RgbOf(yellow), 0.2));
}

QPalette NotePalette(const QPalette &palette, bool done)
{
    QPalette note = palette;
    const QColor fill = done ? palette.color(QPalette::Button) : NoteColour(palette);
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        note.setColor(group, QPalette::Base, fill);
        note.setColor(group, QPalette::Text, ReadableOn(fill, palette.color(QPalette::Text)));
    }
    return note;
}

void ApplyTitleStyle(QLabel *label, bool shadows)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, TitleColour(shadows, palette));
    label->setPalette(palette);
    // A crisp copy of the text just below and right of it: a deep shadow of
    // more pixels reads as a blurred double image on screen.
    auto *shadow = new QGraphicsDropShadowEffect(label);
    shadow->setBlurRadius(0);
    shadow->setColor(QColor(150, 150, 150));
    const int depth = shadows ? 2 : 1;
    shadow->setOffset(depth, depth);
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
