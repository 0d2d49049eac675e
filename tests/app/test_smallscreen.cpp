// Every window on a screen of 1024 x 600 pixels, and at large fonts.
#include "app/mainwindow.h"
#include "base/clock.h"
#include "base/dateformats.h"
#include "base/programfolder.h"
#include "base/programoptions.h"
#include "base/settings.h"
#include "calendar/holidaydialog.h"
#include "calendar/yearview.h"
#include "controls/abbreviationwindow.h"
#include "dialogs/filterstate.h"
#include "dialogs/filterwindow.h"
#include "recordingmessages.h"
#include "secure/passwordwindow.h"
#include "store/taskfilter.h"
#include "testmain.h"
#include "windowfitter.h"
#include "yearviewparts.h"

#include <QDialog>
#include <QFile>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>

namespace {
// The screen the test runs on: 1024 x 600, or the 683 x 400 logical pixels
// of that screen at 144 dots per inch.
QRect SmallScreen;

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
    void splitsStoredForALargerWindowAreScaled();
    void sideToolBarsShowEveryButton_data();
    void sideToolBarsShowEveryButton();
    void calendarsWidthCommandOpensShutCalendars();
    void firstStartShowsEveryToolButton();
    void placementsStoredLargerComeUpInside_data();
    void placementsStoredLargerComeUpInside();
    void passwordListStoredLargerComesUpInside();
    void yearViewAtALargeCalendarFontFitsTheScreen();
    void everyDialogFitsTheScreen_data();
    void everyDialogFitsTheScreen();
    void taskEditorOpensCentredAtItsOwnSize();
    void fixedTextColumnsShowTheirWidestText_data();
    void fixedTextColumnsShowTheirWidestText();
    void holidayColumnsShowMonthsAndRulesWhole();

private:
    std::unique_ptr<QTemporaryDir> m_folder;
    ProgramOptions m_options;
    TaskFilter m_filter;
};

void TestSmallScreen::initTestCase()
{
    SmallScreen = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY(SmallScreen.width() <= 1024 && SmallScreen.height() <= 600);
    WindowFitter::install();
}

void TestSmallScreen::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    SetProgramFolder(m_folder->path());
    IniSettings().eraseSection(QString()); // every section
    IniSettings().writeInteger(QStringLiteral("Options"), QStringLiteral("Days"),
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
    ini.writeBool(section, QStringLiteral("Done"), true);
    ini.writeInteger(section, QStringLiteral("Top"), 35);
    ini.writeInteger(section, QStringLiteral("Left"), 40);
    ini.writeInteger(section, QStringLiteral("Height"), 960);
    ini.writeInteger(section, QStringLiteral("Width"), 1220);
    MainWindow window(m_options, m_filter);
    window.show();
    QVERIFY2(wholeOnScreen(window), qPrintable(describe(window.frameGeometry())));
}

void TestSmallScreen::splitsStoredForALargerWindowAreScaled()
{
    IniSettings ini;
    const QString section = QStringLiteral("Memorize");
    ini.writeBool(section, QStringLiteral("Done"), true);
    ini.writeInteger(section, QStringLiteral("Top"), 35);
    ini.writeInteger(section, QStringLiteral("Left"), 40);
    ini.writeInteger(section, QStringLiteral("Height"), 960);
    ini.writeInteger(section, QStringLiteral("Width"), 1220);
    ini.writeInteger(section, QStringLiteral("Split1Pos"), 1000);
    ini.writeInteger(section, QStringLiteral("Split2Pos"), 480);
    ini.writeInteger(section, QStringLiteral("SplitDay"), 120);
    MainWindow window(m_options, m_filter);
    window.show();
    const auto *tasks = window.findChild<QSplitter *>(QStringLiteral("pnlTasks"));
    const auto *main = window.findChild<QSplitter *>(QStringLiteral("pnlMain"));
    const auto *memo = window.findChild<QSplitter *>(QStringLiteral("splitMemo"));
    // Each keeps its share of the smaller window.
    QVERIFY(std::abs(tasks->sizes().value(0) - 1000 * window.width() / 1220) <= 2);
    QVERIFY(std::abs(main->sizes().value(1) - 480 * window.height() / 960) <= 2);
    QVERIFY(std::abs(memo->sizes().value(1) - 120 * window.height() / 960) <= 2);
}

void TestSmallScreen::sideToolBarsShowEveryButton_data()
{
    QTest::addColumn<int>("todoHeight");
    QTest::newRow("to-do list of 170 pixels") << 170;
    QTest::newRow("to-do list of 130 pixels") << 130;
}

namespace {
// Every button of the tool bars beside the day view and the to-do list shows.
void verifyEverySideButtonShows(const MainWindow &window)
{
    // The bars lay their buttons out again once their new icon size is known.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    for (const char *name : {"ToolBar2", "ToolBar3"}) {
        const auto *bar = window.findChild<QToolBar *>(QString::fromLatin1(name));
        for (QAction *item : bar->actions()) {
            if (item->isVisible())
                QVERIFY2(bar->widgetForAction(item)->isVisible(),
                         qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(name),
                                                                 item->objectName())));
        }
    }
}
} // namespace

void TestSmallScreen::sideToolBarsShowEveryButton()
{
    QFETCH(int, todoHeight);
    RecordingMessages messages;
    MainWindow window(m_options, m_filter);
    window.setGeometry(40, 40, 900, 500);
    window.show();
    auto *main = window.findChild<QSplitter *>(QStringLiteral("pnlMain"));
    const int total = main->sizes().value(0) + main->sizes().value(1);
    main->setSizes({total - todoHeight, todoHeight});
    verifyEverySideButtonShows(window);
}

void TestSmallScreen::calendarsWidthCommandOpensShutCalendars()
{
    RecordingMessages messages;
    MainWindow window(m_options, m_filter);
    window.setGeometry(40, 40, 900, 500);
    window.show();
    auto *tasks = window.findChild<QSplitter *>(QStringLiteral("pnlTasks"));
    tasks->setSizes({0, 900});
    QCOMPARE(tasks->sizes().value(0), 0);
    window.action("N4monthCalendars1")->trigger();
    QCOMPARE(tasks->sizes().value(0), window.readableCalendarsWidth());
}

void TestSmallScreen::firstStartShowsEveryToolButton()
{
    RecordingMessages messages;
    MainWindow window(m_options, m_filter);
    window.show();
    verifyEverySideButtonShows(window);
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
        settings.writeString(QString(), values[i], values[i + 1]);

    RecordingMessages messages;
    MainWindow main(m_options, m_filter);
    main.show();
    FilterState state;
    std::unique_ptr<QWidget> shown;
    if (window == QLatin1String("filter"))
        shown = std::make_unique<FilterWindow>(state);
    else if (window == QLatin1String("year"))
        shown = std::make_unique<YearView>(
            main.document(), main.options(), yearViewParts(main),
            [](MonthCalendar &, MonthCalendar::DrawCellEvent &, bool) {}, &main);
    else
        shown = std::make_unique<AbbreviationWindow>(true);
    shown->show();
    QVERIFY2(wholeOnScreen(*shown), qPrintable(describe(shown->frameGeometry())));
    shown.reset();
}

void TestSmallScreen::passwordListStoredLargerComesUpInside()
{
    IniSettings ini;
    const QString section = QStringLiteral("MemPass");
    ini.writeInteger(section, QStringLiteral("Top"), 35);
    ini.writeInteger(section, QStringLiteral("Left"), 40);
    ini.writeInteger(section, QStringLiteral("Height"), 960);
    ini.writeInteger(section, QStringLiteral("Width"), 1220);
    RecordingMessages messages;
    PasswordWindow window([] { return std::optional<QByteArray>(QByteArray("key")); });
    window.show();
    QVERIFY2(wholeOnScreen(window), qPrintable(describe(window.frameGeometry())));
}

void TestSmallScreen::yearViewAtALargeCalendarFontFitsTheScreen()
{
    RecordingMessages messages;
    ProgramOptions options;
    options.calFont.size = 24;
    MainWindow main(options, m_filter);
    main.show();
    YearView view(
        main.document(), main.options(), yearViewParts(main),
        [](MonthCalendar &, MonthCalendar::DrawCellEvent &, bool) {}, &main);
    view.show();
    QVERIFY2(wholeOnScreen(view), qPrintable(describe(view.frameGeometry())));
}

void TestSmallScreen::everyDialogFitsTheScreen_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QFont>("font");
    QFont large = QApplication::font();
    large.setPointSizeF(large.pointSizeF() * 1.5);
    QFont huge = QApplication::font();
    huge.setPointSizeF(huge.pointSizeF() * 2.5);
    // Larger fonts on the 1024 x 600 screen; the 683 x 400 one is already
    // that screen at half as large again.
    const bool larger = QGuiApplication::primaryScreen()->availableGeometry().height() >= 600;
    for (const char *command :
         {"Options1", "Insertnewtask1", "Dailytimer1", "Charts1", "PublishCalendarasWebPage1",
          "N12monthcalendar1", "Holidays1", "Abbreviations1", "CompletedTasks1", "PasswordList2",
          "Print1", "Search1", "About1", "ImportfromOutlook1"}) {
        QTest::addRow("%s", command) << QString::fromLatin1(command) << QApplication::font();
        if (larger)
            QTest::addRow("%s, large font", command) << QString::fromLatin1(command) << large;
    }
    // The windows that place or size themselves, at a font far larger still.
    for (const char *command : {"Options1", "Insertnewtask1", "N12monthcalendar1", "Search1"}) {
        if (larger)
            QTest::addRow("%s, huge font", command) << QString::fromLatin1(command) << huge;
    }
}

void TestSmallScreen::everyDialogFitsTheScreen()
{
    QFETCH(QString, command);
    QFETCH(QFont, font);
    const QFont before = QApplication::font();
    QApplication::setFont(font);
    RecordingMessages messages;
    {
        MainWindow window(m_options, m_filter);
        window.show();
        bool seen = false;
        QRect frame;
        QSize least;
        bool scrolled = false;
        // Modal dialogs are looked at inside their loop, the others once shown.
        auto inspect = [&] {
            for (QWidget *shown : QApplication::topLevelWidgets()) {
                auto *dialog = qobject_cast<QDialog *>(shown);
                if (!seen && dialog && dialog->isVisible()) {
                    seen = true;
                    frame = dialog->frameGeometry();
                    least = dialog->minimumSizeHint().expandedTo(dialog->minimumSize());
                    for (const QScrollArea *area : dialog->findChildren<QScrollArea *>()) {
                        if (area->isVisible() && area->verticalScrollBar()->maximum() > 0)
                            scrolled = true;
                    }
                    dialog->reject();
                }
            }
        };
        QTimer::singleShot(0, &window, inspect);
        window.action(command)->trigger();
        inspect();
        QVERIFY(seen);
        QVERIFY2(SmallScreen.contains(frame), qPrintable(describe(frame)));
        // Pages scroll only where the screen is too small for them.
        if (SmallScreen.height() >= 600 && font == before)
            QVERIFY(!scrolled);
        QVERIFY2(SmallScreen.contains(QRect(frame.topLeft(), least)),
                 qPrintable(QStringLiteral("%1 needs %2x%3")
                                .arg(describe(frame))
                                .arg(least.width())
                                .arg(least.height())));
    }
    QApplication::setFont(before);
}

void TestSmallScreen::taskEditorOpensCentredAtItsOwnSize()
{
    RecordingMessages messages;
    MainWindow window(m_options, m_filter);
    window.setGeometry(100, 80, 800, 480);
    window.show();
    QRect placed;
    QSize own;
    QTimer::singleShot(0, &window, [&] {
        if (auto *editor = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            placed = editor->geometry();
            own = editor->sizeHint();
            editor->reject();
        }
    });
    window.action("Insertnewtask1")->trigger();
    // Placed once its rows and fonts are settled, not at the size before
    // (the style's last touches at showing may add a pixel or two).
    QVERIFY2(std::abs(placed.width() - own.width()) <= 4 &&
                 std::abs(placed.height() - own.height()) <= 4,
             qPrintable(QStringLiteral("%1 for %2x%3")
                            .arg(describe(placed))
                            .arg(own.width())
                            .arg(own.height())));
    QVERIFY2((placed.center() - window.geometry().center()).manhattanLength() <= 2,
             qPrintable(describe(placed)));
}

void TestSmallScreen::fixedTextColumnsShowTheirWidestText_data()
{
    QTest::addColumn<int>("pointSize");
    QTest::newRow("default font") << QApplication::font().pointSize();
    QTest::newRow("large font") << QApplication::font().pointSize() * 2;
}

void TestSmallScreen::fixedTextColumnsShowTheirWidestText()
{
    QFETCH(int, pointSize);
    RecordingMessages messages;
    MainWindow window(m_options, m_filter);
    window.setGeometry(40, 40, 900, 500);
    window.show();
    auto *day = window.findChild<QTableView *>(QStringLiteral("gridDay"));
    QFont font = day->font();
    font.setPointSize(pointSize);
    day->setFont(font);
    window.findChild<QTableView *>(QStringLiteral("gridNonday"))->setFont(font);
    window.resize(901, 500);
    const QString latest = QLocale().toString(QTime(22, 58), DateFormats::shortTime());
    QVERIFY(latest.endsWith(QLatin1String("PM")));
    const struct
    {
        const char *grid;
        int column;
        QString text;
    } cells[] = {{"gridDay", DayColumn::Time, latest},
                 {"gridDay", DayColumn::Done, QStringLiteral("Yes")},
                 {"gridDay", DayColumn::Alarm, QStringLiteral("Yes")},
                 {"gridNonday", NondayColumn::Done, QStringLiteral("Yes")}};
    for (const auto &cell : cells) {
        const auto *view = window.findChild<QTableView *>(QLatin1String(cell.grid));
        const int width = view->columnWidth(cell.column);
        QVERIFY2(width > view->fontMetrics().horizontalAdvance(cell.text) + 4,
                 qPrintable(QStringLiteral("%1 column %2: %3")
                                .arg(QLatin1String(cell.grid))
                                .arg(cell.column)
                                .arg(width)));
        QVERIFY(width >= view->horizontalHeader()->sectionSizeHint(cell.column));
    }
}

void TestSmallScreen::holidayColumnsShowMonthsAndRulesWhole()
{
    // Widths the user stored: a wide name and rule column, narrow month columns.
    QFile file(m_folder->filePath("holiday.grd"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("4,2\r\ncw 0,300\r\ncw 1,10\r\ncw 2,20\r\ncw 3,400\r\n0,0,Holiday\r\n"
               "1,0,Mo\r\n2,0,Month\r\n3,0,Day\r\n0,1,Test\r\n1,1,09\r\n2,1,September\r\n"
               "3,1,Fourth : Wednesday\r\n");
    file.close();
    RecordingMessages messages;
    HolidayListDialog holidays(true);
    auto *view = holidays.findChild<QTableView *>();
    QVERIFY(view);
    QCOMPARE(view->columnWidth(0), 300);
    QCOMPARE(view->columnWidth(3), 400);
    QVERIFY(view->columnWidth(1) > view->fontMetrics().horizontalAdvance(QStringLiteral("09")));
    QVERIFY(view->columnWidth(2) >
            view->fontMetrics().horizontalAdvance(QLocale().monthName(9, QLocale::LongFormat)));
    QVERIFY(view->columnWidth(2) >= view->horizontalHeader()->sectionSizeHint(2));
}

KESTRANE_TEST_MAIN(TestSmallScreen)
#include "test_smallscreen.moc"
