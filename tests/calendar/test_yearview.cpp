#include "calendar/monthcalendar.h"
#include "calendar/yearview.h"
#include "calendartestwindow.h"
#include "desktop/appearance.h"
#include "testmain.h"
#include "yearviewparts.h"

#include <QApplication>
#include <QPushButton>

namespace {

// Most navigation tests start in 2004 or 2005, so going to today from there also has to change the
// year.
const QDateTime Now0(QDate(2026, 3, 10), QTime(10, 0));

// A colour rule that records what it was asked.
struct RecordedCell
{
    // Used only to compare identity with the view's own calendars, never to call into them.
    MonthCalendar *calendar;
    int day;
    bool selected;
};

YearView::CellColour recordingRule(QList<RecordedCell> &cells)
{
    return [&cells](MonthCalendar &calendar, MonthCalendar::DrawCellEvent &cell, bool selected) {
        cells.append({&calendar, cell.day, selected});
        if (cell.day == 13)
            cell.background = Qt::red;
    };
}

void noColours(MonthCalendar &, MonthCalendar::DrawCellEvent &, bool) {}

} // namespace

class TestYearView : public QObject
{
    Q_OBJECT

private slots:
    void opensOnTheActiveDate();
    void keysAcrossMonthAndYearEnds_data();
    void keysAcrossMonthAndYearEnds();
    void yearButtonsKeepMonthAndDay_data();
    void yearButtonsKeepMonthAndDay();
    void clickSelectsAndMainWindowFollows();
    void onlyTheCurrentCalendarHighlightsItsSelection();
    void selectedDayTakesTheHighlightWithItsMarks();
    void doubleClickClosesAndPlacementIsKept();
    void storedSizeNeverShrinksItBelowReadable();
};

void TestYearView::opensOnTheActiveDate()
{
    CalendarTestWindow window(Now0);
    window.main->showDay(QDate(2005, 3, 15));
    YearView view(window.main->document(), window.main->options(), yearViewParts(*window.main),
                  noColours, window.main.get());
    // The stored default 400 x 336 is too small to read twelve months.
    QCOMPARE(view.size(), view.minimumSize());
    QVERIFY(view.width() > 400 && view.height() > 336);
    view.show();
    QCOMPARE(view.windowTitle(), QStringLiteral("Yearly calendar for 2005"));
    QCOMPARE(view.currentCalendar(), view.calendar(3));
    QCOMPARE(view.currentCalendar()->date(), QDate(2005, 3, 15));
    for (int month = 1; month <= 12; ++month) {
        QCOMPARE(view.calendar(month)->date().year(), 2005);
        QCOMPARE(view.calendar(month)->date().month(), month);
    }
    QCOMPARE(view.statusText(), QStringLiteral("Use the arrow keys to move from date to date"));
}

void TestYearView::keysAcrossMonthAndYearEnds_data()
{
    QTest::addColumn<QDate>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("control");
    QTest::addColumn<QDate>("expected");

    // Arrow keys stop at the ends of the year. Down on 30 December would reach 6 January 2006, so
    // the date stays on the 30th and is not moved to the 31st.
    QTest::newRow("right on 31 December stays")
        << QDate(2005, 12, 31) << int(Qt::Key_Right) << false << QDate(2005, 12, 31);
    QTest::newRow("left on 1 January stays")
        << QDate(2005, 1, 1) << int(Qt::Key_Left) << false << QDate(2005, 1, 1);
    QTest::newRow("down on 30 December stays")
        << QDate(2005, 12, 30) << int(Qt::Key_Down) << false << QDate(2005, 12, 30);
    QTest::newRow("left on 1 March")
        << QDate(2005, 3, 1) << int(Qt::Key_Left) << false << QDate(2005, 2, 28);
    QTest::newRow("left on 1 March of a leap year")
        << QDate(2004, 3, 1) << int(Qt::Key_Left) << false << QDate(2004, 2, 29);
    QTest::newRow("right on 31 January")
        << QDate(2005, 1, 31) << int(Qt::Key_Right) << false << QDate(2005, 2, 1);
    // A week on from 28 April: two days are left in April, which leads to 5 May.
    QTest::newRow("down across a month end")
        << QDate(2005, 4, 28) << int(Qt::Key_Down) << false << QDate(2005, 5, 5);
    QTest::newRow("up inside a month")
        << QDate(2005, 4, 28) << int(Qt::Key_Up) << false << QDate(2005, 4, 21);
    // Unlike the arrows, the page keys do cross the year: in December and January they change the
    // year and keep the month. Paging down in December lands on the 1st, while paging up in
    // January keeps the 20th.
    QTest::newRow("page down in December")
        << QDate(2005, 12, 15) << int(Qt::Key_PageDown) << false << QDate(2006, 12, 1);
    QTest::newRow("page up in January")
        << QDate(2005, 1, 20) << int(Qt::Key_PageUp) << false << QDate(2004, 1, 20);
    QTest::newRow("page down inside the year")
        << QDate(2005, 3, 15) << int(Qt::Key_PageDown) << false << QDate(2005, 4, 1);
    // The target month brings its own selected day, here the 1st, and not the 15th of the month
    // that was left.
    QTest::newRow("page up keeps the day the previous month had")
        << QDate(2005, 3, 15) << int(Qt::Key_PageUp) << false << QDate(2005, 2, 1);
    QTest::newRow("control home goes to today")
        << QDate(2005, 6, 10) << int(Qt::Key_Home) << true << Now0.date();
}

void TestYearView::keysAcrossMonthAndYearEnds()
{
    QFETCH(QDate, start);
    QFETCH(int, key);
    QFETCH(bool, control);
    QFETCH(QDate, expected);
    CalendarTestWindow window(Now0);
    window.main->showDay(start);
    YearView view(window.main->document(), window.main->options(), yearViewParts(*window.main),
                  noColours, window.main.get());
    view.show();

    QTest::keyClick(view.currentCalendar(), Qt::Key(key),
                    control ? Qt::ControlModifier : Qt::NoModifier);
    QCOMPARE(view.currentCalendar()->date(), expected);
    QCOMPARE(view.currentCalendar(), view.calendar(expected.month()));
    QCOMPARE(window.main->document().activeDate(), expected);
    QCOMPARE(view.windowTitle(),
             QStringLiteral("Yearly calendar for ") + QString::number(expected.year()));
}

void TestYearView::yearButtonsKeepMonthAndDay_data()
{
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QDate>("expected");
    QTest::newRow("next") << QDate(2005, 7, 4) << "btNext" << QDate(2006, 7, 4);
    QTest::newRow("prior") << QDate(2005, 7, 4) << "btPrior" << QDate(2004, 7, 4);
    // 2005 has no 29 February, so the day falls back to the 28th.
    QTest::newRow("29 February to a common year")
        << QDate(2004, 2, 29) << "btNext" << QDate(2005, 2, 28);
    QTest::newRow("today from another year") << QDate(2005, 7, 4) << "btToday" << Now0.date();
}

void TestYearView::yearButtonsKeepMonthAndDay()
{
    QFETCH(QDate, start);
    QFETCH(QString, button);
    QFETCH(QDate, expected);
    CalendarTestWindow window(Now0);
    window.main->showDay(start);
    YearView view(window.main->document(), window.main->options(), yearViewParts(*window.main),
                  noColours, window.main.get());
    view.show();
    view.findChild<QPushButton *>(button)->click();
    QCOMPARE(view.currentCalendar()->date(), expected);
    QCOMPARE(window.main->document().activeDate(), expected);
    for (int month = 1; month <= 12; ++month)
        QCOMPARE(view.calendar(month)->date().year(), expected.year());
    QVERIFY(QApplication::overrideCursor() == nullptr);
}

void TestYearView::clickSelectsAndMainWindowFollows()
{
    CalendarTestWindow window(Now0);
    window.main->showDay(QDate(2026, 3, 10));
    YearView view(window.main->document(), window.main->options(), yearViewParts(*window.main),
                  noColours, window.main.get());
    view.show();
    MonthCalendar *july = view.calendar(7);
    const QDate day(2026, 7, 22);
    QTest::mouseClick(july, Qt::LeftButton, Qt::NoModifier,
                      july->cellRect(july->cellOfDate(day)).center());
    QCOMPARE(view.currentCalendar(), july);
    QCOMPARE(window.main->document().activeDate(), day);
    QCOMPARE(july->selectedColor(), view.palette().color(QPalette::Light));
    QCOMPARE(view.calendar(3)->selectedColor(), view.palette().color(QPalette::Button));
}

void TestYearView::onlyTheCurrentCalendarHighlightsItsSelection()
{
    CalendarTestWindow window(Now0);
    window.main->showDay(QDate(2026, 5, 13));
    QList<RecordedCell> cells;
    YearView view(window.main->document(), window.main->options(), yearViewParts(*window.main),
                  recordingRule(cells), window.main.get());
    view.show();
    cells.clear();
    view.grab();
    QVERIFY(!cells.isEmpty());
    bool currentSelectedSeen = false;
    for (const RecordedCell &cell : std::as_const(cells)) {
        if (cell.selected) {
            QCOMPARE(cell.calendar, view.calendar(5));
            currentSelectedSeen = currentSelectedSeen || cell.day == 13;
        }
    }
    QVERIFY(currentSelectedSeen);
}

// The view paints with the main window's own rule: the selected day of its
// current calendar is highlighted, and today keeps its mark under it.
void TestYearView::selectedDayTakesTheHighlightWithItsMarks()
{
    CalendarTestWindow window(Now0);
    const QDate today = Now0.date();
    window.main->showDay(today);
    YearView view(
        window.main->document(), window.main->options(), yearViewParts(*window.main),
        [&window](MonthCalendar &calendar, MonthCalendar::DrawCellEvent &cell, bool selected) {
            window.main->paintCalendarDay(calendar, cell, selected);
        },
        window.main.get());
    view.show();
    MonthCalendar *current = view.currentCalendar();
    const QImage image = current->grab().toImage();
    const QRect cell = current->cellRect(current->cellOfDate(today));
    // Inside today's frame, clear of the day number.
    QCOMPARE(image.pixelColor(cell.topLeft() + QPoint(3, 3)),
             window.main->palette().color(QPalette::Highlight));
    QCOMPARE(image.pixelColor(cell.topLeft() + QPoint(1, cell.height() / 2)),
             ReadableOn(window.main->palette().color(QPalette::Highlight),
                        window.main->palette().color(QPalette::HighlightedText)));
}

void TestYearView::doubleClickClosesAndPlacementIsKept()
{
    CalendarTestWindow window(Now0);
    {
        YearView view(window.main->document(), window.main->options(), yearViewParts(*window.main),
                      noColours, window.main.get());
        view.show();
        view.resize(view.minimumSize() + QSize(120, 74));
        emit view.calendar(4)->cellDoubleClicked(QDate(2026, 4, 2));
        QVERIFY(!view.isVisible());
        QCOMPARE(view.result(), int(QDialog::Accepted));
    }
    YearView again(window.main->document(), window.main->options(), yearViewParts(*window.main),
                   noColours, window.main.get());
    QCOMPARE(again.size(), again.minimumSize() + QSize(120, 74));
}

void TestYearView::storedSizeNeverShrinksItBelowReadable()
{
    CalendarTestWindow window(Now0);
    YearView view(window.main->document(), window.main->options(), yearViewParts(*window.main),
                  noColours, window.main.get());
    view.show();
    view.resize(10, 10);
    QCOMPARE(view.size(), view.minimumSize());
    for (int month = 1; month <= 12; ++month) {
        const MonthCalendar *calendar = view.calendar(month);
        const QFontMetrics metrics = calendar->fontMetrics();
        const QString name = QLocale().standaloneMonthName(month, QLocale::LongFormat);
        // Month and year labels share the top row half and half.
        QVERIFY2(calendar->width() / 2 - 6 > metrics.horizontalAdvance(name), qPrintable(name));
        const QRect cell = calendar->cellRect(1);
        QVERIFY(cell.width() > metrics.horizontalAdvance(QStringLiteral("28")));
        QVERIFY(cell.height() >= metrics.height());
        // The weekday row shows above calendars of this height.
        QVERIFY(calendar->height() > 106);
    }
}

KESTRANE_TEST_MAIN(TestYearView)
#include "test_yearview.moc"
