#include "store/gridtextfile.h"
#include "store/textgrid.h"

#include "testmain.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Opened without QIODevice::Text, so CR LF comes back unchanged on every platform. A file that
// can't be opened gives the same empty array as an empty file.
QByteArray readBytes(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Replaces whatever the file held. The QFile closes when the helper returns, so the bytes are on
// hand for the load that follows. It creates no folders; the caller must have made them.
void writeBytes(const QString &fileName, const QByteArray &bytes)
{
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// The cells of a grid or its content as "column,row=text" for non-empty
// cells, in file order.
template <typename Grid> QStringList filledCells(const Grid &grid)
{
    QStringList cells;
    for (int r = 0; r < grid.rowCountTotal(); ++r) {
        for (int c = 0; c < grid.colCount(); ++c) {
            if (!grid.cell(c, r).isEmpty())
                cells << QStringLiteral("%1,%2=%3").arg(c).arg(r).arg(grid.cell(c, r));
        }
    }
    return cells;
}

} // namespace

class TestGridTextFile : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and each data row, so a missing temporary
    // folder is reported here and not as a puzzling file error later.
    void init() { QVERIFY(m_dir.isValid()); }

    // Valid UTF-8 sequences are kept, and a byte that fits none is read as Windows-1252.
    void decodesDataFileText_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("utf-8") << QByteArray("caf\xc3\xa9") << QStringLiteral("caf\u00e9");
        QTest::newRow("byte-order mark dropped")
            << QByteArray("\xef\xbb\xbfHome") << QStringLiteral("Home");
        QTest::newRow("windows-1252") << QByteArray("\x80 caf\xe9 \x93q\x94")
                                      << QStringLiteral("\u20ac caf\u00e9 \u201cq\u201d");
        // The fallback works byte by byte, not for the whole text: C3 A9 still becomes é while the
        // lone EF becomes ï. Reading everything as Windows-1252 would turn C3 A9 into two
        // characters.
        QTest::newRow("one stray byte in UTF-8") << QByteArray("Caf\xc3\xa9\r\nNa\xefve\r\n")
                                                 << QStringLiteral("Caf\u00e9\r\nNa\u00efve\r\n");
        // The literal is split because C, a and f are hex digits: written in one piece, they would
        // be taken into the \xbf escape. The mark goes even though the rest is not UTF-8.
        QTest::newRow("byte-order mark before Windows-1252") << QByteArray("\xef\xbb\xbf"
                                                                           "Caf\xe9")
                                                             << QStringLiteral("Caf\u00e9");
        QTest::newRow("Ctrl+Z as the last byte dropped")
            << QByteArray("Home\r\nWork\r\n\x1A") << QStringLiteral("Home\r\nWork\r\n");
    }

    void decodesDataFileText()
    {
        QFETCH(QByteArray, bytes);
        QTEST(DecodeDataFileText(bytes), "text");
    }

    // A sweep's view of a cell is the cell's text, whatever the file held,
    // with one buffer for every cell.
    void cellTextIsTheCell()
    {
        const QString name = m_dir.filePath("cells.grd");
        writeBytes(name, "2,4\r\n0,1,plain\r\n1,1,caf\xC3\xA9 \xE4\xBC\x9A\xE8\xAE\xAE "
                         "\xF0\x9F\x98\x80\r\n0,2,one\t\btwo\t\b\r\n"
                         "1,2,\xEF\xBB\xBFmark first\r\n0,3,tab\there\r\n");
        TextGrid grid;
        QVERIFY(LoadGridText(grid, name));
        grid.setCell(1, 3, QStringLiteral("own \u00e9"));
        QString buffer;
        for (int r = 0; r < grid.rowCountTotal(); ++r) {
            for (int c = 0; c < grid.colCount(); ++c)
                QCOMPARE(grid.cellText(c, r, buffer).toString(), grid.cell(c, r));
        }
        QCOMPARE(grid.cellText(0, 2, buffer).toString(), QStringLiteral("one\r\ntwo\r\n"));
        QCOMPARE(grid.cellText(1, 2, buffer).toString(), QStringLiteral("mark first"));
    }

    // A file cell reads as its bytes through QString::fromUtf8 and
    // DecodeGridCell, whatever its length and wherever a sequence of two to
    // four bytes, a TAB, a BS or a byte-order mark stands in it.
    void decodesFileCellsAsTheirUtf8()
    {
        const QByteArray pieces[] = {"\xC3\xA9", "\xE4\xBC\x9A", "\xF0\x9F\x98\x80",
                                     "\t",       "\b",           "\xEF\xBB\xBF",
                                     "\x7F",     "\x01",         "\t\b"};
        QList<QByteArray> cells;
        for (int length = 1; length <= 40; ++length) {
            cells << QByteArray(length, 'x');
            for (const QByteArray &piece : pieces) {
                for (const int at : {0, length / 2, length})
                    cells << QByteArray(length, 'y').insert(at, piece);
            }
        }
        QRandomGenerator random(7);
        for (int mixed = 0; mixed < 200; ++mixed) {
            QByteArray cell;
            for (int i = int(random.bounded(60)); i >= 0; --i)
                cell += random.bounded(3) ? QByteArray(int(random.bounded(20)), 'z')
                                          : pieces[random.bounded(int(std::size(pieces)))];
            cells << cell;
        }
        QByteArray bytes = "1," + QByteArray::number(cells.size()) + "\r\n";
        for (qsizetype r = 0; r < cells.size(); ++r)
            bytes += "0," + QByteArray::number(r) + ',' + cells[r] + "\r\n";
        const QString name = m_dir.filePath("decoded.grd");
        writeBytes(name, bytes);
        TextGrid grid;
        QVERIFY(LoadGridText(grid, name));
        QString buffer;
        for (int r = 0; r < int(cells.size()); ++r) {
            const QString expected = DecodeGridCell(QString::fromUtf8(cells[r]), true);
            QCOMPARE(grid.cell(0, r), expected);
            QCOMPARE(grid.cellText(0, r, buffer).toString(), expected);
        }
    }

    // Fixes the layout: "columns,rows", one cw line per column, then "column,row,text" row by row.
    // The empty cell (1,1) gets no line, so a reader has to treat absent cells as empty.
    void writesTheTodoExampleByteForByte()
    {
        TextGrid grid(3, 2);
        grid.setRowCells(0, {"Category", "What", "Done?"});
        grid.setRowCells(1, {"Business", "", "No"});
        grid.setColumnWidth(0, 146);
        grid.setColumnWidth(1, 64);
        grid.setColumnWidth(2, 52);
        const QString name = path("gridNon.grd");

        QVERIFY(SaveGridText(grid, name));
        QCOMPARE(readBytes(name), QByteArray("3,2\r\n"
                                             "cw 0,146\r\n"
                                             "cw 1,64\r\n"
                                             "cw 2,52\r\n"
                                             "0,0,Category\r\n"
                                             "1,0,What\r\n"
                                             "2,0,Done?\r\n"
                                             "0,1,Business\r\n"
                                             "2,1,No\r\n"));

        // Starting from 1 x 1 shows that the size comes from the file.
        TextGrid loaded(1, 1);
        QVERIFY(LoadGridText(loaded, name));
        QCOMPARE(loaded.colCount(), 3);
        QCOMPARE(loaded.rowCountTotal(), 2);
        QCOMPARE(filledCells(loaded), filledCells(grid));
        // Column 1 is left out because 64 is also the width saved for a column nobody set, as
        // roundTripsCellTexts shows. 146 and 52 have to come from the cw lines.
        QCOMPARE(loaded.columnWidth(0), 146);
        QCOMPARE(loaded.columnWidth(2), 52);
    }

    // A CR LF inside a cell is stored as TAB BS, so a cell never breaks its own line in these
    // rows. Only the first two commas of a line separate fields; those in "call Bob, Ann, 10,30"
    // belong to the text.
    void roundTripsCellTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("singleLine");

        QTest::newRow("two-line note")
            << "first\r\nsecond" << QByteArray("1,1,first\t\bsecond") << "first";
        QTest::newRow("note ending in a line break") << "a\r\nb\r\n"
                                                     << QByteArray("1,1,a\t\bb\t\b") << "a";
        QTest::newRow("commas") << "call Bob, Ann, 10,30" << QByteArray("1,1,call Bob, Ann, 10,30")
                                << "call Bob, Ann, 10,30";
        QTest::newRow("tab without a line break")
            << "col\tumn" << QByteArray("1,1,col\tumn") << "col\tumn";
        QTest::newRow("Ctrl+Z in a note") << "pay\x1A"
                                             "later"
                                          << QByteArray("1,1,pay\x1A"
                                                        "later")
                                          << "pay\x1A"
                                             "later";
        QTest::newRow("accents and euro")
            << "Café 5 €" << QByteArray("1,1,Caf\xC3\xA9 5 \xE2\x82\xAC") << "Café 5 €";
    }
    void roundTripsCellTexts()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, line);
        QFETCH(QString, singleLine);

        // The cell under test is the last of the grid and the only filled one, so its line must
        // directly follow the last cw line and end the file.
        TextGrid grid(2, 2);
        grid.setCell(1, 1, text);
        const QString name = path("cells.grd");
        QVERIFY(SaveGridText(grid, name));
        QVERIFY(readBytes(name).endsWith("cw 1,64\r\n" + line + "\r\n"));

        TextGrid multi(1, 1);
        QVERIFY(LoadGridText(multi, name));
        QCOMPARE(multi.cell(1, 1), text);

        // The same file read with multi-line cells off yields just the text before the first
        // break: "first" from "first\r\nsecond". Text without a break, a lone TAB included, is
        // unchanged.
        TextGrid single(1, 1);
        single.setMultiLineCells(false);
        QVERIFY(LoadGridText(single, name));
        QCOMPARE(single.cell(1, 1), singleLine);
    }

    void readsEdgeCasesOfFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QStringList>("cells");

        // The grid loaded into starts as 4 x 5 with every cell filled.
        QTest::newRow("fewer rows than the grid held")
            << QByteArray("2,2\r\ncw 0,64\r\ncw 1,64\r\n0,0,Key\r\n1,1,x\r\n") << 2 << 2
            << QStringList{"0,0=Key", "1,1=x"};
        QTest::newRow("cells beyond the counts are ignored")
            << QByteArray("6,10\r\n0,9,last\r\n0,12,beyond\r\n6,1,right\r\n-1,1,left\r\n") << 6
            << 10 << QStringList{"0,9=last"};
        QTest::newRow("empty file keeps the size") << QByteArray() << 4 << 5 << QStringList{};
        QTest::newRow("lone LF is text") << QByteArray("2,2\r\n1,1,up\ndown\r\n0,1,k\r\n") << 2 << 2
                                         << QStringList{"0,1=k", "1,1=up\ndown"};
        QTest::newRow("CR without LF ends a line")
            << QByteArray("2,2\r1,1,a\r0,1,b") << 2 << 2 << QStringList{"0,1=b", "1,1=a"};
        QTest::newRow("Ctrl+Z as the last bytes ends the file")
            << QByteArray("2,2\r\n0,1,kept\r\n1,1,last\x1A\x1A") << 2 << 2
            << QStringList{"0,1=kept", "1,1=last"};
        QTest::newRow("lenient numbers in cell lines")
            << QByteArray("3,2\r\n 2 ,1a,text\r\nab,1,zero\r\n") << 3 << 2
            << QStringList{"0,1=zero", "2,1=text"};
        QTest::newRow("counts below one give one")
            << QByteArray("0,0\r\n0,0,only\r\n") << 1 << 1 << QStringList{"0,0=only"};
        QTest::newRow("fewer columns than before")
            << QByteArray("3,2\r\n0,1,a\r\n2,1,c\r\n5,1,gone\r\n") << 3 << 2
            << QStringList{"0,1=a", "2,1=c"};
    }
    void readsEdgeCasesOfFiles()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, columns);
        QFETCH(int, rows);
        QFETCH(QStringList, cells);

        TextGrid grid(4, 5);
        for (int r = 0; r < 5; ++r)
            grid.setRowCells(r, {"old", "old", "old", "old"});
        const QString name = path("edge.grd");
        writeBytes(name, bytes);

        QVERIFY(LoadGridText(grid, name));
        QCOMPARE(grid.colCount(), columns);
        QCOMPARE(grid.rowCountTotal(), rows);
        QCOMPARE(filledCells(grid), cells);
        QCOMPARE(grid.cell(5, 1), QString());
    }

    // Damage that files meet in real life: each is read whole, or refused
    // with the grid left as it was, never taken as a smaller grid.
    void readsDamagedFilesWholeOrNotAtAll_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<QStringList>("cells");

        const QByteArray grid("3,3\r\ncw 0,64\r\ncw 1,64\r\ncw 2,64\r\n0,0,Key\r\n0,1,"
                              "45000.101\r\n1,1,Call Ann\t\bat noon\r\n0,2,45001.101\r\n");
        const QStringList cells{"0,0=Key", "0,1=45000.101", "1,1=Call Ann\r\nat noon",
                                "0,2=45001.101"};
        QByteArray lfOnly = grid;
        lfOnly.replace("\r\n", "\n");
        QTest::newRow("LF line ends") << lfOnly << true << cells;
        QTest::newRow("byte-order mark") << "\xEF\xBB\xBF" + grid << true << cells;
        QTest::newRow("Ctrl+Z inside a note") << QByteArray("2,3\r\n0,1,a\x1A"
                                                            "b\r\n0,2,later\r\n")
                                              << true
                                              << QStringList{"0,1=a\x1A"
                                                             "b",
                                                             "0,2=later"};
        QTest::newRow("one stray Windows-1252 byte")
            << QByteArray("2,2\r\n0,0,caf\xC3\xA9\r\n0,1,na\xEFve \x80 \xE2\x82\xAC\r\n") << true
            << QStringList{"0,0=caf\u00e9", "0,1=na\u00efve \u20ac \u20ac"};

        const QByteArray cellLines("0,0,Key\r\n0,1,45000.101\r\n");
        for (const char *first : {"6;5", "six,5", "6,", ",5", "-5,-5", "6,5,", " 6,5", "6,5x"})
            QTest::newRow(first) << QByteArray(first) + "\r\n" + cellLines << false
                                 << QStringList{};
        QTest::newRow("blank line 1") << "\r\n3,3\r\n" + cellLines << false << QStringList{};
        // A line that is no cell line would set a header cell.
        QTest::newRow("line without a comma")
            << QByteArray("2,2\r\nlonely text\r\n") << false << QStringList{};
        QTest::newRow("line with one comma")
            << QByteArray("2,2\r\n1,tail\r\n") << false << QStringList{};
        QTest::newRow("empty line") << "3,3\r\n" + cellLines + "\r\n" << false << QStringList{};
        QTest::newRow("shuffled lines")
            << QByteArray("0,1,45000.101\r\n3,3\r\ncw 0,64\r\n0,0,Key\r\n") << false
            << QStringList{};
        QTest::newRow("9,999,999 columns in 22 bytes")
            << QByteArray("9999999,1\r\n0,0,Key\r\n\r\n") << false << QStringList{};
        QTest::newRow("a million rows in 26 bytes")
            << QByteArray("6,1000000\r\n0,0,Key\r\n") << false << QStringList{};
    }
    void readsDamagedFilesWholeOrNotAtAll()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, readable);
        QFETCH(QStringList, cells);

        TextGrid grid(2, 2);
        grid.setRowCells(1, {"old", "cells"});
        const QString name = path("damaged.grd");
        writeBytes(name, bytes);

        const GridIoResult result = LoadGridText(grid, name);
        QCOMPARE(result.ok, readable);
        if (readable) {
            QCOMPARE(filledCells(grid), cells);
            // What was read is written back as it was read.
            QVERIFY(SaveGridText(grid, name));
            TextGrid again(1, 1);
            QVERIFY(LoadGridText(again, name));
            QCOMPARE(filledCells(again), cells);
        } else {
            QVERIFY(result.message.startsWith("Cannot open file " + name + ": "));
            QCOMPARE(grid.colCount(), 2);
            QCOMPARE(grid.rowCountTotal(), 2);
            QCOMPARE(filledCells(grid), (QStringList{"0,1=old", "1,1=cells"}));
        }
    }

    // A store of six tasks after the damage that tools and crashes leave: it
    // keeps every task, counted here from its bytes, or is refused whole.
    void keepsEveryTaskOrRefusesTheFile_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("readable");

        QByteArray store(
            "6,7\r\ncw 0,110\r\ncw 1,94\r\ncw 2,146\r\ncw 3,64\r\ncw 4,64\r\n"
            "cw 5,64\r\n0,0,Key\r\n1,0,Time\r\n2,0,Category\r\n3,0,What\r\n4,0,Done\r\n"
            "5,0,Alarm\r\n");
        for (int task = 1; task <= 6; ++task) {
            store += "0," + QByteArray::number(task) + ",4500" + QByteArray::number(task) +
                     ".101\r\n3," + QByteArray::number(task) + ",Task " + QByteArray::number(task) +
                     "\t\bsecond line\r\n";
        }
        const qsizetype half = store.indexOf("0,4,");
        auto withLf = [](QByteArray part) { return part.replace("\r\n", "\n"); };

        QTest::newRow("as written") << store << true;
        QTest::newRow("LF throughout") << withLf(store) << true;
        QTest::newRow("CR throughout") << QByteArray(store).replace("\r\n", "\r") << true;
        QTest::newRow("second half LF") << store.first(half) + withLf(store.sliced(half)) << false;
        QTest::newRow("last line LF") << store.chopped(2) + "\n" << true;
        const qsizetype widths = store.indexOf("cw 0");
        QTest::newRow("widths and first half LF")
            << store.first(widths) + withLf(store.sliced(widths).first(half - widths)) +
                   store.sliced(half)
            << false;
        QTest::newRow("line 1 LF") << withLf(store.first(widths)) + store.sliced(widths) << false;
        QTest::newRow("stray 3,7 line")
            << store.first(half) + "3,7\r\n" + store.sliced(half) << false;
        QTest::newRow("stray text line")
            << store.first(half) + "Task 9\r\n" + store.sliced(half) << false;
    }
    void keepsEveryTaskOrRefusesTheFile()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, readable);

        // Counted without the reader: every line start "0,row," of a data row.
        QStringList keys;
        const QRegularExpression keyLine(QStringLiteral("(?:^|[\r\n])0,[1-9][0-9]*,([^\r\n]*)"));
        for (const QRegularExpressionMatch &match : keyLine.globalMatch(QString::fromLatin1(bytes)))
            keys << match.captured(1);
        QCOMPARE(keys.size(), 6);

        TextGrid grid(2, 2);
        grid.setRowCells(1, {"old", "cells"});
        const QString name = path("store.grd");
        writeBytes(name, bytes);
        const GridIoResult result = LoadGridText(grid, name);
        QCOMPARE(result.ok, readable);
        if (!readable) {
            QVERIFY2(result.message.startsWith("Cannot open file " + name + ": "),
                     qPrintable(result.message));
            QCOMPARE(filledCells(grid), (QStringList{"0,1=old", "1,1=cells"}));
            return;
        }
        QStringList loaded;
        for (int row = 1; row < grid.rowCountTotal(); ++row) {
            if (!grid.cell(0, row).isEmpty())
                loaded << grid.cell(0, row);
            QVERIFY(!grid.cell(3, row).contains(QLatin1String("0,")));
        }
        QCOMPARE(loaded, keys);
        QCOMPARE(grid.cell(3, 0), QStringLiteral("What"));
    }

    void appliesWidthLinesInsideTheGrid()
    {
        const QString name = path("widths.grd");
        // Only columns 0 and 1 exist, so the widths for 2 and -1 must be ignored without spoiling
        // the load.
        writeBytes(name, "2,1\r\ncw 0,110\r\ncw 1,94\r\ncw 2,500\r\ncw -1,7\r\n");
        TextGrid grid(1, 1);
        QVERIFY(LoadGridText(grid, name));
        QCOMPARE(grid.columnWidth(0), 110);
        QCOMPARE(grid.columnWidth(1), 94);
    }

    void readsOtherBytesAsWindows1252()
    {
        const QString name = path("old.grd");
        writeBytes(name, "2,1\r\n0,0,Caf\xE9 \x80 \x93q\x94\r\n1,0,\x9F\r\n");
        TextGrid grid(1, 1);
        QVERIFY(LoadGridText(grid, name));
        QCOMPARE(grid.cell(0, 0), QString::fromUtf8("Café € “q”"));
        QCOMPARE(grid.cell(1, 0), QString::fromUtf8("Ÿ"));

        // Saving turns the repaired text into UTF-8: the single byte E9 goes out as C3 A9, and 80
        // as E2 82 AC.
        QVERIFY(SaveGridText(grid, name));
        QVERIFY(
            readBytes(name).contains("0,0,Caf\xC3\xA9 \xE2\x82\xAC \xE2\x80\x9Cq\xE2\x80\x9D\r\n"));
    }

    // 2,000,000,000 fits a 32-bit int, but times 6 columns it makes 12,000,000,000 cells, which
    // doesn't. 99999999999 doesn't fit by itself and must still be reported as too large. 5000 x
    // 5000 overflows nothing, yet its 25,000,000 cells are over the limit.
    void refusesCountsThatCannotBeHeld_data()
    {
        QTest::addColumn<QByteArray>("firstLine");
        QTest::newRow("two billion rows") << QByteArray("6,2000000000");
        QTest::newRow("beyond the integer range") << QByteArray("99999999999,99999999999");
        QTest::newRow("too many cells") << QByteArray("5000,5000");
    }
    void refusesCountsThatCannotBeHeld()
    {
        QFETCH(QByteArray, firstLine);
        const QString name = path("huge.grd");
        writeBytes(name, firstLine + "\r\n0,0,x\r\n");
        TextGrid grid(3, 2);
        grid.setCell(1, 1, "kept");

        const GridIoResult result = LoadGridText(grid, name);
        QVERIFY(!result);
        QVERIFY(result.message.startsWith("Cannot open file " + name));
        QVERIFY(result.message.contains("too large"));
        QCOMPARE(grid.colCount(), 3);
        QCOMPARE(grid.rowCountTotal(), 2);
        QCOMPARE(grid.cell(1, 1), QString("kept"));
    }

    void reportsAMissingFile()
    {
        TextGrid grid(2, 2);
        grid.setCell(1, 1, "kept");
        const QString name = path("missing.grd");
        const GridIoResult result = LoadGridText(grid, name);
        QVERIFY(!result);
        QCOMPARE(result.message, "Cannot open file " + name);
        QCOMPARE(grid.cell(1, 1), QString("kept"));
    }

    void failedSaveLeavesTheOldFileWhole_data()
    {
        // Both fail for every user, root included (folder permissions do not stop root).
        QTest::addColumn<QString>("saved");
        QTest::addColumn<QString>("oldFile");
        QTest::newRow("folder that is a file") << "blocked/taken/grid.grd"
                                               << "blocked/taken";
        // The temporary file beside it would need a name longer than allowed.
        QTest::newRow("no room for a temporary name")
            << "long/" + QString(250, 'g') << "long/" + QString(250, 'g');
    }
    void failedSaveLeavesTheOldFileWhole()
    {
        QFETCH(QString, saved);
        QFETCH(QString, oldFile);
        const QString name = path(saved);
        // In the first row the old file stands where the target's parent folder would be; in the
        // second it is the target itself. Its folder must be made first, since writeBytes can't do
        // that.
        const QFileInfo old(path(oldFile));
        QVERIFY(QDir().mkpath(old.path()));
        const QByteArray oldBytes("1,1\r\ncw 0,64\r\n0,0,old\r\n");
        writeBytes(old.filePath(), oldBytes);

        TextGrid grid(2, 2);
        grid.setCell(1, 1, "new");
        const GridIoResult result = SaveGridText(grid, name);

        QVERIFY(!result);
        QCOMPARE(result.message, "Cannot Create " + name);
        QCOMPARE(readBytes(old.filePath()), oldBytes);
        // The folder must list the old file alone, so a failed save may not leave a second file
        // beside it.
        QCOMPARE(QDir(old.path()).entryList(QDir::Files), QStringList{old.fileName()});
    }

    void streamRoundTripIsTheFileBytes()
    {
        TextGrid grid(3, 3);
        grid.setRowCells(0, {"Site", "User", "Notes"});
        grid.setRowCells(2, {"bank, main", "me", "line one\r\nline two"});
        const QString name = path("pass.grd");
        QVERIFY(SaveGridText(grid, name));

        // The six bytes of "prefix" show that saving starts at the stream's current position and
        // leaves earlier bytes alone; mid(6) cuts them off before the comparison.
        QBuffer buffer;
        buffer.open(QIODevice::ReadWrite);
        buffer.write("prefix");
        QVERIFY(SaveGridStream(grid, buffer));
        QCOMPARE(buffer.data().mid(6), readBytes(name));

        // Saving left the position at the end, so it has to go back to the first byte of the grid,
        // past the prefix.
        buffer.seek(6);
        TextGrid loaded(1, 1);
        QVERIFY(LoadGridStream(loaded, buffer));
        QCOMPARE(loaded.rowCountTotal(), 3);
        QCOMPARE(filledCells(loaded), filledCells(grid));
    }

    // Unlike a file load, a stream load doesn't clear the grid: "1,2=pre" survives in every row,
    // failed or not.
    void readsEdgeCasesOfStreams_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QStringList>("cells");

        // The grid read into starts as 2 x 3 with cell (1, 2) set.
        QTest::newRow("empty first line keeps the size")
            << QByteArray("\r\n0,1,a\r\n") << true << 3 << QStringList{"0,1=a", "1,2=pre"};
        // A CR ends the line and the next byte is dropped unseen, here X and Y, leaving "0,3,b"
        // and "1,0,c". The last line counts without a line end.
        QTest::newRow("byte after CR skipped whatever it is")
            << QByteArray("2,4\rX0,3,b\rY1,0,c") << true << 4
            << QStringList{"1,0=c", "1,2=pre", "0,3=b"};
        // The length 24 is needed because the array would otherwise end at the first zero byte.
        // The line "0,2,z" lies after the zero line and is not read, yet the load succeeds.
        QTest::newRow("zero byte line ends the load")
            << QByteArray("2,3\r\n0,1,a\r\n\0\0\0\r\n0,2,z\r\n", 24) << true << 3
            << QStringList{"0,1=a", "1,2=pre"};
        // The blank in " 2" is enough to fail here, though a file load accepts it. Reading stops
        // there, so (0,2) stays empty.
        QTest::newRow("not a whole number fails, earlier cells stay")
            << QByteArray("2,3\r\n0,1,a\r\n1, 2,b\r\n0,2,c\r\n") << false << 3
            << QStringList{"0,1=a", "1,2=pre"};
        QTest::newRow("missing comma fails") << QByteArray("2,3\r\n0,1,a\r\nplain\r\n") << false
                                             << 3 << QStringList{"0,1=a", "1,2=pre"};
        QTest::newRow("bad first line fails")
            << QByteArray("2,x\r\n0,1,a\r\n") << false << 3 << QStringList{"1,2=pre"};
    }
    void readsEdgeCasesOfStreams()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, ok);
        QFETCH(int, rows);
        QFETCH(QStringList, cells);

        TextGrid grid(2, 3);
        grid.setCell(1, 2, "pre");
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        const GridIoResult result = LoadGridStream(grid, buffer);
        QCOMPARE(result.ok, ok);
        if (!ok)
            QVERIFY(result.message.contains("is not a valid integer value"));
        QCOMPARE(grid.rowCountTotal(), rows);
        QCOMPARE(filledCells(grid), cells);
    }

    void encodesAndDecodesCells_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("encoded");
        QTest::addColumn<QString>("decoded");
        QTest::newRow("plain") << "abc"
                               << "abc"
                               << "abc";
        QTest::newRow("line break") << "a\r\nb"
                                    << "a\t\bb"
                                    << "a\r\nb";
        QTest::newRow("lone LF stays") << "a\nb"
                                       << "a\nb"
                                       << "a\nb";
        // A TAB already in the text is not marked in any way. Once the cell also holds a break,
        // decoding turns each TAB into CR, so this text doesn't survive the round trip; a cell
        // with a TAB and no break does.
        QTest::newRow("TAB and CR come back as CRs") << "a\tb\r\nc"
                                                     << "a\tb\t\bc"
                                                     << "a\rb\r\nc";
    }
    void encodesAndDecodesCells()
    {
        QFETCH(QString, text);
        QFETCH(QString, encoded);
        QFETCH(QString, decoded);
        QCOMPARE(EncodeGridCell(text), encoded);
        QCOMPARE(DecodeGridCell(encoded, true), decoded);
        // section returns the part before the first CR: "a" for "a\rb\r\nc", and all of "a\nb", as
        // a lone LF is no break here.
        QCOMPARE(DecodeGridCell(encoded, false), decoded.section('\r', 0, 0));
    }

    // A BS without its TAB is no line break the writer may keep: wherever it
    // stands in a cell, short or long, the cell is written anew.
    void loneBSIsFoundAtAnyPlace_data()
    {
        QTest::addColumn<QByteArray>("text");
        // The lengths lie on both sides of 8 and 16, and BS stands first, in the middle and last,
        // so a search that works in blocks is tried at its edges and in its remainder.
        for (const int size : {1, 2, 7, 8, 9, 15, 16, 17, 40}) {
            for (const int at : {0, size / 2, size - 1}) {
                QByteArray text(size, 'x');
                text[at] = '\b';
                QTest::addRow("%d bytes, BS at %d", size, at) << text;
            }
        }
    }
    void loneBSIsFoundAtAnyPlace()
    {
        QFETCH(QByteArray, text);
        const QString name = path("lone.grd");
        writeBytes(name, "2,2\r\n0,1," + text + "\r\n1,1,y\r\n");
        TextGrid grid;
        QVERIFY(LoadGridText(grid, name));
        QVERIFY(SaveGridText(grid, name));
        QByteArray rewritten = text;
        // A lone BS is read as LF, and a lone LF is written unchanged, so "x\bx" must come back as
        // "x\nx". Copying the loaded line as it was would keep the BS.
        rewritten.replace('\b', '\n');
        QVERIFY2(readBytes(name).contains("\r\n0,1," + rewritten + "\r\n1,1,y\r\n"),
                 readBytes(name).constData());
    }

    // The grid notes where a cell stands counted from its row's first text;
    // rows with cells far from it or long are read and written whole all the
    // same.
    void readsCellsFarFromTheirRow_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("cells");

        const QByteArray wide(40000, 'w');
        const QByteArray longer(70000, 'l');
        const QByteArray note(254, 'n');
        QTest::newRow("longest near cell")
            << QByteArray("3,3\r\n0,1," + note + "\r\n0,2,d\r\n")
            << QStringList{"0,1=" + QString::fromLatin1(note), "0,2=d"};
        QTest::newRow("a cell one longer")
            << QByteArray("3,3\r\n0,1,a\r\n1,1," + note + "x\r\n0,2,d\r\n")
            << QStringList{"0,1=a", "1,1=" + QString::fromLatin1(note) + "x", "0,2=d"};
        // "a" CR LF "1,1," then the text of column 1 CR LF "2,1,": the text of
        // column 2 starts 255 bytes past the first text, then one more.
        QTest::newRow("farthest near cell")
            << QByteArray("3,3\r\n0,1,a\r\n1,1," + QByteArray(242, 'm') + "\r\n2,1,c\r\n")
            << QStringList{"0,1=a", "1,1=" + QString(242, u'm'), "2,1=c"};
        QTest::newRow("a cell one farther")
            << QByteArray("3,3\r\n0,1,a\r\n1,1," + QByteArray(243, 'm') + "\r\n2,1,c\r\n")
            << QStringList{"0,1=a", "1,1=" + QString(243, u'm'), "2,1=c"};
        QTest::newRow("row given backwards")
            << QByteArray("3,3\r\n2,1,c\r\n1,1,b\r\n0,1,a\r\n0,2,d\r\n")
            << QStringList{"0,1=a", "1,1=b", "2,1=c", "0,2=d"};
        QTest::newRow("a wide cell between two")
            << QByteArray("3,3\r\n0,1,a\r\n1,1," + wide + "\r\n2,1,c\r\n0,2,d\r\n")
            << QStringList{"0,1=a", "1,1=" + QString::fromLatin1(wide), "2,1=c", "0,2=d"};
        QTest::newRow("a cell longer than most")
            << QByteArray("3,3\r\n0,1,a\r\n1,1," + longer + "\r\n2,1,c\r\n")
            << QStringList{"0,1=a", "1,1=" + QString::fromLatin1(longer), "2,1=c"};
        QTest::newRow("row split by other rows")
            << QByteArray("3,3\r\n0,1,a\r\n0,2," + wide + "\r\n1,2,e\r\n1,1,b\r\n")
            << QStringList{"0,1=a", "1,1=b", "0,2=" + QString::fromLatin1(wide), "1,2=e"};
        QTest::newRow("far cell given again near")
            << QByteArray("3,3\r\n0,1,a\r\n1,1," + wide + "\r\n2,1,far\r\n2,1,near\r\n")
            << QStringList{"0,1=a", "1,1=" + QString::fromLatin1(wide), "2,1=near"};
        QTest::newRow("near cell given again far")
            << QByteArray("3,3\r\n0,1,a\r\n2,1,near\r\n1,1," + wide + "\r\n2,1,far\r\n")
            << QStringList{"0,1=a", "1,1=" + QString::fromLatin1(wide), "2,1=far"};
        QTest::newRow("far cell given again empty")
            << QByteArray("3,3\r\n0,1,a\r\n1,1," + wide + "\r\n2,1,far\r\n2,1,\r\n")
            << QStringList{"0,1=a", "1,1=" + QString::fromLatin1(wide)};
    }
    void readsCellsFarFromTheirRow()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, cells);
        const QString name = path("far.grd");
        writeBytes(name, bytes);
        TextGrid grid;
        QVERIFY(LoadGridText(grid, name));
        QCOMPARE(filledCells(grid), cells);
        TextGrid copy;
        copy.assign(grid);
        QCOMPARE(filledCells(copy), cells);

        // Written as the same cells set one by one would be.
        TextGrid typed(grid.colCount(), grid.rowCountTotal());
        for (int r = 0; r < grid.rowCountTotal(); ++r)
            typed.setRowCells(r, grid.rowCells(r));
        const QString typedName = path("typed.grd");
        QVERIFY(SaveGridText(typed, typedName));
        QVERIFY(SaveGridText(grid, name));
        QCOMPARE(readBytes(name), readBytes(typedName));
    }

    // What a save writes on another thread: a copy of the content, which the
    // grid's later changes leave as it was, whether a row is still a slice of
    // the file, already its own strings, or changed again after the copy.
    void contentCopyStaysAsItWas_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("loaded cell set") << "set loaded";
        QTest::newRow("own cell set again") << "set own";
        QTest::newRow("row changed in place") << "raw row";
        QTest::newRow("rows sorted") << "sort";
        QTest::newRow("row removed") << "remove";
        QTest::newRow("columns dropped") << "fewer columns";
        QTest::newRow("grid cleared") << "clear";
        QTest::newRow("other file loaded") << "load";
    }
    void contentCopyStaysAsItWas()
    {
        QFETCH(QString, change);
        const QString name = path("shared.grd");
        writeBytes(name,
                   "3,4\r\n0,0,Key\r\n0,1,c\r\n1,1,x\r\n0,2,b\r\n1,2,y\r\n0,3,a\r\n1,3,z\r\n");
        auto grid = std::make_unique<TextGrid>();
        QVERIFY(LoadGridText(*grid, name));
        grid->setCell(2, 2, "own");
        const QStringList before = filledCells(*grid);
        auto copy = std::make_unique<GridContent>(grid->content());
        QCOMPARE(filledCells(*copy), before);

        if (change == "set loaded") {
            grid->setCell(1, 1, "changed");
        } else if (change == "set own") {
            grid->setCell(2, 2, "changed");
        } else if (change == "raw row") {
            grid->rawRow(2)[0] = "changed";
        } else if (change == "sort") {
            grid->sortDataRows(
                [](const QStringList &a, const QStringList &b) { return a[0] < b[0]; });
            grid->setCell(2, 1, "changed");
        } else if (change == "remove") {
            grid->removeGridRow(2);
        } else if (change == "fewer columns") {
            grid->setSize(1, grid->rowCountTotal());
        } else if (change == "clear") {
            grid->clearAll();
        } else {
            const QString other = path("other.grd");
            writeBytes(other, "2,2\r\n0,1,new\r\n");
            QVERIFY(LoadGridText(*grid, other));
        }
        QVERIFY(filledCells(*grid) != before);
        QCOMPARE(filledCells(*copy), before);
        // Either may go first; what the other holds stays whole.
        const QStringList now = filledCells(*grid);
        if (change.size() % 2) {
            grid.reset();
            QCOMPARE(filledCells(*copy), before);
        } else {
            copy.reset();
            QCOMPARE(filledCells(*grid), now);
        }
    }

    // What a backup may copy instead of reading the file again.
    void loadedFileBytesAreTheFileUnlessRepaired_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("asInFile");
        QTest::newRow("CR LF") << QByteArray("2,2\r\n0,1,caf\xc3\xa9\r\n") << true;
        QTest::newRow("LF only") << QByteArray("2,2\n0,1,tea\n") << true;
        QTest::newRow("byte-order mark") << QByteArray("\xef\xbb\xbf"
                                                       "2,2\r\n0,1,tea\r\n")
                                         << true;
        QTest::newRow("Ctrl+Z at the end") << QByteArray("2,2\r\n0,1,tea\r\n\x1a") << true;
        // E9 had to be converted, so the file's bytes no longer match the grid's text in UTF-8 and
        // are not offered for copying.
        QTest::newRow("windows-1252 byte") << QByteArray("2,2\r\n0,1,caf\xe9\r\n") << false;
    }
    void loadedFileBytesAreTheFileUnlessRepaired()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, asInFile);
        const QString name = path("copied.grd");
        writeBytes(name, bytes);
        TextGrid grid;
        QVERIFY(LoadGridText(grid, name));
        QCOMPARE(grid.cell(0, 1).isEmpty(), false);
        QCOMPARE(grid.loadedFileBytes(), asInFile ? bytes : QByteArray());
        // QCOMPARE treats a null and an empty array as equal, so this separate check is what tells
        // "no bytes kept" from "kept, but empty".
        QCOMPARE(grid.loadedFileBytes().isNull(), !asInFile);
        TextGrid copy;
        // assign carries the kept bytes over with the cells, and clearAll must drop them, or they
        // would describe a grid that is gone.
        copy.assign(grid);
        QCOMPARE(copy.loadedFileBytes(), grid.loadedFileBytes());
        grid.clearAll();
        QVERIFY(grid.loadedFileBytes().isNull());
    }
    // The same kind of text that keeps its bytes when loaded from a file must keep none when it
    // comes from a stream.
    void streamsHaveNoFileBytes()
    {
        QBuffer stream;
        stream.setData("2,2\r\n0,1,tea\r\n");
        QVERIFY(stream.open(QIODevice::ReadOnly));
        TextGrid grid;
        QVERIFY(LoadGridStream(grid, stream));
        QCOMPARE(grid.cell(0, 1), QStringLiteral("tea"));
        QVERIFY(grid.loadedFileBytes().isNull());
    }

private:
    // Only joins the names; neither the file nor a subfolder such as "long" is created.
    QString path(const QString &name) const { return m_dir.filePath(name); }

    // Deletes the folder and its files when the test object is destroyed.
    QTemporaryDir m_dir;
};

// The moc include below is needed because the Q_OBJECT class is defined in a .cpp file; without it
// the class's meta-object code would be missing at link time.
KESTRANE_CORE_TEST_MAIN(TestGridTextFile)

#include "test_gridtextfile.moc"
