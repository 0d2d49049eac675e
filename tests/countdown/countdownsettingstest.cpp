#include "countdownsettings.h"
#include "testmain.h"

#include <QDir>
#include <QFile>
#include <QSettings>

// Reads and writes the store directly, as another program would see it.
class RawStore
{
public:
    RawStore() : m_settings(CountdownSettings::Organization, CountdownSettings::Application)
    {
        // Names given to RawStore are relative to this group, so "HH" means the HH key inside the
        // section.
        m_settings.beginGroup(CountdownSettings::Section);
    }
    QVariant value(const QString &name) { return m_settings.value(name); }
    void setValue(const QString &name, const QString &value)
    {
        m_settings.setValue(name, value);
        // Without sync() the write could wait for the event loop or the destructor.
        m_settings.sync();
    }
    QString fileName() const { return m_settings.fileName(); }
    void clear()
    {
        // An empty key makes remove() delete everything in the current group, so keys outside the
        // section stay.
        m_settings.remove(QString());
        m_settings.sync();
    }

private:
    QSettings m_settings;
};

class CountdownSettingsTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { RawStore().clear(); }
    void valuesWrittenAsText_data();
    void valuesWrittenAsText();
    void emptyStoreGivesDefaults();
    void optionsRoundTrip();
    void startRoundTrip();
    void firstRunProposesTheFanfare();
    void unreadableValues_data();
    void unreadableValues();
    void storedColoursAreFixed();
    void placementText();
    void failedWriteIsReported();
    void settingsFileAsWritten();
};

void CountdownSettingsTest::valuesWrittenAsText_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");

    // Every value with the text written for the defaults.
    QTest::newRow("FirstTime") << "FirstTime"
                               << "first";
    QTest::newRow("Virgin") << "Virgin"
                            << "Nope";
    QTest::newRow("HH") << "HH"
                        << "0";
    QTest::newRow("MM") << "MM"
                        << "5";
    QTest::newRow("SS") << "SS"
                        << "0";
    QTest::newRow("Media") << "Media"
                           << "";
    QTest::newRow("Message") << "Message"
                             << "";
    QTest::newRow("Repeat") << "Repeat"
                            << "0";
    QTest::newRow("StayOnTop") << "StayOnTop"
                               << "1";
    QTest::newRow("ShowHours") << "ShowHours"
                               << "1";
    QTest::newRow("Transparent") << "Transparent"
                                 << "0";
    QTest::newRow("ShowButtons") << "ShowButtons"
                                 << "1";
    QTest::newRow("ShowBorder") << "ShowBorder"
                                << "1";
    QTest::newRow("Maximize") << "Maximize"
                              << "0";
    QTest::newRow("ColorDigit") << "ColorDigit"
                                << "65280";
    QTest::newRow("ColorBack") << "ColorBack"
                               << "8388608";
}

// Saves default structs and looks up one key per row. isValid() proves that the key was written at
// all, which matters for Media and Message, whose text is empty and would equal that of a missing
// key. The type is checked apart from the text, since a number 5 would also read as "5" through
// toString().
void CountdownSettingsTest::valuesWrittenAsText()
{
    QFETCH(QString, name);
    QFETCH(QString, text);

    CountdownSettings settings;
    QVERIFY(settings.saveStart(StartSettings()));
    QVERIFY(settings.saveOptions(DisplayOptions()));
    const QVariant stored = RawStore().value(name);
    QVERIFY2(stored.isValid(), qPrintable(name));
    QCOMPARE(stored.typeId(), QMetaType::QString);
    QCOMPARE(stored.toString(), text);
}

void CountdownSettingsTest::emptyStoreGivesDefaults()
{
    const DisplayOptions read = CountdownSettings().restoreOptions();
    QCOMPARE(read.repeat, false);
    QCOMPARE(read.stayOnTop, true);
    QCOMPARE(read.showHours, true);
    QCOMPARE(read.transparent, false);
    QCOMPARE(read.showButtons, true);
    QCOMPARE(read.showBorder, true);
    QCOMPARE(read.maximize, false);
    QCOMPARE(read.digitColour, 65280);
    QCOMPARE(read.backColour, 8388608);
    QVERIFY(CountdownSettings().placementText().isEmpty());
}

void CountdownSettingsTest::optionsRoundTrip()
{
    // Every field differs from the default that emptyStoreGivesDefaults() expects, so a field that
    // is not saved or not read back shows up as its default.
    DisplayOptions options;
    options.repeat = true;
    options.stayOnTop = false;
    options.showHours = false;
    options.transparent = true;
    options.showButtons = false;
    options.showBorder = false;
    options.maximize = true;
    options.digitColour = 255;
    options.backColour = 1;
    QVERIFY(CountdownSettings().saveOptions(options));

    const DisplayOptions read = CountdownSettings().restoreOptions();
    QCOMPARE(read.repeat, true);
    QCOMPARE(read.stayOnTop, false);
    QCOMPARE(read.showHours, false);
    QCOMPARE(read.transparent, true);
    QCOMPARE(read.showButtons, false);
    QCOMPARE(read.showBorder, false);
    QCOMPARE(read.maximize, true);
    QCOMPARE(read.digitColour, 255);
    QCOMPARE(read.backColour, 1);
}

void CountdownSettingsTest::startRoundTrip()
{
    StartSettings start;
    start.hours = 2;
    start.minutes = 30;
    start.seconds = 15;
    start.media = "/music/bell ringing.mp3";
    start.message = "Tea is ready";
    QVERIFY(CountdownSettings().saveStart(start));

    const StartSettings read = CountdownSettings().restoreStart();
    QCOMPARE(read.hours, 2);
    QCOMPARE(read.minutes, 30);
    QCOMPARE(read.seconds, 15);
    QCOMPARE(read.media, start.media);
    QCOMPARE(read.message, start.message);
}

// restoreStart() also writes: on an empty store it proposes fanfare.wav and leaves "Nope" under
// Virgin. The next read finds that mark and takes Media as stored, even when it is empty.
void CountdownSettingsTest::firstRunProposesTheFanfare()
{
    const StartSettings first = CountdownSettings().restoreStart();
    QCOMPARE(first.hours, 0);
    QCOMPARE(first.minutes, 5);
    QCOMPARE(first.seconds, 0);
    QCOMPARE(first.media, QString("fanfare.wav"));
    QCOMPARE(first.message, QString());
    QCOMPARE(RawStore().value("Virgin").toString(), QString("Nope"));

    // Only once: an emptied media box stays empty.
    RawStore().setValue("Media", QString());
    QCOMPARE(CountdownSettings().restoreStart().media, QString());
}

void CountdownSettingsTest::unreadableValues_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("media");
    QTest::addColumn<int>("hours");

    QTest::newRow("hours not a number") << "HH"
                                        << "two"
                                        << "fanfare.wav" << 0;
    // "Yes" does not count as a first run, so no fanfare is proposed and the missing Media gives
    // an empty name.
    QTest::newRow("Virgin in another case") << "Virgin"
                                            << "Yes"
                                            << "" << 0;
    // Only Media is stored here, with Virgin absent; a stored file name wins over the fanfare.
    QTest::newRow("Virgin yes with a media file") << "Media"
                                                  << "bell.wav"
                                                  << "bell.wav" << 0;
}

void CountdownSettingsTest::unreadableValues()
{
    QFETCH(QString, name);
    QFETCH(QString, stored);
    QFETCH(QString, media);
    QFETCH(int, hours);

    // The rest of the store is empty, so the other values come from the defaults: a bad HH gives 0
    // hours and leaves the media proposal alone.
    RawStore().setValue(name, stored);
    const StartSettings read = CountdownSettings().restoreStart();
    QCOMPARE(read.hours, hours);
    QCOMPARE(read.media, media);
}

// Works through the repairs in order. A back colour of 0 reads as 1. When both colours are 255,
// the digits would vanish against the background, so the digit colour reads as 65280 and the back
// colour as 1. A ShowHours text that is not a number reads as true, which is its default, while
// "0" reads as false.
void CountdownSettingsTest::storedColoursAreFixed()
{
    RawStore().setValue("ColorDigit", "255");
    RawStore().setValue("ColorBack", "0");
    QCOMPARE(CountdownSettings().restoreOptions().backColour, 1);
    RawStore().setValue("ColorBack", "255");
    const DisplayOptions equal = CountdownSettings().restoreOptions();
    QCOMPARE(equal.digitColour, 65280);
    QCOMPARE(equal.backColour, 1);
    RawStore().setValue("ShowHours", "yes");
    QCOMPARE(CountdownSettings().restoreOptions().showHours, true);
    RawStore().setValue("ShowHours", "0");
    QCOMPARE(CountdownSettings().restoreOptions().showHours, false);
}

void CountdownSettingsTest::placementText()
{
    // Ten numbers and a closing space; the text must come back unchanged, with that space.
    const QString text = "0 1 -1 -1 -1 -1 10 20 640 385 ";
    CountdownSettings().savePlacementText(text);
    QCOMPARE(RawStore().value("frmMainTimer").toString(), text);
    QCOMPARE(CountdownSettings().placementText(), text);
}

void CountdownSettingsTest::failedWriteIsReported()
{
    // A folder where the settings file belongs cannot be written, whoever we are.
    const QString fileName = RawStore().fileName();
    QFile::remove(fileName);
    QVERIFY(QDir().mkpath(fileName));
    const bool saved = CountdownSettings().saveStart(StartSettings());
    // The folder goes away before the result is checked, because a failing QVERIFY leaves the
    // function at once and would keep the settings file blocked for later tests.
    QVERIFY(QDir(fileName).removeRecursively());
    QVERIFY(!saved);
    QVERIFY(CountdownSettings::writeFailureMessage().startsWith(
        "Hourvane is attempting to save your settings in the registry under the key "
        "HKEY_CURRENT_USER\\Software\\Brellwick Corporation\\Hourvane.  Perhaps an anti-virus "
        "program"));
}

// The file as a user or another program finds it after both saves.
void CountdownSettingsTest::settingsFileAsWritten()
{
    StartSettings start;
    start.hours = 1;
    start.minutes = 0;
    start.seconds = 45;
    start.media = "/music/bell, ringing.mp3";
    start.message = "Tea \"now\"";
    DisplayOptions options;
    options.repeat = true;
    options.showBorder = false;
    options.digitColour = 255;
    CountdownSettings settings;
    QVERIFY(settings.saveStart(start));
    QVERIFY(settings.saveOptions(options));

    QFile file(RawStore().fileName());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("[Options]\n"
                                        "ColorBack=8388608\n"
                                        "ColorDigit=255\n"
                                        "FirstTime=first\n"
                                        "HH=1\n"
                                        "MM=0\n"
                                        "Maximize=0\n"
                                        "Media=\"/music/bell, ringing.mp3\"\n"
                                        "Message=Tea \\\"now\\\"\n"
                                        "Repeat=1\n"
                                        "SS=45\n"
                                        "ShowBorder=0\n"
                                        "ShowButtons=1\n"
                                        "ShowHours=1\n"
                                        "StayOnTop=1\n"
                                        "Transparent=0\n"
                                        "Virgin=Nope\n"));
}

KESTRANE_CORE_TEST_MAIN(CountdownSettingsTest)
#include "countdownsettingstest.moc"
