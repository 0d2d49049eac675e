#pragma once

#include <QColor>
#include <QFont>

struct FontSpec;
class QLabel;
class QPushButton;

// Colours as the settings keep them (0xBBGGRR) and as Qt paints them.
QColor TColorToQColor(int color);
int QColorToTColor(const QColor &color);
QFont FontOf(const FontSpec &spec);
FontSpec FontSpecOf(const QFont &font);
// The text colour of a title: blue with shadows, else navy.
QColor TitleColour(bool shadows);
// The title style of the program's windows: with shadows a two-pixel shadow
// and blue text, else a one-pixel one and navy text.
void ApplyTitleStyle(QLabel *label, bool shadows);
// A dialog button that never takes Enter for itself.
QPushButton *DialogButton(const QString &caption, const QString &objectName,
                          const QString &hint = {});
