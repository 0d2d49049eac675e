#include "app/mainwindow.h"
#include "base/clock.h"
#include "base/programfolder.h"
#include "base/programoptions.h"
#include "base/settings.h"
#include "recordingmessages.h"
#include "store/taskfilter.h"
#include "testmain.h"

#include <QAction>
#include <QGuiApplication>
#include <QScreen>
#include <QSplitter>
#include <QTemporaryDir>

class TestWindowLayout : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void firstStartCoversTheScreenLessSixty();
    void restoreBeforeMemorizeIsAnError();
    void userLayoutSurvivesClosingAndComesBack();
    void maximiseCommandsResizeTheToDoPanel();
    void hiddenStartKeepsTheSavedLayout();
    void untouchedLayoutComesBackUnderAnyFont_data();
    void untouchedLayoutComesBackUnderAnyFont();
    void positionOffEveryScreenComesBack_data();
    void positionOffEveryScreenComesBack();

private:
    std::unique_ptr<MainWindow> makeWindow();
    QSplitter *splitter(MainWindow &window, const char *name)
    {
        return window.findChild<QSplitter *>(QString::fromLatin1(name));
    }

    static void storeLayout(const QRect &bounds, const QList<int> &splits);
    static QList<int> storedSplits();
    static QStringList storedLayout();

    std::unique_ptr<QTemporaryDir> m_folder;
    ProgramOptions m_options;
    TaskFilter m_filter;
    const QFont m_appFont = QApplication::font();
};

void TestWindowLayout::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    SetProgramFolder(m_folder->path());
    for (const char *section : {"Options", "Memorize", "MemorizeMe"})
        IniSettings().eraseSection(QString::fromLatin1(section));
    IniSettings().writeInteger(QStringLiteral("Options"), QStringLiteral("Days"),
                               DayNumber(Today()));
    TextGrid store(6, 1);
    QVERIFY(SaveGridText(store, m_folder->filePath("grid.grd")));
    TextGrid todo(3, 2);
    QVERIFY(SaveGridText(todo, m_folder->filePath("gridNon.grd")));
}

void TestWindowLayout::cleanup()
{
    m_options = ProgramOptions();
    QApplication::setFont(m_appFont);
}

// The window is shown before it is returned, because the tests measure its real geometry and
// splitter sizes.
std::unique_ptr<MainWindow> TestWindowLayout::makeWindow()
{
    auto window = std::make_unique<MainWindow>(m_options, m_filter);
    window->show();
    return window;
}

void TestWindowLayout::firstStartCoversTheScreenLessSixty()
{
    auto window = makeWindow();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QCOMPARE(window->geometry().width(), screen.width() - 60);
    QCOMPARE(window->geometry().height(), screen.height() - 60);
    QCOMPARE(window->geometry().left(), 30);
    // 8/21 of the width, unless the months would be too narrow to read.
    const int calendarsWidth = std::max(window->width() * 8 / 21, window->readableCalendarsWidth());
    QVERIFY(std::abs(splitter(*window, "pnlTasks")->sizes().value(0) - calendarsWidth) <= 12);
    window->quit();
}

void TestWindowLayout::restoreBeforeMemorizeIsAnError()
{
    // Collects the message texts, so the test can compare them after the command has run.
    RecordingMessages messages;
    auto window = makeWindow();
    const QRect before = window->geometry();
    window->action("Recoverscreensizepositions1")->trigger();
    QCOMPARE(messages.texts(), QStringList{"Screen has not yet been memorized"});
    QCOMPARE(window->geometry(), before);
    window->quit();
}

void TestWindowLayout::userLayoutSurvivesClosingAndComesBack()
{
    RecordingMessages messages;
    messages.answers = {true};
    {
        auto window = makeWindow();
        window->setGeometry(40, 50, 700, 500);
        window->action("Memorizescreensizepositions1")->trigger();
        QCOMPARE(messages.questions, QStringList{"Really memorize current screen positions?"});
        window->setGeometry(10, 40, 760, 520);
        window->quit();
    }
    auto window = makeWindow();
    QCOMPARE(window->geometry().size(), QSize(760, 520));
    window->action("Recoverscreensizepositions1")->trigger();
    QCOMPARE(window->geometry(), QRect(40, 50, 700, 500));
    window->quit();
}

void TestWindowLayout::maximiseCommandsResizeTheToDoPanel()
{
    auto window = makeWindow();
    QSplitter *main = splitter(*window, "pnlMain");
    // The sum of both panes without the handle between them. Maximising the second pane must give
    // it all of this, leaving 0 for the first, while the opposite command leaves it 8 pixels.
    const int total = main->sizes().value(0) + main->sizes().value(1);
    window->action("Maximizedailyevents1")->trigger();
    QCOMPARE(main->sizes().value(1), 8);
    window->action("Maximizenondaytasks1")->trigger();
    QCOMPARE(main->sizes().value(1), total);
    window->quit();
}

void TestWindowLayout::storeLayout(const QRect &bounds, const QList<int> &splits)
{
    IniSettings ini;
    const QString section = QStringLiteral("Memorize");
    ini.writeBool(section, QStringLiteral("Done"), true);
    ini.writeInteger(section, QStringLiteral("Top"), bounds.top());
    ini.writeInteger(section, QStringLiteral("Left"), bounds.left());
    ini.writeInteger(section, QStringLiteral("Height"), bounds.height());
    ini.writeInteger(section, QStringLiteral("Width"), bounds.width());
    ini.writeInteger(section, QStringLiteral("Split1Pos"), splits.value(0));
    ini.writeInteger(section, QStringLiteral("Split2Pos"), splits.value(1));
    ini.writeInteger(section, QStringLiteral("SplitDay"), splits.value(2));
}

QList<int> TestWindowLayout::storedSplits()
{
    const IniSettings ini;
    QList<int> splits;
    for (const char *name : {"Split1Pos", "Split2Pos", "SplitDay"})
        splits << ini.readInteger(QStringLiteral("Memorize"), QString::fromLatin1(name), -1);
    return splits;
}

QStringList TestWindowLayout::storedLayout()
{
    const IniSettings ini;
    QStringList values;
    for (const char *name :
         {"Top", "Left", "Height", "Width", "Split1Pos", "Split2Pos", "SplitDay"})
        values << ini.readString(QStringLiteral("Memorize"), QString::fromLatin1(name), QString());
    return values;
}

void TestWindowLayout::hiddenStartKeepsTheSavedLayout()
{
    const QList<int> splits{250, 100, 120};
    storeLayout(QRect(20, 10, 700, 560), splits);
    for (bool endOfSession : {false, true}) {
        // Built here and not by makeWindow(), because it must never be shown. Its splitters have
        // not been laid out, and saving their sizes would replace 250, 100 and 120; both ways of
        // ending the program must leave those alone.
        MainWindow window(m_options, m_filter);
        window.readSettings(true);
        if (endOfSession)
            window.endSession();
        else
            window.quit();
        QCOMPARE(storedSplits(), splits);
    }
}

void TestWindowLayout::untouchedLayoutComesBackUnderAnyFont_data()
{
    QTest::addColumn<QFont>("windowFont");
    QTest::addColumn<QString>("titleFamily");
    QTest::addColumn<int>("titleSize");
    QTest::newRow("sans, large serif title") << QFont("DejaVu Sans", 9) << "DejaVu Serif" << 24;
    QTest::newRow("large mono, small sans title")
        << QFont("DejaVu Sans Mono", 14) << "DejaVu Sans" << 7;
}

// The title font is set only once the window shows, after the stored sizes
// were applied: the note panel once lost a few pixels at every start.
void TestWindowLayout::untouchedLayoutComesBackUnderAnyFont()
{
    QFETCH(QFont, windowFont);
    QFETCH(QString, titleFamily);
    QFETCH(int, titleSize);
    QApplication::setFont(windowFont);
    m_options.titleFont = {titleFamily, titleSize};
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Calendars wide enough for two readable months side by side.
    storeLayout(QRect(screen.topLeft() + QPoint(20, 30), screen.size() - QSize(100, 80)),
                {340, 100, 120});
    const QStringList stored = storedLayout();
    for (int run = 1; run <= 3; ++run) {
        auto window = makeWindow();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // The layouts the first showing asked for, as a running program does them.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        if (run % 2 == 1)
            window->endSession();
        else
            window->quit();
        QCOMPARE(storedLayout(), stored);
    }
}

void TestWindowLayout::positionOffEveryScreenComesBack_data()
{
    // The last row is off the screen in one direction only, so each axis has to be checked by
    // itself.
    QTest::addColumn<QPoint>("stored");
    QTest::newRow("far right and below") << QPoint(9000, 7000);
    QTest::newRow("far left and above") << QPoint(-9000, -7000);
    QTest::newRow("right of the screen only") << QPoint(5000, 20);
}

void TestWindowLayout::positionOffEveryScreenComesBack()
{
    QFETCH(QPoint, stored);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Half the screen each way, so the window can fit completely once it is moved back; its size
    // must stay unchanged.
    const QSize size(screen.width() / 2, screen.height() / 2);
    storeLayout(QRect(stored, size), {150, 80, 60});
    auto window = makeWindow();
    QVERIFY2(screen.contains(window->geometry()), qPrintable(QStringLiteral("window at %1,%2")
                                                                 .arg(window->geometry().left())
                                                                 .arg(window->geometry().top())));
    QCOMPARE(window->geometry().size(), size);
    window->quit();

    // A position on the screen is kept as it was.
    storeLayout(QRect(screen.topLeft() + QPoint(10, 20), size), {150, 80, 60});
    // The new layout was stored after the first window quit, since quitting saves a layout too and
    // would have replaced it.
    window = makeWindow();
    QCOMPARE(window->geometry().topLeft(), screen.topLeft() + QPoint(10, 20));
    window->quit();
}

KESTRANE_TEST_MAIN(TestWindowLayout)
#include "test_windowlayout.moc"
