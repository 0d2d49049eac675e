#include "testmain.h"

#include <QProcess>
#include <QSettings>

// Runs the real program offscreen.
class CountdownProgramTest : public QObject
{
    Q_OBJECT

private slots:
    void reachesZero();
    void refusesABadCount();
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

void CountdownProgramTest::refusesABadCount()
{
    // The refusal goes to standard error and into a box, which then waits
    // for the user (its exit status is tested through the message sink).
    QProcess program;
    program.start(COUNTDOWN_PROGRAM, {"0", "five", "3"});
    QVERIFY(program.waitForStarted());
    QByteArray error;
    QTRY_VERIFY_WITH_TIMEOUT((error += program.readAllStandardError()).contains("\"five\""), 20000);
    QCOMPARE(program.state(), QProcess::Running);
    program.kill();
    program.waitForFinished();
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
