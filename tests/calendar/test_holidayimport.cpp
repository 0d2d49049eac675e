/*
 * Runs the holiday import dialog against a real grid file in a temporary folder and reads the
 * result back from disk through a fresh list. Choosing a country fills the list of days, selected
 * days become rows placed above those already saved, and accepting the dialog means the file has
 * been written. The dialog is given no path, so init() must set the program folder before a dialog
 * is built. The later tests cover the refusals, where the dialog has to stay open with its list
 * unchanged, the call from the holiday list dialog, and the layout of the day lines.
 */
#include "base/programfolder.h"
#include "calendar/holidaydialog.h"
#include "calendar/importdialog.h"
#include "controls/tablistbox.h"
#include "recordingmessages.h"
#include "testmain.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

namespace {

// Reads the file into a new grid, so rows that exist only in a dialog's memory don't appear. Row 0
// holds the headers and is left out. A missing file gives a single row of empty cells, not an
// empty list.
QList<QStringList> savedRows(const QString &file)
{
    TextGrid grid;
    HolidayList list(grid, file);
    list.load();
    QList<QStringList> rows;
    for (int row = 1; row <= list.lastRow(); ++row)
        rows << list.row(row).cells();
    return rows;
}

// Calls importSelected() directly, without going through the OK button. The dialog lives only for
// this call, so two calls in a row must hand their rows on through the file.
void importLines(int country, const QList<int> &lines)
{
    HolidayImportDialog import;
    import.lbCountries->setCurrentRow(country);
    // The country has to be set first, because changing it refills lbDays; these numbers are
    // positions within that country's lines.
    for (int line : lines)
        import.lbDays->item(line)->setSelected(true);
    import.importSelected();
    QCOMPARE(import.result(), int(QDialog::Accepted));
}

// Cells in column order: name, month number, month name, day rule. It stands for a row the user
// already had, which an import must leave below the new ones.
const QStringList Mine{"Mine", "08", "August", "8"};

} // namespace

class TestHolidayImport : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and each data row, so no test sees another's
    // file.
    void init();
    void listsOneLinePerRecord_data();
    void listsOneLinePerRecord();
    void importedRowsGoAboveInReverseOrder();
    void importIntoMissingFile();
    void duplicatesAreKept();
    void emptySelectionIsReported();
    void failedSaveKeepsTheDialogOpenAndTheListAsItWas();
    void internationalButtonSavesImportsAndReloads();
    void everyLineShowsWholeAtFirstShowing();

private:
    QString path(const QString &name) const { return m_folder->filePath(name); }
    void writeMine();

    std::unique_ptr<QTemporaryDir> m_folder;
};

void TestHolidayImport::init()
{
    // Assigning the new folder destroys the previous one, and QTemporaryDir removes its contents
    // with it.
    m_folder = std::make_unique<QTemporaryDir>();
    SetProgramFolder(m_folder->path());
}

void TestHolidayImport::writeMine()
{
    TextGrid grid;
    HolidayList list(grid, path("holiday.grd"));
    // A new list has one empty row, which this fills, so the saved file holds the headers and Mine
    // alone.
    list.placeAt(1, HolidayRow::fromCells(Mine));
    QVERIFY(list.save());
}

void TestHolidayImport::listsOneLinePerRecord_data()
{
    QTest::addColumn<int>("country");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("first");

    // The first number is the row in lbCountries, the second the number of day lines. The lunar
    // entries hold one record per feast and year: 5 feasts over 7 years give 35, 8 feasts over 5
    // years give 40.
    QTest::newRow("Australia") << 0 << 6 << "Jan 1st\tNew Year's Day";
    QTest::newRow("United States") << 22 << 24 << "Jan 1st\tNew Year's Day";
    QTest::newRow("CHRISTIAN LUNAR") << 23 << 35 << "28 Feb 2001:\tAsh Wednesday";
    QTest::newRow("JEWISH LUNAR") << 24 << 40 << "18 Sep 2001:\tRosh Hashanah 5762";
}

void TestHolidayImport::listsOneLinePerRecord()
{
    QFETCH(int, country);
    QFETCH(int, count);
    QFETCH(QString, first);
    HolidayImportDialog import;
    QCOMPARE(import.lbCountries->count(), 25);
    // Australia is row 0 and already current, so setting it again below signals no change. Its 6
    // lines must therefore have been filled in when the dialog was built.
    QCOMPARE(import.lbCountries->currentRow(), 0);
    import.lbCountries->setCurrentRow(country);
    QCOMPARE(import.lbDays->count(), count);
    QCOMPARE(import.lbDays->item(0)->text(), first);
}

void TestHolidayImport::importedRowsGoAboveInReverseOrder()
{
    writeMine();
    // Australia: Jan01 New Year's Day (line 0), 12Oct Labour Day (line 4).
    importLines(0, {0, 4});
    QCOMPARE(savedRows(path("holiday.grd")),
             QList<QStringList>({{"Labour Day", "10", "October", "First : Monday"},
                                 {"New Year's Day", "01", "January", "1"},
                                 Mine}));
}

void TestHolidayImport::importIntoMissingFile()
{
    // Good Friday 2001 is the second Christian line.
    importLines(23, {1});
    // There is just one row: the holiday fills the empty row of the new list, and no blank row is
    // saved below it.
    QCOMPARE(savedRows(path("holiday.grd")),
             QList<QStringList>({{"Good Friday", "04", "April", "20010413"}}));
    // savedRows() skips row 0, and HolidayList can supply headers itself, so the file is read as a
    // plain grid to show that the headers were really written.
    TextGrid grid;
    QVERIFY(LoadGridText(grid, path("holiday.grd")));
    QCOMPARE(grid.rowCells(0), HolidayList::headers());
}

void TestHolidayImport::duplicatesAreKept()
{
    // United States: 52May Memorial Day (Observed), 45Nov Thanksgiving.
    HolidayImportDialog import;
    import.lbCountries->setCurrentRow(22);
    // The lines are looked up by their text, so the test doesn't depend on their positions. A
    // value left at -1 means not found and stops the test before it is used as an index.
    int memorial = -1;
    int thanksgiving = -1;
    for (int line = 0; line < import.lbDays->count(); ++line) {
        const QString text = import.lbDays->item(line)->text();
        if (text == "Last Mon in May\tMemorial Day (Observed)")
            memorial = line;
        if (text == "4th Thu in Nov\tThanksgiving")
            thanksgiving = line;
    }
    QVERIFY(memorial >= 0 && thanksgiving >= 0);
    importLines(22, {thanksgiving});
    // Memorial Day goes in above the Thanksgiving row of the first import, then Thanksgiving again
    // above that. Three rows result, the top and bottom ones equal.
    importLines(22, {memorial, thanksgiving});
    const QStringList row{"Thanksgiving", "11", "November", "Fourth : Thursday"};
    QCOMPARE(
        savedRows(path("holiday.grd")),
        QList<QStringList>({row, {"Memorial Day (Observed)", "05", "May", "Last : Monday"}, row}));
}

void TestHolidayImport::emptySelectionIsReported()
{
    writeMine();
    // Has to exist before the click, so that the message is recorded for the check below.
    RecordingMessages messages;
    HolidayImportDialog import;
    import.show();
    import.btOK->click();
    QCOMPARE(messages.texts(),
             QStringList({"Nothing selected!  Click on holiday(s) above to select."}));
    QVERIFY(import.isVisible());
    QCOMPARE(savedRows(path("holiday.grd")), QList<QStringList>({Mine}));
}

// The dialog is built while the file still exists, so its list already holds Mine. After the file
// is removed that row survives only in the dialog's memory, and the last check shows it being
// written from there.
void TestHolidayImport::failedSaveKeepsTheDialogOpenAndTheListAsItWas()
{
    writeMine();
    RecordingMessages messages;
    HolidayImportDialog import;
    import.show();
    // A folder in the file's place makes the save fail, also for root.
    QVERIFY(QFile::remove(path("holiday.grd")));
    QVERIFY(QDir(m_folder->path()).mkdir(QStringLiteral("holiday.grd")));
    import.lbCountries->setCurrentRow(24);
    import.lbDays->item(1)->setSelected(true);
    import.btOK->click();
    QCOMPARE(messages.shown.size(), 1);
    QVERIFY(messages.shown.first().text.contains("holiday.grd"));
    QVERIFY(import.isVisible());
    // If the unsaved holiday stayed in the list, this would be 2 and the second OK would save Yom
    // Kippur twice. The selection does survive the failure, since nothing is selected again before
    // that OK.
    QCOMPARE(import.list().lastRow(), 1);

    // Once the save can succeed, a second OK imports the holiday once.
    QVERIFY(QDir(m_folder->path()).rmdir(QStringLiteral("holiday.grd")));
    import.btOK->click();
    QVERIFY(!import.isVisible());
    QCOMPARE(savedRows(path("holiday.grd")),
             QList<QStringList>({{"Yom Kippur", "09", "September", "20010927"}, Mine}));
}

// Mine is placed only in this dialog's memory and the test never saves it. It can end up below Yom
// Kippur only if importHolidays() writes the list before the import dialog reads the file, and
// loads it again afterwards.
void TestHolidayImport::internationalButtonSavesImportsAndReloads()
{
    HolidayListDialog holidays(false);
    holidays.list().placeAt(1, HolidayRow::fromCells(Mine));
    // importHolidays() blocks in the modal dialog's event loop, so the clicks are queued
    // beforehand and run inside that loop, once the dialog is the active modal widget.
    QTimer::singleShot(0, [] {
        auto *import = qobject_cast<HolidayImportDialog *>(QApplication::activeModalWidget());
        QVERIFY(import);
        import->lbCountries->setCurrentRow(24);
        import->lbDays->item(1)->setSelected(true);
        import->btOK->click();
    });
    holidays.importHolidays();
    QCOMPARE(holidays.list().lastRow(), 2);
    QCOMPARE(holidays.list().row(1).cells(),
             QStringList({"Yom Kippur", "09", "September", "20010927"}));
    QCOMPARE(holidays.list().row(2).cells(), Mine);
}

void TestHolidayImport::everyLineShowsWholeAtFirstShowing()
{
    HolidayImportDialog import;
    import.show();
    const QFontMetrics metrics = import.lbDays->fontMetrics();
    const TabStopDelegate &stops = import.lbDays->tabStops();
    for (int country = 0; country < import.lbCountries->count(); ++country) {
        import.lbCountries->setCurrentRow(country);
        for (int line = 0; line < import.lbDays->count(); ++line) {
            const QString text = import.lbDays->item(line)->text();
            // The part before the tab, such as "Jan 1st"; fieldStarts().at(1) is where the name
            // after the tab begins.
            const QString rule = text.section(QLatin1Char('\t'), 0, 0);
            // The day rule ends a character before the name starts...
            QVERIFY2(stops.fieldStarts(metrics, text).at(1) >=
                         metrics.horizontalAdvance(rule) + metrics.averageCharWidth(),
                     qPrintable(text));
            // ...and the name is not cut at the list's right edge.
            QVERIFY2(stops.lineWidth(metrics, text) <= import.lbDays->viewport()->width(),
                     qPrintable(text));
        }
    }
}

KESTRANE_TEST_MAIN(TestHolidayImport)
#include "test_holidayimport.moc"
