#pragma once

#include <QByteArray>

class QFile;

// The open file at its size, with no growing buffer; whatever it gained
// meanwhile is read after. A large file is read in parts on several threads
// where the system reads at given places, so that the pages of its fresh
// buffer are filled on all of them at once.
QByteArray ReadWholeFile(QFile &file);
