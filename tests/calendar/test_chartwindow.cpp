#include "app/mainwindow.h"
#include "base/clock.h"
#include "base/programfolder.h"
#include "base/programoptions.h"
#include "base/settings.h"
#include "calendar/chartwindow.h"
#include "focusringstyle.h"
#include "recordingmessages.h"
#include "store/taskfilter.h"
#include "store/taskstore.h"
#include "testfiles.h"
#include "testmain.h"

#include <QAbstractAxis>
#include <QAccessible>
#include <QApplication>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QDateEdit>
#include <QDateTimeAxis>
#include <QFile>
#include <QLabel>
#include <QLineSeries>
#include <QPointer>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QToolButton>
#include <QValueAxis>
#include <QXYSeries>

namespace {

// A month end on purpose useful to the range dialog test, where going back a month meets a shorter
// one; it is also the Tuesday after the Sunday used in init().
const QDateTime Now0(QDate(2026, 3, 31), QTime(9, 0));

// A store over the count-at-once size: a thousand tasks a day from the first
// day on, at 9:00, all "Work", one in three done.
void writeLargeStore(int tasks, int firstDay)
{
    QByteArray store = QByteArray::number(6) + "," + QByteArray::number(tasks + 1) + "\r\n";
    for (int n = 1; n <= tasks; ++n) {
        const QByteArray row = QByteArray::number(n);
        store += "0," + row + "," + QByteArray::number(firstDay + n / 1000) + "." +
                 QByteArray::number(100 + n % 1000) + "\r\n1," + row + ",9:00 AM\r\n2," + row +
                 ",Work\r\n4," + row + "," + (n % 3 ? "No" : "Yes") + "\r\n";
    }
    writeFile(DataFile("grid.grd"), store);
}

QList<QPointF> pointsOf(QChartView *view, const QString &name)
{
    for (QAbstractSeries *series : view->chart()->series()) {
        if (series->name() == name)
            return qobject_cast<QXYSeries *>(series)->points();
    }
    return {};
}

} // namespace

class TestChartWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void plotsTheStoredTasks();
    void axisTicksAreWholeAndDistinct_data();
    void axisTicksAreWholeAndDistinct();
    void replottingFreesTheOldAxes();
    void aLargeStoreIsChartedOnceCounted();
    void aLargeStoreIsDrawnInTurnsAsCounted();
    void doneAndNotDoneDifferByMoreThanColour();
    void darkPaletteGivesDarkCharts();
    void animationRunsTwentyThreeTicks();
    void noAnimationWhenSwitchedOff();
    void rangeIsKeptAtClose();
    void dateRangeDialogComputesTheRange();
    void aChartTakesFocusAndShowsIt();
    void tabWalksAChartPageInReadingOrder();
    void aScreenReaderReadsTheChartedCounts_data();
    void aScreenReaderReadsTheChartedCounts();

private:
    std::unique_ptr<QTemporaryDir> m_folder;
    FixedClock m_clock{Now0};
    ProgramOptions m_options;
    TaskFilter m_filter;
};

void TestChartWindow::initTestCase()
{
    // The program's own style, which draws the focus ring.
    QApplication::setStyle(new FocusRingStyle);
}

void TestChartWindow::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    SetProgramFolder(m_folder->path());
    Clock::install(&m_clock);
    IniSettings().eraseSection("Options");
    IniSettings().eraseSection("MemChart");
    IniSettings().writeInteger("Options", "Days", DayNumber(Now0.date()));
    const int sunday = DayNumber(QDate(2026, 3, 29));
    writeFile(DataFile("grid.grd"),
              QStringLiteral("6,4\r\n"
                             "0,1,%1.100\r\n1,1,9:29 AM\r\n2,1,Work\r\n3,1,a\r\n4,1,Yes\r\n"
                             "0,2,%1.101\r\n1,2,9:30 AM\r\n2,2,Work\r\n3,2,b\r\n4,2,No\r\n"
                             "0,3,%2.100\r\n1,3,8:00 AM\r\n3,3,c\r\n4,3,No\r\n")
                  .arg(sunday)
                  .arg(sunday + 1)
                  .toUtf8());
    writeFile(DataFile("gridNon.grd"), "3,2\r\n");
}

void TestChartWindow::cleanup()
{
    // The installed clock is a member of this object, so the global pointer to it is dropped after
    // each test.
    Clock::install(nullptr);
}

void TestChartWindow::plotsTheStoredTasks()
{
    RecordingMessages messages;
    MainWindow window(m_options, m_filter);
    ChartWindow chart(window.document(), window.options(), &window);
    QVERIFY(chart.lblTitle->text().startsWith("All tasks from "));
    auto *week = qobject_cast<QBarSeries *>(chart.chrtWeek->chart()->series().first());
    QVERIFY(week);
    QCOMPARE(week->barSets().at(0)->at(0), 1.0); // Sunday, done
    QCOMPARE(week->barSets().at(1)->at(0), 1.0); // Sunday, not done
    QCOMPARE(week->barSets().at(1)->at(1), 1.0); // Monday, not done
    QCOMPARE(chart.gridCat.rowCells(1), (QStringList{"Work", "1", "1", "2"}));
    QCOMPARE(chart.gridCat.rowCells(2), (QStringList{"BLANK CATEGORY", "0", "1", "1"}));
    QCOMPARE(chart.pages->count(), 5);

    chart.cbCatNotDone->setChecked(false);
    auto *top = qobject_cast<QAbstractBarSeries *>(chart.chrtCat->chart()->series().first());
    QCOMPARE(top->count(), 1);
}

void TestChartWindow::axisTicksAreWholeAndDistinct_data()
{
    QTest::addColumn<int>("tasks");
    QTest::newRow("one task") << 1;
    QTest::newRow("100 tasks") << 100;
}

void TestChartWindow::axisTicksAreWholeAndDistinct()
{
    QFETCH(int, tasks);
    // Tasks on a few days of March, half of them done.
    QString store = QStringLiteral("6,%1\r\n").arg(tasks + 1);
    for (int n = 1; n <= tasks; ++n)
        store += QStringLiteral("0,%1,%2.%3\r\n1,%1,9:00 AM\r\n2,%1,Work\r\n3,%1,t\r\n4,%1,%4\r\n")
                     .arg(n)
                     .arg(DayNumber(QDate(2026, 3, 2 + n % 20)))
                     .arg(100 + n)
                     .arg(n % 2 ? "Yes" : "No");
    writeFile(DataFile("grid.grd"), store.toUtf8());
    RecordingMessages messages;
    MainWindow window(m_options, m_filter);
    ChartWindow chart(window.document(), window.options(), &window);
    for (QChartView *view : {chart.chrtWeek, chart.chrtHour, chart.chrtDay, chart.chrtCat}) {
        for (QAbstractAxis *axis : view->chart()->axes()) {
            QStringList labels;
            if (auto *values = qobject_cast<QValueAxis *>(axis)) {
                QVERIFY(values->max() >= 1);
                const double step = (values->max() - values->min()) / (values->tickCount() - 1);
                for (int i = 0; i < values->tickCount(); ++i) {
                    const double tick = values->min() + i * step;
                    QCOMPARE(tick, double(qRound(tick)));
                    labels << QString::number(qRound(tick));
                }
            } else if (auto *dates = qobject_cast<QDateTimeAxis *>(axis)) {
                const qint64 from = dates->min().toMSecsSinceEpoch();
                const qint64 step =
                    (dates->max().toMSecsSinceEpoch() - from) / (dates->tickCount() - 1);
                for (int i = 0; i < dates->tickCount(); ++i) {
                    const QDateTime tick = QDateTime::fromMSecsSinceEpoch(from + i * step);
                    QCOMPARE(tick.time(), QTime(0, 0));
                    labels << tick.toString(dates->format());
                }
            } else {
                continue;
            }
            QCOMPARE(QSet<QString>(labels.begin(), labels.end()).size(), labels.size());
        }
    }
}

// Each plot gives every chart new axes; the old ones must not outlive it.
void TestChartWindow::doneAndNotDoneDifferByMoreThanColour()
{
    RecordingMessages messages;
    MainWindow window(m_options, m_filter);
    ChartWindow chart(window.document(), window.options(), &window);
    for (QChartView *view : {chart.chrtWeek, chart.chrtCat}) {
        auto *bars = qobject_cast<QAbstractBarSeries *>(view->chart()->series().first());
        QCOMPARE(bars->barSets().at(0)->brush().style(), Qt::SolidPattern);
        QCOMPARE(bars->barSets().at(1)->brush().style(), Qt::TexturePattern);
    }
    for (QChartView *view : {chart.chrtHour, chart.chrtDay}) {
        for (QAbstractSeries *series : view->chart()->series()) {
            auto *line = qobject_cast<QLineSeries *>(series);
            QVERIFY(line);
            const bool notDone = line->name().startsWith(QLatin1String("Not"));
            QCOMPARE(line->pen().style(), notDone ? Qt::DashLine : Qt::SolidLine);
        }
    }
}

void TestChartWindow::darkPaletteGivesDarkCharts()
{
    RecordingMessages messages;
    MainWindow window(m_options, m_filter);
    QPalette dark(QColor(0x35, 0x35, 0x35), QColor(0x2A, 0x2A, 0x2A));
    dark.setColor(QPalette::WindowText, Qt::white);
    QApplication::setPalette(dark);
    ChartWindow chart(window.document(), window.options(), &window);
    QApplication::setPalette(QPalette());
    QCOMPARE(chart.chrtWeek->chart()->theme(), QChart::ChartThemeDark);
}

void TestChartWindow::replottingFreesTheOldAxes()
{
    RecordingMessages messages;
    MainWindow window(m_options, m_filter);
    ChartWindow chart(window.document(), window.options(), &window);
    QList<QPointer<QAbstractAxis>> oldAxes;
    for (QChartView *view : {chart.chrtWeek, chart.chrtHour, chart.chrtDay, chart.chrtCat}) {
        for (QAbstractAxis *axis : view->chart()->axes())
            oldAxes.append(axis);
    }
    QVERIFY(oldAxes.size() >= 8);

    chart.plotReadings();

    for (const QPointer<QAbstractAxis> &axis : oldAxes)
        QVERIFY(axis.isNull());
    QCOMPARE(chart.chrtWeek->chart()->axes().size(), 2);
}

// Counted on a worker thread: the charts show the last range asked for, and
// a task added meanwhile waits for the next count.
void TestChartWindow::aLargeStoreIsChartedOnceCounted()
{
    const int first = DayNumber(QDate(2026, 3, 1));
    writeLargeStore(30000, first);
    // One worker: the first count, of every day, ends first.
    QThreadPool *pool = QThreadPool::globalInstance();
    const int threads = pool->maxThreadCount();
    pool->setMaxThreadCount(1);
    RecordingMessages messages;
    MainWindow window(m_options, m_filter);
    ChartWindow chart(window.document(), window.options(), &window);
    QSignalSpy plotted(&chart, &ChartWindow::plotted);
    // Days 0 to 9: rows 1 to 9,999.
    chart.ChartRangeStart = first;
    chart.ChartRangeEnd = first + 9;
    chart.plotReadings();
    window.document().store().insertTask(first, {"8:00 AM", "Work", "Added", "Yes", "No"});
    QVERIFY(plotted.wait(20000));
    QCOMPARE(plotted.size(), 1);
    pool->setMaxThreadCount(threads);
    QCOMPARE(chart.gridCat.rowCells(1), (QStringList{"Work", "3333", "6666", "9999"}));
}

// Counted on the worker, the charts are drawn one a pass of the event loop,
// with the same series as counted.
void TestChartWindow::aLargeStoreIsDrawnInTurnsAsCounted()
{
    writeLargeStore(30000, DayNumber(QDate(2026, 3, 1)));
    RecordingMessages messages;
    MainWindow window(m_options, m_filter);
    ChartWindow chart(window.document(), window.options(), &window);
    QSignalSpy plotted(&chart, &ChartWindow::plotted);
    QThreadPool::globalInstance()->waitForDone();
    bool weekBeforeDay = false;
    for (int pass = 0; pass < 100 && plotted.isEmpty(); ++pass) {
        QCoreApplication::processEvents();
        weekBeforeDay = weekBeforeDay || (!chart.chrtWeek->chart()->series().isEmpty() &&
                                          chart.chrtDay->chart()->series().isEmpty());
    }
    QCOMPARE(plotted.size(), 1);
    QVERIFY(weekBeforeDay);

    const ActivityCounts counts =
        CountActivity(window.document().tasks().content(), window.document().filter(),
                      chart.ChartRangeStart, chart.ChartRangeEnd);
    auto *week = qobject_cast<QBarSeries *>(chart.chrtWeek->chart()->series().first());
    for (int day = 0; day < 7; ++day) {
        QCOMPARE(week->barSets().at(0)->at(day), counts.weekDone[size_t(day)]);
        QCOMPARE(week->barSets().at(1)->at(day), counts.weekNotDone[size_t(day)]);
    }
    const QList<QPointF> hours = pointsOf(chart.chrtHour, "Not done");
    QCOMPARE(hours.size(), 48);
    for (int slot = 0; slot < 48; ++slot)
        QCOMPARE(hours.at(slot).y(), counts.hourNotDone[size_t(slot)]);
    const QList<QPointF> days = pointsOf(chart.chrtDay, "Done");
    QCOMPARE(days.size(), counts.dayDone.size());
    QVERIFY(days.size() >= 5);
    for (int i = 0; i < days.size(); ++i) {
        const auto &[date, count] = counts.dayDone.at(i);
        QCOMPARE(days.at(i),
                 QPointF(double(QDateTime(date, QTime(0, 0)).toMSecsSinceEpoch()), count));
    }
    auto *top = qobject_cast<QAbstractBarSeries *>(chart.chrtCat->chart()->series().first());
    QCOMPARE(top->barSets().at(0)->at(0), 10000.0);
    QCOMPARE(chart.gridCat.rowCells(1), (QStringList{"Work", "10000", "20000", "30000"}));
}

void TestChartWindow::animationRunsTwentyThreeTicks()
{
    RecordingMessages messages;
    MainWindow window(m_options, m_filter);
    ChartWindow chart(window.document(), window.options(), &window);
    QVERIFY(chart.cbAnimate->isChecked());
    QVERIFY(chart.animating());
    QCOMPARE(chart.rotation(), 270);
    int ticks = 0;
    while (chart.animating() && ticks < 100) {
        chart.animateStep();
        ++ticks;
    }
    QCOMPARE(ticks, 23);
    QCOMPARE(chart.rotation(), 360);
    QVERIFY(chart.chrtWeek->transform().isIdentity());

    // A page change during a run finishes the old chart's look first.
    chart.animateWindow();
    chart.animateStep();
    chart.pages->setCurrentIndex(1);
    QVERIFY(chart.chrtWeek->transform().isIdentity());
    QVERIFY(!chart.chrtHour->transform().isIdentity());
}

void TestChartWindow::noAnimationWhenSwitchedOff()
{
    IniSettings().writeBool("Options", "Animate", false);
    RecordingMessages messages;
    MainWindow window(m_options, m_filter);
    ChartWindow chart(window.document(), window.options(), &window);
    QVERIFY(!chart.animating());
    QVERIFY(chart.chrtWeek->transform().isIdentity());
}

void TestChartWindow::rangeIsKeptAtClose()
{
    RecordingMessages messages;
    MainWindow window(m_options, m_filter);
    {
        ChartWindow chart(window.document(), window.options(), &window);
        QCOMPARE(chart.ChartRangeStart, 35796);
        QCOMPARE(chart.ChartRangeEnd, DayNumber(Now0.date()));
        chart.ChartRangeStart = 46000;
        chart.reject();
    }
    QCOMPARE(IniSettings().readInteger("Options", "ChartStart", 0), 46000);
    QCOMPARE(IniSettings().readInteger("Options", "ChartEnd", 0), DayNumber(Now0.date()));
    QVERIFY(IniSettings().valueExists("MemChart", "Width"));
}

void TestChartWindow::dateRangeDialogComputesTheRange()
{
    DateRangeChoice choice;
    choice.start = QDate(2026, 1, 1);
    choice.end = QDate(2026, 1, 31);
    DateRangeDialog dialog(choice, nullptr);
    QCOMPARE(dialog.rangeStart(), QDate(2026, 1, 1));
    // Only the fields of the chosen kind of range are enabled; the choice starts on explicit
    // dates.
    QVERIFY(!dialog.edMonths->isEnabled());
    dialog.rbMonths->setChecked(true);
    QVERIFY(dialog.edMonths->isEnabled());
    QVERIFY(!dialog.dtStart->isEnabled());
    dialog.accept();
    // The months are counted back from the clock's today, not from the dates in the choice: 31
    // March less one month is 28 February, as February 2026 has no 31st.
    QCOMPARE(dialog.rangeStart(), QDate(2026, 2, 28));
    QCOMPARE(dialog.rangeEnd(), QDate(2026, 3, 31));
    QCOMPARE(dialog.choice().kind, DateRangeChoice::Months);
}

void TestChartWindow::aChartTakesFocusAndShowsIt()
{
    IniSettings().writeBool("Options", "Animate", false);
    RecordingMessages messages;
    MainWindow window(m_options, m_filter);
    ChartWindow chart(window.document(), window.options(), &window);
    chart.show();
    QApplication::setActiveWindow(&chart);
    QVERIFY(chart.chrtWeek->focusPolicy() & Qt::TabFocus);
    QWidget *area = chart.chrtWeek->viewport();
    const QColor ring = FocusRingStyle::ringColourOn(area->palette().color(QPalette::Base));
    const QPoint edge(1, area->height() / 2);
    QVERIFY(area->grab().toImage().pixelColor(edge) != ring);
    chart.chrtWeek->setFocus();
    QCOMPARE(area->grab().toImage().pixelColor(edge), ring);
}

void TestChartWindow::tabWalksAChartPageInReadingOrder()
{
    IniSettings().writeBool("Options", "Animate", false);
    RecordingMessages messages;
    MainWindow window(m_options, m_filter);
    ChartWindow chart(window.document(), window.options(), &window);
    chart.show();
    QApplication::setActiveWindow(&chart);
    chart.pages->setCurrentIndex(1);
    chart.pages->tabBar()->setFocus();
    auto tool = [&chart](const char *caption) -> QWidget * {
        for (QToolButton *button : chart.pages->currentWidget()->findChildren<QToolButton *>()) {
            if (button->text() == QLatin1String(caption))
                return button;
        }
        return nullptr;
    };
    const QList<QWidget *> expected = {tool("Reset zoom"), tool("Print"), tool("Save"),
                                       chart.chrtHour,     chart.sbTime,  chart.cbHourDone,
                                       chart.cbHourNotDone};
    QList<QWidget *> met;
    for (int i = 0; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        met << QApplication::focusWidget();
    }
    QCOMPARE(met, expected);
}

void TestChartWindow::aScreenReaderReadsTheChartedCounts_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    QTest::newRow("week") << 0 << "Day of week chart"
                          << "Done: Sunday 1, Monday 0, Tuesday 0, Wednesday 0, Thursday 0, "
                             "Friday 0, Saturday 0. Not done: Sunday 1, Monday 1, Tuesday 0, "
                             "Wednesday 0, Thursday 0, Friday 0, Saturday 0.";
    QTest::newRow("hour") << 1 << "Hour of day chart"
                          << "Done: 09:00 1. Not done: 08:00 1, 09:30 1.";
    QTest::newRow("day") << 2 << "Day by day chart"
                         << "Done: 1 in all, most 1 on 29 March 2026. "
                            "Not done: 2 in all, most 1 on 29 March 2026.";
    QTest::newRow("categories") << 3 << "Top 10 Categories chart"
                                << "Work: 1 done, 1 not done; BLANK CATEGORY: 0 done, 1 not done.";
}

void TestChartWindow::aScreenReaderReadsTheChartedCounts()
{
    QFETCH(int, page);
    QFETCH(QString, name);
    QFETCH(QString, description);
    RecordingMessages messages;
    MainWindow window(m_options, m_filter);
    ChartWindow chart(window.document(), window.options(), &window);
    QChartView *views[] = {chart.chrtWeek, chart.chrtHour, chart.chrtDay, chart.chrtCat};
    QAccessibleInterface *read = QAccessible::queryAccessibleInterface(views[page]);
    QVERIFY(read);
    QCOMPARE(read->role(), QAccessible::Chart);
    QCOMPARE(read->text(QAccessible::Name), name);
    QCOMPARE(read->text(QAccessible::Description), description);
}

KESTRANE_TEST_MAIN(TestChartWindow)
#include "test_chartwindow.moc"
