#include "base/settings.h"
#include "testmain.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>

namespace {

// The bytes of the settings file as another program would read them.
QByteArray fileBytes()
{
    const QString name = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                         QStringLiteral("/Brellwick Corporation/Task.conf");
    QFile file(name);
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
        ini.WriteInteger(QStringLiteral("Memorize"), QStringLiteral("Top"), 30);
        ini.WriteInteger(QStringLiteral("Memorize"), QStringLiteral("Left"), 40);
        ini.WriteBool(QStringLiteral("Memorize"), QStringLiteral("Maximized"), false);
        QVERIFY(!fileBytes().contains("Top"));
        QCOMPARE(ini.ReadInteger(QStringLiteral("Memorize"), QStringLiteral("Left"), 0), 40);
        QVERIFY(IniSettings::flush());
        const QByteArray written = fileBytes();
        QVERIFY(written.contains("Top=30"));
        QVERIFY(written.contains("Left=40"));
        QVERIFY(written.contains("Maximized=0"));
    }

    // Without a flush the values reach the file at the next turn of the loop.
    void theEventLoopWritesWhatIsLeft()
    {
        IniSettings().WriteString(QStringLiteral("Options"), QStringLiteral("Category"),
                                  QStringLiteral("Work"));
        QVERIFY(!fileBytes().contains("Category=Work"));
        QTRY_VERIFY(fileBytes().contains("Category=Work"));
    }
};

KESTRANE_CORE_TEST_MAIN(TestSettings)
#include "test_settings.moc"
