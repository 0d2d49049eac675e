#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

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

// Weekday of a date numbered 1 (Sunday) to 7 (Saturday).
int DayOfWeek(const QDate &date);
