#include "base/settings.h"
#include "testmain.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>

#include <sys/stat.h>

namespace {

QString fileName()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Brellwick Corporation/Task.conf");
}

// The bytes of the settings file as another program would read them.
QByteArray fileBytes()
{
    QFile file(fileName());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestSettings : public QObject
{
    Q_OBJECT

private slots:
    // A save of many values rewrites the file once, not once a value.
    void valuesOfOneSaveReachTheFileTogether()
    {
        IniSettings ini;
        ini.writeInteger(QStringLiteral("Memorize"), QStringLiteral("Top"), 30);
        ini.writeInteger(QStringLiteral("Memorize"), QStringLiteral("Left"), 40);
        ini.writeBool(QStringLiteral("Memorize"), QStringLiteral("Maximized"), false);
        QVERIFY(!fileBytes().contains("Top"));
        QCOMPARE(ini.readInteger(QStringLiteral("Memorize"), QStringLiteral("Left"), 0), 40);
        QVERIFY(IniSettings::flush());
        const QByteArray written = fileBytes();
        QVERIFY(written.contains("Top=30"));
        QVERIFY(written.contains("Left=40"));
        QVERIFY(written.contains("Maximized=0"));
    }

    // Values written again as they stand (the window layout at every exit)
    // leave the file as it is: the same inode, not a new file renamed over it.
    void sameValuesLeaveTheFileAlone()
    {
        IniSettings ini;
        ini.writeInteger(QStringLiteral("Memorize"), QStringLiteral("Width"), 700);
        ini.writeBool(QStringLiteral("Memorize"), QStringLiteral("Done"), true);
        QVERIFY(IniSettings::flush());
        struct stat before = {};
        QCOMPARE(::stat(QFile::encodeName(fileName()).constData(), &before), 0);
        ini.writeInteger(QStringLiteral("Memorize"), QStringLiteral("Width"), 700);
        ini.writeBool(QStringLiteral("Memorize"), QStringLiteral("Done"), true);
        QVERIFY(IniSettings::flush());
        struct stat after = {};
        QCOMPARE(::stat(QFile::encodeName(fileName()).constData(), &after), 0);
        QCOMPARE(after.st_ino, before.st_ino);
        ini.writeInteger(QStringLiteral("Memorize"), QStringLiteral("Width"), 701);
        QVERIFY(IniSettings::flush());
        QVERIFY(fileBytes().contains("Width=701"));
    }

    // Without a flush the values reach the file at the next turn of the loop.
    void theEventLoopWritesWhatIsLeft()
    {
        IniSettings().writeString(QStringLiteral("Options"), QStringLiteral("Category"),
                                  QStringLiteral("Work"));
        QVERIFY(!fileBytes().contains("Category=Work"));
        QTRY_VERIFY(fileBytes().contains("Category=Work"));
    }
};

KESTRANE_CORE_TEST_MAIN(TestSettings)
#include "test_settings.moc"
