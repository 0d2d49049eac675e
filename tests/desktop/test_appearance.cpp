/*
 * Checks that ApplyTitleStyle() gives a label a drop shadow with no blur, shifted equally right
 * and down, and that the shadows flag sets both the shift and the text colour.
 */
#include "desktop/appearance.h"
#include "testmain.h"

#include <QGraphicsDropShadowEffect>
#include <QLabel>

class TestAppearance : public QObject
{
    Q_OBJECT

private slots:
    void titleShadowIsACrispOffsetCopy_data();
    void titleShadowIsACrispOffsetCopy();
};

void TestAppearance::titleShadowIsACrispOffsetCopy_data()
{
    QTest::addColumn<bool>("shadows");
    QTest::addColumn<int>("depth");
    QTest::addColumn<QColor>("text");
    QTest::newRow("shadows on") << true << 2 << QColor(Qt::blue);
    // Turning shadows off still leaves a shadow: the offset drops from 2 to 1 and the text turns
    // from blue to (0, 0, 128).
    QTest::newRow("shadows off") << false << 1 << QColor(0, 0, 128);
}

void TestAppearance::titleShadowIsACrispOffsetCopy()
{
    QFETCH(bool, shadows);
    QFETCH(int, depth);
    QFETCH(QColor, text);
    QLabel label(QStringLiteral("Kestrane Daily Alarms"));
    ApplyTitleStyle(&label, shadows);
    const auto *shadow = qobject_cast<QGraphicsDropShadowEffect *>(label.graphicsEffect());
    QVERIFY(shadow);
    QCOMPARE(shadow->blurRadius(), 0.0);
    QCOMPARE(shadow->offset(), QPointF(depth, depth));
    QCOMPARE(label.palette().color(QPalette::WindowText), text);
}

KESTRANE_TEST_MAIN(TestAppearance)
#include "test_appearance.moc"
