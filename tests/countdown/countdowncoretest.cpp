#include "commandline.h"
#include "countdown.h"
#include "countdownsettings.h"
#include "mediafile.h"
#include "screensnap.h"
#include "testmain.h"
#include "timeofdaytext.h"
#include "windowplacement.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

class CountdownCoreTest : public QObject
{
    Q_OBJECT

private slots:
    void commandLine_data();
    void commandLine();
    void countsDownToZero_data();
    void countsDownToZero();
    void restartCountsFromTheStartValues();
    void timeOfDay_data();
    void timeOfDay();
    void placementText_data();
    void placementText();
    void placementRoundTrip();
    void startLength_data();
    void startLength();
    void colourFixUps_data();
    void colourFixUps();
    void mediaFileLookUp();
    void mediaFileOfAnInstalledCopy();
    void missingDefaultFanfareIsBuiltIn();
    void snapsToTheScreenEdges_data();
    void snapsToTheScreenEdges();
};

void CountdownCoreTest::commandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("skipsDialog");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QList<int>>("count");
    QTest::addColumn<QString>("media");

    QTest::newRow("three numbers")
        << QStringList{"1", "2", "3"} << true << true << QList<int>{1, 2, 3} << QString();
    QTest::newRow("four with a quoted file")
        << QStringList{"0", "0", "10", "\"/tmp/my music/song.mp3\""} << true << true
        << QList<int>{0, 0, 10} << QString("/tmp/my music/song.mp3");
    // An incomplete count is refused, not taken to the start dialog.
    QTest::newRow("one word") << QStringList{"abc"} << true << false << QList<int>{0, 0, 0}
                              << QString();
    QTest::newRow("two") << QStringList{"0", "5"} << true << false << QList<int>{0, 0, 0}
                         << QString();
    QTest::newRow("none") << QStringList{} << false << true << QList<int>{0, 0, 0} << QString();
    QTest::newRow("not a number") << QStringList{"0", "x", "3"} << true << false
                                  << QList<int>{0, 0, 3} << QString();
    QTest::newRow("fraction") << QStringList{"0", "1.5", "0"} << true << false
                              << QList<int>{0, 0, 0} << QString();
    QTest::newRow("negative") << QStringList{"0", "0", "-3"} << true << false << QList<int>{0, 0, 0}
                              << QString();
    // Any whole numbers make a count of hours * 3600 + minutes * 60 + seconds.
    QTest::newRow("hours beyond a day")
        << QStringList{"24", "0", "0"} << true << true << QList<int>{24, 0, 0} << QString();
    QTest::newRow("90 minutes") << QStringList{"0", "90", "0"} << true << true
                                << QList<int>{0, 90, 0} << QString();
    QTest::newRow("300 seconds") << QStringList{"0", "0", "300"} << true << true
                                 << QList<int>{0, 0, 300} << QString();
    QTest::newRow("too long to count")
        << QStringList{"600000", "0", "0"} << true << false << QList<int>{0, 0, 0} << QString();
    QTest::newRow("limits") << QStringList{"23", "59", "59"} << true << true
                            << QList<int>{23, 59, 59} << QString();
}

void CountdownCoreTest::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, skipsDialog);
    QFETCH(bool, valid);
    QFETCH(QList<int>, count);
    QFETCH(QString, media);

    const CommandLine commandLine(arguments);
    QCOMPARE(commandLine.skipsDialog(), skipsDialog);
    QCOMPARE(commandLine.isValid(), valid);
    // An error text is present exactly when the command line is invalid.
    QCOMPARE(commandLine.error().isEmpty(), valid);
    // The numbers of an invalid command line are not specified, so the count cells of those rows
    // are only fillers.
    if (!valid)
        return;
    QCOMPARE(commandLine.hours(), count.at(0));
    QCOMPARE(commandLine.minutes(), count.at(1));
    QCOMPARE(commandLine.seconds(), count.at(2));
    QCOMPARE(commandLine.mediaFile(), media);
}

void CountdownCoreTest::countsDownToZero_data()
{
    QTest::addColumn<QList<int>>("start");
    QTest::addColumn<bool>("showHours");
    // Only the first texts of each count are listed; the test function compares as many as there
    // are here.
    QTest::addColumn<QStringList>("texts");

    QTest::newRow("3 s with hours")
        << QList<int>{0, 0, 3} << true << QStringList{"00:00:03", "00:00:02", "00:00:01"};
    QTest::newRow("3 s without hours")
        << QList<int>{0, 0, 3} << false << QStringList{"00:03", "00:02", "00:01"};
    QTest::newRow("over a minute") << QList<int>{0, 1, 2} << true
                                   << QStringList{"00:01:02", "00:01:01", "00:01:00", "00:00:59"};
    // Without hours the hour part is dropped and not added to the minutes, so 1:00:01 shows as
    // 00:01 and one tick after 00:00 shows as 59:59.
    QTest::newRow("over an hour without hours")
        << QList<int>{1, 0, 1} << false << QStringList{"00:01", "00:00", "59:59"};
    QTest::newRow("90 minutes") << QList<int>{0, 90, 0} << true
                                << QStringList{"01:30:00", "01:29:59"};
    // Hours do not wrap at 24, so 25 hours and a second start as 25:00:01.
    QTest::newRow("over a day shows every hour")
        << QList<int>{25, 0, 1} << true << QStringList{"25:00:01", "25:00:00", "24:59:59"};
}

void CountdownCoreTest::countsDownToZero()
{
    QFETCH(QList<int>, start);
    QFETCH(bool, showHours);
    QFETCH(QStringList, texts);

    Countdown countdown(start.at(0), start.at(1), start.at(2));
    const int total = start.at(0) * 3600 + start.at(1) * 60 + start.at(2);
    QStringList shown;
    QString text;
    int ticks = 0;
    // tick() writes the time that is left and then takes off one second, so the first text is the
    // start value. It returns false once nothing is left.
    while (countdown.tick(showHours, &text)) {
        // A long count such as 25:00:01 takes 90001 ticks, so only the texts to be compared are
        // kept.
        if (shown.size() < texts.size())
            shown << text;
        ++ticks;
        // Stops the test if the count never reaches zero, where the loop would otherwise run for
        // ever.
        QVERIFY(ticks <= total);
    }
    QCOMPARE(shown, texts);
    QCOMPARE(ticks, total);
    // The final call, which returned false, leaves the text alone: the last text shown is one
    // second, and zero is never written.
    QCOMPARE(text, showHours ? QString("00:00:01") : QString("00:01"));
    QCOMPARE(countdown.remaining(), 0);
    // Further calls after the end keep returning false.
    QVERIFY(!countdown.tick(showHours, &text));
}

void CountdownCoreTest::restartCountsFromTheStartValues()
{
    Countdown countdown(0, 0, 5);
    QString text;
    // Two ticks more than the five seconds: what remains must stay at 0 and not go negative.
    for (int i = 0; i < 7; ++i)
        countdown.tick(true, &text);
    QCOMPARE(countdown.remaining(), 0);
    // Counting starts again from the values given to the constructor, so the next text is the full
    // five seconds.
    countdown.restart();
    QVERIFY(countdown.tick(true, &text));
    QCOMPARE(text, QString("00:00:05"));
}

void CountdownCoreTest::timeOfDay_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QString>("text");

    const QLocale english(QLocale::English, QLocale::UnitedStates);
    // The hour follows the 12-hour clock of the locale, but the AM/PM marker is left out. The
    // German row keeps 15.
    QTest::newRow("afternoon") << english << QTime(15, 4, 5) << "3:04:05";
    QTest::newRow("morning") << english << QTime(9, 8, 7) << "9:08:07";
    QTest::newRow("24-hour locale")
        << QLocale(QLocale::German, QLocale::Germany) << QTime(15, 4, 5) << "15:04:05";
}

void CountdownCoreTest::timeOfDay()
{
    QFETCH(QLocale, locale);
    QFETCH(QTime, time);
    QFETCH(QString, text);

    QCOMPARE(timeOfDayText(time, locale), text);
}

void CountdownCoreTest::placementText_data()
{
    QTest::addColumn<QString>("text");
    // Parsing and usability are separate: ten numbers parse even if they describe no possible
    // window, and isUsable() then rejects them.
    QTest::addColumn<bool>("parsed");
    QTest::addColumn<bool>("usable");
    QTest::addColumn<QRect>("normal");

    // The last four numbers are left, top, right and bottom, not a size: 640 - 10 is a width of
    // 630 and 385 - 20 a height of 365. The trailing blank is part of the format and must not
    // count as another field.
    QTest::newRow("normal") << "0 1 -1 -1 -1 -1 10 20 640 385 " << true << true
                            << QRect(10, 20, 630, 365);
    // With left equal to right the window would have no width, so the text parses but is not
    // usable.
    QTest::newRow("left equals right")
        << "0 1 -1 -1 -1 -1 300 20 300 385 " << true << false << QRect();
    QTest::newRow("left beyond right")
        << "0 1 -1 -1 -1 -1 400 20 300 385 " << true << false << QRect();
    QTest::newRow("too few numbers") << "0 1 -1 -1" << false << false << QRect();
    QTest::newRow("not numbers") << "a b c d e f g h i j " << false << false << QRect();
    QTest::newRow("empty") << "" << false << false << QRect();
}

void CountdownCoreTest::placementText()
{
    QFETCH(QString, text);
    QFETCH(bool, parsed);
    QFETCH(bool, usable);
    QFETCH(QRect, normal);

    const auto placement = WindowPlacement::fromText(text);
    QCOMPARE(placement.has_value(), parsed);
    // Reading an empty optional would be undefined behaviour, so rows that do not parse end here.
    if (!parsed)
        return;
    QCOMPARE(placement->isUsable(), usable);
    if (usable)
        QCOMPARE(placement->normalGeometry(), normal);
}

void CountdownCoreTest::placementRoundTrip()
{
    const WindowPlacement placement = WindowPlacement::of(QRect(10, 20, 630, 365), true);
    // The second number is 3 for a maximized window and 1 for a normal one. Right and bottom are
    // left plus width and top plus height, 640 and 385, whereas QRect::right() and QRect::bottom()
    // would give one less.
    QCOMPARE(placement.toText(), QString("0 3 -1 -1 -1 -1 10 20 640 385 "));
    const auto back = WindowPlacement::fromText(placement.toText());
    QVERIFY(back);
    QVERIFY(back->isMaximized());
    QCOMPARE(back->normalGeometry(), QRect(10, 20, 630, 365));
}

void CountdownCoreTest::startLength_data()
{
    QTest::addColumn<QList<int>>("start");
    QTest::addColumn<bool>("longEnough");

    // The limit is 3 seconds and applies to the whole length. One minute with 0 seconds passes, so
    // looking at the seconds field alone would be wrong.
    QTest::newRow("2 s") << QList<int>{0, 0, 2} << false;
    QTest::newRow("0 s") << QList<int>{0, 0, 0} << false;
    QTest::newRow("3 s") << QList<int>{0, 0, 3} << true;
    QTest::newRow("1 min") << QList<int>{0, 1, 0} << true;
    QTest::newRow("1 h") << QList<int>{1, 0, 0} << true;
}

void CountdownCoreTest::startLength()
{
    QFETCH(QList<int>, start);
    QFETCH(bool, longEnough);

    StartSettings settings;
    settings.hours = start.at(0);
    settings.minutes = start.at(1);
    settings.seconds = start.at(2);
    QCOMPARE(settings.isLongEnough(), longEnough);
}

void CountdownCoreTest::colourFixUps_data()
{
    QTest::addColumn<int>("digit");
    QTest::addColumn<int>("back");
    QTest::addColumn<int>("fixedDigit");
    QTest::addColumn<int>("fixedBack");

    // Two rules are at work. Equal colours are replaced by 65280 for the digits and 1 for the
    // background, and a background of 0 becomes 1 even when the digits differ. Digits of 0 on
    // another background stay as they are.
    QTest::newRow("defaults") << 65280 << 8388608 << 65280 << 8388608;
    QTest::newRow("both black") << 0 << 0 << 65280 << 1;
    QTest::newRow("equal") << 255 << 255 << 65280 << 1;
    QTest::newRow("black background") << 255 << 0 << 255 << 1;
    QTest::newRow("black digits") << 0 << 255 << 0 << 255;
}

void CountdownCoreTest::colourFixUps()
{
    QFETCH(int, digit);
    QFETCH(int, back);
    QFETCH(int, fixedDigit);
    QFETCH(int, fixedBack);

    DisplayOptions options;
    options.digitColour = digit;
    options.backColour = back;
    options.fixColours();
    QCOMPARE(options.digitColour, fixedDigit);
    QCOMPARE(options.backColour, fixedBack);

    // Choosing 0 later goes through the same rule, so the background does not become 0 that way
    // either.
    options.chooseBackColour(0);
    QCOMPARE(options.backColour, 1);
}

void CountdownCoreTest::mediaFileLookUp()
{
    QTemporaryDir programFolder;
    QTemporaryDir workFolder;
    QVERIFY(QDir(programFolder.path()).mkdir("sub"));
    // The files stay empty because the look-up goes by path and not by content. Each one is closed
    // when its QFile leaves the loop body.
    for (const QString &name : {QString("fanfare.wav"), QString("sub/deep.wav")}) {
        QFile file(programFolder.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QFile here(workFolder.filePath("here.wav"));
    QVERIFY(here.open(QIODevice::WriteOnly));
    here.close();
    // The current folder belongs to the whole process, so it is remembered here and put back at
    // the end.
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(workFolder.path()));

    QCOMPARE(locateMediaFile("fanfare.wav", programFolder.path()),
             programFolder.filePath("fanfare.wav"));
    // This file exists only in the current folder, so finding it shows that the look-up does not
    // stop at the program's folder. The result is an absolute path.
    QCOMPARE(locateMediaFile("here.wav", programFolder.path()), QFileInfo(here).absoluteFilePath());
    // A full path is used as it stands and needs no program folder.
    QCOMPARE(locateMediaFile(programFolder.filePath("sub/deep.wav"), QString()),
             programFolder.filePath("sub/deep.wav"));
    // Only a bare name is looked for in the program's folder.
    QCOMPARE(locateMediaFile("sub/deep.wav", programFolder.path()), QString());
    QCOMPARE(locateMediaFile("missing.wav", programFolder.path()), QString());
    // An empty name joined to the program's folder would give the folder itself, which exists, so
    // it has to be turned away.
    QCOMPARE(locateMediaFile(QString(), programFolder.path()), QString());

    // Leaves the temporary folder before its destructor tries to delete it.
    QDir::setCurrent(previous);
}

void CountdownCoreTest::mediaFileOfAnInstalledCopy()
{
    // An installed copy: bin/countdown, and what it ships in share/kestrane.
    QTemporaryDir prefix;
    QVERIFY(QDir(prefix.path()).mkpath("bin"));
    QVERIFY(QDir(prefix.path()).mkpath("share/kestrane"));
    for (const QString &name : {QString("share/kestrane/fanfare.wav"), QString("bin/own.wav"),
                                QString("share/kestrane/own.wav")}) {
        QFile file(prefix.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    const QString bin = prefix.filePath("bin");
    QCOMPARE(locateMediaFile("fanfare.wav", bin),
             QFileInfo(prefix.filePath("share/kestrane/fanfare.wav")).absoluteFilePath());
    // The program's own folder comes first.
    QCOMPARE(locateMediaFile("own.wav", bin),
             QFileInfo(prefix.filePath("bin/own.wav")).absoluteFilePath());
    QCOMPARE(locateMediaFile("missing.wav", bin), QString());
}

void CountdownCoreTest::missingDefaultFanfareIsBuiltIn()
{
    QTemporaryDir programFolder;
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(programFolder.path()));
    const QString builtIn("qrc:/sounds/fanfare.wav");
    QCOMPARE(alarmMediaSource("fanfare.wav", programFolder.path()), builtIn);
    // Only the default name falls back; any other missing file stays silent.
    QCOMPARE(alarmMediaSource("trumpet.wav", programFolder.path()), QString());
    QCOMPARE(alarmMediaSource(programFolder.filePath("fanfare.wav"), QString()), QString());
    QCOMPARE(alarmMediaSource(QString(), programFolder.path()), QString());

    // A fanfare.wav of the user's own is played instead.
    QFile own(programFolder.filePath("fanfare.wav"));
    QVERIFY(own.open(QIODevice::WriteOnly));
    own.close();
    QCOMPARE(alarmMediaSource("fanfare.wav", programFolder.path()),
             programFolder.filePath("fanfare.wav"));
    QDir::setCurrent(previous);
}

void CountdownCoreTest::snapsToTheScreenEdges_data()
{
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QPoint>("snapped");
    // The work area of the test: 1280 x 994 below a 30-pixel panel.
    QTest::newRow("far from every edge") << QRect(300, 300, 630, 365) << QPoint(300, 300);
    // The snap distance of 20 is inclusive: 20 pixels from the edge snaps, 21 does not.
    QTest::newRow("20 from the left") << QRect(20, 300, 630, 365) << QPoint(0, 300);
    QTest::newRow("21 from the left") << QRect(21, 300, 630, 365) << QPoint(21, 300);
    // A window that sticks out past an edge by less than the distance is pulled back in.
    QTest::newRow("past the left") << QRect(-15, 300, 630, 365) << QPoint(0, 300);
    QTest::newRow("near the panel") << QRect(300, 45, 630, 365) << QPoint(300, 30);
    // The right edge is at 640 + 630 = 1270, 10 short of 1280, so x becomes 650. The bottom is at
    // 645 + 365 = 1010, 14 short of 30 + 994 = 1024, so y becomes 659.
    QTest::newRow("near right and bottom") << QRect(640, 645, 630, 365) << QPoint(650, 659);
    QTest::newRow("top left corner") << QRect(8, 40, 630, 365) << QPoint(0, 30);
}

void CountdownCoreTest::snapsToTheScreenEdges()
{
    QFETCH(QRect, frame);
    QFETCH(QPoint, snapped);
    const QRect moved = snapToEdges(frame, QRect(0, 30, 1280, 994), 20);
    QCOMPARE(moved.topLeft(), snapped);
    // Snapping moves the window and must not resize it.
    QCOMPARE(moved.size(), frame.size());
}

KESTRANE_CORE_TEST_MAIN(CountdownCoreTest)
#include "countdowncoretest.moc"
