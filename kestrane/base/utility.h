#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringView>

#include <array>
#include <optional>
#include <vector>

// Small routines shared by the whole program. None keeps state.

// Characters that separate whole words (TextContains).
extern const QString WordDelimiters;

bool IsDigit(QChar ch);
int CountDigits(const QString &text);
// Folder + Name, with one separator between them.
QString PathJoin(const QString &folder, const QString &name);
int StrToIntSafe(const QString &text);
// Takes "." as the decimal point whatever the locale; 0 when not a number.
double StrToFloatSafe(const QString &text);
// The time of a text as the program's files hold times (the locale's short or
// long time, 12- or 24-hour, one- or two-digit hours); the current date and
// time when the text is not a valid time.
QDateTime StrToTimeSafe(const QString &text);
// A date against today: "Today", "Yesterday", "Tomorrow", "12 days",
// "3 wks ago", "2 mons", "3 yrs 2 mons ago", ...
QString RelativeDateText(const QDate &date, const QDateTime &now);
QString RelativeDateText(const QDate &date);
bool IsBlankChar(QChar ch);
bool IsBlank(const QString &text);
bool FileMissingOrEmpty(const QString &fileName);
int MonthDayCount(int month, int year);
int MonthNumberFromLongName(const QString &name);
bool TextContains(const QString &text, bool wholeWord, bool matchCase, const QString &pattern);

// TextContains with one pattern over many texts: the texts are searched where
// they are, without an upper-cased copy of each (only a text holding a letter
// whose capital is several letters, as "ß", is copied, to keep the answer).
class TextMatcher
{
public:
    TextMatcher(const QString &pattern, bool wholeWord, bool matchCase);
    bool matches(QStringView text) const;
    // The same for a text still as UTF-8 bytes (control characters aside,
    // which a grid file may hold for others): answered on the bytes when the
    // pattern is ASCII and nothing in them has ASCII letters for capitals;
    // otherwise no answer, and the decoded text must be asked.
    std::optional<bool> matchesUtf8(QByteArrayView text) const;

private:
    bool matchesCopied(QStringView text) const;
    bool containsIgnoringCase(QStringView text, bool &copyNeeded) const;
    bool hasWordIgnoringCase(QStringView text, bool &copyNeeded) const;

    QString m_needle; // the pattern in capitals unless the case must match
    bool m_wholeWord;
    bool m_matchCase;
    bool m_blankPattern;
    bool m_copyAlways;
    const char16_t *m_capitals; // the one capital of each character, where it has one
    // How far the search may skip ahead after each capital (empty: one step).
    std::vector<qsizetype> m_shifts;
    // The pattern's bytes, for a search in UTF-8 (empty: none), and how far
    // that search may skip after each byte.
    QByteArray m_asciiNeedle;
    std::array<uchar, 256> m_byteCapitals{};
    std::vector<qsizetype> m_byteShifts;
};
QString GetTabField(const QString &text, int n);
QString IdentityStr(const QString &text);
QString ReplaceAll(const QString &text, const QString &oldText, const QString &newText);
QString IfStr(bool condition, const QString &a, const QString &b);
// Copies a file in blocks. The target is replaced only once the whole copy
// succeeded; false when the source cannot be read or the target not written.
bool CopyFileBlocks(const QString &source, const QString &dest);

// Whether a text is one web or mail address that may be written or opened as
// a link: http://, https:// or mailto: with something after it, and no blanks.
// Any other scheme (a script, a file) never becomes a link.
bool IsLinkAddress(const QString &text);

// The page markup of a text the user wrote, within <bdi> when the text holds
// right-to-left letters or direction controls (U+202E and its kin), so that
// they cannot reorder what follows it on the page.
QString IsolatedHtml(const QString &text, const QString &html);
// The text without the controls that embed, override or isolate a direction,
// for plain text shown where no markup can isolate it.
QString WithoutDirectionControls(const QString &text);

// Weekday of a date numbered 1 (Sunday) to 7 (Saturday).
int DayOfWeek(const QDate &date);
