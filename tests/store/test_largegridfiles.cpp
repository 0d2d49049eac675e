#include "store/gridtextfile.h"
#include "store/textgrid.h"
#include "store/wholefile.h"

#include "testmain.h"

#include <QBuffer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <functional>
#include <iterator>

// A large file is read in parts on several threads: whatever its bytes, the
// grid, its bytes and the message are those of the read on one thread.

// The bytes of a file made of the lines of a store.
using Damage = std::function<QByteArray(QList<QByteArray> &, QRandomGenerator &)>;
Q_DECLARE_METATYPE(Damage)

namespace {

const int Columns = 6;
const int Rows = 16000; // about 1.8 MB: read in parts wherever there are threads

const char *const Texts[] = {"call Ann",
                             "caf\xC3\xA9 cr\xC3\xA8me",
                             "\xE4\xBC\x9A\xE8\xAE\xAE",
                             "\xF0\x9F\x98\x80 party",
                             "first line\t\bsecond line\t\bthird",
                             "a lone\bBS",
                             "tab\there",
                             "1,2,3 commas",
                             "42370.101",
                             "x"};

// Line 1, the width lines, then the cell lines of every row (some rows and
// cells empty), without their line ends.
QList<QByteArray> storeLines(QRandomGenerator &random)
{
    QList<QByteArray> lines{QByteArray::number(Columns) + ',' + QByteArray::number(Rows)};
    for (int c = 0; c < Columns; ++c)
        lines << "cw " + QByteArray::number(c) + ',' + QByteArray::number(40 + c);
    for (int r = 0; r < Rows; ++r) {
        if (random.bounded(50) == 0)
            continue;
        for (int c = 0; c < Columns; ++c) {
            if (random.bounded(8) == 0)
                continue;
            QByteArray text = Texts[random.bounded(int(std::size(Texts)))];
            if (random.bounded(3) == 0)
                text += ' ' + QByteArray::number(random.bounded(100000));
            lines << QByteArray::number(c) + ',' + QByteArray::number(r) + ',' + text;
        }
    }
    return lines;
}

// A place among the cell lines.
qsizetype cellLinePlace(QRandomGenerator &random, const QList<QByteArray> &lines)
{
    return 1 + Columns + qsizetype(random.bounded(int(lines.size()) - 1 - Columns));
}

void insertLine(QList<QByteArray> &lines, QRandomGenerator &random, const QByteArray &line)
{
    lines.insert(cellLinePlace(random, lines), line);
}

// A line at a share of the file: a line at 0.3 comes late in the first of
// three parts, read late, and one at 0.7 early in the last, read early.
void insertLineAt(QList<QByteArray> &lines, double share, const QByteArray &line)
{
    lines.insert(qsizetype(double(lines.size()) * share), line);
}

QByteArray joined(const QList<QByteArray> &lines, const QByteArray &lineEnd = "\r\n")
{
    return lines.join(lineEnd) + lineEnd;
}

// A grid as it reads: everything a view or a save sees.
QString firstDifference(const TextGrid &a, const TextGrid &b)
{
    if (a.colCount() != b.colCount() || a.rowCountTotal() != b.rowCountTotal())
        return QStringLiteral("size %1,%2 against %3,%4")
            .arg(a.colCount())
            .arg(a.rowCountTotal())
            .arg(b.colCount())
            .arg(b.rowCountTotal());
    for (int c = 0; c < a.colCount(); ++c) {
        if (a.columnWidth(c) != b.columnWidth(c))
            return QStringLiteral("width of column %1").arg(c);
    }
    if (a.loadedFileBytes() != b.loadedFileBytes())
        return QStringLiteral("the file bytes kept");
    const auto offset = [](const TextGrid &grid, QByteArrayView bytes) {
        return bytes.isEmpty() ? -1 : bytes.data() - grid.content().heldBytes().constData();
    };
    for (int r = 0; r < a.rowCountTotal(); ++r) {
        for (int c = 0; c < a.colCount(); ++c) {
            const TextGrid::HeldCell heldA = a.heldCell(c, r);
            const TextGrid::HeldCell heldB = b.heldCell(c, r);
            if (a.cell(c, r) != b.cell(c, r) || !heldA.text != !heldB.text ||
                offset(a, heldA.fileBytes) != offset(b, heldB.fileBytes) ||
                heldA.fileBytes.size() != heldB.fileBytes.size())
                return QStringLiteral("cell %1,%2: '%3' against '%4'")
                    .arg(c)
                    .arg(r)
                    .arg(a.cell(c, r), b.cell(c, r));
        }
    }
    QByteArray savedA;
    QByteArray savedB;
    QBuffer bufferA(&savedA);
    QBuffer bufferB(&savedB);
    bufferA.open(QIODevice::WriteOnly);
    bufferB.open(QIODevice::WriteOnly);
    GridTextBytes(a).writeTo(bufferA);
    GridTextBytes(b).writeTo(bufferB);
    if (savedA != savedB)
        return QStringLiteral("the bytes a save writes");
    return {};
}

} // namespace

class TestLargeGridFiles : public QObject
{
    Q_OBJECT

private slots:
    void init() { QVERIFY(m_dir.isValid()); }

    // Large enough to be read in parts: every byte lands in its place.
    void readsALargeFileWhole_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::newRow("two parts and a byte") << qint64(8 * 1024 * 1024 + 1);
        QTest::newRow("parts of odd sizes") << qint64(29 * 1024 * 1024 + 4097);
    }

    void readsALargeFileWhole()
    {
        QFETCH(qint64, size);
        QByteArray bytes(size, Qt::Uninitialized);
        QRandomGenerator random(7);
        random.fillRange(reinterpret_cast<quint32 *>(bytes.data()), size / 4);
        for (qint64 i = size / 4 * 4; i < size; ++i)
            bytes[i] = char(i);
        const QString name = m_dir.filePath("large.bin");
        QFile out(name);
        QVERIFY(out.open(QIODevice::WriteOnly));
        QCOMPARE(out.write(bytes), size);
        out.close();

        QFile file(name);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(ReadWholeFile(file) == bytes);
        QVERIFY(file.atEnd());
    }

    void readsAsOnOneThread_data()
    {
        QTest::addColumn<Damage>("damage");

        const auto row = [](QRandomGenerator &random) {
            return QByteArray::number(random.bounded(Rows));
        };
        QTest::newRow("as written") << Damage([](auto &lines, auto &) { return joined(lines); });
        QTest::newRow("LF line ends")
            << Damage([](auto &lines, auto &) { return joined(lines, "\n"); });
        QTest::newRow("CR line ends")
            << Damage([](auto &lines, auto &) { return joined(lines, "\r"); });
        QTest::newRow("byte-order mark and Ctrl+Z") << Damage(
            [](auto &lines, auto &) { return "\xEF\xBB\xBF" + joined(lines) + "\x1A\x1A"; });
        QTest::newRow("two lines swapped") << Damage([](auto &lines, auto &random) {
            std::swap(lines[cellLinePlace(random, lines)], lines[cellLinePlace(random, lines)]);
            return joined(lines);
        });
        QTest::newRow("a line moved") << Damage([](auto &lines, auto &random) {
            lines.move(cellLinePlace(random, lines), cellLinePlace(random, lines));
            return joined(lines);
        });
        QTest::newRow("rows in reverse order") << Damage([](auto &lines, auto &) {
            std::reverse(lines.begin() + 1 + Columns + Columns, lines.end());
            return joined(lines);
        });
        QTest::newRow("a cell written twice far apart") << Damage([row](auto &lines, auto &random) {
            insertLine(lines, random, "3," + row(random) + ",again");
            return joined(lines);
        });
        QTest::newRow("a cell written again much later") << Damage([](auto &lines, auto &random) {
            // The row of the line at 0.3; its cell again at 0.7.
            QByteArray line = lines[qsizetype(double(lines.size()) * 0.3)];
            line.truncate(line.indexOf(',', line.indexOf(',') + 1) + 1);
            insertLineAt(lines, 0.7, line + "the later text");
            insertLineAt(lines, 0.4 + 0.2 * random.generateDouble(), line + "a text between");
            return joined(lines);
        });
        QTest::newRow("a cell written twice close by") << Damage([](auto &lines, auto &random) {
            const qsizetype at = cellLinePlace(random, lines);
            QByteArray again = lines[at];
            again.truncate(again.indexOf(',', again.indexOf(',') + 1) + 1);
            lines.insert(at + 1 + random.bounded(3), again + "the later text");
            return joined(lines);
        });
        QTest::newRow("a note longer than a part") << Damage([row](auto &lines, auto &random) {
            insertLine(lines, random, "3," + row(random) + ',' + QByteArray(800 * 1024, 'n'));
            return joined(lines);
        });
        // Wherever a part begins, the part before ends with a line of its
        // first row, which the later line of that row overrides.
        QTest::newRow("a line of the next row inside every row") << Damage([](auto &lines, auto &) {
            QList<QByteArray> interleaved;
            int previousRow = -1;
            for (const QByteArray &line : lines) {
                interleaved << line;
                const qsizetype comma = line.indexOf(',');
                const int row =
                    comma > 0 && line.at(0) != 'c'
                        ? line.mid(comma + 1, line.indexOf(',', comma + 1) - comma - 1).toInt()
                        : -1;
                if (row > 0 && row != previousRow)
                    interleaved << "0," + QByteArray::number(row + 1) + ",overridden";
                previousRow = row;
            }
            return joined(interleaved);
        });
        QTest::newRow("the header row at the end") << Damage([](auto &lines, auto &) {
            lines << "2,0,Other title";
            return joined(lines);
        });
        QTest::newRow("a line that is no cell line") << Damage([](auto &lines, auto &random) {
            insertLine(lines, random, "lonely text");
            return joined(lines);
        });
        QTest::newRow("a line with one comma") << Damage([](auto &lines, auto &random) {
            insertLine(lines, random, "7,tail");
            return joined(lines);
        });
        QTest::newRow("an empty line") << Damage([](auto &lines, auto &random) {
            insertLine(lines, random, "");
            return joined(lines);
        });
        QTest::newRow("a width line further on") << Damage([](auto &lines, auto &random) {
            insertLine(lines, random, "cw 4,99");
            insertLineAt(lines, 0.3, "cw 2,99");
            insertLineAt(lines, 0.36, "cw 2,77");
            return joined(lines);
        });
        QTest::newRow("numbers with blanks and signs") << Damage([row](auto &lines, auto &random) {
            insertLine(lines, random, " 3," + row(random) + ",blank first");
            insertLine(lines, random, "+2,  " + row(random) + ",signed");
            insertLine(lines, random, "0004,0" + row(random) + ",leading zeros");
            insertLine(lines, random, "-1," + row(random) + ",negative column");
            insertLine(lines, random, "1,12345678901,beyond every row");
            insertLine(lines, random, "9," + row(random) + ",beyond every column");
            return joined(lines);
        });
        QTest::newRow("fewer rows than the lines name") << Damage([](auto &lines, auto &) {
            lines[0] = QByteArray::number(Columns) + ',' + QByteArray::number(Rows / 2);
            return joined(lines);
        });
        QTest::newRow("fewer columns than the lines name") << Damage([](auto &lines, auto &) {
            lines[0] = "4," + QByteArray::number(Rows);
            return joined(lines);
        });
        QTest::newRow("a grid too large for the file") << Damage([](auto &lines, auto &) {
            lines[0] = "6,99999999";
            return joined(lines);
        });
        QTest::newRow("line 1 damaged") << Damage([](auto &lines, auto &) {
            lines[0] = "six,5";
            return joined(lines);
        });
        QTest::newRow("Windows-1252 bytes") << Damage([](auto &lines, auto &random) {
            for (const char *byte : {"\x80", "caf\xE9", "\x93quoted\x94"})
                lines[cellLinePlace(random, lines)] += byte;
            return joined(lines);
        });
        QTest::newRow("a lone LF running on") << Damage([](auto &lines, auto &random) {
            const qsizetype at = cellLinePlace(random, lines) - 1;
            lines[at] += '\n' + lines[at + 1];
            lines.remove(at + 1);
            return joined(lines);
        });
        QTest::newRow("the second half LF") << Damage([](auto &lines, auto &random) {
            const qsizetype half = cellLinePlace(random, lines);
            return joined(lines.first(half)) + joined(lines.sliced(half), "\n");
        });
        QTest::newRow("a lone LF inside a cell") << Damage([](auto &lines, auto &random) {
            lines[cellLinePlace(random, lines)] += "\nand no line after it";
            return joined(lines);
        });
        QTest::newRow("some lines end in CR only") << Damage([](auto &lines, auto &random) {
            QByteArray bytes = joined(lines);
            for (int i = 0; i < 20; ++i) {
                const qsizetype at = bytes.indexOf("\r\n", random.bounded(bytes.size()));
                if (at >= 0)
                    bytes.remove(at + 1, 1);
            }
            return bytes;
        });
        QTest::newRow("cut at any byte") << Damage([](auto &lines, auto &random) {
            const QByteArray bytes = joined(lines);
            return bytes.first(bytes.size() * 3 / 4 + random.bounded(bytes.size() / 4));
        });
    }
    void readsAsOnOneThread()
    {
        QFETCH(Damage, damage);

        const QString name = m_dir.filePath("large.grd");
        const QString earlier = m_dir.filePath("earlier.grd");
        {
            QFile file(earlier);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("3,3\r\ncw 1,80\r\n0,0,Key\r\n1,1,earlier\r\n2,2,cells\r\n");
        }
        for (quint32 seed = 1; seed <= 2; ++seed) {
            QRandomGenerator random(seed);
            QList<QByteArray> lines = storeLines(random);
            const QByteArray bytes = damage(lines, random);
            QVERIFY(bytes.size() > 1024 * 1024);
            {
                QFile file(name);
                QVERIFY(file.open(QIODevice::WriteOnly));
                QCOMPARE(file.write(bytes), bytes.size());
            }
            // A new grid, one of one-line cells, and one that holds a load
            // and a changed row (a failed read puts both back).
            for (int kind = 0; kind < 3; ++kind) {
                TextGrid inParts;
                TextGrid onOneThread;
                for (TextGrid *grid : {&inParts, &onOneThread}) {
                    grid->setMultiLineCells(kind != 1);
                    if (kind == 2) {
                        QVERIFY(LoadGridText(*grid, earlier));
                        grid->setCell(0, 1, QStringLiteral("changed"));
                    }
                }
                const GridIoResult read = LoadGridText(inParts, name);
                const GridIoResult expected = LoadGridTextOnOneThread(onOneThread, name);
                const QByteArray where = "seed " + QByteArray::number(seed) + ", grid " +
                                         QByteArray::number(kind) + ": ";
                QVERIFY2(read.ok == expected.ok, where + expected.message.toUtf8());
                QVERIFY2(read.message == expected.message,
                         where + read.message.toUtf8() + " against " + expected.message.toUtf8());
                const QString difference = firstDifference(inParts, onOneThread);
                QVERIFY2(difference.isEmpty(), where + difference.toUtf8());
            }
        }
    }

private:
    QTemporaryDir m_dir;
};

KESTRANE_CORE_TEST_MAIN(TestLargeGridFiles)

#include "test_largegridfiles.moc"
