/*
 * A text editor that expands abbreviations while the user types and shows its vertical scroll bar
 * only when wanted. Each key press first tries an expansion, then gets its normal handling, and
 * then the scroll bar is brought up to date.
 */
#include "controls/popmemo.h"

#include "base/programfolder.h"

#include <QKeyEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>

TpopMemo::TpopMemo(QWidget *parent) : QPlainTextEdit(parent)
{
    connect(this, &QPlainTextEdit::textChanged, this, &TpopMemo::showScrollBarIfScrolled);
    ReloadAbbreviations();
}

void TpopMemo::ReloadAbbreviations()
{
    m_abbreviations.load(ProgramFile(QStringLiteral("abbrev.grd")));
}

bool TpopMemo::isScrolled() const
{
    return verticalScrollBar()->value() > 0;
}

// Lines as the note has them: a last empty line after a final line break is
// not one of them.
int TpopMemo::lineCount() const
{
    int count = document()->blockCount();
    // A block's length includes its separator, so an empty block has length 1. "a", "b" and a
    // final break make 3 blocks and 2 lines; an empty document has 0 lines.
    if (count > 0 && document()->lastBlock().length() <= 1)
        --count;
    return count;
}

void TpopMemo::showScrollBar(bool shown)
{
    setVerticalScrollBarPolicy(shown ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

void TpopMemo::UpdateScrollBar()
{
    showScrollBar(isScrolled() || lineCount() > 9);
}

void TpopMemo::showScrollBarIfScrolled()
{
    showScrollBar(isScrolled());
}

void TpopMemo::expandBefore(QChar typed)
{
    QTextCursor cursor = textCursor();
    // The text is searched as it stands before the typed character goes in.
    const auto replacement =
        FindAbbreviationReplacement(m_abbreviations, toPlainText(), cursor.selectionStart(), typed);
    if (!replacement)
        return;
    cursor.setPosition(replacement->start);
    // Selecting the abbreviation makes insertText replace it.
    cursor.setPosition(replacement->start + replacement->length, QTextCursor::KeepAnchor);
    cursor.insertText(replacement->text);
    // textCursor returned a copy, so the caret moves only when it is set back.
    setTextCursor(cursor);
}

void TpopMemo::keyPressEvent(QKeyEvent *event)
{
    const QString typed = event->text();
    // Keys without text, such as arrows, expand nothing.
    if (!typed.isEmpty() && !isReadOnly())
        expandBefore(typed.at(0));
    const int revision = document()->revision();
    QPlainTextEdit::keyPressEvent(event);
    // The view scrolls to the caret only after the change was announced.
    if (document()->revision() != revision)
        showScrollBarIfScrolled();
}
