#include "app/listwindowswiring.h"
#include "app/mainwindow.h"
#include "base/clock.h"
#include "base/dateformats.h"
#include "base/programfolder.h"
#include "base/programoptions.h"
#include "base/settings.h"
#include "base/utility.h"
#include "desktop/appearance.h"
#include "recordingmessages.h"
#include "recordingshell.h"
#include "secure/passwordwindow.h"
#include "secure/secretsettings.h"
#include "secure/textscrambler.h"
#include "store/taskfilter.h"
#include "testmain.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/resource.h>
#endif

namespace {

const QDateTime Now0(QDate(2026, 12, 21), QTime(9, 30, 15));
const QString CipherSection = QStringLiteral("Cipher");
// The line break shows whether a cell of two lines survives storing, moving and exporting.
const QString Note = QStringLiteral("first line\r\nsecond line");

QByteArray ReadFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The key as the main window builds it.
PasswordList::PassPhraseSource ProgramKey()
{
    // The settings are read at each call and not when the function is made. A test can therefore
    // change the stored pass phrase after the window is built and make only the next save fail.
    return [] {
        TextScrambler enc1;
        enc1.setKey(SecretSettings::ScramblerKey(IniSettings()));
        return PasswordPassPhrase(enc1, IniSettings());
    };
}

// Rows of Description, Website, Password, Notes, Date added, User ID.
void Fill(PasswordList &list, const QList<QStringList> &rows)
{
    // One row more than given: row 0 holds the headers, so entry r goes into row r + 1.
    list.grid().setRowCountTotal(int(rows.size()) + 1);
    for (int r = 0; r < rows.size(); ++r)
        list.grid().setRowCells(r + 1, rows[r]);
}

// The second entry leaves most cells empty, so empty cells take part in storing and loading too.
const QList<QStringList> Rows = {
    {"Bank", "https://bank.example", "s3cr et", Note, "12/1/2026 8:00:00 AM", "jdoe"},
    {"Mail", "mailto:me@example.org", "", "", "", "me"},
};

// Saves the rows as the program would.
void SaveFile(const QList<QStringList> &rows)
{
    PasswordList list(ProgramKey());
    Fill(list, rows);
    QVERIFY(list.saveGrid(PasswordList::fileName()));
}

// Includes the header row, so comparing two results also covers renamed or moved columns.
QList<QStringList> CellsOf(const TextGrid &grid)
{
    QList<QStringList> cells;
    for (int r = 0; r < grid.rowCountTotal(); ++r)
        cells << grid.rowCells(r);
    return cells;
}

} // namespace

class TestPasswordWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void firstUseShowsTheDesignedTable();
    void savedAndLoadedBackWhole();
    void closingTheWindowRemovesTheGridFirst();
    void failedSaveKeepsFileAndWindow_data();
    void failedSaveKeepsFileAndWindow();
    void failedLoadDisablesSave_data();
    void failedLoadDisablesSave();
    void addDatesTheRowAndDeleteKeepsOneRow();
    void enterEndsTheEditOfAOneLineCell();
    void typingReplacesTheCellAndEditKeysAppend_data();
    void typingReplacesTheCellAndEditKeysAppend();
    void everyChangeMarksModified_data();
    void everyChangeMarksModified();
    void cancelAsks_data();
    void cancelAsks();
    void maskingFollowsThePasswordColumn();
    void maskedPasswordIsEditedMasked_data();
    void maskedPasswordIsEditedMasked();
    void movedColumnsAreKeptInTheFile();
    void linksReadOnADarkPalette();
    void linkClick_data();
    void linkClick();
    void closingKeepsMaskingAndPlacement();
    void htmlPageIsOwnerOnlyWithLinks();
    void htmlButtonAsksForTheFileAndOpensThePage();
    void menuCommandShowsTheList();

private:
    std::unique_ptr<QTemporaryDir> m_folder;
    // Installed by address, so it has to live longer than the tests that use it; cleanup() takes
    // it out again.
    FixedClock m_clock{Now0};
};

void TestPasswordWindow::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    SetProgramFolder(m_folder->path());
    Clock::install(&m_clock);
    for (const char *section : {"Options", "MemPass", "PwGrid", "Cipher"})
        IniSettings().eraseSection(QLatin1String(section));
    QGuiApplication::clipboard()->clear();
}

void TestPasswordWindow::cleanup()
{
    Clock::install(nullptr);
}

void TestPasswordWindow::firstUseShowsTheDesignedTable()
{
    RecordingMessages messages;
    PasswordWindow window(ProgramKey());
    window.prepareForShow();
    QCOMPARE(window.windowTitle(), QStringLiteral("Passwords"));
    QCOMPARE(CellsOf(window.list().grid()),
             (QList<QStringList>{PasswordList::designedHeaders(), QStringList(6)}));
    QVERIFY(window.btSave->isEnabled());
    QVERIFY(window.masked());

    window.open();
    window.btSave->click();
    QVERIFY(!window.isVisible());
    const QByteArray file = ReadFile(PasswordList::fileName());
    QVERIFY(!file.isEmpty());
    QCOMPARE(file.size() % 16, 0);
    QVERIFY(!file.contains("Description"));
    QVERIFY(messages.shown.isEmpty());
}

void TestPasswordWindow::savedAndLoadedBackWhole()
{
    RecordingMessages messages;
    QList<QStringList> saved;
    {
        PasswordWindow window(ProgramKey());
        window.prepareForShow();
        window.open();
        Fill(window.list(), Rows);
        window.list().grid().setCell(0, 0, QStringLiteral("Site name"));
        saved = CellsOf(window.list().grid());
        window.btSave->click();
        QVERIFY(!window.isVisible());
    }
    QVERIFY(!ReadFile(PasswordList::fileName()).contains("s3cr"));

    PasswordWindow again(ProgramKey());
    again.prepareForShow();
    QCOMPARE(CellsOf(again.list().grid()), saved);
    QCOMPARE(again.list().grid().cell(3, 1), Note);
    QVERIFY(!again.modified());
    QVERIFY(again.btSave->isEnabled());
    QVERIFY(messages.shown.isEmpty());
}

// The grid's delegate reads the window; while the window is destroyed the view
// must not outlive the window's own part (QDialog's destructor hides it, which
// lays the view out again).
void TestPasswordWindow::closingTheWindowRemovesTheGridFirst()
{
    SaveFile(Rows);
    RecordingMessages messages;
    // Made with new so that the test decides when it is destroyed and can watch that moment.
    auto *window = new PasswordWindow(ProgramKey());
    window->prepareForShow();
    window->show();
    // Held as a QObject because the cast in the handler asks for the object's type at that moment.
    // Once the destructor of PasswordWindow has finished, the object is only a QDialog and the
    // cast gives null.
    QObject *const object = window;
    bool windowWhole = false;
    connect(window->grid(), &QObject::destroyed, this,
            [&windowWhole, object] { windowWhole = qobject_cast<PasswordWindow *>(object); });
    delete window;
    // True only if the grid was destroyed while the window was still a PasswordWindow. Left to the
    // clean-up of child objects in the base class, it would come too late.
    QVERIFY(windowWhole);
}

void TestPasswordWindow::failedSaveKeepsFileAndWindow_data()
{
    QTest::addColumn<bool>("fileTooLarge");
    QTest::newRow("key cannot be built") << false;
#ifdef Q_OS_LINUX
    QTest::newRow("file cannot be written") << true;
#endif
}

void TestPasswordWindow::failedSaveKeepsFileAndWindow()
{
    QFETCH(bool, fileTooLarge);
    SaveFile(Rows);
    const QByteArray before = ReadFile(PasswordList::fileName());

    RecordingMessages messages;
    PasswordWindow window(ProgramKey());
    window.prepareForShow();
    window.open();
    window.list().grid().setCell(3, 2, QString(fileTooLarge ? 64 * 1024 : 10, QLatin1Char('n')));
    if (!fileTooLarge) {
        IniSettings().writeString(CipherSection, QStringLiteral("StoredPassPhrase"),
                                  QStringLiteral("not hex"));
        window.btSave->click();
    } else {
#ifdef Q_OS_LINUX
        rlimit saved{};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
        const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = saved;
        limited.rlim_cur = 4096;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &limited), 0);
        window.btSave->click();
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previousHandler);
#endif
    }
    QVERIFY(window.isVisible());
    QCOMPARE(messages.shown.size(), 1);
    QCOMPARE(messages.shown.first().kind, MessageSink::Kind::Error);
    QVERIFY(messages.shown.first().text.contains(QStringLiteral("gridPass.grd")));
    QCOMPARE(ReadFile(PasswordList::fileName()), before);
    QCOMPARE(QDir(m_folder->path()).entryList(QDir::Files),
             QStringList{QStringLiteral("gridPass.grd")});
    QVERIFY(window.modified());
}

void TestPasswordWindow::failedLoadDisablesSave_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("storedPassPhrase");
    // 48 bytes are three whole blocks: they can be deciphered, but the outcome is not the text of
    // a grid.
    QTest::newRow("not a password file") << QByteArray(48, 'x') << QString();
    QTest::newRow("stored pass phrase not scrambled") << QByteArray() << QStringLiteral("41");
    // The word is only a mark. The test replaces it with a real phrase, scrambled as the program
    // does it, so that the key can be built but does not fit the file.
    QTest::newRow("written under another key") << QByteArray() << QStringLiteral("other");
}

void TestPasswordWindow::failedLoadDisablesSave()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, storedPassPhrase);
    if (content.isEmpty())
        SaveFile(Rows);
    else
        WriteFile(PasswordList::fileName(), content);
    if (storedPassPhrase == QLatin1String("other")) {
        TextScrambler enc1;
        enc1.setKey(SecretSettings::ScramblerKey(IniSettings()));
        enc1.setInput("a different phrase of 22");
        QVERIFY(enc1.execute());
        storedPassPhrase = QString::fromLatin1(enc1.output());
    }
    if (!storedPassPhrase.isEmpty())
        IniSettings().writeString(CipherSection, QStringLiteral("StoredPassPhrase"),
                                  storedPassPhrase);
    const QByteArray before = ReadFile(PasswordList::fileName());

    RecordingMessages messages;
    PasswordWindow window(ProgramKey());
    window.prepareForShow();
    QCOMPARE(messages.shown.size(), 1);
    QCOMPARE(messages.shown.first().kind, MessageSink::Kind::Error);
    QVERIFY(!window.btSave->isEnabled());
    window.open();
    window.btSave->click();
    QVERIFY(window.isVisible());
    QCOMPARE(ReadFile(PasswordList::fileName()), before);

    // A good read later opens the way to saving again.
    IniSettings().eraseSection(CipherSection);
    SaveFile(Rows);
    window.reject();
    window.prepareForShow();
    QVERIFY(window.btSave->isEnabled());
    QCOMPARE(window.list().grid().cell(0, 2), QStringLiteral("Mail"));
}

void TestPasswordWindow::addDatesTheRowAndDeleteKeepsOneRow()
{
    DateFormats::set(QStringLiteral("M/d/yyyy"), QStringLiteral("dddd, MMMM d, yyyy"),
                     QStringLiteral("h:mm AP"), QStringLiteral("h:mm:ss AP"));
    PasswordWindow window(ProgramKey());
    window.prepareForShow();
    TextGrid &grid = window.list().grid();

    // The one empty row of a new table takes the entry: no blank row stays behind.
    window.addEntry();
    QCOMPARE(grid.rowCountTotal(), 2);
    QCOMPARE(window.currentRow(), 1);
    QCOMPARE(grid.cell(4, 1), QStringLiteral("12/21/2026 9:30:15 AM"));
    QVERIFY(window.modified());

    // Without a "Date added" column the new row stays empty.
    grid.setCell(4, 0, QStringLiteral("Added"));
    window.setCurrentRow(1);
    window.addEntry();
    QCOMPARE(grid.rowCountTotal(), 3);
    QCOMPARE(grid.rowCells(1), QStringList(6));
    QCOMPARE(grid.cell(4, 2), QStringLiteral("12/21/2026 9:30:15 AM"));

    window.deleteEntry();
    window.deleteEntry();
    QCOMPARE(grid.rowCountTotal(), 2);
    grid.setCell(0, 1, QStringLiteral("left over"));
    window.deleteEntry();
    QCOMPARE(grid.rowCountTotal(), 2);
    QCOMPARE(grid.rowCells(1), QStringList(6));
}

void TestPasswordWindow::enterEndsTheEditOfAOneLineCell()
{
    PasswordWindow window(ProgramKey());
    window.prepareForShow();
    window.show();
    QTableView *view = window.findChild<QTableView *>();
    QVERIFY(view);
    // The model leaves out the header row: its row 0 is row 1 of the grid.
    const QModelIndex description = view->model()->index(0, 0);
    view->setCurrentIndex(description);
    view->edit(description);
    auto *memo = qobject_cast<QPlainTextEdit *>(view->indexWidget(description));
    QVERIFY(memo);
    QTest::keyClicks(memo, QStringLiteral("Bank"));
    // Shift+Enter starts a second line, where Enter is a line break too.
    QTest::keyClick(memo, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(memo, QStringLiteral("main"));
    QTest::keyClick(memo, Qt::Key_Return);
    // Three lines: "Bank", "main" and the empty one that the last Enter began.
    QCOMPARE(memo->document()->blockCount(), 3);
    QCOMPARE(view->indexWidget(description), memo);
    // Leaves the editor without keeping the text, so that the next cell can be edited.
    QTest::keyClick(memo, Qt::Key_Escape);

    // Enter in a one-line cell ends the edit and keeps the text.
    const QModelIndex website = view->model()->index(0, 1);
    view->setCurrentIndex(website);
    view->edit(website);
    auto *single = qobject_cast<QPlainTextEdit *>(view->indexWidget(website));
    QVERIFY(single);
    QTest::keyClicks(single, QStringLiteral("bank.example"));
    QTest::keyClick(single, Qt::Key_Return);
    QCOMPARE(window.list().grid().cell(1, 1), QStringLiteral("bank.example"));
    // No editor is left at the cell, so Enter has ended the edit as well as stored the text.
    QVERIFY(!view->indexWidget(website));
}

void TestPasswordWindow::typingReplacesTheCellAndEditKeysAppend_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("result");
    // The description has the editor of several lines, the masked password a line edit.
    for (const auto &[column, name] : {std::pair(0, "description"), std::pair(2, "password")}) {
        QTest::addRow("typing on the %s", name) << column << "typing"
                                                << "second";
        QTest::addRow("F2 on the %s", name) << column << "F2"
                                            << "Addedsecond";
        QTest::addRow("double click on the %s", name) << column << "double click"
                                                      << "Addedsecond";
    }
}

void TestPasswordWindow::typingReplacesTheCellAndEditKeysAppend()
{
    QFETCH(int, column);
    QFETCH(QString, start);
    SaveFile({{"Added", "", "Added", "", "", ""}});
    PasswordWindow window(ProgramKey());
    window.prepareForShow();
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(window.masked());
    QTableView *view = window.grid();
    const QModelIndex cell = view->model()->index(0, column);
    view->setCurrentIndex(cell);
    QString typed = QStringLiteral("second");
    if (start == QLatin1String("typing")) {
        QTest::keyClick(view, typed.at(0).toLatin1());
        typed.remove(0, 1);
    } else if (start == QLatin1String("F2")) {
        QTest::keyClick(view, Qt::Key_F2);
    } else {
        // A double click as the system delivers it: a click, then the second press.
        const QPoint at = view->visualRect(cell).center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, at);
    }
    QWidget *editor = view->indexWidget(cell);
    QVERIFY(editor);
    QTest::keyClicks(editor, typed);
    QTest::keyClick(editor, Qt::Key_Return);
    // A line edit's Enter ends the edit through a queued call.
    QCoreApplication::sendPostedEvents();
    QVERIFY(!view->indexWidget(cell));
    QTEST(window.list().grid().cell(column, 1), "result");
}

void TestPasswordWindow::everyChangeMarksModified_data()
{
    QTest::addColumn<QString>("change");
    // Covers the ways in which a user changes the table; moving a column counts because the file
    // keeps the order of the columns.
    for (const char *change : {"typing", "adding", "deleting", "moving a column"})
        QTest::newRow(change) << QString::fromLatin1(change);
}

void TestPasswordWindow::everyChangeMarksModified()
{
    QFETCH(QString, change);
    SaveFile(Rows);
    PasswordWindow window(ProgramKey());
    window.prepareForShow();
    QVERIFY(!window.modified());
    if (change == QLatin1String("typing"))
        window.grid()->model()->setData(window.grid()->model()->index(0, 0), "Bank 2");
    else if (change == QLatin1String("adding"))
        window.btAdd->click();
    else if (change == QLatin1String("deleting"))
        window.btDelete->click();
    else
        window.grid()->horizontalHeader()->moveSection(1, 3);
    QVERIFY(window.modified());

    window.prepareForShow();
    QVERIFY(!window.modified());
}

void TestPasswordWindow::cancelAsks_data()
{
    QTest::addColumn<bool>("closeBox");
    QTest::addColumn<bool>("answer");
    QTest::newRow("cancel, no") << false << false;
    QTest::newRow("cancel, yes") << false << true;
    QTest::newRow("close box, no") << true << false;
    QTest::newRow("close box, yes") << true << true;
}

void TestPasswordWindow::cancelAsks()
{
    QFETCH(bool, closeBox);
    QFETCH(bool, answer);
    SaveFile(Rows);
    const QByteArray before = ReadFile(PasswordList::fileName());
    RecordingMessages messages;
    messages.answers = {answer};
    PasswordWindow window(ProgramKey());
    window.prepareForShow();
    window.show();
    window.grid()->model()->setData(window.grid()->model()->index(0, 0), "Edited");

    if (closeBox)
        window.close();
    else
        window.btCancel->click();
    QCOMPARE(messages.questions, QStringList{QStringLiteral("Really cancel changes?")});
    QCOMPARE(window.isVisible(), !answer);
    QCOMPARE(window.list().grid().cell(0, 1),
             answer ? QStringLiteral("Bank") : QStringLiteral("Edited"));
    QCOMPARE(ReadFile(PasswordList::fileName()), before);

    // Unchanged, the window closes without a question.
    if (!answer) {
        window.prepareForShow();
        window.btCancel->click();
        QVERIFY(!window.isVisible());
        QCOMPARE(messages.questions.size(), 1);
    }
}

void TestPasswordWindow::maskingFollowsThePasswordColumn()
{
    SaveFile(Rows);
    PasswordWindow window(ProgramKey());
    window.prepareForShow();
    window.grid()->horizontalHeader()->moveSection(2, 0);
    // Moving a column in the view moves it in the table too, so the password is now in column 0.
    QCOMPARE(window.list().grid().cell(0, 0), QStringLiteral("Password"));

    QVERIFY(window.masked());
    // The header is not masked, only the entries below it.
    QCOMPARE(window.shownText(0, 0), QStringLiteral("Password"));
    QCOMPARE(window.shownText(0, 1), QStringLiteral("*******"));
    // Column 2 was the password before the move. Now that "Description" and "Website" have shifted
    // right, what is masked has to go by the header and not by a fixed number.
    QCOMPARE(window.shownText(1, 1), QStringLiteral("Bank"));
    // Masking concerns only what is shown; the table keeps the real text, and that is what gets
    // saved.
    QCOMPARE(window.list().grid().cell(0, 1), QStringLiteral("s3cr et"));

    window.cbMask->setChecked(false);
    QCOMPARE(window.shownText(0, 1), QStringLiteral("s3cr et"));
}

void TestPasswordWindow::maskedPasswordIsEditedMasked_data()
{
    QTest::addColumn<QString>("password");
    QTest::newRow("one line") << "s3cr et";
    QTest::newRow("with a line break") << "first\r\nsecond";
}

void TestPasswordWindow::maskedPasswordIsEditedMasked()
{
    QFETCH(QString, password);
    QList<QStringList> rows = Rows;
    rows[0][2] = password;
    SaveFile(rows);
    PasswordWindow window(ProgramKey());
    window.show();
    window.prepareForShow();
    QAbstractItemModel *model = window.grid()->model();
    const QModelIndex cell = model->index(0, 2);
    window.grid()->edit(cell);
    // A masked password is edited in a line edit, which can hide its text, and not in the
    // multi-line editor of the other cells.
    auto *editor = window.grid()->viewport()->findChild<QLineEdit *>();
    QVERIFY(editor);
    QCOMPARE(editor->echoMode(), QLineEdit::Password);
    // The hidden text is complete, line break included. Were the break changed here, leaving the
    // editor without typing would alter the password.
    QCOMPARE(editor->text(), password);
    // Committed unchanged, the password keeps its line break.
    window.grid()->itemDelegate()->setModelData(editor, model, cell);
    QCOMPARE(window.list().grid().cell(2, 1), password);
}

void TestPasswordWindow::movedColumnsAreKeptInTheFile()
{
    SaveFile(Rows);
    {
        PasswordWindow window(ProgramKey());
        window.prepareForShow();
        window.open();
        window.grid()->horizontalHeader()->moveSection(5, 1);
        window.btSave->click();
        QVERIFY(!window.isVisible());
    }
    PasswordWindow again(ProgramKey());
    again.prepareForShow();
    // The view shows the table's own order.
    for (int visual = 0; visual < 6; ++visual)
        QCOMPARE(again.grid()->horizontalHeader()->logicalIndex(visual), visual);
    const TextGrid &grid = again.list().grid();
    QCOMPARE(grid.rowCells(0),
             (QStringList{"Description", "User ID", "Website", "Password", "Notes", "Date added"}));
    QCOMPARE(grid.rowCells(1), (QStringList{"Bank", "jdoe", "https://bank.example", "s3cr et", Note,
                                            "12/1/2026 8:00:00 AM"}));
    QCOMPARE(again.list().clipboardText(1), QStringLiteral("jdoe"));
}

// A web address shows in blue where blue reads, else in a lighter blue.
void TestPasswordWindow::linksReadOnADarkPalette()
{
    QPalette dark(QColor(0x35, 0x35, 0x35), QColor(0x2A, 0x2A, 0x2A));
    dark.setColor(QPalette::Text, Qt::white);
    dark.setColor(QPalette::WindowText, Qt::white);
    QApplication::setPalette(dark);
    PasswordWindow window(ProgramKey());
    window.prepareForShow();
    Fill(window.list(), {{"Site", "https://site.example/login", "secret", "", "", "me"}});
    window.show();
    QTableView *grid = window.grid();
    const QImage image = grid->viewport()->grab().toImage();
    const QRect cell = grid->visualRect(grid->model()->index(0, 1));
    const QColor base = grid->palette().color(QPalette::Base);
    QApplication::setPalette(QPalette());
    double best = 1;
    for (int y = cell.top(); y <= cell.bottom(); ++y) {
        for (int x = cell.left(); x <= cell.right(); ++x)
            best = std::max(best, ContrastRatio(RgbOf(image.pixelColor(x, y)), RgbOf(base)));
    }
    QVERIFY2(best >= TextContrast, qPrintable(QString::number(best)));
}

void TestPasswordWindow::linkClick_data()
{
    QTest::addColumn<QString>("userId");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("helperThere");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QStringList>("helperArguments");
    // With both present, the user ID goes to the clipboard and the password to the helper, as one
    // argument even though it contains spaces.
    QTest::newRow("both, helper there")
        << "jdoe"
        << "my secret pass" << true << "jdoe" << QStringList{"my secret pass"};
    QTest::newRow("both, no helper") << "jdoe"
                                     << "pw" << false << "jdoe" << QStringList();
    // Without a password there is nothing to hand over, so the helper is not started although it
    // exists.
    QTest::newRow("user ID only") << "jdoe"
                                  << "" << true << "jdoe" << QStringList();
    // An ID of spaces counts as none, so the password takes its place on the clipboard.
    QTest::newRow("blank user ID") << "  "
                                   << "pw" << true << "pw" << QStringList{"pw"};
    // With nothing to copy, the clipboard keeps what the user had there.
    QTest::newRow("neither") << ""
                             << "" << true << "untouched" << QStringList();
}

void TestPasswordWindow::linkClick()
{
    QFETCH(QString, userId);
    QFETCH(QString, password);
    QFETCH(bool, helperThere);
    QFETCH(QString, clipboard);
    QFETCH(QStringList, helperArguments);
    if (helperThere)
        WriteFile(PathJoin(ProgramFolder(), QStringLiteral("quillpaste.exe")), "#!/bin/sh\n");
    QGuiApplication::clipboard()->setText(QStringLiteral("untouched"));

    RecordingShell shell;
    PasswordWindow window(ProgramKey());
    window.prepareForShow();
    window.grid()->horizontalHeader()->moveSection(5, 0);
    Fill(window.list(), {{userId, "Site", "https://site.example/login", password, "", ""}});
    window.followLink(1, QStringLiteral("https://site.example/login"));

    QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);
    if (helperArguments.isEmpty()) {
        QVERIFY(shell.started.isEmpty());
    } else {
        QCOMPARE(shell.started,
                 QStringList{PathJoin(ProgramFolder(), QStringLiteral("quillpaste.exe"))});
        QCOMPARE(shell.startArguments, QList<QStringList>{helperArguments});
    }
    QCOMPARE(shell.opened, QList<QUrl>{QUrl(QStringLiteral("https://site.example/login"))});

    // Only web and mail addresses are opened.
    shell.opened.clear();
    window.followLink(1, QStringLiteral("javascript:alert(1)"));
    window.followLink(1, QStringLiteral("file:///etc/passwd"));
    QVERIFY(shell.opened.isEmpty());
}

void TestPasswordWindow::closingKeepsMaskingAndPlacement()
{
    {
        PasswordWindow window(ProgramKey());
        window.prepareForShow();
        window.open();
        window.cbMask->setChecked(false);
        window.resize(500, 400);
        window.grid()->horizontalHeader()->resizeSection(1, 250);
        window.btCancel->click();
        QVERIFY(!window.isVisible());
    }
    const IniSettings ini;
    QCOMPARE(ini.readString(QStringLiteral("Options"), QStringLiteral("MaskPass"), QString()),
             QStringLiteral("0"));
    QCOMPARE(ini.readInteger(QStringLiteral("MemPass"), QStringLiteral("Width"), 0), 500);
    QCOMPARE(ini.readInteger(QStringLiteral("MemPass"), QStringLiteral("Height"), 0), 400);
    QCOMPARE(ini.readString(QStringLiteral("MemPass"), QStringLiteral("Maximized"), QString()),
             QStringLiteral("0"));
    QCOMPARE(ini.readInteger(QStringLiteral("PwGrid"), QStringLiteral("Col1"), 0), 250);

    PasswordWindow again(ProgramKey());
    QVERIFY(!again.masked());
    QCOMPARE(again.size(), QSize(500, 400));
    QCOMPARE(again.list().grid().columnWidth(1), 250);
    QCOMPARE(again.grid()->horizontalHeader()->sectionSize(1), 250);
}

void TestPasswordWindow::htmlPageIsOwnerOnlyWithLinks()
{
    PasswordList list(ProgramKey());
    Fill(list, Rows);
    // Markup inside a cell must appear as text in the page and not take effect.
    list.grid().setCell(0, 2, QStringLiteral("<b>Mail</b>"));
    const QString page = m_folder->filePath(QStringLiteral("passwd.htm"));
    QVERIFY(ExportPasswordPage(list.grid(), page));
    const QByteArray html = ReadFile(page);
    // The page begins with the UTF-8 byte order mark, before the table.
    QVERIFY(html.startsWith("\xEF\xBB\xBF<table "));
    QVERIFY(html.contains("<A HREF=\"https://bank.example\">https://bank.example</A>"));
    // The page holds the passwords in the clear, which is why the rights of the file are checked
    // below.
    QVERIFY(html.contains("s3cr et"));
    QVERIFY(html.contains("&lt;b&gt;Mail&lt;/b&gt;"));
    QVERIFY(!html.contains(" nowrap"));
#ifdef Q_OS_UNIX
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                            QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                            QFileDevice::WriteOther | QFileDevice::ExeOther;
    QCOMPARE(QFile::permissions(page) & others, QFileDevice::Permissions());
    // A page written over an open one becomes private as well.
    QVERIFY(QFile::setPermissions(page, QFile::permissions(page) | QFileDevice::ReadOther));
    // Writing over an existing file keeps its rights unless they are set anew, so the second
    // export has to take the added one away again.
    QVERIFY(ExportPasswordPage(list.grid(), page));
    QCOMPARE(QFile::permissions(page) & others, QFileDevice::Permissions());
#endif
}

void TestPasswordWindow::htmlButtonAsksForTheFileAndOpensThePage()
{
    SaveFile(Rows);
    RecordingShell shell;
    PasswordWindow window(ProgramKey());
    window.prepareForShow();
    const QString page = m_folder->filePath(QStringLiteral("mine"));
    QString title;
    QString suffix;
    // The click below does not return until the file dialog is closed. The timer is therefore set
    // first and fires inside the dialog's own event loop.
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        title = dialog->windowTitle();
        suffix = dialog->defaultSuffix();
        // The name is given without an ending; the dialog adds ".htm" from its default suffix.
        dialog->selectFile(page);
        // accept() is protected in QFileDialog but public in QDialog, hence the cast.
        static_cast<QDialog *>(dialog)->accept();
    });
    window.btHtml->click();
    QCOMPARE(title, QStringLiteral("Save as an HTML file"));
    QCOMPARE(suffix, QStringLiteral("htm"));
    QVERIFY(ReadFile(page + QStringLiteral(".htm")).contains("s3cr et"));
    // The page that opens is the file under its final name, with the ending added.
    QCOMPARE(shell.opened, QList<QUrl>{QUrl::fromLocalFile(page + QStringLiteral(".htm"))});
}

void TestPasswordWindow::menuCommandShowsTheList()
{
    IniSettings().writeInteger(QStringLiteral("Options"), QStringLiteral("Days"),
                               int(Now0.date().toJulianDay() - 2415019));
    WriteFile(DataFile(QStringLiteral("grid.grd")), "6,1\r\n");
    WriteFile(DataFile(QStringLiteral("gridNon.grd")), "3,2\r\n");
    SaveFile(Rows);
    ProgramOptions options;
    TaskFilter filter;
    RecordingMessages messages;
    MainWindow main(options, filter);
    ListWindowsWiring *wiring = main.listWindows();
    PasswordWindow *window = wiring->frmPasswords();
    QCOMPARE(window->objectName(), QStringLiteral("frmPasswords"));

    for (const char *item : {"PasswordList2", "Passwordlist1"}) {
        QVERIFY(main.action(QLatin1String(item))->isEnabled());
        bool shown = false;
        QTimer::singleShot(0, [&] {
            shown = QApplication::activeModalWidget() == window;
            QCOMPARE(window->list().grid().cell(0, 1), QStringLiteral("Bank"));
            // A second call while it is shown only brings it to the front.
            wiring->showPasswordList();
            window->btCancel->click();
        });
        main.action(QLatin1String(item))->trigger();
        QVERIFY(shown);
        QVERIFY(!window->isVisible());
    }
    QVERIFY(messages.shown.isEmpty());
}

KESTRANE_TEST_MAIN(TestPasswordWindow)
#include "test_passwordwindow.moc"
