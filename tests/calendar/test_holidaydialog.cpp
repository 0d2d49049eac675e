#include "base/clock.h"
#include "base/programfolder.h"
#include "calendar/editholidaydialog.h"
#include "calendar/holidaydialog.h"
#include "controls/gridprinter.h"
#include "holidayfiles.h"
#include "recordingmessages.h"
#include "testmain.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

// The editor's defaults and the Founders holiday in the last test both rest on 10 March.
const QDateTime Now0(QDate(2026, 3, 10), QTime(10, 0));

// The cells are name, month number, month name and day. The day has three forms: a full date for a
// holiday that happens once, an ordinal with a weekday, or a plain day of the month.
const HolidayRow Easter{"Easter", "04", "April", "20010415"};
const HolidayRow Labour{"Labour Day", "10", "October", "First : Monday"};
const HolidayRow Yule{"Yule", "12", "December", "21"};

// Runs a step on the next modal window once it is shown.
template <typename Dialog> void onModal(std::function<void(Dialog &)> step)
{
    QTimer::singleShot(0, [step] {
        QWidget *modal = QApplication::activeModalWidget();
        auto *dialog = qobject_cast<Dialog *>(modal);
        // A modal window of another type is closed, so that the blocked call returns and the test
        // fails instead of hanging.
        if (!dialog && modal)
            modal->close();
        // On failure this leaves the lambda only; the test function itself goes on after the
        // dialog call.
        QVERIFY(dialog);
        step(*dialog);
    });
}

// Rows count from 1. A list that was emptied still has a blank row 1, so it gives one blank name
// and not an empty result.
QStringList names(HolidayList &list)
{
    QStringList all;
    for (int row = 1; row <= list.lastRow(); ++row)
        all << list.row(row).holidayName;
    return all;
}

QStringList savedNames(const QString &file)
{
    // Uses a grid of its own, so the names come from the file and not from what a dialog holds in
    // memory.
    TextGrid grid;
    HolidayList list(grid, file);
    list.load();
    return names(list);
}

} // namespace

class TestHolidayDialog : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void newHolidayDefaults();
    void monthChangeKeepsDayWithinMonth();
    void editReadsRules_data();
    void editReadsRules();
    void oneTimeTakesItsDatesMonth();
    void okRefusedWhileNameBlankOrRuleUnchosen();

    void addFillsEmptyRowThenGoesAbove();
    void editWritesRowInPlace();
    void editOnEmptyRow();
    void deleteAsksOnlyWhenConfirmationIsOn();
    void cloneAlwaysAsksAndSaves();
    void closeSavesButCloseBoxDoesNot();
    void failedSaveAtCloseAsksBeforeClosing();
    void printGoesThroughTheGridPrinter();
    void headerSortAndDragReorder();

private:
    QString path(const QString &name) const { return m_folder->filePath(name); }

    std::unique_ptr<QTemporaryDir> m_folder;
    FixedClock m_clock{Now0};
};

void TestHolidayDialog::init()
{
    // Replacing the pointer deletes the folder of the test before, so a test begins without a
    // holiday.grd.
    m_folder = std::make_unique<QTemporaryDir>();
    SetProgramFolder(m_folder->path());
    Clock::install(&m_clock);
}

void TestHolidayDialog::cleanup()
{
    // The clock is a member of this object and must not stay installed after it is gone.
    Clock::install(nullptr);
}

void TestHolidayDialog::newHolidayDefaults()
{
    EditHolidayDialog editor;
    editor.startNew();
    editor.edName->setText("left over");
    editor.show();
    QVERIFY(editor.edName->text().isEmpty());
    QVERIFY(editor.rbOneTimeType->isChecked());
    QVERIFY(editor.pnlOneTime->isVisible());
    QVERIFY(!editor.pnlRepeat->isVisible());
    QCOMPARE(editor.dtOneTime->date(), Now0.date());
    QCOMPARE(editor.cbMonth->currentText(), QString("March"));
    QCOMPARE(editor.cbDOM->count(), 31);
    QCOMPARE(editor.cbDOM->currentText(), QString("10"));
    QCOMPARE(editor.cbNth->currentText(), QString("First"));
    QCOMPARE(editor.cbDay->currentText(), QString("Sunday"));
}

void TestHolidayDialog::monthChangeKeepsDayWithinMonth()
{
    EditHolidayDialog editor;
    editor.startNew();
    editor.show();
    // The index is one less than the day, so this picks the 31st.
    editor.cbDOM->setCurrentIndex(30);
    editor.cbMonth->setCurrentIndex(1);
    // Setting the index from code does not emit activated(), which Qt keeps for choices made by
    // the user, so the test sends it.
    emit editor.cbMonth->activated(1);
    // February offers 29 days although 2026 has 28, since a yearly rule is not tied to one year.
    // The 31st is cut back to the last day offered.
    QCOMPARE(editor.cbDOM->count(), 29);
    QCOMPARE(editor.cbDOM->currentText(), QString("29"));
    editor.cbMonth->setCurrentIndex(6);
    emit editor.cbMonth->activated(6);
    QCOMPARE(editor.cbDOM->count(), 31);
    // The longer month brings the days back, but the choice stays at 29; the earlier 31 is not
    // remembered.
    QCOMPARE(editor.cbDOM->currentText(), QString("29"));
}

void TestHolidayDialog::editReadsRules_data()
{
    QTest::addColumn<QString>("daySpec");
    QTest::addColumn<bool>("floating");
    QTest::addColumn<QString>("nth");
    QTest::addColumn<QString>("day");
    QTest::addColumn<QString>("dayOfMonth");
    // The day cell expected after OK. It differs from the input where the editor brings blanks and
    // capitals into the standard form.
    QTest::addColumn<QString>("written");

    QTest::newRow("as written") << "Last : Monday" << true << "Last"
                                << "Monday"
                                << ""
                                << "Last : Monday";
    // Letter case and blanks around the colon do not matter on reading, but the rule is written
    // back in one form.
    QTest::newRow("no blanks") << "last:monday" << true << "Last"
                               << "Monday"
                               << ""
                               << "Last : Monday";
    QTest::newRow("blank after only") << "Third: Friday" << true << "Third"
                                      << "Friday"
                                      << ""
                                      << "Third : Friday";
    QTest::newRow("fixed day") << "25" << false << ""
                               << ""
                               << "25"
                               << "25";
}

void TestHolidayDialog::editReadsRules()
{
    QFETCH(QString, daySpec);
    QFETCH(bool, floating);
    QFETCH(QString, nth);
    QFETCH(QString, day);
    QFETCH(QString, dayOfMonth);
    QFETCH(QString, written);

    EditHolidayDialog editor;
    editor.editRow({"Bank", "05", "May", daySpec});
    editor.show();
    QCOMPARE(editor.edName->text(), QString("Bank"));
    QVERIFY(editor.rbAnnualType->isChecked());
    QVERIFY(editor.pnlRepeat->isVisible());
    QCOMPARE(editor.cbMonth->currentText(), QString("May"));
    QCOMPARE(editor.rbFloating->isChecked(), floating);
    // The weekday and day of month boxes exclude each other, so exactly one of them is visible.
    QCOMPARE(editor.cbDay->isVisible(), floating);
    QCOMPARE(editor.cbDOM->isVisible(), !floating);
    if (floating) {
        QCOMPARE(editor.cbNth->currentText(), nth);
        QCOMPARE(editor.cbDay->currentText(), day);
    } else {
        QCOMPARE(editor.cbDOM->currentText(), dayOfMonth);
    }
    editor.btOK->click();
    // The editor was opened with show(), so there is no return value from exec() to test; result()
    // holds it instead.
    QCOMPARE(editor.result(), int(QDialog::Accepted));
    QCOMPARE(editor.row().cells(), QStringList({"Bank", "05", "May", written}));
}

void TestHolidayDialog::oneTimeTakesItsDatesMonth()
{
    EditHolidayDialog editor;
    editor.editRow({"Good Friday", "01", "January", "20010413"});
    editor.show();
    QVERIFY(editor.rbOneTimeType->isChecked());
    QCOMPARE(editor.dtOneTime->date(), QDate(2001, 4, 13));
    editor.btOK->click();
    QCOMPARE(editor.row().cells(), QStringList({"Good Friday", "04", "April", "20010413"}));
}

void TestHolidayDialog::okRefusedWhileNameBlankOrRuleUnchosen()
{
    RecordingMessages messages;
    EditHolidayDialog editor;
    // Juli matches no month name, so no month is selected and there are no days to offer.
    editor.editRow({"  ", "07", "Juli", "14"});
    editor.show();
    QCOMPARE(editor.cbMonth->currentIndex(), -1);
    QCOMPARE(editor.cbDOM->count(), 0);
    editor.btOK->click();
    QVERIFY(editor.isVisible());
    // The name is checked first, and only one message appears although the month is missing as
    // well.
    QCOMPARE(messages.texts(), QStringList({"The holiday name cannot be blank"}));

    editor.edName->setText("Bastille Day");
    editor.btOK->click();
    QVERIFY(editor.isVisible());
    QCOMPARE(messages.texts().last(), QString("Choose every part of the holiday's date"));

    // Choosing the month fills the day list but selects no day, so the next OK is still refused.
    // The 14 of the original row is not picked up again.
    editor.cbMonth->setCurrentIndex(6);
    emit editor.cbMonth->activated(6);
    editor.btOK->click();
    QVERIFY(editor.isVisible());
    editor.cbDOM->setCurrentIndex(13);
    editor.btOK->click();
    QVERIFY(!editor.isVisible());
    QCOMPARE(editor.row().cells(), QStringList({"Bastille Day", "07", "July", "14"}));
}

void TestHolidayDialog::addFillsEmptyRowThenGoesAbove()
{
    // There is no file yet, so the dialog opens with a single empty row.
    HolidayListDialog holidays(true);
    auto add = [&](const QString &name, int month, int day) {
        // Queued ahead of addHoliday(), which blocks until the editor closes.
        onModal<EditHolidayDialog>([=](EditHolidayDialog &editor) {
            editor.edName->setText(name);
            editor.rbAnnualType->setChecked(true);
            editor.cbMonth->setCurrentIndex(month - 1);
            emit editor.cbMonth->activated(month - 1);
            editor.cbDOM->setCurrentIndex(day - 1);
            editor.btOK->click();
        });
        holidays.addHoliday();
    };
    add("Yule", 12, 21);
    QCOMPARE(names(holidays.list()), QStringList({"Yule"}));
    // The empty row is used up, so the new holiday is inserted above the current one and becomes
    // current itself.
    add("Midsummer", 6, 24);
    QCOMPARE(names(holidays.list()), QStringList({"Midsummer", "Yule"}));
    QCOMPARE(holidays.currentRow(), 1);
    QCOMPARE(holidays.list().row(1).cells(), QStringList({"Midsummer", "06", "June", "24"}));
    holidays.setCurrentRow(2);
    // A cancelled editor must leave the list as it was, with no blank row inserted.
    onModal<EditHolidayDialog>([](EditHolidayDialog &editor) { editor.btCancel->click(); });
    holidays.addHoliday();
    QCOMPARE(names(holidays.list()), QStringList({"Midsummer", "Yule"}));
    // Adding changes the list in memory only; nothing has been written so far.
    QVERIFY(!QFile::exists(path("holiday.grd")));
}

void TestHolidayDialog::editWritesRowInPlace()
{
    writeHolidayList(path("holiday.grd"), {Easter, Labour, Yule});
    HolidayListDialog holidays(true);
    holidays.setCurrentRow(2);
    onModal<EditHolidayDialog>([](EditHolidayDialog &editor) {
        QVERIFY(editor.rbFloating->isChecked());
        editor.cbNth->setCurrentIndex(4);
        editor.btOK->click();
    });
    holidays.editHoliday();
    QCOMPARE(holidays.list().row(2).cells(),
             QStringList({"Labour Day", "10", "October", "Last : Monday"}));
    QCOMPARE(names(holidays.list()), QStringList({"Easter", "Labour Day", "Yule"}));
}

void TestHolidayDialog::editOnEmptyRow()
{
    RecordingMessages messages;
    HolidayListDialog holidays(true);
    // No step is queued here: with an empty row the message must come instead of the editor, which
    // would block the test.
    holidays.editHoliday();
    QCOMPARE(messages.texts(), QStringList({"Nothing to edit"}));
}

void TestHolidayDialog::deleteAsksOnlyWhenConfirmationIsOn()
{
    writeHolidayList(path("holiday.grd"), {Easter, Labour});
    RecordingMessages messages;
    {
        HolidayListDialog holidays(true);
        holidays.setCurrentRow(2);
        holidays.deleteHoliday();
        QCOMPARE(messages.questions, QStringList({"Really delete \"Labour Day\"?"}));
        QCOMPARE(names(holidays.list()), QStringList({"Easter", "Labour Day"}));
        messages.answers = {true};
        holidays.deleteHoliday();
        QCOMPARE(names(holidays.list()), QStringList({"Easter"}));
    }
    messages.questions.clear();
    HolidayListDialog holidays(false);
    holidays.deleteHoliday();
    holidays.deleteHoliday();
    QVERIFY(messages.questions.isEmpty());
    QCOMPARE(holidays.list().lastRow(), 1);
    QVERIFY(holidays.list().nameEmpty(1));
    QCOMPARE(savedNames(path("holiday.grd")), QStringList({"Easter", "Labour Day"}));
}

void TestHolidayDialog::cloneAlwaysAsksAndSaves()
{
    writeHolidayList(path("holiday.grd"), {Easter, Labour});
    RecordingMessages messages;
    HolidayListDialog holidays(false);
    holidays.setCurrentRow(2);
    holidays.cloneHoliday();
    QCOMPARE(messages.questions, QStringList({"Clone this holiday - \"Labour Day\"?"}));
    QCOMPARE(names(holidays.list()), QStringList({"Easter", "Labour Day"}));
    messages.answers = {true};
    holidays.cloneHoliday();
    QCOMPARE(names(holidays.list()), QStringList({"Easter", "Labour Day", "Labour Day"}));
    QCOMPARE(holidays.currentRow(), 2);
    QCOMPARE(savedNames(path("holiday.grd")), QStringList({"Easter", "Labour Day", "Labour Day"}));
}

void TestHolidayDialog::printGoesThroughTheGridPrinter()
{
    writeHolidayList(path("holiday.grd"), {Easter, Labour});
    const QString pdf = path("holidays.pdf");
    GridPrinter::installDialogRunner([&pdf](QPrinter &printer, QWidget *) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    });
    HolidayListDialog holidays(false);
    holidays.btPrint->click();
    GridPrinter::installDialogRunner(nullptr);
    QVERIFY(QFileInfo(pdf).size() > 0);
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    if (!text.waitForFinished() || text.exitCode() != 0)
        QSKIP("pdftotext (poppler-utils) is not installed");
    const QString printed = QString::fromUtf8(text.readAllStandardOutput());
    QVERIFY(printed.contains("Holidays"));
    QVERIFY(printed.contains("Labour Day"));
}

void TestHolidayDialog::closeSavesButCloseBoxDoesNot()
{
    writeHolidayList(path("holiday.grd"), {Easter, Labour});
    {
        HolidayListDialog holidays(false);
        holidays.show();
        holidays.deleteHoliday();
        holidays.close();
    }
    QCOMPARE(savedNames(path("holiday.grd")), QStringList({"Easter", "Labour Day"}));
    HolidayListDialog holidays(false);
    holidays.show();
    holidays.deleteHoliday();
    QTest::keyClick(&holidays, Qt::Key_Escape);
    QVERIFY(!holidays.isVisible());
    QCOMPARE(savedNames(path("holiday.grd")), QStringList({"Labour Day"}));
}

void TestHolidayDialog::failedSaveAtCloseAsksBeforeClosing()
{
    writeHolidayList(path("holiday.grd"), {Easter, Labour});
    RecordingMessages messages;
    HolidayListDialog holidays(false);
    holidays.show();
    holidays.deleteHoliday();
    // A folder in the file's place makes the save fail, also for root.
    QVERIFY(QFile::remove(path("holiday.grd")));
    QVERIFY(QDir(m_folder->path()).mkdir(QStringLiteral("holiday.grd")));
    messages.answers = {false};
    holidays.btClose->click();
    QVERIFY(holidays.isVisible());
    QCOMPARE(messages.questions, QStringList({"Close the holiday list without saving it?"}));
    QVERIFY(messages.texts().first().contains("holiday.grd"));

    messages.answers = {true};
    holidays.btClose->click();
    QVERIFY(!holidays.isVisible());
}

void TestHolidayDialog::headerSortAndDragReorder()
{
    writeHolidayList(path("holiday.grd"), {Yule, Easter, Labour});
    HolidayListDialog holidays(false);
    holidays.sortOnColumn(HolidayRow::HolidayName);
    QCOMPARE(names(holidays.list()), QStringList({"Easter", "Labour Day", "Yule"}));
    holidays.sortOnColumn(HolidayRow::HolidayName);
    QCOMPARE(names(holidays.list()), QStringList({"Yule", "Labour Day", "Easter"}));
    holidays.sortOnColumn(HolidayRow::MonthNumber);
    QCOMPARE(names(holidays.list()), QStringList({"Easter", "Labour Day", "Yule"}));

    holidays.setCurrentRow(3);
    holidays.moveSelectedTo(1);
    QCOMPARE(names(holidays.list()), QStringList({"Yule", "Easter", "Labour Day"}));
    QCOMPARE(holidays.currentRow(), 1);
    holidays.moveSelectedTo(0);
    holidays.moveSelectedTo(4);
    QCOMPARE(names(holidays.list()), QStringList({"Yule", "Easter", "Labour Day"}));
}

KESTRANE_TEST_MAIN(TestHolidayDialog)
#include "test_holidaydialog.moc"
