#include "controls/gridprinter.h"

#include "base/clock.h"
#include "base/dateformats.h"
#include "store/textgrid.h"

#include "testmain.h"

#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

class TestGridPrinter : public QObject
{
    Q_OBJECT

private:
    // Text of the PDF's pages (first to last, 0: to the end); empty when unreadable.
    static QString pdfText(const QString &fileName, int first, int last)
    {
        QStringList arguments{QStringLiteral("-f"), QString::number(first)};
        if (last > 0)
            arguments << QStringLiteral("-l") << QString::number(last);
        arguments << fileName << QStringLiteral("-");
        QProcess process;
        process.start(QStringLiteral("pdftotext"), arguments);
        if (!process.waitForFinished() || process.exitCode() != 0)
            return QString();
        return QString::fromUtf8(process.readAllStandardOutput());
    }

    static QString printToPdf(const TextGrid &grid, const GridPrintSettings &settings,
                              const QString &fileName)
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(fileName);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageOrientation(settings.orientation);
        GridPrinter::print(grid, settings, printer);
        return fileName;
    }

    static void fillTasks(TextGrid &grid, int rows)
    {
        grid.setSize(3, rows + 1);
        grid.setRowCells(0, {"When", "Heading", "Done"});
        grid.setColumnWidth(0, 60);
        grid.setColumnWidth(1, 300);
        grid.setColumnWidth(2, 40);
        for (int r = 1; r <= rows; ++r)
            grid.setRowCells(r, {QStringLiteral("Row%1").arg(r), QStringLiteral("Task %1").arg(r),
                                 r % 2 ? "Yes" : "No"});
    }

    FixedClock m_clock{QDateTime(QDate(2026, 3, 7), QTime(14, 5))};

private slots:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        Clock::install(&m_clock);
        // A date format unlike any fixed one, as the body's dates are written.
        DateFormats::set(QStringLiteral("yyyy-MM-dd"), DateFormats::longDate(),
                         DateFormats::shortTime(), DateFormats::longTime());
    }

    void cleanupTestCase() { Clock::install(nullptr); }

    void titleHeaderOnEveryPageAndFooter()
    {
        QTemporaryDir dir;
        TextGrid grid;
        fillTasks(grid, 70);
        GridPrintSettings settings;
        settings.title = QStringLiteral("All tasks");
        settings.strikeDoneColumn = 2;
        const QString file = printToPdf(grid, settings, dir.filePath("tasks.pdf"));

        const QString first = pdfText(file, 1, 1);
        const QString second = pdfText(file, 2, 0);
        QVERIFY(first.contains("All tasks"));
        QVERIFY(first.contains("Heading"));
        QVERIFY(first.contains("Row1\n") || first.contains("Row1 "));
        QVERIFY(first.contains("2026-03-07"));
        QVERIFY(first.contains("2:05 PM"));
        QVERIFY(first.contains("Page 1/2"));
        QVERIFY(second.contains("Heading"));
        QVERIFY(second.contains("Row70"));
        QVERIFY(second.contains("Page 2/2"));
        QVERIFY(!second.contains("Page 3/"));
    }

    void pagesHoldEveryRowOnce()
    {
        TextGrid grid;
        fillTasks(grid, 70);
        QImage image(800, 1100, QImage::Format_RGB32);
        image.setDotsPerMeterX(3780);
        image.setDotsPerMeterY(3780);
        const GridPageLayout layout(grid, GridPrintSettings(), image, QSizeF(700, 1000));
        QVERIFY(layout.pages().size() >= 2);
        int next = 1;
        for (const GridPageLayout::Page &page : layout.pages()) {
            QCOMPARE(page.firstRow, next);
            QVERIFY(page.lastRow >= page.firstRow);
            next = page.lastRow + 1;
        }
        QCOMPARE(next, grid.rowCountTotal());
        // Fitted to the page width in the grid's proportions.
        QCOMPARE(layout.columnWidths().value(0) + layout.columnWidths().value(1) +
                     layout.columnWidths().value(2),
                 700.0);
        QCOMPARE(layout.columnWidths().value(1), 7.5 * layout.columnWidths().value(2));
    }

    void doneRowsAreStruckOut()
    {
        TextGrid grid;
        fillTasks(grid, 4);
        grid.setCell(2, 2, "Yes, almost");
        QImage image(800, 1100, QImage::Format_RGB32);
        GridPrintSettings settings;
        const GridPageLayout plain(grid, settings, image, QSizeF(700, 1000));
        QVERIFY(!plain.struckOut(1));
        settings.strikeDoneColumn = 2;
        const GridPageLayout struck(grid, settings, image, QSizeF(700, 1000));
        QVERIFY(!struck.struckOut(0));
        QVERIFY(struck.struckOut(1));
        QVERIFY(!struck.struckOut(2)); // the whole cell must be "Yes"
        QVERIFY(struck.struckOut(3));
        QVERIFY(!struck.struckOut(4));
    }

    void longCellsWrapWithinTheirColumn()
    {
        QTemporaryDir dir;
        TextGrid grid;
        fillTasks(grid, 1);
        const QString words = QStringLiteral(
            "alpha bravo charlie delta echo foxtrot golf hotel india juliet kilo lima mike "
            "november oscar papa quebec romeo sierra tango uniform victor whiskey xray");
        grid.setCell(1, 1, words + "\r\nsecond line");
        GridPrintSettings settings;
        settings.title = QStringLiteral("Wrapped");
        settings.pageNumbers = false;
        settings.dateTime = GridPrintSettings::DateTimePlace::Top;
        settings.orientation = QPageLayout::Landscape;
        settings.font = QFont(QStringLiteral("DejaVu Serif"), 24);
        const QString text = pdfText(printToPdf(grid, settings, dir.filePath("w.pdf")), 1, 0);
        QString flat = text.simplified();
        for (const QString &word : words.split(' '))
            QVERIFY2(flat.contains(word), qPrintable(word));
        QVERIFY(flat.contains("second line"));
        QVERIFY(!flat.contains("Page 1/"));
        QVERIFY(text.contains("2026-03-07"));
        // Wrapped: the cell's words do not stand on one printed line.
        bool oneLine = false;
        for (const QString &line : text.split('\n'))
            oneLine = oneLine || (line.contains("alpha") && line.contains("xray"));
        QVERIFY(!oneLine);

        QProcess fonts;
        fonts.start(QStringLiteral("pdffonts"), {dir.filePath("w.pdf")});
        if (fonts.waitForFinished() && fonts.exitCode() == 0)
            QVERIFY(QString::fromUtf8(fonts.readAllStandardOutput()).contains("DejaVuSerif"));
    }

    void cancelledDialogPrintsNothing()
    {
        int asked = 0;
        GridPrinter::installDialogRunner([&asked](QPrinter &, QWidget *) {
            ++asked;
            return false;
        });
        TextGrid grid;
        fillTasks(grid, 2);
        QVERIFY(!GridPrinter::printWithDialog(grid, GridPrintSettings(), nullptr));
        QCOMPARE(asked, 1);
        GridPrinter::installDialogRunner(nullptr);
    }
};

KESTRANE_TEST_MAIN(TestGridPrinter)
#include "test_gridprinter.moc"
