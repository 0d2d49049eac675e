#include "store/gridwriters.h"
#include "store/textgrid.h"

#include "testmain.h"

#include <QFile>
#include <QTemporaryDir>

class TestGridWriters : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    QString path(const QString &name) const { return m_dir.filePath(name); }

    // A file that cannot be opened gives an empty array, so a missing export shows up as a failed
    // comparison with the expected bytes.
    static QByteArray readAll(const QString &fileName)
    {
        QFile file(fileName);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return file.readAll();
    }

    // Header row and two tasks: a comma, quotation marks, markup, a two-line
    // note and an empty cell.
    static void fillSample(TextGrid &grid)
    {
        grid.setSize(3, 3);
        grid.setRowCells(0, {"Time", "Category", "What"});
        // The last cell ends in a line break, so both exports must also write a break that has
        // nothing after it.
        grid.setRowCells(1, {"9:00 AM", "Work, home", "Line <one> & \"q\"\r\nLine two\r\n"});
        grid.setRowCells(2, {"", QString::fromUtf8("Say \"hi\" caf\u00e9"), "a<b"});
    }

    // The line of the single data cell of a one-column grid.
    QByteArray htmlDataLine(const QString &text, const HtmlExportOptions &options)
    {
        TextGrid grid(1, 2);
        grid.setCell(0, 0, "Head");
        grid.setCell(0, 1, text);
        const QString fileName = path("cell.htm");
        if (!ExportHtml(grid, fileName, options))
            return {};
        // Splitting at LF puts the data cell at index 5: table tag, row start, head cell, row end,
        // row start, data cell. The CR before the LF stays, so the expected lines end in CR. The
        // text must hold no line break of its own, since the LF written for it would cut the cell
        // line in two.
        return readAll(fileName).split('\n').value(5);
    }

private slots:
    void htmlOfSampleGrid()
    {
        TextGrid grid;
        fillSample(grid);
        const QString fileName = path("sample.htm");
        const GridIoResult result = ExportHtml(grid, fileName);
        QVERIFY2(result.ok, qPrintable(result.message));

        // The file starts with the UTF-8 byte order mark. Table lines end in CR LF, while a break
        // inside a cell becomes a br tag and a bare LF. An empty cell holds a br tag.
        const QByteArray expected =
            "\xEF\xBB\xBF<table border=\"1\" cellspacing=\"0\" cellpadding=\"0\" "
            "Width=\"100%\">\r\n"
            "<tr>\r\n"
            "<td nowrap BGCOLOR=\"#B4B4B4\"><B>Time</B></td>\r\n"
            "<td nowrap BGCOLOR=\"#B4B4B4\"><B>Category</B></td>\r\n"
            "<td nowrap BGCOLOR=\"#B4B4B4\"><B>What</B></td>\r\n"
            "</tr>\r\n"
            "<tr>\r\n"
            "<td nowrap>9:00 AM</td>\r\n"
            "<td nowrap>Work, home</td>\r\n"
            "<td nowrap>Line &lt;one&gt; &amp; &quot;q&quot;<br>\nLine two<br>\n</td>\r\n"
            "</tr>\r\n"
            "<tr>\r\n"
            "<td nowrap><br></td>\r\n"
            "<td nowrap>Say &quot;hi&quot; caf\xc3\xa9</td>\r\n"
            "<td nowrap>a&lt;b</td>\r\n"
            "</tr>\r\n"
            "</table><p>\r\n";
        QCOMPARE(readAll(fileName), expected);
    }

    void csvOfSampleGrid()
    {
        TextGrid grid;
        fillSample(grid);
        const QString fileName = path("sample.csv");
        const GridIoResult result = ExportCsv(grid, fileName);
        QVERIFY2(result.ok, qPrintable(result.message));

        // Unlike the HTML, the CSV has no byte order mark. CR LF inside a cell becomes LF, so only
        // row ends are CR LF. Markup characters alone need no quotes.
        const QByteArray expected =
            "Time,Category,What\r\n"
            "9:00 AM,\"Work, home\",\"Line <one> & \"\"q\"\"\nLine two\n\"\r\n"
            "\"\",\"Say \"\"hi\"\" caf\xc3\xa9\",a<b\r\n";
        QCOMPARE(readAll(fileName), expected);
    }

    void csvField_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("field");
        QTest::newRow("plain") << "plain text" << QByteArray("plain text");
        QTest::newRow("empty") << "" << QByteArray("\"\"");
        QTest::newRow("comma") << "a,b" << QByteArray("\"a,b\"");
        QTest::newRow("quote") << "say \"x\"" << QByteArray("\"say \"\"x\"\"\"");
        // The CR of a CR LF pair is dropped, while the lone LF and the lone CR below are kept. All
        // three put the field in quotes.
        QTest::newRow("one-line note") << "one\r\n" << QByteArray("\"one\n\"");
        QTest::newRow("lone LF") << "a\nb" << QByteArray("\"a\nb\"");
        QTest::newRow("lone CR") << "a\rb" << QByteArray("\"a\rb\"");
    }

    void csvField()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, field);
        // With a single cell the file is just the field and the row end, so the comparison also
        // catches stray separators.
        TextGrid grid(1, 1);
        grid.setCell(0, 0, text);
        const QString fileName = path("field.csv");
        QVERIFY(ExportCsv(grid, fileName).ok);
        QCOMPARE(readAll(fileName), field + "\r\n");
    }

    void htmlCell_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("wordWrap");
        QTest::addColumn<bool>("links");
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("word wrap") << "x" << true << false << QByteArray("<td>x</td>\r");
        QTest::newRow("markup") << "<script>alert('&')</script>" << false << false
                                << QByteArray(
                                       "<td nowrap>&lt;script&gt;alert('&amp;')&lt;/script&gt;"
                                       "</td>\r");
        QTest::newRow("address without links")
            << "http://example.com" << false << false
            << QByteArray("<td nowrap>http://example.com</td>\r");
        QTest::newRow("web address")
            << "https://example.com/?a=1&b=\"2\"" << true << true
            << QByteArray("<td><A HREF=\"https://example.com/?a=1&amp;b=&quot;2&quot;\">"
                          "https://example.com/?a=1&amp;b=&quot;2&quot;</A></td>\r");
        QTest::newRow("mail address") << "MAILTO:me@example.com" << true << true
                                      << QByteArray("<td><A HREF=\"MAILTO:me@example.com\">"
                                                    "MAILTO:me@example.com</A></td>\r");
        QTest::newRow("script address") << "javascript://%0Aalert(1)" << true << true
                                        << QByteArray("<td>javascript://%0Aalert(1)</td>\r");
        QTest::newRow("address inside text") << "see http://example.com" << true << true
                                             << QByteArray("<td>see http://example.com</td>\r");
        // Right-to-left letters and direction controls cannot reorder what
        // follows the cell's text.
        QTest::newRow("override left open")
            << QString::fromUtf8("Pay \u202Erent") << true << false
            << QByteArray("<td><bdi>Pay \xE2\x80\xAErent</bdi></td>\r");
        QTest::newRow("isolate left open") << QString::fromUtf8("a\u2067b") << true << false
                                           << QByteArray("<td><bdi>a\xE2\x81\xA7"
                                                         "b</bdi></td>\r");
        QTest::newRow("Hebrew") << QString::fromUtf8("\u05E9\u05DC\u05D5\u05DD") << true << false
                                << QByteArray(
                                       "<td><bdi>\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D</bdi></td>\r");
        QTest::newRow("address with an override")
            << QString::fromUtf8("http://a.test/\u202Egpj.exe") << true << true
            << QByteArray("<td><bdi><A HREF=\"http://a.test/\xE2\x80\xAEgpj.exe\">"
                          "http://a.test/\xE2\x80\xAEgpj.exe</A></bdi></td>\r");
        QTest::newRow("accents stay as they are")
            << QString::fromUtf8("caf\u00E9 \u00FCber") << true << false
            << QByteArray("<td>caf\xC3\xA9 \xC3\xBC"
                          "ber</td>\r");
    }

    void htmlCell()
    {
        QFETCH(QString, text);
        QFETCH(bool, wordWrap);
        QFETCH(bool, links);
        QFETCH(QByteArray, line);
        HtmlExportOptions options;
        options.wordWrap = wordWrap;
        options.linkAddresses = links;
        QCOMPARE(htmlDataLine(text, options), line);
    }

    void htmlCellStyles()
    {
        HtmlExportOptions options;
        options.wordWrap = true;
        // The three colour bytes differ, so a swap of red and blue would show.
        options.headerColor = 0x123456;
        // Row 1 is the data row of the grid made by htmlDataLine, so its one cell gets bold,
        // italic and underline together.
        options.cellStyle = [](int column, int row) {
            HtmlCellStyle style;
            style.background = 0x0A0B0C;
            style.fontColor = 0xFF0000;
            style.bold = style.italic = style.underline = (column == 0 && row == 1);
            return style;
        };
        QCOMPARE(htmlDataLine("x", options),
                 QByteArray("<td BGCOLOR=\"#0A0B0C\"><Font Color=\"#FF0000\"><B><I><U>x</U></I>"
                            "</B></Font></td>\r"));

        // Only italic is set, so the default values of the other fields must add no colour and no
        // further tag. The br tag of an empty cell goes inside the style tag.
        options.cellStyle = [](int, int) {
            HtmlCellStyle style;
            style.italic = true;
            return style;
        };
        QCOMPARE(htmlDataLine("", options), QByteArray("<td><I><br></I></td>\r"));

        TextGrid grid(1, 1);
        grid.setCell(0, 0, "Head");
        QVERIFY(ExportHtml(grid, path("head.htm"), options).ok);
        // Index 2 is the header cell. cellStyle still asks for italic whatever the cell, yet the
        // header takes only headerColor and its own bold.
        QCOMPARE(readAll(path("head.htm")).split('\n').value(2),
                 QByteArray("<td BGCOLOR=\"#123456\"><B>Head</B></td>\r"));
    }

    void replacesFileAndReportsFailure()
    {
        const QString fileName = path("replace.csv");
        {
            // The old text is longer than the export, so leftover bytes would show. The block
            // closes this file before the export opens it.
            QFile old(fileName);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("an older and much longer file than the export\r\n");
        }
        TextGrid grid(1, 1);
        grid.setCell(0, 0, "x");
        QVERIFY(ExportCsv(grid, fileName).ok);
        QCOMPARE(readAll(fileName), QByteArray("x\r\n"));

        // The exports do not create missing folders; both fail and name the full path.
        const QString missing = path("no/such/folder/out.htm");
        const GridIoResult html = ExportHtml(grid, missing);
        QVERIFY(!html.ok);
        QCOMPARE(html.message, "Cannot Create file " + missing);
        QCOMPARE(ExportCsv(grid, missing).message, "Cannot Create file " + missing);
    }

    void cellLineCount_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("multiLine");
        QTest::addColumn<int>("lines");
        // With multiLine on, the count is the number of CR LF pairs plus one: the memo of two
        // lines has two pairs and so gives 3. A lone LF does not count, and with multiLine off a
        // text with a pair still gives 1.
        QTest::newRow("empty") << "" << true << 1;
        QTest::newRow("one line") << "abc" << true << 1;
        QTest::newRow("two lines") << "a\r\nb" << true << 2;
        QTest::newRow("memo of two lines") << "a\r\nb\r\n" << true << 3;
        QTest::newRow("LF alone") << "a\nb" << true << 1;
        QTest::newRow("single-line grid") << "a\r\nb" << false << 1;
    }

    void cellLineCount()
    {
        QFETCH(QString, text);
        QFETCH(bool, multiLine);
        QFETCH(int, lines);
        QCOMPARE(CellLineCount(text, multiLine), lines);
    }
};

KESTRANE_CORE_TEST_MAIN(TestGridWriters)
#include "test_gridwriters.moc"
