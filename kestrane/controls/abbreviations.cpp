#include "controls/abbreviations.h"

#include "store/gridtextfile.h"

#include <QFileInfo>

namespace {

const QChar CarriageReturn(13);
const QChar LineFeed(10);

// Letters, digits, backspace and delete (Qt gives the Delete key the text
// 0x7F) are typed inside a word; every other character ends one.
bool EndsWord(QChar typed)
{
    const char16_t code = typed.unicode();
    return !(code == 8 || code == 0x7F || (code >= '0' && code <= '9') ||
             (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z'));
}

// The memo text with CR LF line breaks, as the positions are counted on it.
QString CrLfText(const QString &text)
{
    QString result = text;
    result.replace(LineFeed, QStringLiteral("\r\n"));
    return result;
}

// Position Position (1-based) of the CR LF text is '\n' or a space.
bool StartsWordAfter(const QString &crlf, int position)
{
    const QChar ch = crlf.at(position - 1);
    return ch == LineFeed || ch == QLatin1Char(' ');
}

bool CapitalisesAfter(const QString &crlf, int start)
{
    if (start == 0)
        return true;
    if (start < 4)
        return false;
    for (int position = start - 3; position <= start - 1; ++position) {
        const QChar ch = crlf.at(position - 1);
        if (ch == CarriageReturn || ch == QLatin1Char('.'))
            return true;
    }
    return false;
}

// Offsets of the CR LF text back in the memo's text: one less per line break
// before the offset.
int MemoOffset(const QString &crlf, int offset)
{
    return offset - int(crlf.left(offset).count(LineFeed));
}

} // namespace

AbbreviationTable::AbbreviationTable() : m_grid(2, 2)
{
    m_grid.setMultiLineCells(false);
}

void AbbreviationTable::load(const QString &fileName)
{
    if (QFileInfo::exists(fileName))
        LoadGridText(m_grid, fileName);
}

QString AbbreviationTable::expansionOf(const QString &word) const
{
    for (int row = 1; row < m_grid.rowCountTotal(); ++row) {
        if (m_grid.cell(0, row) == word)
            return m_grid.cell(1, row);
    }
    return {};
}

std::optional<AbbreviationReplacement> FindAbbreviationReplacement(const AbbreviationTable &table,
                                                                   const QString &text, int caret,
                                                                   QChar typed)
{
    if (!EndsWord(typed) || caret < 0 || caret > text.size())
        return std::nullopt;
    const QString crlf = CrLfText(text);
    const int s = caret + int(text.left(caret).count(LineFeed));
    int p = s;
    while (p > 0 && !StartsWordAfter(crlf, p))
        --p;
    QString expansion = table.expansionOf(crlf.mid(p, s - p));
    if (expansion.isEmpty())
        return std::nullopt;
    if (CapitalisesAfter(crlf, p))
        expansion[0] = expansion.at(0).toUpper();
    const int start = MemoOffset(crlf, p);
    return AbbreviationReplacement{start, caret - start, expansion};
}
