#pragma once

#include <QStringList>

class QTableView;

// The width a column of fixed texts needs to show its header and each of the
// texts whole in the view's font.
int FixedTextColumnWidth(const QTableView *view, int column, const QStringList &texts);
