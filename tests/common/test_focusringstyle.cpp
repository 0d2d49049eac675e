#include "contrast.h"
#include "focusringstyle.h"
#include "testmain.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
double contrast(const QColor &a, const QColor &b)
{
    return ContrastRatio({a.red(), a.green(), a.blue()}, {b.red(), b.green(), b.blue()});
}
} // namespace

class TestFocusRingStyle : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void theRingStandsOutFromAnyFill_data();
    void theRingStandsOutFromAnyFill();
    void aFocusedButtonLooksUnlikeTheDefaultOne();
    void theCurrentCellOfASelectedRowIsRinged();
    void aFocusedToolButtonOrScrollBarIsRinged_data();
    void aFocusedToolButtonOrScrollBarIsRinged();
    void aFocusedPageTabIsRinged();
    void aFocusedEmptyListIsRinged();
    void aFocusedTextBoxIsRinged_data();
    void aFocusedTextBoxIsRinged();
};

void TestFocusRingStyle::initTestCase()
{
    QApplication::setStyle(new FocusRingStyle);
}

void TestFocusRingStyle::theRingStandsOutFromAnyFill_data()
{
    QTest::addColumn<QColor>("fill");
    for (const char *fill : {"#ffffff", "#000000", "#308cc6", "#efefef", "#ff0000", "#00ff00",
                             "#777777", "#2a2a2a", "#f8fcc9", "#3daee9"})
        QTest::newRow(fill) << QColor(QString::fromLatin1(fill));
}

void TestFocusRingStyle::theRingStandsOutFromAnyFill()
{
    QFETCH(QColor, fill);
    QVERIFY(contrast(FocusRingStyle::ringColourOn(fill), fill) >= 4.5);
}

void TestFocusRingStyle::aFocusedButtonLooksUnlikeTheDefaultOne()
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *ok = new QPushButton(QStringLiteral("OK"));
    auto *other = new QPushButton(QStringLiteral("Cancel"));
    ok->setDefault(true);
    layout->addWidget(ok);
    layout->addWidget(other);
    window.show();
    QApplication::setActiveWindow(&window);
    other->setFocus();
    const QImage asDefault = ok->grab().toImage();
    ok->setFocus();
    const QImage focused = ok->grab().toImage();
    const QPoint edge(1, ok->height() / 2);
    const QColor ring = FocusRingStyle::ringColourOn(ok->palette().color(QPalette::Button));
    QCOMPARE(focused.pixelColor(edge), ring);
    QVERIFY(asDefault.pixelColor(edge) != ring);
}

void TestFocusRingStyle::theCurrentCellOfASelectedRowIsRinged()
{
    QStandardItemModel model(3, 3);
    QTableView view;
    view.setModel(&model);
    view.setSelectionBehavior(QAbstractItemView::SelectRows);
    view.show();
    QApplication::setActiveWindow(&view);
    view.setFocus();
    view.setCurrentIndex(model.index(1, 1));
    const QRect cell = view.visualRect(model.index(1, 1));
    const QImage image = view.viewport()->grab().toImage();
    const QColor ring = FocusRingStyle::ringColourOn(view.palette().color(QPalette::Highlight));
    QCOMPARE(image.pixelColor(cell.left() + 1, cell.center().y()), ring);
    // The other cells of the selected row are not ringed.
    const QRect neighbour = view.visualRect(model.index(1, 0));
    QVERIFY(image.pixelColor(neighbour.left() + 1, neighbour.center().y()) != ring);
}

void TestFocusRingStyle::aFocusedToolButtonOrScrollBarIsRinged_data()
{
    QTest::addColumn<bool>("scrollBar");
    QTest::newRow("tool button") << false;
    QTest::newRow("scroll bar") << true;
}

void TestFocusRingStyle::aFocusedToolButtonOrScrollBarIsRinged()
{
    QFETCH(bool, scrollBar);
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    QWidget *tool =
        scrollBar ? static_cast<QWidget *>(new QScrollBar(Qt::Horizontal)) : new QToolButton;
    tool->setFocusPolicy(Qt::TabFocus);
    auto *other = new QPushButton(QStringLiteral("Other"));
    layout->addWidget(tool);
    layout->addWidget(other);
    window.show();
    QApplication::setActiveWindow(&window);
    other->setFocus();
    const QImage unfocused = tool->grab().toImage();
    tool->setFocus();
    const QImage focused = tool->grab().toImage();
    const QPoint edge(1, tool->height() / 2);
    const QColor ring = FocusRingStyle::ringColourOn(tool->palette().color(QPalette::Button));
    QCOMPARE(focused.pixelColor(edge), ring);
    QVERIFY(unfocused.pixelColor(edge) != ring);
}

void TestFocusRingStyle::aFocusedPageTabIsRinged()
{
    QTabWidget pages;
    pages.addTab(new QWidget, QStringLiteral("First page"));
    pages.addTab(new QWidget, QStringLiteral("Second"));
    pages.show();
    QApplication::setActiveWindow(&pages);
    QTabBar *tabs = pages.tabBar();
    tabs->setFocus();
    QVERIFY(tabs->hasFocus());
    const QRect tab = tabs->tabRect(0);
    const QImage image = tabs->grab().toImage();
    const QColor ring = FocusRingStyle::ringColourOn(tabs->palette().color(QPalette::Window));
    int ringed = 0;
    for (int x = tab.left(); x <= tab.right(); ++x)
        ringed += image.pixelColor(x, tab.center().y()) == ring;
    QVERIFY2(ringed >= 2, qPrintable(QString::number(ringed)));
}

void TestFocusRingStyle::aFocusedEmptyListIsRinged()
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *list = new QListWidget;
    auto *other = new QPushButton(QStringLiteral("Other"));
    layout->addWidget(list);
    layout->addWidget(other);
    window.show();
    QApplication::setActiveWindow(&window);
    const QPoint edge(0, list->height() / 2);
    const QColor ring = FocusRingStyle::ringColourOn(list->palette().color(QPalette::Window));
    other->setFocus();
    QVERIFY(list->grab().toImage().pixelColor(edge) != ring);
    list->setFocus();
    QCOMPARE(list->grab().toImage().pixelColor(edge), ring);
}

void TestFocusRingStyle::aFocusedTextBoxIsRinged_data()
{
    QTest::addColumn<QString>("styleSheet");
    QTest::newRow("plain") << QString();
    // Note boxes are tinted by a style sheet.
    QTest::newRow("tinted") << QStringLiteral("background-color: #f8fcc9;");
}

void TestFocusRingStyle::aFocusedTextBoxIsRinged()
{
    QFETCH(QString, styleSheet);
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *text = new QTextEdit;
    text->setStyleSheet(styleSheet);
    auto *other = new QPushButton(QStringLiteral("Other"));
    layout->addWidget(text);
    layout->addWidget(other);
    window.show();
    QApplication::setActiveWindow(&window);
    const QPoint edge(0, text->height() / 2);
    const QColor ring = FocusRingStyle::ringColourOn(text->palette().color(QPalette::Window));
    other->setFocus();
    QVERIFY(text->grab().toImage().pixelColor(edge) != ring);
    text->setFocus();
    QCOMPARE(text->grab().toImage().pixelColor(edge), ring);
}

KESTRANE_TEST_MAIN(TestFocusRingStyle)
#include "test_focusringstyle.moc"
