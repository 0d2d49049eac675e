#include "desktop/columnwidths.h"

#include <QHeaderView>
#include <QStyle>
#include <QTableView>

int FixedTextColumnWidth(const QTableView *view, int column, const QStringList &texts)
{
    // The item's text margins on both sides and the grid line.
    const int padding = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1) + 2;
    int width = view->horizontalHeader()->sectionSizeHint(column);
    for (const QString &text : texts)
        width = std::max(width, view->fontMetrics().horizontalAdvance(text) + padding);
    return width;
}
