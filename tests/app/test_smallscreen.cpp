// Every window on a screen of 1024 x 600 pixels.
#include "app/mainwindow.h"
#include "base/clock.h"
#include "base/programfolder.h"
#include "base/programoptions.h"
#include "base/settings.h"
#include "calendar/yearview.h"
#include "controls/abbreviationwindow.h"
#include "dialogs/filterstate.h"
#include "dialogs/filterwindow.h"
#include "recordingmessages.h"
#include "secure/passwordwindow.h"
#include "store/taskfilter.h"
#include "testmain.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSplitter>
#include <QTemporaryDir>

namespace {
const QRect SmallScreen(0, 0, 1024, 600);

QString describe(const QRect &rect)
{
    return QStringLiteral("%1,%2 %3x%4")
        .arg(rect.x())
        .arg(rect.y())
        .arg(rect.width())
        .arg(rect.height());
}

// The whole window, frame and all, on the screen.
bool wholeOnScreen(const QWidget &window)
{
    return SmallScreen.contains(window.frameGeometry());
}
} // namespace

class TestSmallScreen : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void mainWindowStoredLargerComesUpInside();
    void placementsStoredLargerComeUpInside_data();
    void placementsStoredLargerComeUpInside();
    void passwordListStoredLargerComesUpInside();

private:
    std::unique_ptr<QTemporaryDir> m_folder;
    ProgramOptions m_options;
    TaskFilter m_filter;
};

void TestSmallScreen::initTestCase()
{
    QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry(), SmallScreen);
}

void TestSmallScreen::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    SetProgramFolder(m_folder->path());
    IniSettings().EraseSection(QString()); // every section
    IniSettings().WriteInteger(QStringLiteral("Options"), QStringLiteral("Days"),
                               DayNumber(Today()));
    TextGrid store(6, 1);
    QVERIFY(SaveGridText(store, m_folder->filePath("grid.grd")));
    TextGrid todo(3, 2);
    QVERIFY(SaveGridText(todo, m_folder->filePath("gridNon.grd")));
}

void TestSmallScreen::mainWindowStoredLargerComesUpInside()
{
    IniSettings ini;
    const QString section = QStringLiteral("Memorize");
    ini.WriteBool(section, QStringLiteral("Done"), true);
    ini.WriteInteger(section, QStringLiteral("Top"), 35);
    ini.WriteInteger(section, QStringLiteral("Left"), 40);
    ini.WriteInteger(section, QStringLiteral("Height"), 960);
    ini.WriteInteger(section, QStringLiteral("Width"), 1220);
    MainWindow window(m_options, m_filter);
    window.show();
    QVERIFY2(wholeOnScreen(window), qPrintable(describe(window.frameGeometry())));
    window.quit();
}

void TestSmallScreen::placementsStoredLargerComeUpInside_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("values");
    QTest::newRow("filter") << "filter"
                            << QStringList{"FilterTop",    "35",   "FilterLeft",    "40",
                                           "FilterWidth2", "1220", "FilterHeight2", "960"};
    QTest::newRow("12-month view")
        << "year"
        << QStringList{"YearTop", "35", "YearLeft", "40", "YearWidth", "1220", "YearHeight", "960"};
    QTest::newRow("abbreviations")
        << "abbreviations" << QStringList{"AbbrevTop",   "35",   "AbbrevLeft",   "40",
                                          "AbbrevWidth", "1220", "AbbrevHeight", "960"};
}

void TestSmallScreen::placementsStoredLargerComeUpInside()
{
    QFETCH(QString, window);
    QFETCH(QStringList, values);
    IniSettings settings;
    for (int i = 0; i + 1 < values.size(); i += 2)
        settings.WriteString(QString(), values[i], values[i + 1]);

    RecordingMessages messages;
    MainWindow main(m_options, m_filter);
    main.show();
    FilterState state;
    std::unique_ptr<QWidget> shown;
    if (window == QLatin1String("filter"))
        shown = std::make_unique<FilterWindow>(state);
    else if (window == QLatin1String("year"))
        shown = std::make_unique<YearView>(
            main, [](MonthCalendar &, int, bool, bool, QColor &, QColor &) {});
    else
        shown = std::make_unique<AbbreviationWindow>(true);
    shown->show();
    QVERIFY2(wholeOnScreen(*shown), qPrintable(describe(shown->frameGeometry())));
    shown.reset();
    main.quit();
}

void TestSmallScreen::passwordListStoredLargerComesUpInside()
{
    IniSettings ini;
    const QString section = QStringLiteral("MemPass");
    ini.WriteInteger(section, QStringLiteral("Top"), 35);
    ini.WriteInteger(section, QStringLiteral("Left"), 40);
    ini.WriteInteger(section, QStringLiteral("Height"), 960);
    ini.WriteInteger(section, QStringLiteral("Width"), 1220);
    RecordingMessages messages;
    PasswordWindow window([] { return std::optional<QByteArray>(QByteArray("key")); });
    window.show();
    QVERIFY2(wholeOnScreen(window), qPrintable(describe(window.frameGeometry())));
}

KESTRANE_TEST_MAIN(TestSmallScreen)
#include "test_smallscreen.moc"
