#include "controls/analogclock.h"
#include "desktop/appearance.h"

#include "testmain.h"

#include <QImage>

class TestAnalogClock : public QObject
{
    Q_OBJECT

private slots:
    void handsShowOnTheFace_data()
    {
        QTest::addColumn<QColor>("face");
        QTest::newRow("light face") << QColor(0xEF, 0xEF, 0xEF);
        QTest::newRow("dark face") << QColor(0x35, 0x35, 0x35);
    }

    // The about box's navy and maroon hands on a light or a dark face.
    void handsShowOnTheFace()
    {
        QFETCH(QColor, face);
        AnalogClock clock;
        clock.resize(82, 82);
        clock.setClkFaceColor(face);
        clock.setShadow3d(false);
        clock.setSecArrow(false);
        for (const QColor &hand : {QColor(0, 0, 128), QColor(128, 0, 0)}) {
            clock.setHourArrowColor(hand);
            clock.setMinArrowColor(hand);
            clock.showTime(QTime(3, 0));
            const QImage image = clock.grab().toImage();
            // Along the hour hand, from the middle towards three o'clock.
            double best = 1;
            for (int x = 44; x < 60; ++x)
                best = std::max(best, ContrastRatio(RgbOf(image.pixelColor(x, 41)), RgbOf(face)));
            QVERIFY2(best >= MarkContrast, qPrintable(QString::number(best)));
        }
    }
};

KESTRANE_TEST_MAIN(TestAnalogClock)
#include "test_analogclock.moc"
