#pragma once

#include "contrast.h"

#include <QColor>
#include <QFont>
#include <QPalette>

struct FontSpec;
class QLabel;
class QPushButton;

// Colours as the settings keep them (0xBBGGRR) and as Qt paints them.
QColor TColorToQColor(int color);
int QColorToTColor(const QColor &color);
Rgb RgbOf(const QColor &color);
QColor QColorOf(const Rgb &color);
// The core's contrast rules (base/contrast.h) on Qt's colours.
QColor ReadableOn(const QColor &fill, const QColor &wanted);
QColor WithContrast(const QColor &color, const QColor &background, double least = TextContrast);
// A palette whose windows are darker than their text.
bool IsDarkPalette(const QPalette &palette);
QFont FontOf(const FontSpec &spec);
FontSpec FontSpecOf(const QFont &font);
// The text colour of a title: blue with shadows, else navy, made lighter
// where the palette's window is too dark for it.
QColor TitleColour(bool shadows, const QPalette &palette);
// The note panel's light yellow; on a dark palette a yellow tint of its base.
QColor NoteColour(const QPalette &palette);
// The note panel's colours: its yellow, or the button face for a done task,
// with text that reads on it.
QPalette NotePalette(const QPalette &palette, bool done);
// The title style of the program's windows: with shadows a two-pixel shadow
// and blue text, else a one-pixel one and navy text.
void ApplyTitleStyle(QLabel *label, bool shadows);
// A dialog button that never takes Enter for itself.
QPushButton *DialogButton(const QString &caption, const QString &objectName,
                          const QString &hint = {});
