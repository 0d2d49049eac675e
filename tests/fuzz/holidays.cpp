// holiday.grd: read as the main window and the holiday list read it, then
// every row's day rule worked out for dates across a few years.
#include "fuzzinput.h"

#include "calendar/holidaylist.h"
#include "calendar/holidayrules.h"
#include "store/textgrid.h"

#include <QDate>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString file = FuzzFile(QStringLiteral("holiday.grd"), FuzzBytes(data, size));
    TextGrid grid;
    HolidayList list(grid, file);
    if (!list.load())
        return 0;
    for (int row = 1; row <= list.lastRow(); ++row) {
        const HolidayRow holiday = HolidayRow::fromCells(list.grid().rowCells(row));
        DaySpecDisplayText(holiday.daySpec);
        for (const int year : {1900, 2024, 9999}) {
            for (const int month : {holiday.monthNumber.toInt(), 0, 2, 13})
                HolidayDateFor(year, month, holiday.daySpec);
        }
    }
    TextGrid mainGrid(4, 1);
    if (LoadHolidayGrid(mainGrid, file)) {
        for (int month = 1; month <= 12; ++month) {
            for (const int day : {1, 15, 28, 31})
                HolidayNameForDate(mainGrid, QDate(2025, month, std::min(day, 28 + month % 3)));
        }
    }
    list.sortOn(HolidayRow::DaySpec, true);
    return 0;
}
