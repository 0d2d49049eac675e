#include "app/mainwindow.h"
#include "base/clock.h"
#include "base/programfolder.h"
#include "base/programoptions.h"
#include "base/settings.h"
#include "controls/abbreviationedit.h"
#include "controls/abbreviationtextedit.h"
#include "controls/abbreviationwindow.h"
#include "recordingmessages.h"
#include "store/taskfilter.h"
#include "testmain.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

namespace {

// A missing or unreadable file gives an empty array, which differs from what AbbrevFile builds, so
// a comparison fails instead of passing by chance.
QByteArray ReadFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The file closes when the local QFile goes out of scope, so the bytes are on disk before the
// caller creates a window that reads them.
void WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Expects bare line feeds only; text that already had CR LF would end up with two carriage
// returns.
QByteArray Lines(const QByteArray &lines)
{
    QByteArray out = lines;
    out.replace('\n', "\r\n");
    return out;
}

// abbrev.grd with the header and the given "code,text" rows.
QByteArray AbbrevFile(const QList<QByteArray> &rows)
{
    // The size line holds the columns and then the rows with the header counted, so one entry
    // gives "2,2" and two entries give "2,3".
    QByteArray text = QByteArray::number(2) + ',' + QByteArray::number(rows.size() + 1) +
                      "\ncw 0,122\ncw 1,383\n0,0,Abbreviation\n1,0,Text\n";
    for (int r = 0; r < rows.size(); ++r) {
        // Entries are split at commas and only the first two fields are used, so a test text must
        // not contain a comma itself.
        const QList<QByteArray> fields = rows[r].split(',');
        const QByteArray row = QByteArray::number(r + 1);
        // Empty cells get no line of their own. The entry "mtg,meeting" in first place becomes
        // "0,1,mtg" and "1,1,meeting", while "," adds nothing beyond its share of the row count.
        if (!fields.value(0).isEmpty())
            text += "0," + row + ',' + fields.value(0) + '\n';
        if (!fields.value(1).isEmpty())
            text += "1," + row + ',' + fields.value(1) + '\n';
    }
    return Lines(text);
}

// Answers the next edit dialog: fills the fields (when given) and presses OK
// or Cancel; Seen receives the fields as the dialog opened.
void AnswerEditDialog(bool ok, const QString &code, const QString &text,
                      QStringList *seen = nullptr)
{
    // The zero timer fires once an event loop runs, which is the loop of the dialog opened by the
    // next click. Captures are by value because this function has returned by then; only the
    // pointer in seen is copied, so the caller's list must live until the dialog closes.
    QTimer::singleShot(0, [=] {
        auto *dialog = qobject_cast<AbbreviationEditDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        if (seen)
            *seen = {dialog->edCode->text(), dialog->edText->text()};
        // The fields are filled even when Cancel follows, so a cancelled dialog has typed text
        // that must not reach the list.
        dialog->edCode->setText(code);
        dialog->edText->setText(text);
        (ok ? dialog->btOK : dialog->btCancel)->click();
    });
}

// Row 0 is the header and rowCountTotal counts it, so the codes start at row 1. An empty row
// contributes an empty string.
QStringList Codes(const AbbreviationList &list)
{
    QStringList codes;
    for (int r = 1; r < list.grid().rowCountTotal(); ++r)
        codes << list.codeOf(r);
    return codes;
}

} // namespace

class TestAbbreviationList : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void firstUseFillsTheEmptyRowAndClosingWritesTheFile();
    void addGoesAboveTheSelectedRow();
    void insertKeyAddsAndCancelChangesNothing();
    void editWritesBothFields();
    void editOfAnEmptyRowSaysNothingToEdit();
    void deleteAsksWhenConfirming_data();
    void deleteAsksWhenConfirming();
    void deletingTheLastLeavesAnEmptyRow();
    void cloneAsksAndSavesAtOnce_data();
    void cloneAsksAndSavesAtOnce();
    void failedSaveAtCloseKeepsTheWindowOpen();
    void unreadableFileIsNeverWritten();
    void opensAtTheDefaultPlacement();
    void menuCommandShowsTheListAndSavesIt();

private:
    QString path() const { return AbbreviationList::fileName(); }

    // Held by pointer so that init can replace it; the replaced QTemporaryDir removes its
    // directory along with the files of the previous test.
    std::unique_ptr<QTemporaryDir> m_folder;
};

void TestAbbreviationList::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    SetProgramFolder(m_folder->path());
    IniSettings().eraseSection(QString());
}

// Without a file the list has the header and one empty row, a total of 2. The first Add fills that
// row instead of inserting another, so the total is still 2, and nothing reaches the disk until
// Close.
void TestAbbreviationList::firstUseFillsTheEmptyRowAndClosingWritesTheFile()
{
    RecordingMessages messages;
    AbbreviationWindow window(true);
    window.open();
    QCOMPARE(window.list().grid().rowCells(0),
             (QStringList{QStringLiteral("Abbreviation"), QStringLiteral("Text")}));
    QCOMPARE(window.list().grid().rowCountTotal(), 2);

    AnswerEditDialog(true, QStringLiteral("mtg"), QStringLiteral("meeting"));
    window.btAdd->click();
    QCOMPARE(window.list().grid().rowCountTotal(), 2);
    QVERIFY(!QFile::exists(path()));

    window.btClose->click();
    QVERIFY(!window.isVisible());
    QCOMPARE(ReadFile(path()), AbbrevFile({"mtg,meeting"}));
    QVERIFY(messages.shown.isEmpty());
}

// Add inserts at the selected row: with row 2 current, "tel" takes row 2 and "mtg" moves down to
// row 3. The selection stays on number 2 and so lands on the new entry.
void TestAbbreviationList::addGoesAboveTheSelectedRow()
{
    WriteFile(path(), AbbrevFile({"asap,as soon as possible", "mtg,meeting"}));
    AbbreviationWindow window(true);
    window.open();
    window.setCurrentRow(2);

    AnswerEditDialog(true, QStringLiteral("tel"), QStringLiteral("telephone"));
    window.btAdd->click();
    QCOMPARE(Codes(window.list()),
             (QStringList{QStringLiteral("asap"), QStringLiteral("tel"), QStringLiteral("mtg")}));
    QCOMPARE(window.currentRow(), 2);
    QCOMPARE(window.list().textOf(2), QStringLiteral("telephone"));
}

void TestAbbreviationList::insertKeyAddsAndCancelChangesNothing()
{
    WriteFile(path(), AbbrevFile({"mtg,meeting"}));
    AbbreviationWindow window(true);
    window.show();
    window.activateWindow();
    // The key reaches the window's handling reliably only once the window is active, so the test
    // waits for that before setting the focus.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    window.grid()->setFocus();

    QStringList seen;
    AnswerEditDialog(false, QStringLiteral("tel"), QStringLiteral("telephone"), &seen);
    // This call returns only after the dialog has been cancelled, so seen is already filled when
    // the next line reads it.
    QTest::keyClick(window.grid(), Qt::Key_Insert);
    QCOMPARE(seen, (QStringList{QString(), QString()}));
    QCOMPARE(Codes(window.list()), QStringList{QStringLiteral("mtg")});

    // The key works wherever the focus is in the window.
    window.activateWindow();
    // The edit dialog took the activation, so the window must have it back before the next key is
    // sent.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    AnswerEditDialog(true, QStringLiteral("tel"), QStringLiteral("telephone"));
    QTest::keyClick(window.btClone, Qt::Key_Insert);
    QCOMPARE(Codes(window.list()), (QStringList{QStringLiteral("tel"), QStringLiteral("mtg")}));
}

void TestAbbreviationList::editWritesBothFields()
{
    WriteFile(path(), AbbrevFile({"asap,as soon as possible", "mtg,meeting"}));
    AbbreviationWindow window(true);
    window.open();
    window.setCurrentRow(2);

    QStringList seen;
    AnswerEditDialog(true, QStringLiteral("mtgs"), QStringLiteral("meetings"), &seen);
    window.btEdit->click();
    // Edit opens with the values of the current row, unlike Add, whose fields start empty.
    QCOMPARE(seen, (QStringList{QStringLiteral("mtg"), QStringLiteral("meeting")}));
    QCOMPARE(window.list().grid().rowCells(2),
             (QStringList{QStringLiteral("mtgs"), QStringLiteral("meetings")}));

    AnswerEditDialog(false, QStringLiteral("x"), QStringLiteral("y"));
    // The signal is emitted directly, with an index in the header row. After the cancelled answer,
    // row 2 must still hold what the first edit wrote, not "x" and "y".
    emit window.grid()->doubleClicked(window.list().grid().index(0, 0));
    QCOMPARE(window.list().grid().rowCells(2),
             (QStringList{QStringLiteral("mtgs"), QStringLiteral("meetings")}));
}

// With no file the only row is the empty one, and Edit reports an error for it instead of opening
// the dialog.
void TestAbbreviationList::editOfAnEmptyRowSaysNothingToEdit()
{
    RecordingMessages messages;
    AbbreviationWindow window(true);
    window.open();
    window.btEdit->click();
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("Nothing to edit")});
    QCOMPARE(messages.shown.first().kind, MessageSink::Kind::Error);
    // The list was opened with open(), which makes it modal itself, so it may be the active modal
    // widget here; an edit dialog may not.
    QVERIFY(!QApplication::activeModalWidget() || QApplication::activeModalWidget() == &window);
}

void TestAbbreviationList::deleteAsksWhenConfirming_data()
{
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QStringList>("questions");
    QTest::addColumn<QStringList>("left");
    const QString question = QStringLiteral("Really delete \"mtg\"?");
    QTest::newRow("confirmed yes")
        << true << true << QStringList{question} << QStringList{QStringLiteral("asap")};
    QTest::newRow("confirmed no") << true << false << QStringList{question}
                                  << QStringList{QStringLiteral("asap"), QStringLiteral("mtg")};
    // The reply is false although the entry must go: with confirmation off no question is asked,
    // so the reply has no influence.
    QTest::newRow("not confirming")
        << false << false << QStringList() << QStringList{QStringLiteral("asap")};
}

// The constructor argument decides whether Delete asks first. Row 2 is "mtg", so the question has
// to name that code and a yes leaves only "asap".
void TestAbbreviationList::deleteAsksWhenConfirming()
{
    QFETCH(bool, confirm);
    QFETCH(bool, answer);
    QFETCH(QStringList, questions);
    QFETCH(QStringList, left);

    WriteFile(path(), AbbrevFile({"asap,as soon as possible", "mtg,meeting"}));
    RecordingMessages messages;
    messages.answers = {answer};
    AbbreviationWindow window(confirm);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    window.setCurrentRow(2);
    window.grid()->setFocus();
    QTest::keyClick(window.grid(), Qt::Key_Delete);
    QCOMPARE(messages.questions, questions);
    QCOMPARE(Codes(window.list()), left);
}

// A list never drops below one row after the header: removing the only entry leaves a blank one,
// as on first use.
void TestAbbreviationList::deletingTheLastLeavesAnEmptyRow()
{
    WriteFile(path(), AbbrevFile({"mtg,meeting"}));
    RecordingMessages messages;
    messages.answers = {true};
    {
        AbbreviationWindow window(true);
        window.open();
        window.btDel->click();
        QCOMPARE(window.list().grid().rowCountTotal(), 2);
        // QStringList(2) is a list of two empty strings, one for each column.
        QCOMPARE(window.list().grid().rowCells(1), QStringList(2));
        window.reject();
    }
    // Both fields of "," are empty, so the expected file has the size line "2,2", the widths and
    // the headings, but no cell lines.
    QCOMPARE(ReadFile(path()), AbbrevFile({","}));
}

void TestAbbreviationList::cloneAsksAndSavesAtOnce_data()
{
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QStringList>("codes");
    QTest::newRow("yes") << true
                         << QStringList{QStringLiteral("asap"), QStringLiteral("mtg"),
                                        QStringLiteral("mtg")};
    QTest::newRow("no") << false << QStringList{QStringLiteral("asap"), QStringLiteral("mtg")};
}

// Unlike Add, a clone is written to the file while the window is still open. A refused clone must
// leave both the rows and the file as they were.
void TestAbbreviationList::cloneAsksAndSavesAtOnce()
{
    QFETCH(bool, answer);
    QFETCH(QStringList, codes);

    const QByteArray before = AbbrevFile({"asap,as soon as possible", "mtg,meeting"});
    WriteFile(path(), before);
    RecordingMessages messages;
    messages.answers = {answer};
    AbbreviationWindow window(true);
    window.open();
    window.setCurrentRow(2);
    window.btClone->click();

    QCOMPARE(messages.questions, QStringList{QStringLiteral("Clone this abbreviation - \"mtg\"?")});
    QCOMPARE(Codes(window.list()), codes);
    // The copy equals its original, so the codes cannot tell whether it went above or below; only
    // the current row number is fixed.
    QCOMPARE(window.currentRow(), 2);
    QCOMPARE(ReadFile(path()),
             answer ? AbbrevFile({"asap,as soon as possible", "mtg,meeting", "mtg,meeting"})
                    : before);
    QVERIFY(window.isVisible());
}

void TestAbbreviationList::failedSaveAtCloseKeepsTheWindowOpen()
{
    RecordingMessages messages;
    AbbreviationWindow window(true);
    window.open();
    AnswerEditDialog(true, QStringLiteral("mtg"), QStringLiteral("meeting"));
    window.btAdd->click();

    // The folder is gone by the time the list closes.
    SetProgramFolder(m_folder->filePath(QStringLiteral("missing/folder")));
    // Answers no to closing without saving, which must keep the window and its unsaved entry.
    messages.answers = {false};
    window.btClose->click();
    QVERIFY(window.isVisible());
    QCOMPARE(messages.shown.size(), 1);
    QCOMPARE(messages.shown.first().kind, MessageSink::Kind::Error);
    QCOMPARE(messages.questions,
             QStringList{QStringLiteral("Close the abbreviation list without saving it?")});

    // The entry stayed in memory, so once the folder is back a second Close saves it and the
    // window goes away.
    SetProgramFolder(m_folder->path());
    window.btClose->click();
    QVERIFY(!window.isVisible());
    QCOMPARE(ReadFile(path()), AbbrevFile({"mtg,meeting"}));
}

void TestAbbreviationList::unreadableFileIsNeverWritten()
{
    // A directory with the name of the file makes reading fail while the path still exists, which
    // is a different case from a missing file.
    QVERIFY(QDir(m_folder->path()).mkdir(QStringLiteral("abbrev.grd")));
    RecordingMessages messages;
    AbbreviationWindow window(true);
    QCOMPARE(messages.shown.size(), 1);
    QCOMPARE(messages.shown.first().kind, MessageSink::Kind::Error);
    window.open();
    window.reject();
    QVERIFY(!window.isVisible());
    // Still the one message from the constructor: closing after a failed read attempts no save, so
    // there is no second error.
    QCOMPARE(messages.shown.size(), 1);
    QVERIFY(QFileInfo(path()).isDir());
}

void TestAbbreviationList::opensAtTheDefaultPlacement()
{
    QPoint placed;
    {
        AbbreviationWindow window(true);
        QCOMPARE(window.pos(), QPoint(100, 100));
        QCOMPARE(window.height(), 400);
        QCOMPARE(window.width(), 530);
        window.open();
        window.setGeometry(120, 90, 600, 350);
        // setGeometry places the inner area while pos() includes the frame, so the position is
        // read back instead of being assumed to be 120, 90.
        placed = window.pos();
        window.reject();
    }
    AbbreviationWindow again(true);
    QCOMPARE(again.pos(), placed);
    // The stored height is the outer one: shown, the window has its old size.
    again.open();
    QCOMPARE(again.size(), QSize(600, 350));
    again.reject();
}

void TestAbbreviationList::menuCommandShowsTheListAndSavesIt()
{
    FixedClock clock(QDateTime(QDate(2026, 12, 21), QTime(9, 0)));
    Clock::install(&clock);
    IniSettings().writeInteger(QStringLiteral("Options"), QStringLiteral("Days"),
                               int(QDate(2026, 12, 21).toJulianDay() - 2415019));
    WriteFile(DataFile(QStringLiteral("grid.grd")), "6,1\r\n");
    WriteFile(DataFile(QStringLiteral("gridNon.grd")), "3,2\r\n");
    ProgramOptions options;
    TaskFilter filter;
    RecordingMessages messages;
    {
        MainWindow main(options, filter);
        auto *memWhat = main.findChild<AbbreviationTextEdit *>(QStringLiteral("memWhat"));
        QVERIFY(memWhat);
        QVERIFY(main.action(QStringLiteral("Abbreviations1"))->isEnabled());

        QTimer::singleShot(0, [] {
            auto *list = qobject_cast<AbbreviationWindow *>(QApplication::activeModalWidget());
            QVERIFY(list);
            AnswerEditDialog(true, QStringLiteral("mtg"), QStringLiteral("meeting"));
            list->btAdd->click();
            list->btClose->click();
        });
        main.action(QStringLiteral("Abbreviations1"))->trigger();
        QCOMPARE(ReadFile(path()), AbbrevFile({"mtg,meeting"}));
        // The note panel has read the list again.
        QCOMPARE(memWhat->abbreviations().expansionOf(QStringLiteral("mtg")),
                 QStringLiteral("meeting"));
    }
    Clock::install(nullptr);
}

KESTRANE_TEST_MAIN(TestAbbreviationList)
#include "test_abbreviationlist.moc"
