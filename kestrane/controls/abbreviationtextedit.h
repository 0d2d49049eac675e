#pragma once

#include "controls/abbreviations.h"

#include <QPlainTextEdit>

// The note editor: a plain memo that replaces an abbreviation of abbrev.grd by
// its text as soon as a key that ends a word (space, Enter, punctuation) is
// typed after it. Each memo keeps its own copy of the abbreviations of the
// program folder, read at construction and again by reloadAbbreviations.
// Tab types a tab; Ctrl+Tab and Ctrl+Shift+Tab move the focus on and back.
class AbbreviationTextEdit : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit AbbreviationTextEdit(QWidget *parent = nullptr);

    const AbbreviationTable &abbreviations() const { return m_abbreviations; }

    // Shows a note. A note with a run of characters too long for any line
    // (a pasted blob without blanks) wraps anywhere: wrapping such a run at
    // word boundaries takes time that grows with the square of its length.
    void setNoteText(const QString &text);

    // Reads abbrev.grd again when it exists; otherwise keeps what it has.
    void reloadAbbreviations();
    // Vertical scroll bar only when the memo is scrolled or holds more than
    // 9 lines.
    void updateScrollBar();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool isScrolled() const;
    int lineCount() const;
    void showScrollBar(bool shown);
    void showScrollBarIfScrolled();
    void expandBefore(QChar typed);

    AbbreviationTable m_abbreviations;
};
