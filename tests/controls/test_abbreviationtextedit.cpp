#include "base/programfolder.h"
#include "controls/abbreviationtextedit.h"

#include "testmain.h"

#include <QFile>
#include <QScrollBar>
#include <QTemporaryDir>

// Rows of abbrev.grd: code and text pairs after the header row.
using AbbrevRows = QList<QPair<QString, QString>>;
Q_DECLARE_METATYPE(AbbrevRows)

class TestPopMemo : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_folder;

    QString abbrevFile() const { return m_folder.filePath(QStringLiteral("abbrev.grd")); }

    // Written in the grid text format by hand, so the test does not depend on
    // the writer.
    void writeAbbreviations(const AbbrevRows &rows)
    {
        // The row count includes the header, so two entries give the size line "2,3".
        QByteArray text = QByteArray::number(2) + ',' + QByteArray::number(rows.size() + 1) +
                          "\r\ncw 0,122\r\ncw 1,383\r\n0,0,Abbreviation\r\n1,0,Text\r\n";
        for (int i = 0; i < rows.size(); ++i) {
            const QByteArray row = QByteArray::number(i + 1);
            // An empty cell gets no line; that is how the tests produce a code without text or a
            // text without code.
            if (!rows[i].first.isEmpty())
                text += "0," + row + ',' + rows[i].first.toUtf8() + "\r\n";
            if (!rows[i].second.isEmpty())
                text += "1," + row + ',' + rows[i].second.toUtf8() + "\r\n";
        }
        QFile file(abbrevFile());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }

    // '\r' stands for the Enter key, '\b' for Backspace, 0x7F for Delete.
    static void type(AbbreviationTextEdit &memo, const QString &keys)
    {
        // Characters go in one at a time because expansion happens on the key that ends a word,
        // with the text as it stands at that moment.
        for (const QChar ch : keys) {
            if (ch == QLatin1Char('\r'))
                QTest::keyClick(&memo, Qt::Key_Return);
            else if (ch == QLatin1Char('\b'))
                QTest::keyClick(&memo, Qt::Key_Backspace);
            else if (ch == QChar(0x7F))
                // As the desktop sends it: the Delete key with the text 0x7F.
                for (const auto action : {QTest::Press, QTest::Release})
                    QTest::sendKeyEvent(action, &memo, Qt::Key_Delete, QString(ch), Qt::NoModifier);
            else
                QTest::keyClicks(&memo, QString(ch));
        }
    }

    static AbbrevRows meetingRows()
    {
        return {{QStringLiteral("mtg"), QStringLiteral("meeting")},
                {QStringLiteral("asap"), QStringLiteral("as soon as possible")}};
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_folder.isValid());
        SetProgramFolder(m_folder.path());
    }

    // Also runs after each data row, so plainMemoWithoutTheFile finds no file left by an earlier
    // test.
    void cleanup() { QFile::remove(abbrevFile()); }

    void expandsWhileTyping_data()
    {
        QTest::addColumn<AbbrevRows>("rows");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("text");
        const AbbrevRows meeting = meetingRows();
        QTest::newRow("space after a code") << meeting << "the mtg "
                                            << "the meeting ";
        QTest::newRow("codes match case") << meeting << "the Mtg "
                                          << "the Mtg ";
        QTest::newRow("start of the text capitalises") << meeting << "mtg "
                                                       << "Meeting ";
        QTest::newRow("after a full stop") << meeting << "Hi. mtg "
                                           << "Hi. Meeting ";
        // The full stop is the second character here but the third in "Hi. mtg ", and only the
        // latter capitalises the expansion.
        QTest::newRow("full stop too close to the start") << meeting << "A. mtg "
                                                          << "A. meeting ";
        QTest::newRow("after a comma") << meeting << "Hi, mtg "
                                       << "Hi, meeting ";
        QTest::newRow("after a line break") << meeting << "abc\rmtg "
                                            << "abc\nMeeting ";
        // A break after "abc" capitalises the next word, but a break that is the very first
        // character does not.
        QTest::newRow("second line after an empty one") << meeting << "\rmtg "
                                                        << "\nmeeting ";
        // Neither "s" nor "2" ends a word, so "mtg" is not replaced when they follow it. The blank
        // then looks up "mtgs", which is not in the list.
        QTest::newRow("letters and digits never expand") << meeting << "mtgs mtg2"
                                                         << "mtgs mtg2";
        QTest::newRow("hyphen") << meeting << "a mtg-"
                                << "a meeting-";
        QTest::newRow("comma") << meeting << "a mtg,"
                               << "a meeting,";
        QTest::newRow("full stop") << meeting << "a mtg."
                                   << "a meeting.";
        QTest::newRow("Enter") << meeting << "a mtg\r"
                               << "a meeting\n";
        // Backspace removes the "g" and must not count as the end of a word.
        QTest::newRow("Backspace") << meeting << "a mtg\b"
                                   << "a mt";
        // The key arrives with the text 0x7F, which is no letter or digit, yet it must not trigger
        // an expansion. At the end of the text there is nothing to delete either.
        QTest::newRow("Delete") << meeting << "a mtg\x7f"
                                << "a mtg";
        // A hyphen triggers a lookup when typed, but the word looked up reaches back to the last
        // blank: the final blank asks for "x-mtg", not "mtg".
        QTest::newRow("word runs back to a blank") << meeting << "a x-mtg "
                                                   << "a x-mtg ";
        // If the headings counted as an entry, this would become "a Text ".
        QTest::newRow("header row never matches") << meeting << "a Abbreviation "
                                                  << "a Abbreviation ";
        QTest::newRow("multi-word text") << meeting << "do it asap!"
                                         << "do it as soon as possible!";
        // With nothing before the caret the word is empty and matches the empty code; the text is
        // capitalised as at any start.
        QTest::newRow("empty code at the start")
            << AbbrevRows{{QString(), QStringLiteral("blank")}} << " "
            << "Blank ";
        // The first blank looks up "a" and finds nothing. The second finds an empty word, inserts
        // "blank" and then the blank itself.
        QTest::newRow("empty code after a blank")
            << AbbrevRows{{QString(), QStringLiteral("blank")}} << "a  "
            << "a blank ";
        // An entry without text leaves the typed code in place instead of deleting it.
        QTest::newRow("empty text does nothing")
            << AbbrevRows{{QStringLiteral("mtg"), QString()}} << "a mtg "
            << "a mtg ";
    }
    void expandsWhileTyping()
    {
        QFETCH(AbbrevRows, rows);
        QFETCH(QString, keys);
        QFETCH(QString, text);
        writeAbbreviations(rows);
        AbbreviationTextEdit memo;
        type(memo, keys);
        QCOMPARE(memo.toPlainText(), text);
    }

    void expandsInTheMiddleOfTheText()
    {
        writeAbbreviations(meetingRows());
        AbbreviationTextEdit memo;
        memo.setPlainText(QStringLiteral("first\nthe mtg\nlast"));
        QTextCursor cursor = memo.textCursor();
        // "first" and its break take 6 characters and "the mtg" takes 7, so 13 is right behind the
        // code. Afterwards "the meeting " takes 12, which puts the caret at 18.
        cursor.setPosition(13);
        memo.setTextCursor(cursor);
        QTest::keyClick(&memo, Qt::Key_Space);
        QCOMPARE(memo.toPlainText(), QStringLiteral("first\nthe meeting \nlast"));
        QCOMPARE(memo.textCursor().position(), 18);
    }

    void keepsAbbreviationsUntilReloaded()
    {
        writeAbbreviations(meetingRows());
        AbbreviationTextEdit memo;
        writeAbbreviations({{QStringLiteral("mtg"), QStringLiteral("conference")}});
        type(memo, QStringLiteral("a mtg "));
        QCOMPARE(memo.toPlainText(), QStringLiteral("a meeting "));

        memo.reloadAbbreviations();
        type(memo, QStringLiteral("mtg "));
        QCOMPARE(memo.toPlainText(), QStringLiteral("a meeting conference "));

        QFile::remove(abbrevFile());
        memo.reloadAbbreviations();
        type(memo, QStringLiteral("mtg "));
        QCOMPARE(memo.toPlainText(), QStringLiteral("a meeting conference conference "));
    }

    // Wrapping a long run at word boundaries costs the square of its length
    // (18 s for a word of a million letters): such a note wraps anywhere.
    void longRunsWrapAnywhere_data()
    {
        QTest::addColumn<QString>("note");
        QTest::addColumn<bool>("anywhere");
        QTest::newRow("ordinary note") << "Call Ann\nabout the fence" << false;
        QTest::newRow("1000 letters") << QString(1000, 'x') + " end" << false;
        QTest::newRow("1001 letters") << "Start " + QString(1001, 'x') << true;
        QTest::newRow("a million letters") << QString(1'000'000, 'x') << true;
        QTest::newRow("long, with blanks") << QString("word ").repeated(100'000) << false;
    }
    void longRunsWrapAnywhere()
    {
        QFETCH(QString, note);
        QFETCH(bool, anywhere);
        AbbreviationTextEdit memo;
        memo.setNoteText(QString(2000, 'y'));
        memo.setNoteText(note);
        QCOMPARE(memo.toPlainText(), note);
        QCOMPARE(memo.wordWrapMode(),
                 anywhere ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere);
    }

    // With no file at construction there are no codes, and typing goes through unchanged.
    void plainMemoWithoutTheFile()
    {
        AbbreviationTextEdit memo;
        type(memo, QStringLiteral("mtg "));
        QCOMPARE(memo.toPlainText(), QStringLiteral("mtg "));
    }

    void scrollBarShowsForMoreThanNineLines_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addColumn<bool>("shown");
        QTest::newRow("9 lines") << 9 << false;
        QTest::newRow("10 lines") << 10 << true;
    }
    void scrollBarShowsForMoreThanNineLines()
    {
        QFETCH(int, lines);
        QFETCH(bool, shown);
        AbbreviationTextEdit memo;
        memo.resize(300, 400);
        QStringList text;
        for (int i = 1; i <= lines; ++i)
            text << QStringLiteral("line %1").arg(i);
        // A note keeps CR LF after its last line, which is no line of its own.
        memo.setPlainText(text.join(QLatin1Char('\n')) + QLatin1Char('\n'));
        memo.updateScrollBar();
        QCOMPARE(memo.verticalScrollBarPolicy(),
                 shown ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    }
};

KESTRANE_TEST_MAIN(TestPopMemo)
#include "test_abbreviationtextedit.moc"
