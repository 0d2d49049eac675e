#pragma once

#include "calendar/holidaylist.h"
#include "store/textgrid.h"

#include <QTest>

// Writes a holiday file holding the rows in their order.
inline void writeHolidayList(const QString &file, const QList<HolidayRow> &rows)
{
    TextGrid grid;
    HolidayList list(grid, file);
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
        list.placeAt(1, *it);
    QVERIFY(list.save());
}
