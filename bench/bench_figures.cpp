// The figures of a store of 100,000 tasks, each against what it is measured
// by and its goal, in one run: load and save against plain file I/O, the time
// to the main window against an empty store, charts, find, one insert, a long
// category list, peak memory, and the day look-ups.
//
// The start-up figures run the program itself, offscreen, in a child process
// of this benchmark (bench_figures --window FOLDER), one fresh program folder
// and settings folder per round. bench_figures --keep FOLDER only makes those
// program folders there and ends, for running the program on them by hand.

#include "insertfigures.h"
#include "realisticstore.h"
#include "storefile.h"
#include "timing.h"

#include "app/mainwindow.h"
#include "app/programstart.h"
#include "base/programfolder.h"
#include "base/settings.h"
#include "calendar/activitycounts.h"
#include "calendar/chartwindow.h"
#include "calendar/taskfinder.h"
#include "dialogs/categories.h"
#include "dialogs/filterstate.h"
#include "store/gridtextfile.h"
#include "store/taskstore.h"
#include "store/textgrid.h"
#include "terminationwatcher.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

const int Rounds = 7;
const int StartRounds = 5;

// ---- the child: the program's own start-up, offscreen ----

// The high-water mark of the resident memory of this program image, in kB
// (getrusage would also count the benchmark that started it).
long peakResidentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

// Reports once the main window has painted, then, after the program's late
// start-up jobs, its peak memory, and ends the process without a shut-down.
class ShownWatcher : public QObject
{
public:
    explicit ShownWatcher(bool chart) : m_chart(chart) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!m_shown && event->type() == QEvent::Paint) {
            auto *widget = qobject_cast<QWidget *>(watched);
            if (widget && widget->window()->objectName() == QLatin1String("frmMain")) {
                m_shown = true;
                auto *main = qobject_cast<MainWindow *>(widget->window());
                QTimer::singleShot(0, [main, chart = m_chart] {
                    std::printf("shown\n");
                    if (chart)
                        redrawCharts(*main);
                    std::fflush(stdout);
                });
                QTimer::singleShot(1000, [] {
                    std::printf("peak %ld\n", peakResidentKb());
                    std::fflush(stdout);
                    std::_Exit(0);
                });
            }
        }
        return false;
    }

private:
    // The chart window over all tasks, redrawn as "&Redraw" does.
    static void redrawCharts(MainWindow &main)
    {
        ChartWindow chart(main);
        chart.ChartRangeStart = RealisticStore::firstDay();
        chart.ChartRangeEnd = RealisticStore::lastDay();
        const Timing redraw = Timing::of(Rounds, [&] { chart.PlotReadings(); });
        std::printf("charts %f %f\n", redraw.min, redraw.median);
    }

    bool m_chart;
    bool m_shown = false;
};

int runWindow(int argc, char **argv)
{
    TerminationWatcher::installHandler();
    QApplication app(argc, argv);
    SetProgramFolder(QString::fromLocal8Bit(argv[2]));
    ShownWatcher watcher(argc >= 4 && qstrcmp(argv[3], "--charts") == 0);
    app.installEventFilter(&watcher);
    return RunKestrane(app);
}

// ---- the parent ----

struct StartUp
{
    Timing time;       // to the painted main window, ms
    double peakMb = 0; // the largest peak of the rounds
    Timing charts;     // the chart window's redraw, when asked for
    bool ok = true;
};

void saveOrDie(const TextGrid &grid, const QString &fileName)
{
    if (!SaveGridText(grid, fileName)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(fileName));
        std::exit(1);
    }
}

void copyFolder(const QString &from, const QString &to)
{
    QDir().mkpath(to);
    for (const QString &name : QDir(from).entryList(QDir::Files))
        QFile::copy(from + QLatin1Char('/') + name, to + QLatin1Char('/') + name);
}

// Starts the program Rounds times on a fresh copy of the folder.
StartUp measureStartUp(const QString &self, const QString &folder, const QString &scratch,
                       bool charts = false)
{
    StartUp result;
    std::vector<double> samples;
    for (int round = 0; round < StartRounds; ++round) {
        const QString base = scratch + QStringLiteral("/run%1").arg(round);
        QDir(base).removeRecursively();
        const QString program = base + QStringLiteral("/program");
        copyFolder(folder, program);
        QDir().mkpath(base + QStringLiteral("/config"));
        QDir().mkpath(base + QStringLiteral("/runtime"));
        QFile::setPermissions(base + QStringLiteral("/runtime"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), base);
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), base + QStringLiteral("/config"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), base + QStringLiteral("/runtime"));
        environment.insert(QStringLiteral("TMPDIR"), base);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("en_US.UTF-8"));
        environment.insert(QStringLiteral("LANG"), QStringLiteral("en_US.UTF-8"));
        QProcess child;
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::SeparateChannels);
        QElapsedTimer timer;
        timer.start();
        QStringList arguments{QStringLiteral("--window"), program};
        if (charts && round == 0)
            arguments << QStringLiteral("--charts");
        child.start(self, arguments);
        QByteArray output;
        double shownMs = -1;
        while (child.waitForReadyRead(60000)) {
            output += child.readAll();
            if (shownMs < 0 && output.contains("shown\n"))
                shownMs = double(timer.nsecsElapsed()) / 1e6;
            if (output.contains("peak "))
                break;
        }
        child.waitForFinished(20000);
        output += child.readAll();
        const qsizetype peak = output.indexOf("peak ");
        if (shownMs < 0 || peak < 0) {
            std::fprintf(stderr, "the program did not show its window (%s)\n%s\n",
                         output.constData(), child.readAllStandardError().constData());
            child.kill();
            child.waitForFinished();
            result.ok = false;
            return result;
        }
        samples.push_back(shownMs);
        const qsizetype chartsAt = output.indexOf("charts ");
        if (chartsAt >= 0) {
            const QList<QByteArray> values =
                output.mid(chartsAt + 7).split('\n').value(0).split(' ');
            result.charts = {values.value(0).toDouble(), values.value(1).toDouble()};
        }
        const double peakMb = output.mid(peak + 5).trimmed().toDouble() / 1024.0;
        result.peakMb = std::max(result.peakMb, peakMb);
    }
    result.time = Timing::fromSamples(samples);
    return result;
}

void writeCategories(const QString &folder, int count)
{
    QStringList names = RealisticStore::categories();
    names.removeAll(QString());
    for (int i = names.size(); i < count; ++i)
        names.append(QStringLiteral("Category %1").arg(i, 6, 10, QLatin1Char('0')));
    QByteArray bytes;
    for (const QString &name : names)
        bytes += name.toUtf8() + "\r\n";
    QFile file(folder + QStringLiteral("/category.xxx"));
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
}

void emptyFolder(const QString &folder)
{
    QDir().mkpath(folder);
    TextGrid store(StoreColumn::Count, 1);
    store.setRowCells(0, {"Key", "Time", "Category", "What", "Done", "Alarm"});
    saveOrDie(store, folder + QStringLiteral("/grid.grd"));
    TextGrid todos(NondayColumn::Count, 2);
    todos.setRowCells(0, {"Category", "What", "Done?"});
    saveOrDie(todos, folder + QStringLiteral("/gridNon.grd"));
}

// One line of the table: measured, against what, ratio, goal.
void ratioLine(const char *name, const Timing &measured, const Timing &base, const char *unit,
               double goal)
{
    const double ratio = measured.median / base.median;
    std::printf("%-44s %9.2f %9.2f %s %9.2f %9.2f %s %7.2fx  <= %4.1fx  %s\n", name, measured.min,
                measured.median, unit, base.min, base.median, unit, ratio, goal,
                ratio <= goal ? "met" : "NOT MET");
}

void valueLine(const char *name, const Timing &measured, const char *unit, double goal)
{
    std::printf("%-44s %9.2f %9.2f %s %24s %9s  <= %g %s  %s\n", name, measured.min,
                measured.median, unit, "", "", goal, unit,
                measured.median <= goal ? "met" : "NOT MET");
}

int runFigures(int argc, char **argv)
{
    // Settings and data of this run stay in a folder of its own.
    QTemporaryDir dir;
    const QByteArray root = dir.path().toLocal8Bit();
    qputenv("HOME", root);
    qputenv("XDG_CONFIG_HOME", root + "/config");
    QCoreApplication app(argc, argv);
    QElapsedTimer clock;
    clock.start();
    const auto stage = [&clock](const char *name) {
        std::fprintf(stderr, "%7.1f s  %s\n", double(clock.elapsed()) / 1000, name);
    };
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const QString self = QCoreApplication::applicationFilePath();
    const QString programFolder = dir.filePath(QStringLiteral("program"));
    QDir().mkpath(programFolder);
    SetProgramFolder(programFolder);
    writeCategories(programFolder, 0);

    // The realistic store, saved and read back cell by cell.
    TextGrid store;
    RealisticStore::fillTasks(store);
    TextGrid todos;
    RealisticStore::fillTodos(todos);
    const QString gridName = DataFile(QStringLiteral("grid.grd"));
    saveOrDie(todos, DataFile(QStringLiteral("gridNon.grd")));
    stage("load and save");
    StoreFileFigures file;
    if (!file.measure(store, gridName, dir.filePath(QStringLiteral("plain.grd")), Rounds))
        return 1;

    stage("charts");
    // The live filter with every category shown, as at a plain start.
    FilterState filter;
    filter.Start(IniSettings());

    const int firstDay = RealisticStore::firstDay();
    const int lastDay = RealisticStore::lastDay();
    int charted = 0;
    const Timing charts = Timing::of(Rounds, [&] {
        const ActivityCounts counts = CountActivity(store, filter, firstDay, lastDay);
        charted = 0;
        for (int n : counts.weekDone)
            charted += n;
        for (int n : counts.weekNotDone)
            charted += n;
    });

    stage("find");
    TaskFinder finder;
    const TaskFinder::Request request{QStringLiteral("Quixotic zebra"), true, false, false};
    bool foundAny = false;
    const Timing find = Timing::of(
        Rounds, [&] { foundAny = finder.FindStep(store, filter, request).found; },
        [&] { finder.Restart(); });

    stage("day look-ups");
    const std::vector<int> cells = RealisticStore::calendarCells();
    const Timing sweep = Timing::of(50, [&] {
        for (const int day : cells) {
            int row = 0;
            DayStatus(store, day, true, row, true, filter);
        }
    });

    TextGrid crowded;
    crowded.assign(store);
    const int crowdedDay = DayNumber(QDate(2021, 6, 15));
    RealisticStore::crowdDay(crowded, crowdedDay, 5000);
    TaskStore crowdedStore(crowded, filter);
    TextGrid dayView(DayColumn::Count, 2);
    const Timing dayViewFill =
        Timing::of(Rounds, [&] { crowdedStore.readFromStore(crowdedDay, dayView); });
    const int dayViewRows = dayView.rowCountTotal() - 1;

    stage("one insert");
    // Into the store as the program holds it, read from grid.grd: three years
    // in, and ahead of every task (each row then moves).
    InsertFigures insert;
    InsertFigures insertFirst;
    if (!insert.measure(gridName, filter, firstDay + 1000, Rounds) ||
        !insertFirst.measure(gridName, filter, firstDay - 100, Rounds))
        return 1;

    // Start-up: the realistic store against an empty one, and long category
    // lists; with --keep FOLDER their program folders stay there for profiling.
    const QString keep =
        argc >= 3 && qstrcmp(argv[1], "--keep") == 0 ? QString::fromLocal8Bit(argv[2]) : dir.path();
    const QString emptyDir = keep + QStringLiteral("/empty");
    emptyFolder(emptyDir);
    const QString fullDir = keep + QStringLiteral("/full");
    copyFolder(programFolder, fullDir);
    saveOrDie(store, fullDir + QStringLiteral("/grid.grd"));
    const QString manyDir = keep + QStringLiteral("/categories50k");
    emptyFolder(manyDir);
    writeCategories(manyDir, 50000);
    const QString mostDir = keep + QStringLiteral("/categories200k");
    emptyFolder(mostDir);
    writeCategories(mostDir, 200000);
    const QString scratch = dir.filePath(QStringLiteral("runs"));
    if (keep != dir.path())
        return 0;
    stage("start-up, empty store");
    const StartUp emptyStart = measureStartUp(self, emptyDir, scratch);
    stage("start-up, 100,000 tasks");
    const StartUp fullStart = measureStartUp(self, fullDir, scratch, true);
    stage("start-up, 50,000 categories");
    const StartUp manyStart = measureStartUp(self, manyDir, scratch);
    stage("start-up, 200,000 categories");
    const StartUp mostStart = measureStartUp(self, mostDir, scratch);
    if (!emptyStart.ok || !fullStart.ok || !manyStart.ok || !mostStart.ok)
        return 1;

    std::printf("store: %d tasks over %d years (%d charted), %.1f MB, and %d to-dos; the loaded "
                "grid equals the saved one in every cell\n",
                RealisticStore::TaskCount, RealisticStore::Years, charted, file.bytes / 1e6,
                RealisticStore::TodoCount);
    std::printf("rounds: %d (start-up: %d); times in ms as min and median; ratios of medians\n\n",
                Rounds, StartRounds);
    std::printf("%-44s %9s %9s    %9s %9s    %8s  %7s\n", "figure", "min", "median", "against",
                "median", "ratio", "goal");
    ratioLine("load of grid.grd / plain read", file.load, file.read, "ms", 10);
    ratioLine("save / plain write (temporary + rename)", file.save, file.write, "ms", 3);
    ratioLine("time to main window, 100,000 tasks / empty", fullStart.time, emptyStart.time, "ms",
              1.5);
    valueLine("activity charts over all tasks (counting)", charts, "ms", 100);
    valueLine("  the chart window's redraw over all tasks", fullStart.charts, "ms", 100);
    valueLine(foundAny ? "find (FOUND, should not)" : "find with no match over all notes", find,
              "ms", 20);
    valueLine("add one task, sorted and saved (GUI thread)", insert.handOff, "ms", 20);
    std::printf("%-44s %9.2f %9.2f ms  (written, synced and renamed by the saver's thread)\n",
                "  until the bytes are on disk", insert.durable.min, insert.durable.median);
    std::printf("  of the GUI thread's time: insert %.2f, sort %.2f, bytes %.2f ms (median); "
                "their write %.2f ms, a plain write of the same bytes through a temporary "
                "file and rename %.2f ms\n",
                insert.insert.median, insert.sort.median, insert.bytes.median, insert.write.median,
                file.write.median);
    valueLine("  the same ahead of every task (GUI thread)", insertFirst.handOff, "ms", 20);
    std::printf("%-44s %9.2f %9.2f ms\n", "    until the bytes are on disk",
                insertFirst.durable.min, insertFirst.durable.median);
    valueLine("start-up with 50,000 categories", manyStart.time, "ms", 500);
    const double growth = (mostStart.time.median - emptyStart.time.median) /
                          std::max(1.0, manyStart.time.median - emptyStart.time.median);
    std::printf("%-44s %9.2f %9.2f ms %24s %7.2fx  ~ 4x (linear)\n",
                "  200,000 categories (growth over empty)", mostStart.time.min,
                mostStart.time.median, "", growth);
    std::printf("%-44s %9.1f MB %30.1f MB %8s  <= 80 MB  %s\n",
                "peak memory, 100,000 tasks / empty store", fullStart.peakMb, emptyStart.peakMb, "",
                fullStart.peakMb <= 80 ? "met" : "NOT MET");
    valueLine("DayStatus sweep of 168 calendar cells", sweep, "ms", 1);
    std::printf("%-44s %9.3f %9.3f ms %24s %9s  <= 5 ms  %s  (%d rows shown)\n",
                "day view of a day holding 5,000 tasks", dayViewFill.min, dayViewFill.median, "",
                "", dayViewFill.median <= 5 ? "met" : "NOT MET", dayViewRows);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc >= 3 && qstrcmp(argv[1], "--window") == 0)
        return runWindow(argc, argv);
    return runFigures(argc, argv);
}
