#include "alarms/builtinsounds.h"
#include "alarms/qtsoundplayer.h"
#include "base/programfolder.h"
#include "base/programoptions.h"
#include "recordingsoundplayer.h"
#include "testmain.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace {
// Records which of the two players a sound went to.
class KindRecordingPlayer : public RecordingSoundPlayer
{
public:
    QStringList kinds;

protected:
    // Notes the kind and then hands on to the base class, which must still be called: the tests
    // read played and sources() from there.
    void playWave(const QString &source, bool loop) override
    {
        kinds << QStringLiteral("wave");
        RecordingSoundPlayer::playWave(source, loop);
    }
    void playMedia(const QString &source, bool loop) override
    {
        kinds << QStringLiteral("media");
        RecordingSoundPlayer::playMedia(source, loop);
    }
};

// The four bytes only make the file exist and are no playable sound, which is enough for players
// that just record. A failed QVERIFY leaves this helper only, while the calling test runs on with
// the failure recorded.
void touch(const QString &path)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("RIFF");
}
} // namespace

class TestSoundPlayer : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void choiceBySuffix_data();
    void choiceBySuffix();
    void alarmSound_data();
    void alarmSound();
    void builtInSoundsAreSmallWaves_data();
    void builtInSoundsAreSmallWaves();
    void qtPlayerPlaysAndStopsWithoutASoundCard();

private:
    QString path(const QString &name) const { return m_folder->filePath(name); }

    std::unique_ptr<QTemporaryDir> m_folder;
};

void TestSoundPlayer::init()
{
    // Runs before every data row too. Assigning the new folder deletes the previous one with its
    // files, so no row sees what another created.
    m_folder = std::make_unique<QTemporaryDir>();
    SetProgramFolder(m_folder->path());
}

void TestSoundPlayer::choiceBySuffix_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind"); // empty: refused
    QTest::newRow("upper-case suffix") << "alarm.WAV"
                                       << "wave";
    // The suffix has to be found even where the backslash is not a path separator.
    QTest::newRow("Windows path") << "C:\\Sounds\\bell.wav"
                                  << "wave";
    QTest::newRow("resource") << "qrc:/sounds/CHIMES.wav"
                              << "wave";
    // A search for ".wav" anywhere in the name would pick the wrong player here; only the end of
    // the name counts.
    QTest::newRow(".wav inside a folder name") << "/my.wave.files/song.mp3"
                                               << "media";
    QTest::newRow("mp3") << "song.mp3"
                         << "media";
    QTest::newRow("ogg") << "/music/tune.ogg"
                         << "media";
    QTest::newRow("wma") << "/music/tune.wma"
                         << "media";
    QTest::newRow("not audio") << "/docs/readme.txt"
                               << "";
    QTest::newRow("program") << "/usr/bin/tool.sh"
                             << "";
}

// A refused name must play nothing and emit playFailed exactly once, with the name in the first
// argument.
void TestSoundPlayer::choiceBySuffix()
{
    QFETCH(QString, name);
    QFETCH(QString, kind);
    KindRecordingPlayer player;
    QSignalSpy failed(&player, &SoundPlayer::playFailed);
    player.play(name, true);
    if (kind.isEmpty()) {
        QVERIFY(player.played.isEmpty());
        QCOMPARE(failed.count(), 1);
        QVERIFY(failed.first().first().toString().contains(name));
    } else {
        // Comparing whole lists also proves that the sound went to one player and was played once.
        QCOMPARE(player.kinds, QStringList{kind});
        QCOMPARE(player.sources(), QStringList{name});
        QVERIFY(player.played.first().loop);
        QCOMPARE(failed.count(), 0);
    }
}

void TestSoundPlayer::alarmSound_data()
{
    // File names: "own" and "path" exist, "gone" does not; "default" is the
    // program folder's alarm.wav, which is missing.
    QTest::addColumn<bool>("systemSound");
    QTest::addColumn<bool>("play");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("alarmPath");
    QTest::addColumn<QString>("expected"); // source, "beep", "stop" or empty

    QTest::newRow("system sound beeps") << true << true << "own"
                                        << "path"
                                        << "beep";
    // A system sound leaves nothing to stop, so this row expects neither a beep nor a stop.
    QTest::newRow("system sound, stop does nothing") << true << false << "own"
                                                     << "path"
                                                     << "";
    QTest::newRow("stop") << false << false << "own"
                          << "path"
                          << "stop";
    QTest::newRow("own file") << false << true << "own"
                              << "path"
                              << "own";
    QTest::newRow("blank file: alarm path") << false << true << ""
                                            << "path"
                                            << "path";
    QTest::newRow("missing file: alarm path") << false << true << "gone"
                                              << "path"
                                              << "path";
    // Differs from the last row in the alarm path alone: when the missing path is the program
    // folder's own alarm.wav, the built-in sound steps in, but any other missing path ends in a
    // beep.
    QTest::newRow("default alarm missing: built-in")
        << false << true << "gone"
        << "default" << BuiltInSounds::resource(BuiltInSounds::Sound::Alarm);
    QTest::newRow("blank alarm path: built-in")
        << false << true << ""
        << "" << BuiltInSounds::resource(BuiltInSounds::Sound::Alarm);
    QTest::newRow("own alarm path missing: beep") << false << true << "gone"
                                                  << "gone"
                                                  << "beep";
}

void TestSoundPlayer::alarmSound()
{
    QFETCH(bool, systemSound);
    QFETCH(bool, play);
    QFETCH(QString, fileName);
    QFETCH(QString, alarmPath);
    QFETCH(QString, expected);
    touch(path("own.mp3"));
    touch(path("path.wav"));
    const auto fileOf = [this](const QString &name) {
        if (name == QLatin1String("own"))
            return path("own.mp3");
        if (name == QLatin1String("path"))
            return path("path.wav");
        if (name == QLatin1String("gone"))
            return path("gone.wav");
        if (name == QLatin1String("default"))
            return DataFile(QStringLiteral("alarm.wav"));
        return QString();
    };
    ProgramOptions options;
    options.alarmSystemSound = systemSound;
    options.alarmPlaysSoundFile = !systemSound;
    options.alarmSoundPath = fileOf(alarmPath);

    RecordingSoundPlayer player;
    player.playAlarmSound(options, fileOf(fileName), play, true);

    QStringList happened = player.sources();
    happened << QStringList(player.beeps, QStringLiteral("beep"))
             << QStringList(player.stops, QStringLiteral("stop"));
    const QString source = fileOf(expected).isEmpty() ? expected : fileOf(expected);
    QCOMPARE(happened, source.isEmpty() ? QStringList() : QStringList{source});
    if (!player.played.isEmpty())
        QVERIFY(player.played.first().loop);
}

void TestSoundPlayer::builtInSoundsAreSmallWaves_data()
{
    // Held as int and cast back in the test, so the enum needs no metatype declaration.
    QTest::addColumn<int>("sound");
    QTest::newRow("alarm") << int(BuiltInSounds::Sound::Alarm);
    QTest::newRow("hour chime") << int(BuiltInSounds::Sound::HourChime);
    QTest::newRow("half-hour chime") << int(BuiltInSounds::Sound::HalfHourChime);
}

void TestSoundPlayer::builtInSoundsAreSmallWaves()
{
    QFETCH(int, sound);
    const QString name = BuiltInSounds::resource(BuiltInSounds::Sound(sound));
    QVERIFY(SoundPlayer::isWaveName(name));
    // QFile opens ":/" paths but not "qrc:/" addresses, so the three letters in front are cut off.
    QFile file(name.mid(3)); // ":/sounds/..."
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(name));
    const QByteArray bytes = file.readAll();
    QVERIFY(bytes.startsWith("RIFF"));
    // Bytes 4 to 7 hold the length, which differs from sound to sound, so the comparison skips
    // them and goes on at byte 8.
    QCOMPARE(bytes.mid(8, 8), QByteArray("WAVEfmt "));
    QVERIFY(bytes.size() > 10000);
    QVERIFY(bytes.size() < 100000);
    // A file that does not exist is replaced by the resource name of the same sound.
    QCOMPARE(BuiltInSounds::playable(path("missing.wav"), BuiltInSounds::Sound(sound)), name);
}

void TestSoundPlayer::qtPlayerPlaysAndStopsWithoutASoundCard()
{
    // A wave sound, a media file and a file that is no sound at all: nothing
    // may crash or block, and stop always returns.
    const QString song = path("song.mp3");
    // Wave data under an .mp3 name: the suffix alone sends it to the media player.
    QVERIFY(QFile::copy(QStringLiteral(":/sounds/alarm.wav"), song));
    QtSoundPlayer player;
    player.play(BuiltInSounds::resource(BuiltInSounds::Sound::Alarm), true);
    player.stop();
    player.play(song, true);
    // Lets events already queued by the media player run before it is stopped.
    QCoreApplication::processEvents();
    player.stop();
    player.play(BuiltInSounds::resource(BuiltInSounds::Sound::HourChime), false);
    player.stop();
    // A second stop in a row, with nothing started in between, must be harmless as well.
    player.stop();
    player.beep();
}

KESTRANE_TEST_MAIN(TestSoundPlayer)
#include "test_soundplayer.moc"
