#include "controls/abbreviationtextedit.h"

#include "controls/abbreviationlist.h"

#include <QKeyEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>

AbbreviationTextEdit::AbbreviationTextEdit(QWidget *parent) : QPlainTextEdit(parent)
{
    connect(this, &QPlainTextEdit::textChanged, this,
            &AbbreviationTextEdit::showScrollBarIfScrolled);
    reloadAbbreviations();
}

namespace {

// Far wider than any memo line: such a run is broken anyway.
const int LongestWrappedRun = 1000;

bool holdsLongRun(const QString &text)
{
    int run = 0;
    for (const QChar ch : text) {
        run = ch.isSpace() ? 0 : run + 1;
        if (run > LongestWrappedRun)
            return true;
    }
    return false;
}

} // namespace

void AbbreviationTextEdit::setNoteText(const QString &text)
{
    setWordWrapMode(holdsLongRun(text) ? QTextOption::WrapAnywhere
                                       : QTextOption::WrapAtWordBoundaryOrAnywhere);
    setPlainText(text);
}

void AbbreviationTextEdit::reloadAbbreviations()
{
    m_abbreviations.load(AbbreviationList::fileName());
}

bool AbbreviationTextEdit::isScrolled() const
{
    return verticalScrollBar()->value() > 0;
}

// Lines as the note has them: a last empty line after a final line break is
// not one of them.
int AbbreviationTextEdit::lineCount() const
{
    // A block's length includes its separator, so 1 means empty: "a" plus a line break has two
    // blocks and counts as one line, and an empty document counts as none.
    int count = document()->blockCount();
    if (count > 0 && document()->lastBlock().length() <= 1)
        --count;
    return count;
}

void AbbreviationTextEdit::showScrollBar(bool shown)
{
    setVerticalScrollBarPolicy(shown ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

void AbbreviationTextEdit::updateScrollBar()
{
    showScrollBar(isScrolled() || lineCount() > 9);
}

void AbbreviationTextEdit::showScrollBarIfScrolled()
{
    showScrollBar(isScrolled());
}

void AbbreviationTextEdit::expandBefore(QChar typed)
{
    QTextCursor cursor = textCursor();
    const auto replacement =
        FindAbbreviationReplacement(m_abbreviations, toPlainText(), cursor.selectionStart(), typed);
    if (!replacement)
        return;
    cursor.setPosition(replacement->start);
    cursor.setPosition(replacement->start + replacement->length, QTextCursor::KeepAnchor);
    // Inserting replaces the selected abbreviation; the caret ends up behind the new text, where
    // the typed character then goes.
    cursor.insertText(replacement->text);
    setTextCursor(cursor);
}

void AbbreviationTextEdit::keyPressEvent(QKeyEvent *event)
{
    // Tab types a tab into the note; Ctrl+Tab and Ctrl+Shift+Tab leave it.
    const bool tabKey = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
    if (tabKey && (event->modifiers() & Qt::ControlModifier)) {
        const bool back =
            event->key() == Qt::Key_Backtab || (event->modifiers() & Qt::ShiftModifier);
        // QPlainTextEdit keeps the focus while Tab types; the widget chain moves it.
        QWidget::focusNextPrevChild(!back);
        event->accept();
        return;
    }
    const QString typed = event->text();
    if (!typed.isEmpty() && !isReadOnly())
        expandBefore(typed.at(0));
    const int revision = document()->revision();
    QPlainTextEdit::keyPressEvent(event);
    // The view scrolls to the caret only after the change was announced.
    if (document()->revision() != revision)
        showScrollBarIfScrolled();
}
