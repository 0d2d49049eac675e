#include "alarms/dailyalarms.h"
#include "app/mainwindow.h"
#include "base/programfolder.h"
#include "base/programoptions.h"
#include "base/settings.h"
#include "calendar/yearview.h"
#include "controls/abbreviationwindow.h"
#include "dialogs/filterstate.h"
#include "dialogs/filterwindow.h"
#include "secure/passwordwindow.h"
#include "store/gridtextfile.h"
#include "store/taskfilter.h"
#include "testmain.h"
#include "yearviewparts.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <functional>
#include <memory>

// A settings file as the released program writes it: every part of the program
// that keeps values there reads them under the same names and writes them back
// unchanged, so a user's settings survive an update.
class TestStoredSettings : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void storedValuesSurviveARoundTrip_data();
    void storedValuesSurviveARoundTrip();

private:
    static QString settingsFile();
    std::unique_ptr<QTemporaryDir> m_folder;
};

// Loads an owner of settings from the file, runs the step in between, then
// lets the owner write its values back.
using RoundTrip = std::function<void(const std::function<void()> &between)>;

// The names an owner keeps: a section, and its keys (all of the section's keys
// in the stored file when none are given).
struct OwnedKeys
{
    QString section;
    QStringList names;
};
Q_DECLARE_METATYPE(RoundTrip)
Q_DECLARE_METATYPE(OwnedKeys)

QString TestStoredSettings::settingsFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QLatin1Char('/') + QLatin1String(IniSettings::Organization) + QLatin1Char('/') +
           QLatin1String(IniSettings::Application) + QLatin1String(".conf");
}

void TestStoredSettings::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    SetProgramFolder(m_folder->path());
    TextGrid store(6, 1);
    QVERIFY(SaveGridText(store, m_folder->filePath("grid.grd")));
    TextGrid todo(3, 2);
    QVERIFY(SaveGridText(todo, m_folder->filePath("gridNon.grd")));

    // Every value of the stored file, each differing from its default.
    QSettings stored(QStringLiteral(KESTRANE_STORED_SETTINGS), QSettings::IniFormat);
    QSettings current(settingsFile(), QSettings::IniFormat);
    current.clear();
    for (const QString &key : stored.allKeys())
        current.setValue(key, stored.value(key));
    current.sync();
    QCOMPARE(current.status(), QSettings::NoError);
}

void TestStoredSettings::storedValuesSurviveARoundTrip_data()
{
    QTest::addColumn<RoundTrip>("roundTrip");
    QTest::addColumn<OwnedKeys>("owned");

    QTest::newRow("options")
        << RoundTrip([](const std::function<void()> &between) {
               ProgramOptions options;
               options.readSettings();
               between();
               options.saveSettings();
           })
        << OwnedKeys{QStringLiteral("Options"),
                     {}}; // Days and LastMinuteChecked are the main window's: dropped below

    QTest::newRow("daily alarms") << RoundTrip([](const std::function<void()> &between) {
        DailyAlarms alarms;
        alarms.readDailyAlarmSettings();
        between();
        alarms.saveDailyAlarmSettings();
    }) << OwnedKeys{QStringLiteral("DailyOptions"), {}};

    QTest::newRow("main window layout") << RoundTrip([](const std::function<void()> &between) {
        ProgramOptions options;
        options.readSettings();
        TaskFilter filter;
        MainWindow window(options, filter);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        between();
        window.quit();
    }) << OwnedKeys{QStringLiteral("Memorize"), {}};

    QTest::newRow("12-month view") << RoundTrip([](const std::function<void()> &between) {
        ProgramOptions options;
        options.readSettings();
        TaskFilter filter;
        MainWindow window(options, filter);
        YearView view(
            window.document(), window.options(), yearViewParts(window),
            [](MonthCalendar &, MonthCalendar::DrawCellEvent &, bool) {}, &window);
        view.show();
        between();
        view.reject();
        window.quit();
    }) << OwnedKeys{QString(), {"YearHeight", "YearLeft", "YearTop", "YearWidth"}};

    QTest::newRow("abbreviation list") << RoundTrip([](const std::function<void()> &between) {
        AbbreviationWindow window(true);
        window.show();
        between();
        window.reject();
    }) << OwnedKeys{QString(), {"AbbrevHeight", "AbbrevLeft", "AbbrevTop", "AbbrevWidth"}};

    QTest::newRow("filter window") << RoundTrip([](const std::function<void()> &between) {
        FilterState state;
        auto window = std::make_unique<FilterWindow>(state);
        window->show();
        between();
        window.reset();
    }) << OwnedKeys{QString(), {"FilterHeight2", "FilterLeft", "FilterTop", "FilterWidth2"}};

    QTest::newRow("password list columns") << RoundTrip([](const std::function<void()> &between) {
        auto window = std::make_unique<PasswordWindow>([] { return std::optional<QByteArray>(); });
        between();
        window.reset();
    }) << OwnedKeys{QStringLiteral("PwGrid"), {}};
}

void TestStoredSettings::storedValuesSurviveARoundTrip()
{
    QFETCH(RoundTrip, roundTrip);
    QFETCH(OwnedKeys, owned);

    QSettings stored(QStringLiteral(KESTRANE_STORED_SETTINGS), QSettings::IniFormat);
    stored.beginGroup(owned.section);
    QStringList names = owned.names.isEmpty() ? stored.childKeys() : owned.names;
    names.removeAll(QStringLiteral("Days"));
    names.removeAll(QStringLiteral("LastMinuteChecked"));
    QVERIFY(!names.isEmpty());
    const QString prefix = owned.section.isEmpty() ? QString() : owned.section + QLatin1Char('/');

    roundTrip([&] {
        // What is written back must come from what was read, not from a file
        // still holding the stored values.
        QSettings current(settingsFile(), QSettings::IniFormat);
        for (const QString &name : std::as_const(names))
            current.remove(prefix + name);
        current.sync();
    });
    QVERIFY(IniSettings::flush());

    QSettings current(settingsFile(), QSettings::IniFormat);
    for (const QString &name : std::as_const(names)) {
        QVERIFY2(current.contains(prefix + name), qPrintable(prefix + name));
        QCOMPARE(current.value(prefix + name).toString(), stored.value(name).toString());
    }
}

KESTRANE_TEST_MAIN(TestStoredSettings)
#include "test_storedsettings.moc"
