#pragma once

#include <QByteArray>
#include <QString>

// The readable text of a rich-text (RTF) document: paragraphs, line breaks,
// tabs, escaped and hexadecimal characters and \u code points. Destinations
// such as font and colour tables, pictures and unknown control words are
// skipped.
QString RtfToPlainText(const QByteArray &rtf);
