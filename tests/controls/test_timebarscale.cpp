/*
 * Checks the arithmetic behind a time ruler and an analog clock face, without creating a widget.
 * The ruler part converts between pixel columns and times at three minutes a column, snaps to five
 * minutes and steps a time by key. The clock part derives the centre, marks and hand ends from a
 * size, and expresses a shown time as an hour and minute offset from the current time. Times are
 * passed in as arguments, so no test depends on the real clock.
 */
#include "controls/clockface.h"
#include "controls/timebarscale.h"

#include "testmain.h"

class TestTimeBarScale : public QObject
{
    Q_OBJECT

private slots:
    void rulerColumnToTime_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<QTime>("time");
        // A column stands for (x - 8) * 3 minutes before snapping. Column 9 is 3 minutes and snaps
        // to 5, column 27 is 57 minutes and snaps to the full hour. Columns left of the scale give
        // midnight.
        QTest::newRow("left of the ruler") << 0 << QTime(0, 0);
        QTest::newRow("left midnight mark") << 7 << QTime(0, 0);
        QTest::newRow("one column past it") << 8 << QTime(0, 0);
        QTest::newRow("3 minutes snap to 5") << 9 << QTime(0, 5);
        QTest::newRow("15 minutes") << 13 << QTime(0, 15);
        QTest::newRow("18 snaps back to 15") << 14 << QTime(0, 15);
        QTest::newRow("27 snaps to 30") << 17 << QTime(0, 30);
        QTest::newRow("42 snaps to 45") << 22 << QTime(0, 45);
        QTest::newRow("57 goes to the next hour") << 27 << QTime(1, 0);
        // (247 - 8) * 3 is 717 minutes, or 11:57, which snaps up to noon.
        QTest::newRow("11:57 snaps to noon") << 247 << QTime(12, 0);
        QTest::newRow("one column right of 12:05") << 248 << QTime(12, 0);
        // (487 - 8) * 3 is 1437 minutes, or 23:57. Snapping gives 24:00, which QTime cannot hold,
        // so the result has to wrap to 0:00.
        QTest::newRow("23:57 wraps to midnight") << 487 << QTime(0, 0);
        QTest::newRow("right of the day") << 494 << QTime(0, 0);
    }
    void rulerColumnToTime()
    {
        QFETCH(int, x);
        QFETCH(QTime, time);
        QCOMPARE(Xtotime(x), time);
    }

    void timeToRulerColumn_data()
    {
        QTest::addColumn<QTime>("time");
        QTest::addColumn<int>("x");
        // The way back is 7 + minutes / 3 in whole numbers. 12:05 is 725 minutes, 725 / 3 is 241,
        // and the column is 248. Reading column 248 gives 12:00, so the two conversions are not
        // exact inverses.
        QTest::newRow("midnight") << QTime(0, 0) << 7;
        QTest::newRow("seconds ignored") << QTime(0, 2, 59) << 7;
        QTest::newRow("12:05") << QTime(12, 5) << 248;
        QTest::newRow("last minute") << QTime(23, 59) << 486;
    }
    void timeToRulerColumn()
    {
        QFETCH(QTime, time);
        QFETCH(int, x);
        QCOMPARE(TimetoX(time), x);
    }

    void snapsToFiveMinutes()
    {
        // Entry i belongs to minute 3 * i, the values a ruler column can produce. This is not
        // plain rounding: 27, 42 and 57 go up to 30, 45 and 60 although the lower multiple of 5 is
        // nearer. The result 60 is possible, so a caller must carry it into the next hour.
        const QList<int> snapped = {0,  5,  5,  10, 10, 15, 15, 20, 25, 30, 30,
                                    35, 35, 40, 45, 45, 50, 50, 55, 60, 60};
        for (int minute = 0; minute <= 60; minute += 3)
            QCOMPARE(adjustTo5Minutes(minute), snapped[minute / 3]);
        // Minutes that are no multiple of 3, or lie outside 0 to 60, give 0.
        QCOMPARE(adjustTo5Minutes(4), 0);
        QCOMPARE(adjustTo5Minutes(63), 0);
        QCOMPARE(adjustTo5Minutes(-3), 0);
    }

    void keys_data()
    {
        QTest::addColumn<QTime>("before");
        QTest::addColumn<int>("key");
        QTest::addColumn<QTime>("after");
        // Up and Down move by one minute and clear the seconds, Page Up and Page Down move by one
        // hour.
        QTest::newRow("up") << QTime(4, 59) << int(Qt::Key_Up) << QTime(5, 0);
        QTest::newRow("up drops seconds") << QTime(4, 10, 33) << int(Qt::Key_Up) << QTime(4, 11);
        // Steps do not wrap round midnight. A step that would leave the day keeps the time as it
        // is, so Page Up at 23:40 stays at 23:40 and does not move on to 23:59.
        QTest::newRow("up at 23:59") << QTime(23, 59) << int(Qt::Key_Up) << QTime(23, 59);
        QTest::newRow("down") << QTime(5, 0) << int(Qt::Key_Down) << QTime(4, 59);
        QTest::newRow("down at 0:00") << QTime(0, 0) << int(Qt::Key_Down) << QTime(0, 0);
        QTest::newRow("page up") << QTime(22, 40) << int(Qt::Key_PageUp) << QTime(23, 40);
        QTest::newRow("page up at 23") << QTime(23, 40) << int(Qt::Key_PageUp) << QTime(23, 40);
        QTest::newRow("page down") << QTime(1, 15) << int(Qt::Key_PageDown) << QTime(0, 15);
        QTest::newRow("page down at 0") << QTime(0, 15) << int(Qt::Key_PageDown) << QTime(0, 15);
    }
    void keys()
    {
        QFETCH(QTime, before);
        QFETCH(int, key);
        QFETCH(QTime, after);
        QCOMPARE(TimeAfterKey(before, key), std::optional<QTime>(after));
    }

    // An empty optional tells the caller that the key is not one for the ruler, which differs from
    // a key that leaves the time unchanged.
    void otherKeysAreNotTheRulers() { QVERIFY(!TimeAfterKey(QTime(3, 0), Qt::Key_A)); }

    void twelveHourFormats_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<bool>("twelveHour");
        QTest::newRow("en_US") << QStringLiteral("h:mm AP") << true;
        QTest::newRow("lower case marker") << QStringLiteral("h:mm ap") << true;
        QTest::newRow("24 hours") << QStringLiteral("HH:mm") << false;
        // The quoted text contains an a, which would look like an AM/PM marker if quoted parts
        // were not skipped.
        QTest::newRow("quoted letter") << QStringLiteral("HH'h'mm 'at'") << false;
    }
    void twelveHourFormats()
    {
        QFETCH(QString, format);
        QFETCH(bool, twelveHour);
        QCOMPARE(UsesTwelveHourClock(format), twelveHour);
    }

    void longTimeTextHasNoZone()
    {
        // The long US English format of QLocale ends with a time zone, which must not show up
        // here. The expected text relies on that locale being the default.
        QCOMPARE(LongTimeText(QTime(12, 5)), QStringLiteral("12:05:00 PM"));
    }

    void clockGeometry_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPoint>("centre");
        QTest::addColumn<int>("mark");
        QTest::addColumn<int>("radius");
        // In these rows the radius is half the shorter side, less the mark, less 2: for 142 x 76
        // that is 38 - 6 - 2 = 30. The mark is 6 in the three smaller sizes and 12 at 200 x 200.
        QTest::newRow("time entry clock") << QSize(142, 76) << QPoint(71, 38) << 6 << 30;
        QTest::newRow("40 x 40") << QSize(40, 40) << QPoint(20, 20) << 6 << 12;
        QTest::newRow("100 x 100") << QSize(100, 100) << QPoint(50, 50) << 6 << 42;
        QTest::newRow("200 x 200") << QSize(200, 200) << QPoint(100, 100) << 12 << 86;
    }
    void clockGeometry()
    {
        QFETCH(QSize, size);
        QFETCH(QPoint, centre);
        QFETCH(int, mark);
        QFETCH(int, radius);
        const ClockGeometry geometry = ClockGeometry::forSize(size.width(), size.height());
        QCOMPARE(QPoint(geometry.cx, geometry.cy), centre);
        QCOMPARE(geometry.mark, mark);
        QCOMPARE(geometry.radius, radius);
    }

    void handEnds()
    {
        // The centre is (50, 50) and the radius 42. Angle 0 points up, so a full hand ends at y =
        // 50 - 42 = 8. Step 15 of 60 points right, and half the length gives x = 50 + 21 = 71.
        // Hour 18 lies at 6 on the dial, so the hand ends at y = 92.
        const ClockGeometry geometry = ClockGeometry::forSize(100, 100);
        QCOMPARE(geometry.handEnd(ClockAngle(0), 1.0), QPoint(50, 8));
        QCOMPARE(geometry.handEnd(ClockAngle(15), 0.5), QPoint(71, 50));
        QCOMPARE(geometry.handEnd(HourHandAngle(18, 0), 1.0), QPoint(50, 92));
    }

    void offsetTruncatesTowardZero()
    {
        // Seconds are left out: 7:10 less 10:30 is -200 minutes, split into -3 hours and -20
        // minutes. Rounding down would give -4 and +40 instead.
        const ClockOffset earlier = ClockOffset::toShow(QTime(7, 10, 45), QTime(10, 30, 5));
        QCOMPARE(earlier.hours, -3);
        QCOMPARE(earlier.minutes, -20);
        const ClockShownTime shown = ClockShownTime::of(-3, -20, QTime(10, 30, 5));
        QCOMPARE(shown.hour, 7);
        QCOMPARE(shown.minute, 10);
        // The seconds come from the current time, 10:30:05, and not from the 7:10:45 that was
        // asked for.
        QCOMPARE(shown.second, 5);
    }

    void shownTimeWrapsBeforeMidnight()
    {
        // 1:15 less two hours falls on the day before and must show as 23:15, not as a negative
        // hour.
        const ClockShownTime shown = ClockShownTime::of(-2, 0, QTime(1, 15));
        QCOMPARE(shown.hour, 23);
        QCOMPARE(shown.minute, 15);
    }
};

KESTRANE_CORE_TEST_MAIN(TestTimeBarScale)
#include "test_timebarscale.moc"
