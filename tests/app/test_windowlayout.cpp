#include "app/clock.h"
#include "app/mainwindow.h"
#include "app/programfolder.h"
#include "app/settings.h"
#include "dialogs/programoptions.h"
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
    void firstStartCoversTheScreenLessSixty();
    void restoreBeforeMemorizeIsAnError();
    void userLayoutSurvivesClosingAndComesBack();
    void maximiseCommandsResizeTheToDoPanel();

private:
    std::unique_ptr<TfrmMain> makeWindow();
    QSplitter *splitter(TfrmMain &window, const char *name)
    {
        return window.findChild<QSplitter *>(QString::fromLatin1(name));
    }

    std::unique_ptr<QTemporaryDir> m_folder;
    ProgramOptions m_options;
    TaskFilter m_filter;
};

void TestWindowLayout::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    SetProgramFolder(m_folder->path());
    for (const char *section : {"Options", "Memorize", "MemorizeMe"})
        IniSettings().EraseSection(QString::fromLatin1(section));
    IniSettings().WriteInteger(QStringLiteral("Options"), QStringLiteral("Days"),
                               DayNumber(Today()));
    TextGrid store(6, 1);
    QVERIFY(SaveGridText(store, m_folder->filePath("grid.grd")));
    TextGrid todo(3, 2);
    QVERIFY(SaveGridText(todo, m_folder->filePath("gridNon.grd")));
}

std::unique_ptr<TfrmMain> TestWindowLayout::makeWindow()
{
    auto window = std::make_unique<TfrmMain>(m_options, m_filter);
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
    QVERIFY(std::abs(splitter(*window, "pnlTasks")->sizes().value(0) - window->width() * 8 / 21) <=
            12);
    window->SayGoodBye();
}

void TestWindowLayout::restoreBeforeMemorizeIsAnError()
{
    RecordingMessages messages;
    auto window = makeWindow();
    const QRect before = window->geometry();
    window->action("Recoverscreensizepositions1")->trigger();
    QCOMPARE(messages.texts(), QStringList{"Screen has not yet been memorized"});
    QCOMPARE(window->geometry(), before);
    window->SayGoodBye();
}

void TestWindowLayout::userLayoutSurvivesClosingAndComesBack()
{
    RecordingMessages messages;
    messages.answers = {true};
    {
        auto window = makeWindow();
        window->setGeometry(40, 50, 700, 600);
        window->action("Memorizescreensizepositions1")->trigger();
        QCOMPARE(messages.questions, QStringList{"Really memorize current screen positions?"});
        window->setGeometry(10, 20, 800, 650);
        window->SayGoodBye();
    }
    auto window = makeWindow();
    QCOMPARE(window->geometry().size(), QSize(800, 650));
    window->action("Recoverscreensizepositions1")->trigger();
    QCOMPARE(window->geometry(), QRect(40, 50, 700, 600));
    window->SayGoodBye();
}

void TestWindowLayout::maximiseCommandsResizeTheToDoPanel()
{
    auto window = makeWindow();
    QSplitter *main = splitter(*window, "pnlMain");
    const int total = main->sizes().value(0) + main->sizes().value(1);
    window->action("Maximizedailyevents1")->trigger();
    QCOMPARE(main->sizes().value(1), 8);
    window->action("Maximizenondaytasks1")->trigger();
    QCOMPARE(main->sizes().value(1), total);
    window->SayGoodBye();
}

KESTRANE_TEST_MAIN(TestWindowLayout)
#include "test_windowlayout.moc"
