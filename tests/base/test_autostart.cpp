/*
 * Writes, reads back and deletes the desktop entry that starts the program at login, and compares
 * its text with what is expected. Autostart gets a program path or none; writeAutostart then puts
 * the file in place or takes it away, and the tests look at the file itself. They share that one
 * file, so it is cleared before a test starts.
 */
#include "base/autostart.h"
#include "testmain.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace {
QString entryFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/autostart/kestrane.desktop");
}

QString readEntry()
{
    QFile file(entryFile());
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}
} // namespace

class TestAutostart : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void entryIsCreatedAndRemoved();
    void programPathIsQuoted_data();
    void programPathIsQuoted();
    void runningProgramIsTheDefault();
};

void TestAutostart::init()
{
    // Qt Test calls init before each test function and again before each data row, so no row can
    // pass on the entry of the row before.
    QFile::remove(entryFile());
}

void TestAutostart::entryIsCreatedAndRemoved()
{
    // The test's home folder is a temporary one: never the user's own entry.
    QVERIFY(entryFile().startsWith(QDir::homePath()));
    const Autostart autostart(QStringLiteral("/opt/Kestrane Test/kestrane"));
    QVERIFY(!autostart.checkAutostart());

    QVERIFY(autostart.writeAutostart(true));
    QVERIFY(QFile::exists(entryFile()));
    QCOMPARE(autostart.location(), entryFile());
    const QString entry = readEntry();
    QVERIFY(entry.startsWith(QLatin1String("[Desktop Entry]\n")));
    QVERIFY(entry.contains(QLatin1String("\nType=Application\n")));
    QVERIFY(entry.contains(QLatin1String("\nExec=\"/opt/Kestrane Test/kestrane\"\n")));
    QVERIFY(autostart.checkAutostart());

    QVERIFY(autostart.writeAutostart(false));
    QVERIFY(!QFile::exists(entryFile()));
    QVERIFY(!autostart.checkAutostart());
    // Removing what is not there is no failure.
    QVERIFY(autostart.writeAutostart(false));
}

void TestAutostart::programPathIsQuoted_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("exec");
    QTest::newRow("plain") << "/usr/bin/kestrane"
                           << "\"/usr/bin/kestrane\"";
    // Two layers of escaping add up in the file: the quoted argument takes a backslash before the
    // dollar sign, and the entry's string value then doubles it, so two stand there. A backslash
    // in the path itself becomes two, then four.
    QTest::newRow("dollar and backquote") << "/opt/$HOME`x`/k"
                                          << "\"/opt/\\\\$HOME\\\\`x\\\\`/k\"";
    QTest::newRow("quotation mark") << "/opt/a\"b/k"
                                    << "\"/opt/a\\\\\"b/k\"";
    QTest::newRow("backslash") << "/opt/a\\b/k"
                               << "\"/opt/a\\\\\\\\b/k\"";
    // A single per cent sign would start a field code in Exec, so a literal one is doubled.
    QTest::newRow("per cent") << "/opt/100%/k"
                              << "\"/opt/100%%/k\"";
}

void TestAutostart::programPathIsQuoted()
{
    QFETCH(QString, program);
    QFETCH(QString, exec);
    QVERIFY(Autostart(program).writeAutostart(true));
    QVERIFY2(readEntry().contains(QLatin1String("\nExec=") + exec + QLatin1Char('\n')),
             qPrintable(readEntry()));
}

void TestAutostart::runningProgramIsTheDefault()
{
    QVERIFY(Autostart().writeAutostart(true));
    QVERIFY(readEntry().contains(QLatin1String("\nExec=\"") +
                                 QCoreApplication::applicationFilePath() + QLatin1String("\"\n")));
}

KESTRANE_CORE_TEST_MAIN(TestAutostart)
#include "test_autostart.moc"
