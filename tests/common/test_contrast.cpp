#include "contrast.h"

#include "testmain.h"

#include <QTest>

Q_DECLARE_METATYPE(Rgb)

namespace {

Rgb hex(unsigned value)
{
    return {int(value >> 16) & 0xff, int(value >> 8) & 0xff, int(value) & 0xff};
}

} // namespace

class TestContrast : public QObject
{
    Q_OBJECT

private slots:
    void measuresKnownPairs_data()
    {
        QTest::addColumn<Rgb>("a");
        QTest::addColumn<Rgb>("b");
        QTest::addColumn<double>("ratio");
        QTest::newRow("black on white") << Black << White << 21.0;
        QTest::newRow("the same colour") << hex(0x308CC6) << hex(0x308CC6) << 1.0;
        // The grey that just passes on white, as the WCAG's own examples give it.
        QTest::newRow("#767676 on white") << hex(0x767676) << White << 4.54;
        QTest::newRow("#777777 on white") << hex(0x777777) << White << 4.48;
        QTest::newRow("blue on white") << hex(0x0000FF) << White << 8.59;
        QTest::newRow("white on red") << White << hex(0xFF0000) << 4.00;
        QTest::newRow("white on #308CC6") << White << hex(0x308CC6) << 3.69;
        QTest::newRow("#9F9F9F on #EFEFEF") << hex(0x9F9F9F) << hex(0xEFEFEF) << 2.30;
        QTest::newRow("order does not matter") << White << Black << 21.0;
    }

    void measuresKnownPairs()
    {
        QFETCH(Rgb, a);
        QFETCH(Rgb, b);
        QFETCH(double, ratio);
        QVERIFY2(qAbs(ContrastRatio(a, b) - ratio) < 0.01,
                 qPrintable(QString::number(ContrastRatio(a, b))));
    }

    void readsStoredColours()
    {
        // The settings keep 0xBBGGRR: 255 is red, 16776960 aqua.
        QCOMPARE(RgbOfStored(255), hex(0xFF0000));
        QCOMPARE(RgbOfStored(16776960), hex(0x00FFFF));
        QCOMPARE(RelativeLuminance(Black), 0.0);
        QCOMPARE(RelativeLuminance(White), 1.0);
    }

    void picksTextThatReadsOnAFill_data()
    {
        QTest::addColumn<Rgb>("fill");
        QTest::addColumn<Rgb>("wanted");
        QTest::addColumn<Rgb>("drawn");
        QTest::newRow("black on aqua stays") << hex(0x00FFFF) << Black << Black;
        QTest::newRow("white on red turns black") << hex(0xFF0000) << White << Black;
        QTest::newRow("white on #308CC6 turns black") << hex(0x308CC6) << White << Black;
        QTest::newRow("black on navy turns white") << hex(0x000080) << Black << White;
        QTest::newRow("a chosen yellow on navy stays")
            << hex(0x000080) << hex(0xFFFF00) << hex(0xFFFF00);
    }

    void picksTextThatReadsOnAFill()
    {
        QFETCH(Rgb, fill);
        QFETCH(Rgb, wanted);
        QFETCH(Rgb, drawn);
        QCOMPARE(ReadableOn(fill, wanted), drawn);
    }

    void movesAColourJustFarEnough_data()
    {
        QTest::addColumn<Rgb>("color");
        QTest::addColumn<Rgb>("background");
        QTest::newRow("dim grey on light grey") << hex(0x9F9F9F) << hex(0xEFEFEF);
        QTest::newRow("cyan on light grey") << hex(0x00C0C0) << hex(0xEFEFEF);
        QTest::newRow("blue on dark grey") << hex(0x0000FF) << hex(0x353535);
        QTest::newRow("navy on dark grey") << hex(0x000080) << hex(0x2A2A2A);
        QTest::newRow("white on red") << White << hex(0xFF0000);
        QTest::newRow("mid grey on mid grey") << hex(0x777777) << hex(0x777777);
    }

    void movesAColourJustFarEnough()
    {
        QFETCH(Rgb, color);
        QFETCH(Rgb, background);
        const Rgb moved = WithContrast(color, background);
        QVERIFY2(ContrastRatio(moved, background) >= TextContrast,
                 qPrintable(QString::number(ContrastRatio(moved, background))));
        // One step less of the way would not read: the colour keeps what it can.
        const bool darker = RelativeLuminance(moved) < RelativeLuminance(color);
        const Rgb end = darker ? Black : White;
        if (moved != end) {
            const auto back = [](int from, int to) { return to > from ? to - 1 : to + 1; };
            const Rgb lessMoved{back(color.red, moved.red), back(color.green, moved.green),
                                back(color.blue, moved.blue)};
            QVERIFY(ContrastRatio(lessMoved, background) < TextContrast + 0.1);
        }
    }

    void keepsAColourThatReads()
    {
        QCOMPARE(WithContrast(hex(0x0000FF), White), hex(0x0000FF));
        QCOMPARE(WithContrast(hex(0x00C0C0), hex(0x000080)), hex(0x00C0C0));
    }

    void tellsDarkSchemes()
    {
        QVERIFY(IsDarkScheme(hex(0x353535), White));
        QVERIFY(!IsDarkScheme(hex(0xEFEFEF), Black));
    }
};

KESTRANE_CORE_TEST_MAIN(TestContrast)
#include "test_contrast.moc"
