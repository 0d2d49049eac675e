#include "desktop/appearance.h"
#include "desktop/toolicons.h"

#include "testmain.h"

#include <QImage>
#include <QPainter>

namespace {

QPalette lightPalette()
{
    QPalette palette(QColor(0xEF, 0xEF, 0xEF));
    palette.setColor(QPalette::WindowText, Qt::black);
    return palette;
}

QPalette darkPalette()
{
    QPalette palette(QColor(0x31, 0x36, 0x3B), QColor(0x31, 0x36, 0x3B));
    palette.setColor(QPalette::WindowText, QColor(0xEF, 0xF0, 0xF1));
    return palette;
}

// How much of an icon's outline stands out from the window it sits on: the
// share of its edge pixels (well covered pixels beside thinly covered ones)
// that keep 3:1 against the window colour once drawn over it.
double visibleOutline(const QIcon &icon, const QColor &window)
{
    const QImage drawing = icon.pixmap(24, 24).toImage().convertToFormat(QImage::Format_ARGB32);
    QImage over(drawing.size(), QImage::Format_RGB32);
    over.fill(window);
    QPainter(&over).drawImage(0, 0, drawing);
    const auto drawn = [&](int x, int y) {
        return drawing.rect().contains(x, y) && qAlpha(drawing.pixel(x, y)) >= 192;
    };
    int edges = 0;
    int visible = 0;
    for (int y = 0; y < drawing.height(); ++y) {
        for (int x = 0; x < drawing.width(); ++x) {
            if (!drawn(x, y) ||
                (drawn(x - 1, y) && drawn(x + 1, y) && drawn(x, y - 1) && drawn(x, y + 1)))
                continue;
            ++edges;
            if (ContrastRatio(RgbOf(over.pixelColor(x, y)), RgbOf(window)) >= MarkContrast)
                ++visible;
        }
    }
    return edges == 0 ? 0 : double(visible) / edges;
}

} // namespace

class TestToolIcons : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { QGuiApplication::setPalette(QPalette()); }

    void iconsStandOutOnBothPalettes_data()
    {
        QTest::addColumn<QPalette>("palette");
        QTest::addColumn<QString>("command");
        // Our own drawings, then theme icons the issue found dark on dark.
        for (const auto &[name, palette] :
             {std::pair{"light", lightPalette()}, std::pair{"dark", darkPalette()}}) {
            for (const char *command :
                 {"ToolButton1", "ToolButton6", "ToolButton15", "filter on", "btFilter",
                  "ToolButton7", "ToolButton9", "ToolButton10", "tbEdit1"})
                QTest::addRow("%s: %s", name, command) << palette << QString::fromLatin1(command);
        }
    }

    void iconsStandOutOnBothPalettes()
    {
        QFETCH(QPalette, palette);
        QFETCH(QString, command);
        QGuiApplication::setPalette(palette);
        const QIcon icon = command == QLatin1String("filter on") ? ToolIcons::filter(true)
                                                                 : ToolIcons::forCommand(command);
        QVERIFY(!icon.isNull());
        const double share = visibleOutline(icon, palette.color(QPalette::Window));
        QVERIFY2(share >= 0.75, qPrintable(QString::number(share)));
    }

    void darkPaletteTakesTheDarkTheme()
    {
        QGuiApplication::setPalette(darkPalette());
        ToolIcons::forCommand(QStringLiteral("btFilter"));
        QCOMPARE(QIcon::themeName(), QStringLiteral("breeze-dark"));
        QGuiApplication::setPalette(lightPalette());
        ToolIcons::forCommand(QStringLiteral("btFilter"));
        QCOMPARE(QIcon::themeName(), QStringLiteral("breeze"));
    }
};

KESTRANE_TEST_MAIN(TestToolIcons)
#include "test_toolicons.moc"
