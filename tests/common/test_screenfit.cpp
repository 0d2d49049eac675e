#include "screenfit.h"
#include "testmain.h"
#include "windowfitter.h"

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

class TestScreenFit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void fitIntoArea_data();
    void fitIntoArea();
    void storedGeometryLandsOnTheSmallScreen_data();
    void storedGeometryLandsOnTheSmallScreen();
    void dialogOpensCentredOverItsParent();
    void dialogLargerThanTheScreenShrinksOntoIt();
    void dialogWithAStoredPlaceKeepsItWhenItFits();
};

void TestScreenFit::initTestCase()
{
    QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry(), QRect(0, 0, 1024, 600));
    WindowFitter::install();
}

void TestScreenFit::fitIntoArea_data()
{
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QRect>("fitted");
    const QRect inside(100, 80, 400, 300);
    QTest::newRow("inside stays") << inside << inside;
    QTest::newRow("whole area stays") << QRect(0, 0, 1024, 600) << QRect(0, 0, 1024, 600);
    QTest::newRow("larger shrinks to the area")
        << QRect(40, 35, 1220, 960) << QRect(0, 0, 1024, 600);
    QTest::newRow("too wide keeps its height")
        << QRect(300, 100, 1100, 300) << QRect(0, 100, 1024, 300);
    QTest::newRow("past the right edge moves left")
        << QRect(900, 100, 400, 300) << QRect(624, 100, 400, 300);
    QTest::newRow("past the bottom moves up")
        << QRect(100, 500, 400, 300) << QRect(100, 300, 400, 300);
    QTest::newRow("above the top moves down")
        << QRect(100, -20, 400, 300) << QRect(100, 0, 400, 300);
    QTest::newRow("left of the area moves right")
        << QRect(-3000, 100, 400, 300) << QRect(0, 100, 400, 300);
}

void TestScreenFit::fitIntoArea()
{
    QFETCH(QRect, frame);
    QFETCH(QRect, fitted);
    QCOMPARE(::fitIntoArea(frame, QRect(0, 0, 1024, 600)), fitted);
}

void TestScreenFit::storedGeometryLandsOnTheSmallScreen_data()
{
    QTest::addColumn<QRect>("stored");
    QTest::addColumn<QRect>("fitted");
    const QMargins frame(4, 24, 4, 4);
    QTest::newRow("larger than the screen") << QRect(40, 35, 1220, 960) << QRect(4, 24, 1016, 572);
    QTest::newRow("fits where it is") << QRect(40, 35, 700, 500) << QRect(40, 35, 700, 500);
    QTest::newRow("title bar above the screen")
        << QRect(40, 0, 700, 500) << QRect(40, 24, 700, 500);
    QTest::newRow("on a screen that is gone")
        << QRect(1900, 200, 700, 300) << QRect(320, 200, 700, 300);
}

void TestScreenFit::storedGeometryLandsOnTheSmallScreen()
{
    QFETCH(QRect, stored);
    QFETCH(QRect, fitted);
    QCOMPARE(fittedGeometry(stored, QMargins(4, 24, 4, 4)), fitted);
}

void TestScreenFit::dialogOpensCentredOverItsParent()
{
    QWidget parent;
    parent.setGeometry(100, 100, 600, 400);
    parent.show();
    QDialog dialog(&parent);
    dialog.resize(300, 200);
    dialog.show();
    QCOMPARE(dialog.geometry().center(), parent.geometry().center());
    QVERIFY(QRect(0, 0, 1024, 600).contains(dialog.frameGeometry()));
}

void TestScreenFit::dialogLargerThanTheScreenShrinksOntoIt()
{
    QWidget parent;
    parent.setGeometry(100, 100, 600, 400);
    parent.show();
    QDialog dialog(&parent);
    auto *layout = new QVBoxLayout(&dialog);
    auto *content = new QWidget;
    content->setMinimumSize(200, 100);
    layout->addWidget(content);
    dialog.resize(1100, 700);
    dialog.show();
    QVERIFY2(QRect(0, 0, 1024, 600).contains(dialog.frameGeometry()),
             qPrintable(QStringLiteral("%1,%2 %3x%4")
                            .arg(dialog.frameGeometry().x())
                            .arg(dialog.frameGeometry().y())
                            .arg(dialog.frameGeometry().width())
                            .arg(dialog.frameGeometry().height())));
}

void TestScreenFit::dialogWithAStoredPlaceKeepsItWhenItFits()
{
    QWidget parent;
    parent.setGeometry(100, 100, 600, 400);
    parent.show();
    QDialog dialog(&parent);
    dialog.setGeometry(30, 40, 300, 200);
    dialog.show();
    QCOMPARE(dialog.geometry(), QRect(30, 40, 300, 200));
}

KESTRANE_TEST_MAIN(TestScreenFit)
#include "test_screenfit.moc"
