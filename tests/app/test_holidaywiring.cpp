#include "app/mainwindow.h"
#include "base/clock.h"
#include "base/programfolder.h"
#include "base/programoptions.h"
#include "base/settings.h"
#include "calendar/holidaydialog.h"
#include "calendar/holidaylist.h"
#include "calendar/holidayrules.h"
#include "holidayfiles.h"
#include "modaldialogs.h"
#include "recordingmessages.h"
#include "store/taskfilter.h"
#include "testfiles.h"
#include "testmain.h"

#include <QAction>
#include <QPushButton>
#include <QTemporaryDir>

#include <memory>

namespace {

const QDateTime Now0(QDate(2026, 3, 10), QTime(10, 0));

} // namespace

class TestHolidayWiring : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void menuItemReloadsMainWindowList();

private:
    QString path(const QString &name) const { return m_folder->filePath(name); }

    std::unique_ptr<QTemporaryDir> m_folder;
    FixedClock m_clock{Now0};
};

void TestHolidayWiring::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    SetProgramFolder(m_folder->path());
    Clock::install(&m_clock);
}

void TestHolidayWiring::cleanup()
{
    Clock::install(nullptr);
}

void TestHolidayWiring::menuItemReloadsMainWindowList()
{
    writeFile(path("grid.grd"), "6,1\r\n");
    writeFile(path("gridNon.grd"), "3,2\r\n");
    writeHolidayList(path("holiday.grd"), {{"Founders", "03", "March", "10"}});
    IniSettings().eraseSection(QStringLiteral("Options"));
    RecordingMessages messages;
    ProgramOptions options;
    TaskFilter filter;
    MainWindow window(options, filter);
    QVERIFY(!window.loadFailed());
    QAction *item = window.action("Holidays1");
    QVERIFY(item->isEnabled());
    bool seen = false;

    whenModal<HolidayListDialog>(seen, [](HolidayListDialog &holidays) { holidays.close(); });
    item->trigger();
    QVERIFY(seen);
    QCOMPARE(HolidayNameForDate(window.document().holidays(), QDate(2026, 3, 10)),
             QString("Founders"));
    QCOMPARE(window.document().holidays().colCount(), 4);

    window.setConfirmDeletes(false);
    whenModal<HolidayListDialog>(seen, [](HolidayListDialog &holidays) {
        holidays.deleteHoliday();
        holidays.btClose->click();
    });
    item->trigger();
    QVERIFY(seen);
    QCOMPARE(window.document().holidays().rowCountTotal(), 2);
    QCOMPARE(HolidayNameForDate(window.document().holidays(), QDate(2026, 3, 10)), QString());

    writeFile(path("holiday.grd"), "100000,100000\r\n");
    writeHolidayList(path("keep.grd"), {{"Founders", "03", "March", "10"}});
    QVERIFY(LoadHolidayGrid(window.document().holidays(), path("keep.grd")));
    whenModal<HolidayListDialog>(seen, [](HolidayListDialog &holidays) { holidays.close(); });
    item->trigger();
    QVERIFY(seen);
    QCOMPARE(HolidayNameForDate(window.document().holidays(), QDate(2026, 3, 10)),
             QString("Founders"));
    // The list's own read and the main window's read both report the file.
    QCOMPARE(messages.texts().size(), 2);
    for (const QString &text : messages.texts())
        QVERIFY(text.startsWith("Cannot open file " + path("holiday.grd")));
}

KESTRANE_TEST_MAIN(TestHolidayWiring)
#include "test_holidaywiring.moc"
