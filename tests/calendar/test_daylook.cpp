#include "base/programoptions.h"
#include "calendar/daylook.h"

#include "testmain.h"

#include <QTest>

Q_DECLARE_METATYPE(PlainDayColours)

namespace {

Rgb hex(unsigned value)
{
    return {int(value >> 16) & 0xff, int(value >> 8) & 0xff, int(value) & 0xff};
}

// Fusion's light palette and a common dark one: button face, window text,
// highlight, highlighted text.
const PlainDayColours Light{hex(0xEFEFEF), Black, hex(0x308CC6), White};
const PlainDayColours Dark{hex(0x353535), White, hex(0x2A82DA), White};

QString name(const Rgb &color)
{
    return QString::asprintf("#%02X%02X%02X", color.red, color.green, color.blue);
}

} // namespace

class TestDayLook : public QObject
{
    Q_OBJECT

private slots:
    void everyDefaultPairReads_data()
    {
        QTest::addColumn<PlainDayColours>("plain");
        QTest::newRow("light palette") << Light;
        QTest::newRow("dark palette") << Dark;
    }

    // Every combination of states the calendars paint, with the default
    // options: the text on each fill reads at 4.5:1, and each state shown has
    // its mark.
    void everyDefaultPairReads()
    {
        QFETCH(PlainDayColours, plain);
        const ProgramOptions options;
        for (int states = 0; states < 2 * 3 * 2 * 2; ++states) {
            DayState day;
            day.holiday = states & 1;
            day.tasks = static_cast<DayTasks>((states >> 1) % 3);
            day.today = (states / 6) & 1;
            day.selected = (states / 12) & 1;
            const DayLook look = LookOfDay(day, options, plain);
            const QString what = QStringLiteral("%1 on %2 for states %3")
                                     .arg(name(look.text), name(look.fill))
                                     .arg(states);
            QVERIFY2(ContrastRatio(look.fill, look.text) >= TextContrast, qPrintable(what));
            QCOMPARE(bool(look.marks & DayMark::Holiday), day.holiday);
            QCOMPARE(bool(look.marks & DayMark::Done), day.tasks == DayTasks::Done);
            QCOMPARE(bool(look.marks & DayMark::NotDone), day.tasks == DayTasks::NotDone);
            QCOMPARE(bool(look.marks & DayMark::Today), day.today);
        }
    }

    void fillsStayAsChosen_data()
    {
        QTest::addColumn<bool>("holiday");
        QTest::addColumn<int>("tasks");
        QTest::addColumn<bool>("today");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<QString>("fill");
        QTest::addColumn<QString>("text");
        QTest::newRow("plain") << false << 0 << false << false << "#EFEFEF"
                               << "#000000";
        QTest::newRow("holiday: yellow, black") << true << 0 << false << false << "#FFFF00"
                                                << "#000000";
        QTest::newRow("done: aqua, black") << false << 1 << false << false << "#00FFFF"
                                           << "#000000";
        // White on red reads 4.0:1; black reads 5.3:1.
        QTest::newRow("not done: red, white turns black")
            << false << 2 << false << false << "#FF0000"
            << "#000000";
        QTest::newRow("not done over holiday") << true << 2 << false << false << "#FF0000"
                                               << "#000000";
        QTest::newRow("today over all") << true << 2 << true << false << "#00FF00"
                                        << "#000000";
        // White on the highlight reads 3.7:1.
        QTest::newRow("selected: highlight, white turns black")
            << true << 1 << true << true << "#308CC6"
            << "#000000";
    }

    void fillsStayAsChosen()
    {
        QFETCH(bool, holiday);
        QFETCH(int, tasks);
        QFETCH(bool, today);
        QFETCH(bool, selected);
        QFETCH(QString, fill);
        QFETCH(QString, text);
        const DayLook look = LookOfDay({holiday, static_cast<DayTasks>(tasks), today, selected},
                                       ProgramOptions(), Light);
        QCOMPARE(name(look.fill), fill);
        QCOMPARE(name(look.text), text);
    }

    void aChosenTextColourThatReadsStays()
    {
        ProgramOptions options;
        options.notDoneColorBG = 0x800000; // navy, kept as 0xBBGGRR
        options.notDoneColorFG = 0x00FFFF; // yellow
        const DayLook look = LookOfDay({false, DayTasks::NotDone, false, false}, options, Light);
        QCOMPARE(name(look.fill), QStringLiteral("#000080"));
        QCOMPARE(name(look.text), QStringLiteral("#FFFF00"));
    }

    void holidayOptionOffShowsNoHoliday()
    {
        ProgramOptions options;
        options.colorHolidays = false;
        const DayLook look = LookOfDay({true, DayTasks::None, false, false}, options, Light);
        QCOMPARE(look.fill, Light.fill);
        QVERIFY(!look.marks);
    }
};

KESTRANE_CORE_TEST_MAIN(TestDayLook)
#include "test_daylook.moc"
