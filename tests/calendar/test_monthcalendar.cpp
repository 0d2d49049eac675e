#include "calendar/monthcalendar.h"
#include "desktop/appearance.h"

#include "testmain.h"

#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

// Lets the enum be stored in a QVariant, which the test tables need for their week start column.
Q_DECLARE_METATYPE(MonthCalendar::WeekStart)

namespace {

// A calendar at a fixed size showing the given date.
struct Fixture
{
    explicit Fixture(const QDate &date, MonthCalendar::WeekStart start)
    {
        calendar.setWeekStart(start);
        calendar.setDate(date);
        // The widget is never shown, so it needs an explicit size before cellRect() and render()
        // have an area to work with.
        calendar.resize(231, 190);
    }
    MonthCalendar calendar;
};

// Painting into an image needs no window on screen. It happens before the call returns, so a draw
// hook has run for the whole page by then.
QImage rendered(MonthCalendar &calendar)
{
    QImage image(calendar.size(), QImage::Format_RGB32);
    // A new QImage has undefined pixels, so it is filled before anything is painted.
    image.fill(Qt::black);
    calendar.render(&image);
    return image;
}

// The light and the dark palette the program is tried under.
QPalette lightPalette()
{
    QPalette palette(QColor(0xEF, 0xEF, 0xEF));
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x9F, 0x9F, 0x9F));
    return palette;
}

QPalette darkPalette()
{
    QPalette palette(QColor(0x35, 0x35, 0x35), QColor(0x2A, 0x2A, 0x2A));
    palette.setColor(QPalette::WindowText, Qt::white);
    palette.setColor(QPalette::Text, Qt::white);
    palette.setColor(QPalette::ButtonText, Qt::white);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x7F, 0x7F, 0x7F));
    return palette;
}

// The strongest contrast of any pixel of an area against its fill: that of
// the text drawn there, whose stems cover whole pixels.
double textContrastIn(const QImage &image, const QRect &area, const QColor &fill)
{
    double best = 1;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            best = std::max(best, ContrastRatio(RgbOf(image.pixelColor(x, y)), RgbOf(fill)));
    }
    return best;
}

// Records the notifications with the date the calendar holds while each runs.
void recordNotifications(MonthCalendar &calendar, QStringList &log)
{
    // The lambdas keep references to the log and the calendar, so the log has to stay alive for as
    // long as the calendar may emit.
    QObject::connect(&calendar, &MonthCalendar::dateChanged, &calendar, [&](const QDate &date) {
        // The signal's argument and the stored date are logged side by side. If the signal were
        // raised before the date was stored, the two would differ.
        log << "date " + date.toString(Qt::ISODate) + " " + calendar.date().toString(Qt::ISODate);
    });
    QObject::connect(&calendar, &MonthCalendar::monthChanged, &calendar,
                     [&](int month) { log << "month " + QString::number(month); });
    QObject::connect(&calendar, &MonthCalendar::yearChanged, &calendar,
                     [&](int year) { log << "year " + QString::number(year); });
}

} // namespace

class TestMonthCalendar : public QObject
{
    Q_OBJECT

private slots:
    void cellNumbering_data();
    void cellNumbering();
    void dateAtFindsEveryCell_data();
    void dateAtFindsEveryCell();
    void dateAtOutsideTheDays();
    void hiddenNeighbourDaysHaveNoDate();
    void notificationOrder_data();
    void notificationOrder();
    void stepsClampTheDay_data();
    void stepsClampTheDay();
    void keysStep_data();
    void keysStep();
    void clickSelectsDayBeforeClicked();
    void drawCellHookSeesEveryCell_data();
    void drawCellHookSeesEveryCell();
    void drawCellHookColoursTheCell();
    void drawCellHookSkipsHiddenCells();
    void everyTextReads_data();
    void everyTextReads();
    void eachStateHasItsMark_data();
    void eachStateHasItsMark();
};

void TestMonthCalendar::cellNumbering_data()
{
    QTest::addColumn<MonthCalendar::WeekStart>("start");
    QTest::addColumn<QDate>("shown");
    QTest::addColumn<int>("cellId");
    // An invalid date marks a cell number that does not exist.
    QTest::addColumn<QDate>("expected");

    const auto sunday = MonthCalendar::WeekStart::Sunday;
    const auto monday = MonthCalendar::WeekStart::Monday;
    // May 2001 begins on a Tuesday.
    const QDate may(2001, 5, 15);
    // In a week from Sunday, Tuesday is the third column, so two days of April lead. Cell n is
    // then day n - 2 of May: cell 3 is the 1st and cell 33 the 31st.
    QTest::newRow("Sunday start, cell 1") << sunday << may << 1 << QDate(2001, 4, 29);
    QTest::newRow("Sunday start, day 1") << sunday << may << 3 << QDate(2001, 5, 1);
    QTest::newRow("Sunday start, day 31") << sunday << may << 33 << QDate(2001, 5, 31);
    QTest::newRow("Sunday start, trailing") << sunday << may << 34 << QDate(2001, 6, 1);
    QTest::newRow("Sunday start, cell 42") << sunday << may << 42 << QDate(2001, 6, 9);
    // In a week from Monday only 30 April leads. Cell 42 lies 41 days after it, on 10 June.
    QTest::newRow("Monday start, cell 1") << monday << may << 1 << QDate(2001, 4, 30);
    QTest::newRow("Monday start, day 1") << monday << may << 2 << QDate(2001, 5, 1);
    QTest::newRow("Monday start, second row") << monday << may << 8 << QDate(2001, 5, 7);
    QTest::newRow("Monday start, cell 42") << monday << may << 42 << QDate(2001, 6, 10);
    // April 2001 begins on a Sunday.
    const QDate april(2001, 4, 30);
    // When the month begins on the first day of the week, no extra leading row is added: cell 1 is
    // day 1.
    QTest::newRow("month on week start, no leading") << sunday << april << 1 << QDate(2001, 4, 1);
    // This is the opposite extreme: Sunday 1 April is in the seventh column, after six days of
    // March that begin with the 26th.
    QTest::newRow("Monday start, six leading") << monday << april << 1 << QDate(2001, 3, 26);
    QTest::newRow("Monday start, day 1 last column") << monday << april << 7 << QDate(2001, 4, 1);
    // Cells are numbered from 1 to 42, so the numbers just outside both ends are tried.
    QTest::newRow("no cell 0") << sunday << may << 0 << QDate();
    QTest::newRow("no cell 43") << sunday << may << 43 << QDate();
}

void TestMonthCalendar::cellNumbering()
{
    QFETCH(MonthCalendar::WeekStart, start);
    QFETCH(QDate, shown);
    QFETCH(int, cellId);
    QFETCH(QDate, expected);
    Fixture fixture(shown, start);
    QCOMPARE(fixture.calendar.dateOfCell(cellId), expected);
    // The way back from date to cell is checked only where there is a date to look up.
    if (expected.isValid())
        QCOMPARE(fixture.calendar.cellOfDate(expected), cellId);
}

void TestMonthCalendar::dateAtFindsEveryCell_data()
{
    QTest::addColumn<MonthCalendar::WeekStart>("start");
    QTest::newRow("Sunday") << MonthCalendar::WeekStart::Sunday;
    QTest::newRow("Monday") << MonthCalendar::WeekStart::Monday;
}

void TestMonthCalendar::dateAtFindsEveryCell()
{
    QFETCH(MonthCalendar::WeekStart, start);
    Fixture fixture(QDate(2004, 2, 10), start);
    MonthCalendar &calendar = fixture.calendar;
    for (int cellId = 1; cellId <= MonthCalendar::CellCount; ++cellId) {
        const QRect cell = calendar.cellRect(cellId);
        QVERIFY(!cell.isEmpty());
        // The bottom right corner of a QRect is its last pixel inside, so these points test both
        // extreme corners. A cell that claimed a pixel of its neighbour would fail here.
        for (const QPoint &point : {cell.topLeft(), cell.center(), cell.bottomRight()}) {
            QCOMPARE(calendar.cellAt(point), cellId);
            QCOMPARE(calendar.dateAt(point), calendar.dateOfCell(cellId));
        }
    }
    // Cells lie in rows of seven, day after day.
    QCOMPARE(calendar.cellRect(8).top(), calendar.cellRect(1).bottom() + 1);
    // QRect::right() and bottom() are the last pixels inside, so the + 1 means that neighbouring
    // cells touch without a gap.
    QCOMPARE(calendar.cellRect(2).left(), calendar.cellRect(1).right() + 1);
    QCOMPARE(calendar.dateOfCell(8), calendar.dateOfCell(1).addDays(7));
}

void TestMonthCalendar::dateAtOutsideTheDays()
{
    Fixture fixture(QDate(2004, 2, 10), MonthCalendar::WeekStart::Sunday);
    MonthCalendar &calendar = fixture.calendar;
    const QRect first = calendar.cellRect(1);
    const QRect last = calendar.cellRect(MonthCalendar::CellCount);
    const QPoint header(first.center().x(), first.top() - 2);
    const QPoint label(first.center().x(), 1);
    // One pixel past bottom() is the first position outside the last cell.
    const QPoint below(last.center().x(), last.bottom() + 1);
    // The last point lies left of the widget, at the height of the first row, so x alone has to
    // rule it out.
    for (const QPoint &point : {header, label, below, QPoint(-5, first.center().y())}) {
        QCOMPARE(calendar.cellAt(point), -1);
        QVERIFY(calendar.dateAt(point).isNull());
    }
}

void TestMonthCalendar::hiddenNeighbourDaysHaveNoDate()
{
    Fixture fixture(QDate(2001, 5, 15), MonthCalendar::WeekStart::Sunday);
    MonthCalendar &calendar = fixture.calendar;
    calendar.setShowNeighbourDays(false);
    QVERIFY(calendar.dateAt(calendar.cellRect(1).center()).isNull());
    // Hiding the neighbour days takes away their dates but not their cells: cellAt() goes by
    // position and still answers 1. Code that needs a day has to check the date, not the cell
    // number.
    QCOMPARE(calendar.cellAt(calendar.cellRect(1).center()), 1);
    QCOMPARE(calendar.dateAt(calendar.cellRect(3).center()), QDate(2001, 5, 1));
    // Cell 34 would be 1 June, the first trailing day.
    QVERIFY(calendar.dateOfCell(34).isNull());
}

void TestMonthCalendar::notificationOrder_data()
{
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<QStringList>("expected");

    // The date signal comes first. Month and year follow only if their own number has changed.
    QTest::newRow("same month") << QDate(2005, 1, 31) << QDate(2005, 1, 5)
                                << QStringList{"date 2005-01-05 2005-01-05"};
    QTest::newRow("next month") << QDate(2005, 1, 31) << QDate(2005, 2, 15)
                                << QStringList{"date 2005-02-15 2005-02-15", "month 2"};
    // January to January leaves the month number as it was, so the year is reported without a
    // month.
    QTest::newRow("same month of the next year")
        << QDate(2005, 1, 31) << QDate(2006, 1, 31)
        << QStringList{"date 2006-01-31 2006-01-31", "year 2006"};
    QTest::newRow("month and year")
        << QDate(2005, 12, 31) << QDate(2006, 1, 1)
        << QStringList{"date 2006-01-01 2006-01-01", "month 1", "year 2006"};
    // Setting the date that is already held raises nothing, so a handler that sets the same date
    // again does not start a loop.
    QTest::newRow("unchanged") << QDate(2005, 1, 31) << QDate(2005, 1, 31) << QStringList{};
    // An invalid date is ignored: there is no signal, and the old date stays.
    QTest::newRow("invalid ignored") << QDate(2005, 1, 31) << QDate() << QStringList{};
}

void TestMonthCalendar::notificationOrder()
{
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(QStringList, expected);
    Fixture fixture(from, MonthCalendar::WeekStart::Sunday);
    QStringList log;
    recordNotifications(fixture.calendar, log);
    fixture.calendar.setDate(to);
    // Raised inside the setter, not later from the event loop.
    QCOMPARE(log, expected);
    // For the invalid case the calendar has to keep its starting date.
    QCOMPARE(fixture.calendar.date(), to.isValid() ? to : from);
}

void TestMonthCalendar::stepsClampTheDay_data()
{
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QString>("step");
    QTest::addColumn<int>("count");
    QTest::addColumn<QDate>("expected");

    // A step by months keeps the day if the target month has it and takes the month's last day if
    // not: 31 January becomes 28 February, or the 29th in a leap year.
    QTest::newRow("31 Jan + month") << QDate(2005, 1, 31) << "months" << 1 << QDate(2005, 2, 28);
    QTest::newRow("31 Jan + month, leap year")
        << QDate(2004, 1, 31) << "months" << 1 << QDate(2004, 2, 29);
    QTest::newRow("31 Mar - month") << QDate(2005, 3, 31) << "months" << -1 << QDate(2005, 2, 28);
    // The last day of a month gets no special treatment: 30 April goes to 30 May, not to the 31st.
    QTest::newRow("30 Apr + month keeps day")
        << QDate(2005, 4, 30) << "months" << 1 << QDate(2005, 5, 30);
    QTest::newRow("31 Dec + month") << QDate(2005, 12, 31) << "months" << 1 << QDate(2006, 1, 31);
    // Years clamp the same way, as 29 February exists only in leap years.
    QTest::newRow("29 Feb + year") << QDate(2004, 2, 29) << "years" << 1 << QDate(2005, 2, 28);
    QTest::newRow("29 Feb - year") << QDate(2004, 2, 29) << "years" << -1 << QDate(2003, 2, 28);
    QTest::newRow("31 May + day") << QDate(2005, 5, 31) << "days" << 1 << QDate(2005, 6, 1);
}

void TestMonthCalendar::stepsClampTheDay()
{
    QFETCH(QDate, from);
    QFETCH(QString, step);
    QFETCH(int, count);
    QFETCH(QDate, expected);
    Fixture fixture(from, MonthCalendar::WeekStart::Sunday);
    // Any step other than "months" and "years" counts as days.
    if (step == "months")
        fixture.calendar.addMonths(count);
    else if (step == "years")
        fixture.calendar.addYears(count);
    else
        fixture.calendar.addDays(count);
    QCOMPARE(fixture.calendar.date(), expected);
}

void TestMonthCalendar::keysStep_data()
{
    // Key and modifiers are kept as plain ints and cast back in keysStep(), because QFETCH needs
    // the exact type of the column.
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QDate>("expected");

    // All rows start from 31 January 2004. Left and Right move by a day, Up and Down by a week, so
    // Down leads to 7 February.
    QTest::newRow("Right") << int(Qt::Key_Right) << 0 << QDate(2004, 2, 1);
    QTest::newRow("Left") << int(Qt::Key_Left) << 0 << QDate(2004, 1, 30);
    QTest::newRow("Down") << int(Qt::Key_Down) << 0 << QDate(2004, 2, 7);
    QTest::newRow("Up") << int(Qt::Key_Up) << 0 << QDate(2004, 1, 24);
    // The page keys move by a month and clamp the day: 2004 is a leap year, so 31 January becomes
    // 29 February.
    QTest::newRow("PgDn") << int(Qt::Key_PageDown) << 0 << QDate(2004, 2, 29);
    QTest::newRow("PgUp") << int(Qt::Key_PageUp) << 0 << QDate(2003, 12, 31);
    // With Ctrl the same keys move by a whole year.
    QTest::newRow("Ctrl+PgDn") << int(Qt::Key_PageDown) << int(Qt::ControlModifier)
                               << QDate(2005, 1, 31);
    QTest::newRow("Ctrl+PgUp") << int(Qt::Key_PageUp) << int(Qt::ControlModifier)
                               << QDate(2003, 1, 31);
}

void TestMonthCalendar::keysStep()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QDate, expected);
    Fixture fixture(QDate(2004, 1, 31), MonthCalendar::WeekStart::Sunday);
    QTest::keyClick(&fixture.calendar, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(fixture.calendar.date(), expected);
}

void TestMonthCalendar::clickSelectsDayBeforeClicked()
{
    Fixture fixture(QDate(2001, 5, 15), MonthCalendar::WeekStart::Sunday);
    MonthCalendar &calendar = fixture.calendar;
    QStringList log;
    recordNotifications(calendar, log);
    // The click goes into the same log, so its place among the other signals can be checked.
    connect(&calendar, &MonthCalendar::clicked, this, [&] { log << "clicked"; });

    // With this week start, cell 34 is 1 June. A click on a trailing day selects it and moves the
    // calendar on to its month.
    QTest::mouseClick(&calendar, Qt::LeftButton, {}, calendar.cellRect(34).center());
    // The click is reported last, so a handler that reads date() already gets the day that was
    // clicked.
    QCOMPARE(log, (QStringList{"date 2001-06-01 2001-06-01", "month 6", "clicked"}));

    // A click off the days still counts as a click on the calendar.
    log.clear();
    QTest::mouseClick(&calendar, Qt::LeftButton, {}, QPoint(calendar.cellRect(1).center().x(), 2));
    QCOMPARE(log, QStringList{"clicked"});

    QSignalSpy doubleClicks(&calendar, &MonthCalendar::cellDoubleClicked);
    QTest::mouseDClick(&calendar, Qt::LeftButton, {}, calendar.cellRect(10).center());
    QCOMPARE(doubleClicks.size(), 1);
    // The signal carries the date of the cell, not its number. The calendar now shows June, so the
    // expected date is asked for after the click.
    QCOMPARE(doubleClicks.at(0).at(0).toDate(), calendar.dateOfCell(10));
}

void TestMonthCalendar::drawCellHookSeesEveryCell_data()
{
    QTest::addColumn<MonthCalendar::WeekStart>("start");
    QTest::newRow("Sunday") << MonthCalendar::WeekStart::Sunday;
    QTest::newRow("Monday") << MonthCalendar::WeekStart::Monday;
}

void TestMonthCalendar::drawCellHookSeesEveryCell()
{
    QFETCH(MonthCalendar::WeekStart, start);
    Fixture fixture(QDate(2001, 5, 15), start);
    MonthCalendar &calendar = fixture.calendar;
    // The events are kept as copies, because the hook's reference is not to be relied on after the
    // call.
    QList<MonthCalendar::DrawCellEvent> seen;
    calendar.setDrawCellHook([&](MonthCalendar &sender, QPainter &, auto &cell) {
        QCOMPARE(&sender, &calendar);
        seen << cell;
    });
    rendered(calendar);

    QCOMPARE(seen.size(), MonthCalendar::CellCount);
    // The order counts too: call number i has to be for cell i + 1, row after row.
    for (int i = 0; i < seen.size(); ++i) {
        const MonthCalendar::DrawCellEvent &cell = seen[i];
        const QDate date = calendar.dateOfCell(i + 1);
        QCOMPARE(cell.cellId, i + 1);
        QCOMPARE(cell.day, date.day());
        // The month alone is enough here, as the 42 cells reach only from April to June of one
        // year.
        QCOMPARE(cell.inCurrentMonth, date.month() == 5);
        QCOMPARE(cell.selected, date == QDate(2001, 5, 15));
        QCOMPARE(cell.cellRect, calendar.cellRect(i + 1));
        // Default drawing is switched on beforehand, so a hook has to clear the flag if it wants
        // to paint the cell alone.
        QVERIFY(cell.useDefaultDrawing);
    }
}

void TestMonthCalendar::drawCellHookColoursTheCell()
{
    Fixture fixture(QDate(2001, 5, 15), MonthCalendar::WeekStart::Sunday);
    MonthCalendar &calendar = fixture.calendar;
    // Shows the two ways to colour a cell: change the background and leave the drawing to the
    // calendar, or paint it in the hook. The day alone does not identify a cell, since the 1st of
    // May and of June are both on this page, hence the test of the month.
    calendar.setDrawCellHook([](MonthCalendar &, QPainter &painter, auto &cell) {
        if (cell.inCurrentMonth && cell.day == 10) {
            cell.background = Qt::red;
        } else if (cell.inCurrentMonth && cell.day == 11) {
            painter.fillRect(cell.cellRect, Qt::green);
            // The default drawing uses the background set by the hook and so comes after it. Left
            // on, it would cover the green.
            cell.useDefaultDrawing = false;
        }
    });
    const QImage image = rendered(calendar);
    auto colourIn = [&](const QDate &date) {
        const QRect cell = calendar.cellRect(calendar.cellOfDate(date));
        // The point two pixels in from the corner has to show plain background, not part of the
        // day number or a frame.
        return QColor(image.pixel(cell.left() + 2, cell.top() + 2));
    };
    QCOMPARE(colourIn(QDate(2001, 5, 10)), QColor(Qt::red));
    QCOMPARE(colourIn(QDate(2001, 5, 11)), QColor(Qt::green));
    // The hook left day 12 alone, so the red given to day 10 must not carry over to later cells.
    QCOMPARE(colourIn(QDate(2001, 5, 12)), calendar.backgroundColor());
}

void TestMonthCalendar::drawCellHookSkipsHiddenCells()
{
    Fixture fixture(QDate(2001, 5, 15), MonthCalendar::WeekStart::Sunday);
    MonthCalendar &calendar = fixture.calendar;
    calendar.setShowNeighbourDays(false);
    QList<int> cells;
    calendar.setDrawCellHook([&](MonthCalendar &, QPainter &, auto &cell) {
        // The hook is not called at all for hidden days, so it need not filter them itself.
        QVERIFY(cell.inCurrentMonth);
        cells << cell.cellId;
    });
    rendered(calendar);
    // May has 31 days. They begin in cell 3, after two hidden cells, and end in cell 33.
    QCOMPARE(cells.size(), 31);
    QCOMPARE(cells.first(), 3);
    QCOMPARE(cells.last(), 33);
}

void TestMonthCalendar::everyTextReads_data()
{
    QTest::addColumn<QPalette>("palette");
    QTest::addColumn<QString>("area");
    for (const auto &[name, palette] :
         {std::pair{"light", lightPalette()}, std::pair{"dark", darkPalette()}}) {
        for (const char *area :
             {"month label", "weekday row", "day", "neighbour day", "white on red", "month colour"})
            QTest::addRow("%s: %s", name, area) << palette << QString::fromLatin1(area);
    }
}

// The calendar's own colours (neighbour days grey, days blue) and a fill
// from the hook with white text, as the options give not-done days.
void TestMonthCalendar::everyTextReads()
{
    QFETCH(QPalette, palette);
    QFETCH(QString, area);
    QApplication::setPalette(palette);
    Fixture fixture(QDate(2001, 5, 15), MonthCalendar::WeekStart::Sunday);
    MonthCalendar &calendar = fixture.calendar;
    QApplication::setPalette(QPalette());
    calendar.setPalette(palette);
    calendar.setFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    if (area == QLatin1String("month colour")) {
        calendar.setBackgroundColor(Qt::green);
        calendar.setHeaderColor(Qt::green);
    }
    calendar.setDrawCellHook([](MonthCalendar &, QPainter &, auto &cell) {
        if (cell.inCurrentMonth && cell.day == 10) {
            cell.background = Qt::red;
            cell.text = Qt::white;
        }
    });
    const QImage image = rendered(calendar);
    const auto cellOf = [&](const QDate &date) {
        return calendar.cellRect(calendar.cellOfDate(date)).adjusted(2, 2, -2, -2);
    };
    const QRect firstCell = calendar.cellRect(1);
    QRect inspected;
    QColor fill = calendar.backgroundColor();
    if (area == QLatin1String("month label") || area == QLatin1String("month colour")) {
        inspected = QRect(firstCell.left() + 4, 6, calendar.width() / 2 - 12,
                          calendar.fontMetrics().height());
    } else if (area == QLatin1String("weekday row")) {
        inspected = QRect(firstCell.left(), firstCell.top() - calendar.fontMetrics().height(),
                          calendar.width() - 2 * firstCell.left(), calendar.fontMetrics().height());
        fill = calendar.headerColor();
    } else if (area == QLatin1String("day")) {
        inspected = cellOf(QDate(2001, 5, 12));
    } else if (area == QLatin1String("neighbour day")) {
        inspected = cellOf(QDate(2001, 4, 30));
    } else {
        inspected = cellOf(QDate(2001, 5, 10));
        fill = Qt::red;
    }
    QVERIFY(fill == image.pixelColor(inspected.topLeft()) || area == QLatin1String("weekday row") ||
            area.startsWith(QLatin1String("month")));
    const double contrast = textContrastIn(image, inspected, fill);
    QVERIFY2(contrast >= TextContrast, qPrintable(QString::number(contrast)));
}

void TestMonthCalendar::eachStateHasItsMark_data()
{
    QTest::addColumn<int>("mark");
    QTest::addColumn<QPointF>("where"); // a point of the cell, 0 to 1 each way
    QTest::newRow("holiday: top right corner") << int(DayMark::Holiday) << QPointF(0.94, 0.08);
    QTest::newRow("not done: bottom left dot") << int(DayMark::NotDone) << QPointF(0.12, 0.8);
    QTest::newRow("today: a frame") << int(DayMark::Today) << QPointF(0.03, 0.5);
}

// The mark is drawn in the text's colour, which reads on the fill; done and
// not done differ in shape, not only in colour.
void TestMonthCalendar::eachStateHasItsMark()
{
    QFETCH(int, mark);
    QFETCH(QPointF, where);
    Fixture fixture(QDate(2001, 5, 15), MonthCalendar::WeekStart::Sunday);
    MonthCalendar &calendar = fixture.calendar;
    calendar.resize(462, 380);
    const auto markedAs = [&](DayMarks marks) {
        calendar.setDrawCellHook([marks](MonthCalendar &, QPainter &, auto &cell) {
            if (cell.inCurrentMonth && cell.day == 10) {
                cell.background = Qt::yellow;
                cell.text = Qt::black;
                cell.marks = marks;
            }
        });
        return rendered(calendar);
    };
    const QRect cell = calendar.cellRect(calendar.cellOfDate(QDate(2001, 5, 10)));
    const QPoint point(cell.left() + qRound(where.x() * (cell.width() - 1)),
                       cell.top() + qRound(where.y() * (cell.height() - 1)));
    QCOMPARE(markedAs({}).pixelColor(point), QColor(Qt::yellow));
    QCOMPARE(markedAs(DayMark(mark)).pixelColor(point), QColor(Qt::black));
    if (mark == int(DayMark::NotDone))
        QVERIFY(markedAs(DayMark::Done).copy(cell) != markedAs(DayMark::NotDone).copy(cell));
}

KESTRANE_TEST_MAIN(TestMonthCalendar)
#include "test_monthcalendar.moc"
