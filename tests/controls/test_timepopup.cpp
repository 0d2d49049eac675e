#include "base/clock.h"
#include "controls/analogclock.h"
#include "controls/timepopup.h"

#include "testmain.h"

#include <QLabel>
#include <QTimeEdit>
#include <QTimer>
#include <QToolButton>

class TestTimePopup : public QObject
{
    Q_OBJECT

private:
    // Declared before m_clock because members are initialised in order of declaration and the
    // clock is built from this value.
    const QDateTime m_start{QDate(2024, 3, 14), QTime(10, 30, 25)};
    FixedClock m_clock{m_start};

    // Ruler x to a point on the ruler picture.
    static QPoint onRuler(int x) { return QPoint(x, 20); }

    static void press(TimePopup &popup, int x)
    {
        QTest::mousePress(popup.activeRuler(), Qt::LeftButton, {}, onRuler(x));
    }

    // The event is built by hand because QTest::mouseMove has no argument for held buttons. A move
    // carries no changed button, only the left one as held. Sending it directly to the ruler also
    // allows positions outside it, such as x = -40.
    static void moveTo(TimePopup &popup, int x)
    {
        QMouseEvent move(QEvent::MouseMove, onRuler(x),
                         popup.activeRuler()->mapToGlobal(onRuler(x)), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(popup.activeRuler(), &move);
    }

    static void release(TimePopup &popup, int x)
    {
        QTest::mouseRelease(popup.activeRuler(), Qt::LeftButton, {}, onRuler(x));
    }

    // The ruler x of the pointer line.
    static int pointerX(const TimePopup &popup)
    {
        // Both positions are taken relative to the parent, so the difference is the line's x on
        // the ruler, comparable with 7 + minutes / 3.
        return popup.pointerLine()->x() - popup.activeRuler()->x();
    }

private slots:
    // Qt Test calls this before each test function and each data row. The time is set again
    // because a test may have moved the clock.
    void init()
    {
        m_clock.set(m_start);
        Clock::install(&m_clock);
    }
    // Also runs after a failed test, so the installed pointer does not outlive m_clock.
    void cleanup() { Clock::install(nullptr); }

    void pressPicksTheTime_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<QTime>("time");
        QTest::newRow("left midnight") << 8 << QTime(0, 0);
        QTest::newRow("0:05") << 9 << QTime(0, 5);
        QTest::newRow("18 minutes snap to 15") << 14 << QTime(0, 15);
        QTest::newRow("27 minutes snap to 30") << 17 << QTime(0, 30);
        QTest::newRow("12:05 line position") << 248 << QTime(12, 0);
        QTest::newRow("right midnight") << 487 << QTime(0, 0);
    }
    void pressPicksTheTime()
    {
        QFETCH(int, x);
        QFETCH(QTime, time);
        TimePopup popup;
        // The preset differs from every expected time, so a press that is ignored makes the row
        // fail.
        popup.settime(QTime(15, 40, 12));
        popup.show();
        press(popup, x);
        QCOMPARE(popup.returnedTime(), time);
        // The panel is up only while the button is held. isVisible() needs a visible parent as
        // well, which is why the popup is shown first.
        QVERIFY(popup.timePanel()->isVisible());
        release(popup, x);
        QVERIFY(!popup.timePanel()->isVisible());
    }

    void presetPlacesThePointer()
    {
        TimePopup popup;
        popup.settime(QTime(12, 5));
        popup.show();
        // 12:05 is 725 minutes, and 7 + 725 / 3 is 248.
        QCOMPARE(pointerX(popup), 248);
        QCOMPARE(popup.clock()->shownTime().hour, 12);
        QCOMPARE(popup.clock()->shownTime().minute, 5);
    }

    void nullTimeMeansNow()
    {
        TimePopup popup;
        // A default-constructed QTime is null and stands for the current time, seconds included.
        popup.settime(QTime());
        QCOMPARE(popup.returnedTime(), QTime(10, 30, 25));
    }

    void dragStopsAtTheRulerEnds()
    {
        TimePopup popup;
        popup.settime(QTime(6, 0));
        popup.show();
        press(popup, 100);
        moveTo(popup, 27);
        QCOMPARE(popup.returnedTime(), QTime(1, 0));
        // A move beyond the end of the ruler is ignored and not turned into midnight: the time
        // stays 1:00 and the line stays at 7 + 60 / 3 = 27.
        moveTo(popup, -40);
        QCOMPARE(popup.returnedTime(), QTime(1, 0));
        QCOMPARE(pointerX(popup), 27);
        release(popup, -40);
        // This event still reports the left button as held, so the popup has to remember the
        // release itself to know that the drag is over.
        moveTo(popup, 300);
        QCOMPARE(popup.returnedTime(), QTime(1, 0));
        QVERIFY(!popup.timePanel()->isVisible());
    }

    void pressOnTheLineActsOnTheRuler()
    {
        TimePopup popup;
        popup.settime(QTime(12, 5));
        popup.show();
        // The line lies over the ruler at x = 248 and receives the press at its own x = 0. Only
        // when that is converted to ruler coordinates does it give 12:00.
        QTest::mousePress(popup.pointerLine(), Qt::LeftButton, {}, QPoint(0, 10));
        QCOMPARE(popup.returnedTime(), QTime(12, 0));
    }

    void keys_data()
    {
        QTest::addColumn<QTime>("before");
        QTest::addColumn<int>("key");
        QTest::addColumn<QTime>("after");
        QTest::newRow("up") << QTime(4, 59, 30) << int(Qt::Key_Up) << QTime(5, 0);
        QTest::newRow("up at the end") << QTime(23, 59) << int(Qt::Key_Up) << QTime(23, 59);
        QTest::newRow("down") << QTime(5, 0) << int(Qt::Key_Down) << QTime(4, 59);
        QTest::newRow("down at midnight") << QTime(0, 0) << int(Qt::Key_Down) << QTime(0, 0);
        QTest::newRow("page up") << QTime(9, 10) << int(Qt::Key_PageUp) << QTime(10, 10);
        QTest::newRow("page down at 0") << QTime(0, 10) << int(Qt::Key_PageDown) << QTime(0, 10);
        QTest::newRow("home") << QTime(3, 0) << int(Qt::Key_Home) << QTime(10, 30, 25);
    }
    void keys()
    {
        QFETCH(QTime, before);
        QFETCH(int, key);
        QFETCH(QTime, after);
        TimePopup popup;
        popup.settime(before);
        popup.show();
        // A QTimeEdit has its own handling for these keys, so the popup must act on them first.
        // Home picks the current time.
        QTest::keyClick(popup.timeEdit(), Qt::Key(key));
        QCOMPARE(popup.returnedTime(), after);
        QCOMPARE(pointerX(popup), 7 + (after.hour() * 60 + after.minute()) / 3);
    }

    void typedHalfOfTheDayIsTaken()
    {
        TimePopup popup;
        popup.settime(QTime(15, 0));
        popup.show();
        QTest::keyClicks(popup.timeEdit(), QStringLiteral("10:30A"));
        QCOMPARE(popup.returnedTime(), QTime(10, 30));
    }

    void nowButton()
    {
        TimePopup popup;
        popup.settime(QTime(1, 0));
        popup.show();
        QCOMPARE(popup.nowButton()->text(), QStringLiteral("It is 10:30 AM"));
        // The clock moves on while the popup is open. The click must read the time afresh and
        // update the caption, and the returned time keeps the seconds that the caption leaves out.
        m_clock.set(QDateTime(QDate(2024, 3, 14), QTime(17, 45, 9)));
        popup.nowButton()->click();
        QCOMPARE(popup.returnedTime(), QTime(17, 45, 9));
        QCOMPARE(popup.nowButton()->text(), QStringLiteral("It is 5:45 PM"));
    }

    void rulerFollowsTheLocale()
    {
        {
            TimePopup popup;
            popup.show();
            QVERIFY(popup.twelveHourRuler());
            QVERIFY(popup.activeRuler()->isVisible());
        }
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        TimePopup popup;
        popup.show();
        // The default locale is restored before the checks, because a failing QVERIFY returns at
        // once and would leave German set for later tests. The popup must therefore have chosen
        // its ruler by now.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QVERIFY(!popup.twelveHourRuler());
        QVERIFY(popup.activeRuler()->isVisible());
    }

    void okReturnsThePickedTime()
    {
        TimePopup popup;
        popup.settime(QTime(8, 0));
        // exec() blocks in its own event loop, so the input is queued beforehand and runs once
        // that loop has started. Column 17 is 27 minutes, which snaps to 0:30.
        QTimer::singleShot(0, &popup, [&popup] {
            press(popup, 17);
            release(popup, 17);
            QTest::keyClick(popup.timeEdit(), Qt::Key_Return);
        });
        QCOMPARE(popup.exec(), int(QDialog::Accepted));
        QCOMPARE(popup.returnedTime(), QTime(0, 30));
    }

    void doubleClickAccepts()
    {
        TimePopup popup;
        popup.settime(QTime(8, 0));
        QTimer::singleShot(0, &popup, [&popup] {
            // The double click must both pick the time under the mouse and close the dialog.
            // Column 27 is 57 minutes, which snaps to 1:00.
            QTest::mouseDClick(popup.activeRuler(), Qt::LeftButton, {}, onRuler(27));
        });
        QCOMPARE(popup.exec(), int(QDialog::Accepted));
        QCOMPARE(popup.returnedTime(), QTime(1, 0));
    }

    void escapeCancels()
    {
        TimePopup popup;
        popup.settime(QTime(8, 0));
        QTimer::singleShot(0, &popup, [&popup] {
            press(popup, 27);
            release(popup, 27);
            QTest::keyClick(popup.timeEdit(), Qt::Key_Escape);
        });
        // Only the dialog result tells that the choice was cancelled; the returned time is not
        // checked here.
        QCOMPARE(popup.exec(), int(QDialog::Rejected));
    }

    void clockOffsets()
    {
        AnalogClock clock;
        clock.setDifHour(14);
        QCOMPARE(clock.difHour(), 2);
        clock.setDifHour(-13);
        QCOMPARE(clock.difHour(), -1);
        clock.setDifMinute(75);
        QCOMPARE(clock.difMinute(), 15);
        clock.showTime(QTime(7, 10));
        QCOMPARE(clock.difHour(), -3);
        QCOMPARE(clock.difMinute(), -20);
        QCOMPARE(clock.shownTime().hour, 7);
        QCOMPARE(clock.shownTime().minute, 10);
    }

    void clockDefaults()
    {
        AnalogClock clock;
        QCOMPARE(clock.size(), QSize(66, 66));
        QCOMPARE(clock.thickHour(), 4);
        QCOMPARE(clock.timerInterval(), 60000);
        QVERIFY(clock.shadow3d());
        QVERIFY(clock.secArrow());
        QCOMPARE(clock.grab().size(), QSize(66, 66));
    }
};

// Widgets can be created only when a QApplication exists, so the main function made here has to
// provide one.
KESTRANE_TEST_MAIN(TestTimePopup)
#include "test_timepopup.moc"
