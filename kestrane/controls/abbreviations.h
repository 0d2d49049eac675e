#pragma once

#include "store/textgrid.h"

#include <QString>

#include <optional>

// The abbreviations of abbrev.grd: column 0 the code, column 1 the text that
// replaces it; row 0 is the header row and never matches.
class AbbreviationTable
{
public:
    AbbreviationTable();

    // Loads the file when it exists; a missing or unreadable file keeps the
    // abbreviations loaded before.
    void load(const QString &fileName);
    // The text of the first row whose code equals the word exactly; empty
    // when there is none.
    QString expansionOf(const QString &word) const;

    const TextGrid &grid() const { return m_grid; }

private:
    TextGrid m_grid;
};

// A replacement in a memo's text: Length characters from Start become Text.
struct AbbreviationReplacement
{
    int start = 0;
    int length = 0;
    QString text;
};

// The replacement due when the character Typed is about to be inserted at the
// caret. Text and Caret are the memo's own ('\n' line breaks); the rules count
// positions on the CR LF form of the text, so a line break weighs two there.
std::optional<AbbreviationReplacement> FindAbbreviationReplacement(const AbbreviationTable &table,
                                                                   const QString &text, int caret,
                                                                   QChar typed);
