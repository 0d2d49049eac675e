#include "testmain.h"

#include <QFile>
#include <QProcess>
#include <QSettings>

#include <csignal>

// Runs the real program offscreen.
class CountdownProgramTest : public QObject
{
    Q_OBJECT

private slots:
    void reachesZero();
    void refusesABadCount_data();
    void refusesABadCount();
    void endsOnSigtermAsExitDoes_data();
    void endsOnSigtermAsExitDoes();
    void startsWithTransparentStoredOn();
};

void CountdownProgramTest::reachesZero()
{
    // The end saves the window placement, which nothing else writes while counting.
    const auto placement = [] {
        QSettings settings("Brellwick Corporation", "Hourvane");
        return settings.value("Options/frmMainTimer").toString();
    };
    QVERIFY(placement().isEmpty());

    // The shortest count the program takes: its own timing is tested on an
    // injected clock; this only shows the real program gets there.
    QProcess program;
    program.start(COUNTDOWN_PROGRAM, {"0", "0", "1"});
    QVERIFY(program.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(!placement().isEmpty(), 20000);
    QCOMPARE(program.state(), QProcess::Running);
    program.kill();
    program.waitForFinished();
    QVERIFY(placement().endsWith(' '));
    QCOMPARE(placement().split(' ', Qt::SkipEmptyParts).size(), 10);
}

// Whether the program has put its SIGTERM handler in place (Linux).
static bool catchesSigterm(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("SigCgt:"))
            return line.mid(7).trimmed().toULongLong(nullptr, 16) & (1ull << (SIGTERM - 1));
    }
    return false;
}

void CountdownProgramTest::refusesABadCount_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("named");
    QTest::newRow("not a number") << QStringList{"0", "five", "3"} << QByteArray("\"five\"");
    QTest::newRow("fewer than three numbers") << QStringList{"abc"} << QByteArray("\"abc\"");
}

void CountdownProgramTest::refusesABadCount()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, named);
    // The refusal goes to standard error and into a box, which then waits
    // for the user (its exit status is tested through the message sink).
    QProcess program;
    program.start(COUNTDOWN_PROGRAM, arguments);
    QVERIFY(program.waitForStarted());
    QByteArray error;
    QTRY_VERIFY_WITH_TIMEOUT((error += program.readAllStandardError()).contains(named), 20000);
    QCOMPARE(program.state(), QProcess::Running);
    // The end of the session closes the box: still a refusal.
    program.terminate();
    QVERIFY(program.waitForFinished(20000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 2);
}

void CountdownProgramTest::endsOnSigtermAsExitDoes_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("savesOptions");
    QTest::newRow("counting") << QStringList{"0", "90", "0"} << true;
    // Like Cancel: nothing is started or saved.
    QTest::newRow("in the start dialog") << QStringList{} << false;
}

// The end of a desktop session sends SIGTERM.
void CountdownProgramTest::endsOnSigtermAsExitDoes()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, savesOptions);
    QSettings("Brellwick Corporation", "Hourvane").clear();
    QProcess program;
    program.start(COUNTDOWN_PROGRAM, arguments);
    QVERIFY(program.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(catchesSigterm(program.processId()), 20000);
    program.terminate();
    QVERIFY(program.waitForFinished(20000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);

    QSettings settings("Brellwick Corporation", "Hourvane");
    QCOMPARE(settings.value("Options/FirstTime").toString(),
             savesOptions ? QString("first") : QString());
    QCOMPARE(settings.value("Options/StayOnTop").isValid(), savesOptions);
    QCOMPARE(settings.value("Options/frmMainTimer").toString().isEmpty(), !savesOptions);
}

void CountdownProgramTest::startsWithTransparentStoredOn()
{
    {
        QSettings settings("Brellwick Corporation", "Hourvane");
        settings.setValue("Options/Transparent", "1");
    }
    QProcess program;
    program.start(COUNTDOWN_PROGRAM, {"0", "90", "0"});
    QVERIFY(program.waitForStarted());
    // It used to end at once with a stack overflow.
    QVERIFY(!program.waitForFinished(1500));
    QCOMPARE(program.state(), QProcess::Running);
    program.kill();
    program.waitForFinished();
}

KESTRANE_CORE_TEST_MAIN(CountdownProgramTest)
#include "countdownprogramtest.moc"
