#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

class IniSettings;
class TaskFilter;
class TextGrid;

// The choices of a published calendar, section "WebCal".
struct WebCalendarOptions
{
    QString title = QStringLiteral("Kestrane");
    QString lastFile = QStringLiteral("tasks.htm");
    QString lastFolder; // empty: the program folder
    bool details = true;
    bool dateHome = true;
    bool includeTime = true;
    bool withinDay = false;
    bool category = true;
    bool includeDone = false;
    bool includeAlarm = false;
    bool includeCategory = true;
    int truncateChoice = 0; // 1: cut each task text
    int truncLength = 50;
    int fontSize = 9;
    QString fontName = QStringLiteral("Arial");
    int backColor = 16777177; // 0xBBGGRR
    QString homePage;         // read: the maker's site when none is stored
    QString homeDesc = QStringLiteral("Click to go to Brellwick Corporation");
    bool weekStartsSunday = true;

    static const char *const Section;
    void read(const IniSettings &ini);
    void write(IniSettings &ini) const;
};

// "#RRGGBB" of a colour kept as 0xBBGGRR.
QString ColorToWebColor(int bgr);

// A task text as HTML: escaped, http, https and mailto addresses linked,
// line breaks as <br>.
QString ConvertToHref(const QString &text);

// One task of a day for the details table.
struct EventDetail
{
    int dayOfMonth = 0;
    QString time; // lower case; empty without times
    QString category;
    QString alarm;
    QString done;
    QString what;
};

// What the pages show of the task store: the passing tasks and the holidays.
class WebCalendarSource
{
public:
    using HolidayName = std::function<QString(const QDate &)>;

    WebCalendarSource(const TextGrid &store, const TaskFilter &filter, HolidayName holidayName,
                      const WebCalendarOptions &options);

    QString htmlDumpEventDay(const QDate &date) const;
    QList<EventDetail> htmlDumpEventDetails(const QDate &date) const;
    // Passing tasks of each month of a year.
    std::array<int, 12> computeMonthlyCounts(int year) const;

private:
    const TextGrid &m_store;
    const TaskFilter &m_filter;
    HolidayName m_holidayName;
    const WebCalendarOptions &m_options;
};

// The lines of the pages, HTML 4.01 Transitional in UTF-8.
class WebCalendarWriter
{
public:
    WebCalendarWriter(const WebCalendarSource &source, const WebCalendarOptions &options);

    // The week grid: rows 0..5, columns 0..6, 0 for an empty cell.
    using Weeks = std::array<std::array<int, 7>, 6>;
    Weeks weeksOf(const QDate &month) const;

    QStringList monthPage(const QDate &date, bool yearMode,
                          const std::array<int, 12> &monthCounts = {}) const;
    QStringList yearIndexPage(int year) const;

    static QString monthPageName(int month, int year);
    static QString yearPageName(int year);

private:
    QStringList head(bool yearPage) const;
    QString checkerBoard(int row, int column) const;
    int weekdayColumn(const QDate &date) const;
    QStringList details(const Weeks &weeks, const QDate &month) const;
    QStringList homePageLink(bool yearPage) const;

    const WebCalendarSource &m_source;
    const WebCalendarOptions &m_options;
    QString m_backColor;
};

// Writes lines with CR LF through a temporary file; false (with the message)
// when the file cannot be written.
bool WriteWebPage(const QString &fileName, const QStringList &lines, QString &message);
