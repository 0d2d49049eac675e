#include "calendar/daylook.h"

#include "base/programoptions.h"

DayLook LookOfDay(const DayState &day, const ProgramOptions &options, const PlainDayColours &plain)
{
    DayLook look{plain.fill, plain.text, {}};
    const auto show = [&look](int fill, int text, DayMark mark) {
        look.fill = RgbOfStored(fill);
        look.text = RgbOfStored(text);
        look.marks |= mark;
    };
    if (day.holiday && options.colorHolidays)
        show(options.holidayColorBG, options.holidayColorFG, DayMark::Holiday);
    if (day.tasks == DayTasks::Done)
        show(options.doneColorBG, options.doneColorFG, DayMark::Done);
    else if (day.tasks == DayTasks::NotDone)
        show(options.notDoneColorBG, options.notDoneColorFG, DayMark::NotDone);
    if (day.today) {
        look.fill = TodayFill;
        look.text = Black;
        look.marks |= DayMark::Today;
    }
    if (day.selected) {
        look.fill = plain.selectedFill;
        look.text = plain.selectedText;
    }
    look.text = ReadableOn(look.fill, look.text);
    return look;
}
