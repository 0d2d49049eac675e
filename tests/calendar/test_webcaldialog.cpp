#include "app/mainwindow.h"
#include "base/clock.h"
#include "base/programfolder.h"
#include "base/programoptions.h"
#include "base/settings.h"
#include "calendar/webcaldialog.h"
#include "recordingmessages.h"
#include "recordingshell.h"
#include "store/taskfilter.h"
#include "store/taskstore.h"
#include "testfiles.h"
#include "testmain.h"

#include <QAccessible>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>

namespace {

// Expected texts such as "May 2026" and "5_2026.htm" follow from this date, so changing it means
// changing them too.
const QDateTime Now0(QDate(2026, 5, 6), QTime(9, 0));

} // namespace

class TestWebCalDialog : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void monthFileNameIsChecked_data();
    void monthFileNameIsChecked();
    void relativeMonthPageGoesIntoTheChosenFolder();
    void yearIntoANewFolder();
    void cancelledTitleWritesNothing();
    void launchOpensThePage();
    void onlyAMissingHomePageTakesTheMakersSite_data();
    void onlyAMissingHomePageTakesTheMakersSite();
    void theTruncationLengthHasAName();

private:
    // Replaced in init(), which removes the previous test's folder and gives the next one an empty
    // one.
    std::unique_ptr<QTemporaryDir> m_folder;
    FixedClock m_clock{Now0};
    ProgramOptions m_options;
    TaskFilter m_filter;
};

void TestWebCalDialog::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    SetProgramFolder(m_folder->path());
    Clock::install(&m_clock);
    IniSettings().eraseSection("WebCal");
    IniSettings().writeInteger("Options", "Days", DayNumber(Now0.date()));
    writeFile(DataFile("grid.grd"),
              QStringLiteral("6,2\r\n0,1,%1.100\r\n1,1,9:00 AM\r\n2,1,Work\r\n3,1,Dentist\r\n"
                             "4,1,No\r\n5,1,No\r\n")
                  .arg(DayNumber(Now0.date()))
                  .toUtf8());
    writeFile(DataFile("gridNon.grd"), "3,2\r\n");
}

void TestWebCalDialog::cleanup()
{
    // m_clock belongs to the test object, so the global clock must not keep pointing at it after
    // the tests.
    Clock::install(nullptr);
}

void TestWebCalDialog::monthFileNameIsChecked_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty") << ""
                           << "An HTML file has not been specified";
    QTest::newRow("txt") << "cal.txt"
                         << "Filename needs \".htm\" or \".html\" extension";
    QTest::newRow("HTML in capitals") << "CAL.HTML"
                                      << "";
}

void TestWebCalDialog::monthFileNameIsChecked()
{
    QFETCH(QString, name);
    QFETCH(QString, message);
    RecordingMessages messages;
    MainWindow window(m_options, m_filter);
    WebCalendarDialog dialog(window.document(), window.options(), &window);
    dialog.askTitle = [](QString &) { return true; };
    dialog.rbMonth->setChecked(true);
    dialog.edFile->setText(name);
    QCOMPARE(dialog.publish(), message.isEmpty());
    QCOMPARE(messages.texts(), message.isEmpty() ? QStringList() : QStringList{message});
}

void TestWebCalDialog::relativeMonthPageGoesIntoTheChosenFolder()
{
    RecordingMessages messages;
    WebCalendarDialog *dialog = nullptr;
    MainWindow window(m_options, m_filter);
    dialog = new WebCalendarDialog(window.document(), window.options(), &window);
    QDir(m_folder->path()).mkdir("site");
    dialog->askTitle = [](QString &title) {
        title = "Family";
        return true;
    };
    dialog->rbMonth->setChecked(true);
    dialog->edFolder->setText(m_folder->filePath("site"));
    dialog->edFile->setText("may.htm");
    QVERIFY(dialog->publish());
    const QByteArray page = readFile(m_folder->filePath("site/may.htm"));
    QVERIFY(page.startsWith("<!DOCTYPE HTML PUBLIC"));
    QVERIFY(page.contains("<title>Family</title>\r\n"));
    QVERIFY(page.contains("Dentist"));
    QVERIFY(page.contains("May 2026"));
    dialog->reject();
    // The choices are kept for the next time.
    QCOMPARE(IniSettings().readString("WebCal", "Title", ""), QStringLiteral("Family"));
    delete dialog;
}

void TestWebCalDialog::yearIntoANewFolder()
{
    RecordingMessages messages;
    messages.answers = {true};
    MainWindow window(m_options, m_filter);
    WebCalendarDialog dialog(window.document(), window.options(), &window);
    dialog.askTitle = [](QString &) { return true; };
    const QString folder = m_folder->filePath("web/2026");
    dialog.edFolder->setText(folder);
    QVERIFY(dialog.rbYear->isChecked());
    QVERIFY(dialog.publish());
    QCOMPARE(messages.questions,
             QStringList{"The folder \"" + folder + "\" does not exist.  Create this folder?"});
    QCOMPARE(messages.texts(), QStringList{"The web pages for the year are stored in " + folder});
    const QStringList pages = QDir(folder).entryList({"*.htm"}, QDir::Files);
    QCOMPARE(pages.size(), 13);
    QVERIFY(pages.contains("2026.htm"));
    QVERIFY(pages.contains("12_2026.htm"));
    QCOMPARE(dialog.edFile->text(), QDir::toNativeSeparators(folder + "/2026.htm"));
    const QByteArray may = readFile(folder + "/5_2026.htm");
    QVERIFY(may.contains("<a href=\"5_2026.htm\">May 2026 (1)</a>"));
    QVERIFY(may.contains("<a href=\"6_2026.htm\">June 2026 (0)</a>"));
}

void TestWebCalDialog::cancelledTitleWritesNothing()
{
    RecordingMessages messages;
    MainWindow window(m_options, m_filter);
    WebCalendarDialog dialog(window.document(), window.options(), &window);
    dialog.askTitle = [](QString &) { return false; };
    dialog.rbMonth->setChecked(true);
    dialog.edFile->setText(m_folder->filePath("x.htm"));
    QVERIFY(!dialog.publish());
    QVERIFY(!QFile::exists(m_folder->filePath("x.htm")));
    QVERIFY(messages.texts().isEmpty());
}

void TestWebCalDialog::launchOpensThePage()
{
    RecordingMessages messages;
    RecordingShell shell;
    MainWindow window(m_options, m_filter);
    WebCalendarDialog dialog(window.document(), window.options(), &window);
    dialog.askTitle = [](QString &) { return true; };
    dialog.rbMonth->setChecked(true);
    dialog.edFile->setText(m_folder->filePath("x.htm"));
    dialog.publishAndOpen();
    QCOMPARE(shell.opened, QList<QUrl>{QUrl::fromLocalFile(m_folder->filePath("x.htm"))});
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

void TestWebCalDialog::onlyAMissingHomePageTakesTheMakersSite_data()
{
    QTest::addColumn<bool>("stored");
    QTest::addColumn<QString>("shown");
    QTest::newRow("missing") << false << "http://www.brellwick.com";
    QTest::newRow("cleared") << true << "";
}

void TestWebCalDialog::onlyAMissingHomePageTakesTheMakersSite()
{
    QFETCH(bool, stored);
    if (stored)
        IniSettings().writeString("WebCal", "HomePage", QString());
    MainWindow window(m_options, m_filter);
    {
        WebCalendarDialog dialog(window.document(), window.options(), &window);
        QTEST(dialog.edHomePage->text(), "shown");
        dialog.edFile->setText("cal.htm");
        dialog.reject();
    }
    WebCalendarDialog again(window.document(), window.options(), &window);
    QTEST(again.edHomePage->text(), "shown");
}

// The length box shows only once truncation is chosen; its label names it.
void TestWebCalDialog::theTruncationLengthHasAName()
{
    RecordingMessages messages;
    MainWindow window(m_options, m_filter);
    WebCalendarDialog dialog(window.document(), window.options(), &window);
    dialog.cbWithinDay->setChecked(true);
    dialog.rbTruncate->setChecked(true);
    QCOMPARE(QAccessible::queryAccessibleInterface(dialog.edTrunc)->text(QAccessible::Name),
             QStringLiteral("Truncate to"));
}

KESTRANE_TEST_MAIN(TestWebCalDialog)
#include "test_webcaldialog.moc"
