/*
 * Turns RTF bytes into plain text in one forward pass. read() looks at each byte: braces push and
 * pop a group's state, a backslash starts a control word or symbol, and other bytes are text. Text
 * bytes collect in m_bytes and are decoded as a run, while characters named by control words go
 * directly to m_text once that run is flushed, which keeps both in document order. The innermost
 * group's hidden flag decides whether output is kept.
 */
#include "dialogs/rtftext.h"

#include <QByteArrayView>

#include <algorithm>
#include <climits>
#include <vector>

namespace {

bool isLetter(char ch)
{
    return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z');
}

int hexValue(char ch)
{
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'a' && ch <= 'f')
        return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F')
        return ch - 'A' + 10;
    return -1;
}

// Groups whose text is never shown.
bool isHiddenDestination(const QByteArray &word)
{
    static const char *const hidden[] = {"fonttbl",    "colortbl",
                                         "stylesheet", "info",
                                         "pict",       "object",
                                         "header",     "footer",
                                         "footnote",   "field",
                                         "fldinst",    "themedata",
                                         "listtable",  "listoverridetable",
                                         "generator",  "xmlnstbl"};
    for (const char *name : hidden) {
        if (word == name)
            return true;
    }
    return false;
}

class RtfReader
{
public:
    explicit RtfReader(const QByteArray &rtf) : m_in(rtf) {}

    QString read()
    {
        // This base group gives text outside all braces a state and keeps m_groups.back() valid;
        // an unmatched '}' must not remove it.
        m_groups.push_back({});
        while (m_at < m_in.size()) {
            const char ch = m_in.at(m_at++);
            if (ch == '{') {
                // The copy inherits hidden and skipAfterUnicode, so groups nested in a hidden one
                // stay hidden, and the matching '}' restores the outer state.
                m_groups.push_back(m_groups.back());
                m_groups.back().starting = true;
            } else if (ch == '}') {
                if (m_groups.size() > 1)
                    m_groups.pop_back();
            } else if (ch == '\\') {
                controlWord();
                // Cleared only after controlWord() returns, since apply() and controlSymbol() test
                // whether they are first in the group.
                m_groups.back().starting = false;
            } else if (ch != '\r' && ch != '\n') {
                byte(ch);
                m_groups.back().starting = false;
            }
        }
        flushBytes();
        return m_text;
    }

private:
    struct Group
    {
        bool hidden = false;
        bool starting = false; // nothing read yet after the '{'
        int skipAfterUnicode = 1;
    };

    void controlWord()
    {
        if (m_at >= m_in.size())
            return;
        const char ch = m_in.at(m_at);
        if (!isLetter(ch)) {
            ++m_at;
            controlSymbol(ch);
            return;
        }
        const qsizetype start = m_at;
        while (m_at < m_in.size() && isLetter(m_in.at(m_at)))
            ++m_at;
        const QByteArray word = m_in.mid(start, m_at - start);
        bool hasNumber = false;
        qint64 number = 0;
        bool negative = false;
        if (m_at < m_in.size() && m_in.at(m_at) == '-') {
            negative = true;
            ++m_at;
        }
        // A parameter beyond the integer range is held at its end.
        while (m_at < m_in.size() && m_in.at(m_at) >= '0' && m_in.at(m_at) <= '9') {
            // The cap is one above INT_MAX so that -2147483648 survives the negation; a positive
            // value at the cap is lowered to 2147483647 by the clamp. Capping at each digit also
            // keeps long digit runs from overflowing.
            number = std::min<qint64>(number * 10 + (m_in.at(m_at++) - '0'), qint64(INT_MAX) + 1);
            hasNumber = true;
        }
        if (negative)
            number = -number;
        number = std::clamp<qint64>(number, INT_MIN, INT_MAX);
        // One space ends the control word and belongs to it; a second space is text.
        if (m_at < m_in.size() && m_in.at(m_at) == ' ')
            ++m_at;
        apply(word, hasNumber, int(number));
    }

    void controlSymbol(char ch)
    {
        if (ch == '\'') {
            const int high = m_at < m_in.size() ? hexValue(m_in.at(m_at)) : -1;
            const int low = m_at + 1 < m_in.size() ? hexValue(m_in.at(m_at + 1)) : -1;
            // \'e9 gives 14 * 16 + 9 = 233. Without two hex digits only the quote is consumed, and
            // what follows is read as ordinary input.
            if (high >= 0 && low >= 0) {
                m_at += 2;
                byte(char(high * 16 + low));
            }
        } else if (ch == '*') {
            // Hides the whole group whatever word follows, but only when the symbol comes first in
            // it.
            if (m_groups.back().starting)
                m_groups.back().hidden = true;
        } else if (ch == '~') {
            character(QChar(0x00A0));
        } else if (ch == '_') {
            character(QChar(0x2011));
        } else if (ch == '\\' || ch == '{' || ch == '}') {
            byte(ch);
        } else if (ch == '\r' || ch == '\n') {
            character(QChar(QLatin1Char('\n')));
        }
    }

    void apply(const QByteArray &word, bool hasNumber, int number)
    {
        Group &group = m_groups.back();
        // A destination name counts only as the first item of its group; elsewhere it matches
        // nothing below and is ignored.
        if (group.starting && isHiddenDestination(word)) {
            group.hidden = true;
            return;
        }
        if (word == "par" || word == "line" || word == "row")
            character(QChar(QLatin1Char('\n')));
        else if (word == "tab" || word == "cell")
            character(QChar(QLatin1Char('\t')));
        else if (word == "emdash")
            character(QChar(0x2014));
        else if (word == "endash")
            character(QChar(0x2013));
        else if (word == "bullet")
            character(QChar(0x2022));
        else if (word == "lquote")
            character(QChar(0x2018));
        else if (word == "rquote")
            character(QChar(0x2019));
        else if (word == "ldblquote")
            character(QChar(0x201C));
        else if (word == "rdblquote")
            character(QChar(0x201D));
        else if (word == "uc" && hasNumber)
            group.skipAfterUnicode = number;
        else if (word == "u" && hasNumber)
            unicode(number);
    }

    // A code point is a signed or unsigned 16-bit number; any other stands for
    // a character that cannot be shown.
    void unicode(int number)
    {
        const bool fits = number >= -32768 && number <= 65535;
        character(fits ? QChar(char16_t(number < 0 ? number + 65536 : number))
                       : QChar(QChar::ReplacementCharacter));
        // The stand-in characters that follow are for readers without \u.
        for (int skip = m_groups.back().skipAfterUnicode; skip > 0 && m_at < m_in.size(); --skip) {
            if (m_in.at(m_at) == '\\' && m_at + 1 < m_in.size() && m_in.at(m_at + 1) == '\'')
                m_at += 4;
            else if (m_in.at(m_at) == '{' || m_in.at(m_at) == '}')
                break;
            else
                ++m_at;
        }
    }

    // Text bytes: UTF-8 when they are valid UTF-8, else one byte a character.
    void byte(char ch)
    {
        if (!m_groups.back().hidden)
            m_bytes.append(ch);
    }

    void character(QChar ch)
    {
        if (m_groups.back().hidden)
            return;
        // Pending bytes precede this character in the document, so they must be decoded first.
        flushBytes();
        m_text.append(ch);
    }

    void flushBytes()
    {
        if (m_bytes.isEmpty())
            return;
        // The choice is made for the whole run: bytes C3 A9 become one character, while a lone E9
        // is not valid UTF-8 and is read as Latin-1. One invalid byte therefore switches its
        // entire run to Latin-1.
        m_text.append(QByteArrayView(m_bytes).isValidUtf8() ? QString::fromUtf8(m_bytes)
                                                            : QString::fromLatin1(m_bytes));
        m_bytes.clear();
    }

    // Held by reference, so the array must outlive the reader.
    const QByteArray &m_in;
    qsizetype m_at = 0;
    std::vector<Group> m_groups;
    QByteArray m_bytes;
    QString m_text;
};

} // namespace

QString RtfToPlainText(const QByteArray &rtf)
{
    return RtfReader(rtf).read();
}
