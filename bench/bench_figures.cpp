// The figures of a store of 100,000 and of 1,000,000 tasks, each against what
// it is measured by and its goal, in one run: load and save against plain
// file I/O, the time until the shipped program's window is up and idle
// against an empty store, its first showing's backup against a plain write,
// the longest stall of the GUI thread over a scripted session, exit, charts,
// find, one insert, a long category list, peak memory, and the day look-ups.
//
// The start-up figures run the shipped kestrane executable, offscreen, one
// fresh program folder and settings folder per round. The session and exit
// figures run the program's own start-up in a child process of this
// benchmark (bench_figures --session FOLDER or --exit FOLDER).
// bench_figures --keep FOLDER [TASKS] only makes the program folders there
// (the store of TASKS tasks, 100,000 by default) and ends, for running the
// program on them by hand; --tasks TASKS measures one store size only.

#include "insertfigures.h"
#include "realisticstore.h"
#include "storefile.h"
#include "timing.h"

#include "app/findwiring.h"
#include "app/mainwindow.h"
#include "app/programstart.h"
#include "base/programfolder.h"
#include "base/settings.h"
#include "calendar/activitycounts.h"
#include "calendar/chartwindow.h"
#include "calendar/finddialog.h"
#include "calendar/taskfinder.h"
#include "dialogs/filterstate.h"
#include "store/gridtextfile.h"
#include "store/taskstore.h"
#include "store/textgrid.h"
#include "terminationwatcher.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QLocale>
#include <QProcess>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const int Rounds = 7;
// The day that holds 300 tasks in the session's store, and the day of 5,000
// in the day-view figure.
const QDate CrowdedDay(2021, 6, 15);
const int CrowdedTasks = 300;

// What one store size is held to.
struct Goals
{
    double stallMs;
    double startRatio;
    double saveRatio;
    double findMs;
    double addMs;
    double exitMs;
};
const Goals Goals100k{16, 1.2, 2, 10, 5, 30};
const Goals Goals1M{50, 2, 2, 100, 20, 100};

const char *verdict(bool met)
{
    return met ? "met" : "NOT MET";
}

// ---- the children: the program's own start-up, offscreen ----

// Notes when the main window first painted, and hands it to the run.
class ShownWatcher : public QObject
{
public:
    explicit ShownWatcher(std::function<void(MainWindow &)> run) : m_run(std::move(run)) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!m_shown && event->type() == QEvent::Paint) {
            auto *widget = qobject_cast<QWidget *>(watched);
            if (widget && widget->window()->objectName() == QLatin1String("frmMain")) {
                m_shown = true;
                auto *main = qobject_cast<MainWindow *>(widget->window());
                QTimer::singleShot(0, [this, main] { m_run(*main); });
            }
        }
        return false;
    }

private:
    std::function<void(MainWindow &)> m_run;
    bool m_shown = false;
};

// The longest time the GUI thread did not get to a timer of 1 ms, and what
// the session was doing then.
class Heartbeat : public QObject
{
public:
    Heartbeat()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(1);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            const double now = double(m_clock.nsecsElapsed()) / 1e6;
            if (now - m_last > m_longest) {
                m_longest = now - m_last;
                m_longestDuring = m_doing;
            }
            m_stepLongest = std::max(m_stepLongest, now - m_last);
            m_last = now;
        });
        m_clock.start();
        m_timer.start();
    }
    // Names what runs from now on; the longest stall of what ran before goes
    // to standard error.
    void doing(const char *what)
    {
        std::fprintf(stderr, "  %6.1f ms  %s\n", m_stepLongest, m_doing);
        m_stepLongest = 0;
        m_doing = what;
    }
    double longest() const { return m_longest; }
    const char *longestDuring() const { return m_longestDuring; }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    double m_last = 0;
    double m_longest = 0;
    double m_stepLongest = 0;
    const char *m_doing = "start";
    const char *m_longestDuring = "";
};

// The first showing's backup set is committed: its manifest there, the
// commit journal gone.
bool startUpDone(const QString &dataFolder)
{
    return !QDir(dataFolder).entryList({QStringLiteral("Backup*.ARM")}, QDir::Files).isEmpty() &&
           !QFile::exists(dataFolder + QStringLiteral("/commit.journal"));
}

void editFirstRow(MainWindow &main, const QString &text)
{
    if (main.gridDay().rowCountTotal() < 2)
        return;
    main.gridDay().setCell(DayColumn::What, 1, text);
    main.writeToStore(DayNumber(main.document().activeDate()));
}

// What a user does in the first minute, a step every 40 ms while the
// heartbeat runs; the first-showing backup runs meanwhile.
void runSession(MainWindow &main)
{
    auto *heartbeat = new Heartbeat;
    struct Step
    {
        const char *name;
        std::function<void()> run;
    };
    const int day = RealisticStore::firstDay() + 2000;
    auto steps = std::make_shared<std::vector<Step>>(std::vector<Step>{
        {"next day", [&main, day] { main.showDay(DateOfDayNumber(day)); }},
        {"next day", [&main, day] { main.showDay(DateOfDayNumber(day + 1)); }},
        {"next month", [&main] { main.showNextMonth(); }},
        {"add a task",
         [&main] {
             main.document().store().insertTask(DayNumber(main.document().activeDate()),
                                                {"9:00 AM", "Business", "Added", "No", "No"});
             main.document().sortAndSave();
             main.readFromStore(DayNumber(main.document().activeDate()));
         }},
        {"edit a task", [&main] { editFirstRow(main, QStringLiteral("Edited")); }},
        {"delete a task",
         [&main] {
             if (main.gridDay().rowCountTotal() > 2) {
                 main.gridDay().removeGridRow(1);
                 main.writeToStore(DayNumber(main.document().activeDate()));
             }
         }},
        {"show the day of 300 tasks", [&main] { main.showDay(CrowdedDay); }},
        {"write back the day of 300 tasks",
         [&main] { editFirstRow(main, QStringLiteral("Edited in a crowd")); }},
        {"charts",
         [&main] {
             // Shown as a user opens it (not modal, so that the session goes
             // on); counted on a worker, plotted when counted: the window
             // lasts until then.
             auto *chart = new ChartWindow(main.document(), main.options(), &main);
             chart->show();
             QObject::connect(chart, &ChartWindow::plotted, chart, &QObject::deleteLater);
         }},
        {"find, no match",
         [&main] {
             // Through the find dialog, as a user finds: the message box of
             // "not found" comes up at the end.
             FindWiring *find = main.findWiring();
             find->showFindDialog();
             find->findDialog()->setFindText(QStringLiteral("Quixotic zebra"));
             find->findNext();
         }},
        {"today", [&main] { main.showToday(); }},
    });
    auto next = std::make_shared<std::function<void(size_t)>>();
    *next = [steps, next, heartbeat, &main](size_t i) {
        // A search of a large store runs on in slices: the next step waits.
        if (main.findWiring()->searching()) {
            QTimer::singleShot(10, [next, i] { (*next)(i); });
            return;
        }
        // The session lasts until the first showing's backup is committed.
        if (i == steps->size() && !startUpDone(DataFolder())) {
            heartbeat->doing("waiting for the backup");
            QTimer::singleShot(10, [next, i] { (*next)(i); });
            return;
        }
        if (i == steps->size()) {
            heartbeat->doing("");
            std::printf("stall %f %s\n", heartbeat->longest(), heartbeat->longestDuring());
            std::fflush(stdout);
            // The saves and the backup end before the process.
            main.document().store().waitForSaves();
            std::_Exit(0);
        }
        heartbeat->doing((*steps)[i].name);
        (*steps)[i].run();
        QTimer::singleShot(40, [next, i] { (*next)(i + 1); });
    };
    QTimer::singleShot(40, [next] { (*next)(0); });
}

struct FileIdentity
{
    ino_t inode = 0;
    timespec modified = {};
    bool operator==(const FileIdentity &other) const
    {
        return inode == other.inode && modified.tv_sec == other.modified.tv_sec &&
               modified.tv_nsec == other.modified.tv_nsec;
    }
};

FileIdentity identityOf(const QString &fileName)
{
    struct stat info = {};
    if (::stat(QFile::encodeName(fileName).constData(), &info) != 0)
        return {};
    return {info.st_ino, info.st_mtim};
}

// Once the start-up work is done, File > Exit after a session that changed
// nothing: how long it takes and whether it wrote a task file.
void runExit(MainWindow &main)
{
    main.document().store().waitForSaves();
    const QString files[] = {DataFile(QStringLiteral("grid.grd")),
                             DataFile(QStringLiteral("gridNon.grd"))};
    std::vector<FileIdentity> before;
    for (const QString &file : files)
        before.push_back(identityOf(file));
    QElapsedTimer timer;
    timer.start();
    main.quit();
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    int written = 0;
    for (size_t i = 0; i < std::size(files); ++i)
        written += identityOf(files[i]) == before[i] ? 0 : 1;
    std::printf("exit %f %d\n", ms, written);
    std::fflush(stdout);
    std::_Exit(0);
}

int runChild(int argc, char **argv, bool session)
{
    TerminationWatcher::installHandler();
    QApplication app(argc, argv);
    SetProgramFolder(QString::fromLocal8Bit(argv[2]));
    ShownWatcher watcher(session ? runSession : runExit);
    app.installEventFilter(&watcher);
    return RunKestrane(app);
}

// ---- the parent ----

QProcessEnvironment privateEnvironment(const QString &base)
{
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
    return environment;
}

void saveOrDie(const TextGrid &grid, const QString &fileName)
{
    if (!SaveGridText(grid, fileName)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(fileName));
        std::exit(1);
    }
}

// Takes the files directly in the folder, not its subfolders. QFile::copy does not overwrite, so a
// file that already exists in the target stays as it is; measureStartUp clears its target first.
void copyFolder(const QString &from, const QString &to)
{
    QDir().mkpath(to);
    for (const QString &name : QDir(from).entryList(QDir::Files))
        QFile::copy(from + QLatin1Char('/') + name, to + QLatin1Char('/') + name);
}

// A fresh program folder and settings folder for one round.
QString freshRound(const QString &folder, const QString &base)
{
    QDir(base).removeRecursively();
    const QString program = base + QStringLiteral("/program");
    copyFolder(folder, program);
    return program;
}

// The high-water mark of a process's resident memory, in kB.
long peakResidentKb(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

// Times, on a thread of its own, what the program's data folder sees of the
// first showing's backup set: the first of its staged files made, and its
// commit journal gone once every file is in place.
class BackupWatch
{
public:
    BackupWatch(const QString &folder, const QElapsedTimer &clock)
        : m_clock(clock), m_watch(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        m_ok = m_watch >= 0 && ::inotify_add_watch(m_watch, QFile::encodeName(folder).constData(),
                                                   IN_CREATE | IN_DELETE) >= 0;
        if (m_ok)
            m_thread = std::thread([this] { watch(); });
    }
    ~BackupWatch()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        if (m_watch >= 0)
            ::close(m_watch);
    }
    bool ok() const { return m_ok; }
    bool committed() const { return m_committedMs >= 0; }
    // Milliseconds on the clock; negative until seen.
    double stagingMs() const { return m_stagingMs; }
    double committedMs() const { return m_committedMs; }

private:
    void watch()
    {
        alignas(inotify_event) char buffer[4096];
        while (!m_stop) {
            pollfd ready{m_watch, POLLIN, 0};
            if (::poll(&ready, 1, 10) <= 0)
                continue;
            const double now = double(m_clock.nsecsElapsed()) / 1e6;
            const ssize_t length = ::read(m_watch, buffer, sizeof buffer);
            for (ssize_t at = 0; at < length;) {
                const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
                const QByteArray name(event->len ? event->name : "");
                if ((event->mask & IN_CREATE) && name.startsWith("Backup") && m_stagingMs < 0)
                    m_stagingMs = now;
                if ((event->mask & IN_DELETE) && name == "commit.journal" && m_stagingMs >= 0)
                    m_committedMs = now;
                at += ssize_t(sizeof(inotify_event)) + event->len;
            }
        }
    }

    const QElapsedTimer &m_clock;
    int m_watch;
    bool m_ok = false;
    std::atomic<bool> m_stop = false;
    std::atomic<double> m_stagingMs = -1;
    std::atomic<double> m_committedMs = -1;
    std::thread m_thread;
};

// Asks the running program to show itself, as a second start does, and
// waits for its answer: its server, on the GUI thread's event loop, reads the
// request and ends the call. False when no server took the call.
bool askToShow(const QString &serverName)
{
    QLocalSocket call;
    call.connectToServer(serverName);
    if (!call.waitForConnected(1000))
        return false;
    call.write("show\n");
    call.waitForBytesWritten(60000);
    return call.state() == QLocalSocket::UnconnectedState || call.waitForDisconnected(60000);
}

struct StartUp
{
    Timing time;       // until the window is up and its start-up work done, ms
    Timing backup;     // the first showing's backup set, from its first staged file to its commit
    Timing plainWrite; // the same bytes through a temporary file, sync and rename each
    qint64 backupBytes = 0;
    double peakMb = 0; // the largest peak of the rounds, read once the set is committed
};

// What one start showed.
struct StartRound
{
    double ms = 0;       // until the window is up and its start-up work done
    double backupMs = 0; // the backup set, from its first staged file to its commit
    double peakMb = 0;
    std::vector<std::pair<QString, QByteArray>> set; // the committed backup set
};

// The files of the committed backup set, read back.
std::vector<std::pair<QString, QByteArray>> backupSet(const QString &folder)
{
    std::vector<std::pair<QString, QByteArray>> set;
    for (const QString &name : QDir(folder).entryList({QStringLiteral("Backup*")}, QDir::Files)) {
        QFile file(folder + QLatin1Char('/') + name);
        file.open(QIODevice::ReadOnly);
        set.emplace_back(name, file.readAll());
    }
    return set;
}

// One start of the shipped program on a fresh copy of the folder: false, with
// the reason on standard error, when it did not finish its start-up.
// The window counts as up and idle when the program's GUI thread answers a
// second start: the server that answers listens from before the window is
// built, but reads a call only in the GUI thread's event loop, which first
// runs once the window is shown and its first showing done. That answer is
// asked for twice: the second is read only after the loop came round again,
// so whatever was due when it began (the first paint, the queued start-up
// work such as the backup's hand-over to the saver's thread) has run. (A
// message box of the start-up would answer from its own loop, earlier; it
// holds back the backup too, so such a round fails instead of counting.) The
// round then lasts until the backup set is committed, and the peak memory is
// read then.
bool startOnce(const QString &program, const QString &folder, const QString &base,
               StartRound &round)
{
    const QString programFolder = freshRound(folder, base);
    const QString executable = programFolder + QStringLiteral("/kestrane");
    // A link: the program finds its folder from where it was started.
    if (::link(QFile::encodeName(program).constData(), QFile::encodeName(executable).constData()) !=
            0 &&
        !QFile::copy(program, executable))
        return false;
    const QString server = base + QStringLiteral("/runtime/Kestrane");
    QProcess child;
    child.setProcessEnvironment(privateEnvironment(base));
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer timer;
    timer.start();
    const BackupWatch watch(programFolder, timer);
    child.start(executable, {});
    const auto running = [&child, &timer] {
        return child.state() != QProcess::NotRunning && timer.elapsed() < 60000;
    };
    int answers = 0;
    while (answers < 2 && running()) {
        if (askToShow(server))
            ++answers;
        else
            QThread::usleep(200);
    }
    round.ms = double(timer.nsecsElapsed()) / 1e6;
    // A program that ended also ends the call: no answer.
    const bool answered = answers == 2 && running();
    while (answered && !watch.committed() && running())
        QThread::usleep(200);
    const long peak = peakResidentKb(child.processId());
    const bool committed = watch.committed() && startUpDone(programFolder);
    child.kill();
    child.waitForFinished();
    if (!watch.ok() || !answered || !committed || peak < 0) {
        std::fprintf(stderr, "the program did not finish its start-up in %s (%s)\n",
                     qPrintable(programFolder),
                     !watch.ok() ? "no watch of its folder"
                     : !answered ? "no answer"
                                 : "no backup set committed");
        return false;
    }
    round.backupMs = watch.committedMs() - watch.stagingMs();
    round.peakMb = double(peak) / 1024.0;
    round.set = backupSet(programFolder);
    return true;
}

// Starts the shipped program Rounds times on a fresh copy of each
// folder, the folders in turn in each round, so that each is measured in the
// same state of the machine (its caches, the benchmark's own memory).
std::vector<StartUp> measureStartUps(const QString &program, const QStringList &folders,
                                     const QString &scratch)
{
    std::vector<std::vector<StartRound>> rounds(size_t(folders.size()));
    for (int round = 0; round < Rounds; ++round) {
        for (qsizetype f = 0; f < folders.size(); ++f) {
            const QString base = scratch + QStringLiteral("/start%1-%2").arg(f).arg(round);
            StartRound started;
            if (!startOnce(program, folders[f], base, started))
                return {};
            rounds[size_t(f)].push_back(std::move(started));
        }
    }
    std::vector<StartUp> results;
    for (qsizetype f = 0; f < folders.size(); ++f) {
        StartUp result;
        std::vector<double> samples;
        std::vector<double> backups;
        for (const StartRound &started : rounds[size_t(f)]) {
            samples.push_back(started.ms);
            backups.push_back(started.backupMs);
            result.peakMb = std::max(result.peakMb, started.peakMb);
        }
        result.time = Timing::fromSamples(samples);
        result.backup = Timing::fromSamples(backups);
        const auto &set = rounds[size_t(f)].back().set;
        const QString plain = scratch + QStringLiteral("/plain%1").arg(f);
        QDir().mkpath(plain);
        for (const auto &[name, bytes] : set)
            result.backupBytes += bytes.size();
        result.plainWrite = Timing::of(Rounds, [&] {
            for (const auto &[name, bytes] : set) {
                QSaveFile file(plain + QLatin1Char('/') + name);
                file.open(QIODevice::WriteOnly);
                file.write(bytes);
                file.commit();
            }
        });
        results.push_back(result);
    }
    return results;
}

// Runs the benchmark's child on a fresh copy of the folder and answers the
// words of its line that starts with the key.
QList<QByteArray> childLine(const QString &self, const char *mode, const QString &folder,
                            const QString &base, const char *key)
{
    const QString program = freshRound(folder, base);
    QProcess child;
    child.setProcessEnvironment(privateEnvironment(base));
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(self, {QString::fromLatin1(mode), program});
    child.waitForFinished(120000);
    for (const QByteArray &line : child.readAllStandardOutput().split('\n')) {
        if (line.startsWith(key))
            return line.split(' ').mid(1);
    }
    std::fprintf(stderr, "the program's %s did not report\n", mode);
    return {};
}

// Writes the ten named categories and then numbered ones up to the count, one per line in UTF-8
// with CR LF. With 50,000 the numbered ones run from "Category 000010" to "Category 049999"; a
// count of 10 or less, such as 0, leaves the ten names alone.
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
    writeCategories(folder, 0);
}

// A program folder with the realistic store of the given size, one day of
// it holding 300 tasks, and the to-do list.
void storeFolder(const QString &folder, const TextGrid &store, const TextGrid &todos)
{
    emptyFolder(folder);
    TextGrid crowded;
    crowded.assign(store);
    RealisticStore::crowdDay(crowded, DayNumber(CrowdedDay), CrowdedTasks);
    saveOrDie(crowded, folder + QStringLiteral("/grid.grd"));
    saveOrDie(todos, folder + QStringLiteral("/gridNon.grd"));
}

// One line of the table: measured, against what, ratio, goal.
void ratioLine(const char *name, const Timing &measured, const Timing &base, const char *unit,
               double goal)
{
    const double ratio = measured.median / base.median;
    std::printf("%-46s %9.2f %9.2f %s %9.2f %9.2f %s %7.2fx  <= %4.1fx      %s\n", name,
                measured.min, measured.median, unit, base.min, base.median, unit, ratio, goal,
                verdict(ratio <= goal));
}

void valueLine(const char *name, const Timing &measured, const char *unit, double goal,
               const char *note = "")
{
    std::printf("%-46s %9.2f %9.2f %s %24s %9s  <= %g %s  %s%s\n", name, measured.min,
                measured.median, unit, "", "", goal, unit, verdict(measured.median <= goal), note);
}

void header(const char *title)
{
    std::printf("\n%s\n%-46s %9s %9s    %9s %9s    %8s  %7s\n", title, "figure", "min", "median",
                "against", "median", "ratio", "goal");
}

// Every figure of one store size.
bool runSize(int tasks, const Goals &goals, const QString &self, const QString &program,
             const QString &work, const QString &emptyDir)
{
    QElapsedTimer clock;
    clock.start();
    const auto stage = [&clock, tasks](const char *name) {
        std::fprintf(stderr, "%7.1f s  %d tasks: %s\n", double(clock.elapsed()) / 1000, tasks,
                     name);
    };
    const QString folder = work + QStringLiteral("/%1").arg(tasks);
    QDir().mkpath(folder);
    SetProgramFolder(folder);
    writeCategories(folder, 0);

    // The realistic store, saved and read back cell by cell.
    TextGrid store;
    RealisticStore::fillTasks(store, tasks);
    TextGrid todos;
    RealisticStore::fillTodos(todos);
    const QString gridName = folder + QStringLiteral("/grid.grd");
    saveOrDie(todos, folder + QStringLiteral("/gridNon.grd"));
    stage("load and save");
    StoreFileFigures file;
    if (!file.measure(store, gridName, folder + QStringLiteral("/plain.grd"), Rounds))
        return false;

    // The look-ups run on the store as the program holds it: read from its file.
    TextGrid loaded;
    if (!LoadGridText(loaded, gridName))
        return false;

    stage("charts");
    // The live filter with every category shown, as at a plain start.
    FilterState filter;
    filter.start(IniSettings());
    const int firstDay = RealisticStore::firstDay();
    const int lastDay = RealisticStore::lastDay();
    int charted = 0;
    QStringList categoriesUsed;
    const Timing charts = Timing::of(Rounds, [&] {
        const ActivityCounts counts = CountActivity(loaded, filter, firstDay, lastDay);
        charted = 0;
        for (int n : counts.weekDone)
            charted += n;
        for (int n : counts.weekNotDone)
            charted += n;
        categoriesUsed.clear();
        for (const CategoryCount &category : counts.categories)
            categoriesUsed << category.name;
    });

    stage("find");
    TaskFinder finder;
    const TaskFinder::Request request{QStringLiteral("Quixotic zebra"), true, false, false};
    bool foundAny = false;
    const Timing find = Timing::of(
        Rounds, [&] { foundAny = finder.findStep(loaded, filter, request).found; },
        [&] { finder.restart(); });

    stage("day look-ups");
    const std::vector<int> cells = RealisticStore::calendarCells();
    const Timing sweep = Timing::of(50, [&] {
        for (const int day : cells) {
            int row = 0;
            DayStatus(loaded, day, true, row, true, filter);
        }
    });
    TextGrid crowded;
    crowded.assign(loaded);
    const int crowdedDay = DayNumber(CrowdedDay);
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
        return false;

    stage("start-up");
    const QString fullDir = work + QStringLiteral("/full%1").arg(tasks);
    storeFolder(fullDir, store, todos);
    // The empty store again, in turn with the full one.
    const std::vector<StartUp> starts =
        measureStartUps(program, {emptyDir, fullDir}, work + QStringLiteral("/runs%1").arg(tasks));
    if (starts.empty())
        return false;
    const StartUp &emptyStart = starts[0];
    const StartUp &fullStart = starts[1];
    stage("session");
    std::vector<double> stalls;
    QByteArray stallDuring;
    double longestStall = 0;
    for (int round = 0; round < 3; ++round) {
        const QList<QByteArray> stall = childLine(
            self, "--session", fullDir, work + QStringLiteral("/session%1").arg(tasks), "stall");
        if (stall.isEmpty())
            return false;
        stalls.push_back(stall.value(0).toDouble());
        if (stalls.back() >= longestStall) {
            longestStall = stalls.back();
            stallDuring = stall.mid(1).join(' ');
        }
    }
    stage("exit");
    std::vector<double> exits;
    int written = 0;
    for (int round = 0; round < 3; ++round) {
        const QList<QByteArray> exit =
            childLine(self, "--exit", fullDir, work + QStringLiteral("/exit%1").arg(tasks), "exit");
        if (exit.isEmpty())
            return false;
        exits.push_back(exit.value(0).toDouble());
        written += exit.value(1).toInt();
    }
    const Timing exitTime = Timing::fromSamples(exits);
    const Timing stall = Timing::fromSamples(stalls);

    char title[200];
    std::snprintf(title, sizeof title,
                  "%d tasks over %d years (%d charted, %lld categories), %.1f MB, and %d to-dos",
                  tasks, RealisticStore::Years, charted, qsizetype(categoriesUsed.size()),
                  double(file.bytes) / 1e6, RealisticStore::TodoCount);
    header(title);
    char note[200];
    std::snprintf(note, sizeof note, "  (longest during \"%s\"; 3 sessions)",
                  stallDuring.constData());
    valueLine("longest GUI-thread stall, scripted session", stall, "ms", goals.stallMs, note);
    ratioLine("time to window, until idle / empty store", fullStart.time, emptyStart.time, "ms",
              goals.startRatio);
    ratioLine("first showing's backup committed / plain write", fullStart.backup,
              fullStart.plainWrite, "ms", 2);
    ratioLine("load of grid.grd / plain read", file.load, file.read, "ms", 10);
    ratioLine("  load and decode of every cell / plain read", file.decoded, file.read, "ms", 20);
    std::printf("%-46s %9.2f %9.2f ms  (each cell's text a string of its own: its allocation "
                "added)\n",
                "  the same, a string a cell", file.decodedOwn.min, file.decodedOwn.median);
    ratioLine("save / plain write (temporary, sync, rename)", file.save, file.write, "ms",
              goals.saveRatio);
    ratioLine("  the same of a store built in memory", file.saveBuilt, file.write, "ms",
              goals.saveRatio);
    valueLine(foundAny ? "find (FOUND, should not)" : "find with no match over all notes", find,
              "ms", goals.findMs);
    valueLine("add one task, sorted and saved (GUI thread)", insert.handOff, "ms", goals.addMs,
              insert.reachedFile ? "  (read back from the file)" : "  (NOT in the file)");
    std::printf("%-46s %9.2f %9.2f ms  (written, synced and renamed by the saver's thread)\n",
                "  until the bytes are on disk", insert.durable.min, insert.durable.median);
    std::printf("  of the GUI thread's time: insert %.2f, sort %.2f, content copy %.2f ms "
                "(median); on the saver's thread: bytes %.2f, their write %.2f ms\n",
                insert.insert.median, insert.sort.median, insert.copy.median, insert.bytes.median,
                insert.write.median);
    valueLine("  the same ahead of every task (GUI thread)", insertFirst.handOff, "ms", goals.addMs,
              insertFirst.reachedFile ? "  (read back from the file)" : "  (NOT in the file)");
    char exitNote[100];
    std::snprintf(exitNote, sizeof exitNote, "  (%d of 6 task files written)", written);
    valueLine("exit with nothing changed", exitTime, "ms", goals.exitMs, exitNote);
    std::printf("%-46s %9s %9d    %29s  no write   %s\n", "  task files written at that exit", "",
                written, "", verdict(written == 0));
    const double memoryGoal = 1.5 * double(file.bytes) / (1024.0 * 1024.0) + emptyStart.peakMb;
    std::printf("%-46s %9.1f MB %30.1f MB %8s  <= %.0f MB  %s\n",
                "peak memory after the backup / empty store", fullStart.peakMb, emptyStart.peakMb,
                "", memoryGoal, verdict(fullStart.peakMb <= memoryGoal));
    const double scale = tasks / 100000.0;
    valueLine("activity charts over all tasks (counting)", charts, "ms", 100 * scale);
    // A day holds ten times the tasks at ten times the store.
    valueLine("DayStatus sweep of 168 calendar cells", sweep, "ms", scale);
    std::printf("%-46s %9.3f %9.3f ms %24s %9s  <= 5 ms  %s  (%d rows shown)\n",
                "day view of a day holding 5,000 tasks", dayViewFill.min, dayViewFill.median, "",
                "", verdict(dayViewFill.median <= 5), dayViewRows);
    std::fflush(stdout);
    return true;
}

int runFigures(int argc, char **argv)
{
    // Settings and data of this run stay in a folder of its own.
    QTemporaryDir dir;
    const QByteArray root = dir.path().toLocal8Bit();
    qputenv("HOME", root);
    qputenv("XDG_CONFIG_HOME", root + "/config");
    QCoreApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const QString self = QCoreApplication::applicationFilePath();
    const QString program = QStringLiteral(KESTRANE_PROGRAM);
    const QStringList arguments = app.arguments();

    // With --keep FOLDER [TASKS] the program folders are made there, for
    // running the program on them by hand.
    if (arguments.size() >= 3 && arguments[1] == QLatin1String("--keep")) {
        const QString keep = arguments[2];
        const int tasks = arguments.size() >= 4 ? arguments[3].toInt() : RealisticStore::TaskCount;
        TextGrid store;
        RealisticStore::fillTasks(store, tasks);
        TextGrid todos;
        RealisticStore::fillTodos(todos);
        emptyFolder(keep + QStringLiteral("/empty"));
        storeFolder(keep + QStringLiteral("/full"), store, todos);
        emptyFolder(keep + QStringLiteral("/categories50k"));
        writeCategories(keep + QStringLiteral("/categories50k"), 50000);
        emptyFolder(keep + QStringLiteral("/categories200k"));
        writeCategories(keep + QStringLiteral("/categories200k"), 200000);
        return 0;
    }
    std::vector<int> sizes{100000, 1000000};
    if (arguments.size() >= 3 && arguments[1] == QLatin1String("--tasks"))
        sizes = {arguments[2].toInt()};

    const QString work = dir.path();
    const QString emptyDir = work + QStringLiteral("/empty");
    emptyFolder(emptyDir);
    const QString manyDir = work + QStringLiteral("/categories50k");
    emptyFolder(manyDir);
    writeCategories(manyDir, 50000);
    const QString mostDir = work + QStringLiteral("/categories200k");
    emptyFolder(mostDir);
    writeCategories(mostDir, 200000);
    std::fprintf(stderr, "start-up: empty store, 50,000 and 200,000 categories\n");
    const std::vector<StartUp> starts =
        measureStartUps(program, {emptyDir, manyDir, mostDir}, work + QStringLiteral("/runs"));
    if (starts.empty())
        return 1;
    const StartUp &emptyStart = starts[0];
    const StartUp &manyStart = starts[1];
    const StartUp &mostStart = starts[2];

    std::printf("rounds: %d; times in ms as min and median; ratios of medians\n", Rounds);
    std::printf("start-up: the shipped kestrane, offscreen, until its GUI thread answers a second "
                "start (window up, start-up work done), in turn with the empty store; its first "
                "showing's backup set from the "
                "first staged file to the commit, against the set's files each written through a "
                "temporary file, synced and renamed; memory read once the set is committed\n");
    for (const int tasks : sizes) {
        if (!runSize(tasks, tasks >= 1000000 ? Goals1M : Goals100k, self, program, work, emptyDir))
            return 1;
    }

    header("categories (empty store)");
    valueLine("time to window with 50,000 categories", manyStart.time, "ms", 500);
    const double growth = (mostStart.time.median - emptyStart.time.median) /
                          std::max(1.0, manyStart.time.median - emptyStart.time.median);
    std::printf("%-46s %9.2f %9.2f ms %24s %7.2fx  <= 4.5x (linear)  %s\n",
                "  200,000 categories (growth over empty)", mostStart.time.min,
                mostStart.time.median, "", growth, verdict(growth <= 4.5));
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc >= 3 && qstrcmp(argv[1], "--session") == 0)
        return runChild(argc, argv, true);
    if (argc >= 3 && qstrcmp(argv[1], "--exit") == 0)
        return runChild(argc, argv, false);
    return runFigures(argc, argv);
}
