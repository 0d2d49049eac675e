#include "calendar/webcalendar.h"

#include "base/clock.h"
#include "base/settings.h"
#include "base/utility.h"
#include "base/versioncheck.h"
#include "settingstable.h"
#include "store/taskfilter.h"
#include "store/taskstore.h"
#include "store/textgrid.h"

#include <QLocale>
#include <QSaveFile>

namespace {

// Also tells addRule that a declaration already carries its own indent.
const QString Tab = QStringLiteral("\t");

QString escaped(const QString &text)
{
    return text.toHtmlEscaped();
}

// A text the user wrote as page content: escaped, and isolated where its
// direction could reorder what follows.
QString content(const QString &text)
{
    return IsolatedHtml(text, escaped(text));
}

// One style rule of the page head: a selector line, declaration lines and a
// closing line.
void addRule(QStringList &lines, const char *selector, const QStringList &declarations)
{
    // A selector "td" with "font-family : Arial;" gives the lines " td  {", then the declaration
    // behind a space and a tab, then " }". A declaration that starts with a tab is taken as it is,
    // without the extra space.
    lines << QStringLiteral(" %1  {").arg(QLatin1String(selector));
    for (const QString &declaration : declarations)
        lines << (declaration.startsWith(Tab) ? declaration : QStringLiteral(" \t") + declaration);
    lines << QStringLiteral(" }");
}

// The first 19 lines of both page heads: the body, td.CalMonth and td rules.
QStringList commonStyle(const char *tdFontSize)
{
    // The texts "font-size : 9pt;", "color : #CCFFFF;" and "Arial" in these lines double as
    // markers that head() looks for. Change one here and the user's size, colour or font no longer
    // reaches the page, unless head() is changed too.
    QStringList lines = {QString(),
                         QStringLiteral("<style type=\"text/css\"> body  {"),
                         QStringLiteral(" \tfont-family : Arial;"),
                         QStringLiteral(" \tfont-size : 9pt;"),
                         QStringLiteral(" \tmargin : 0px;"),
                         QStringLiteral(" }"),
                         QStringLiteral(" ")};
    addRule(lines, "td.CalMonth",
            {"font-family : Arial;", "\tfont-size : 200%;", "font-weight : bold;",
             "background-color : #669999;", "color : #CCFFFF;"});
    lines << QStringLiteral(" ");
    addRule(
        lines, "td",
        {"font-family : Arial;", QStringLiteral("font-size : %1;").arg(QLatin1String(tdFontSize))});
    return lines;
}

// A cell draws just its bottom and right edges, so neighbouring cells don't double the line
// between them.
const QStringList CellBorders = {"border-width : .1em;", "border-bottom-style : solid;",
                                 "border-top-style : none;", "border-right-style : solid;",
                                 "border-left-style : none;"};
// The same without the bottom line. It is for the upper half of a day, which holds the number, so
// that number and events read as one box.
const QStringList RightBorders = {"border-width : .1em;", "border-bottom-style : none;",
                                  "border-top-style : none;", "border-right-style : solid;",
                                  "border-left-style : none;"};

// Builds the month page from the style block to the opening font tag. The classes come in pairs
// for the two table rows of a week: numbercell and FillDay for the upper row, cell and
// bottomFillDay for the lower one. The "top" anchor is the target of the Day heading in the
// details table.
QStringList monthTemplate()
{
    QStringList lines = commonStyle("9pt");
    lines << QStringLiteral(" ");
    addRule(lines, "td.DayHeader",
            {"font-family : Arial;", "font-style : italic;", "border-width : .1em;",
             "border-bottom-style : solid;", "border-top-style : none;",
             "border-right-style : none;", "border-left-style : none;"});
    lines << QStringLiteral(" ");
    addRule(lines, "td.cell", CellBorders);
    lines << QStringLiteral(" ");
    addRule(lines, "td.bottomcell", CellBorders);
    lines << QStringLiteral(" ");
    addRule(lines, "td.rightcell", RightBorders);
    addRule(lines, "td.numbercell", QStringList{"font-family : Arial;"} + RightBorders);
    lines << QStringLiteral(" ");
    addRule(lines, "td.FillDay", RightBorders);
    lines << QStringLiteral(" ");
    addRule(lines, "td.bottomFillDay", CellBorders);
    lines << QStringLiteral(" ") << QStringLiteral(" </style> ") << QString()
          << QStringLiteral("</head>") << QStringLiteral("<A NAME=\"top\"></A>")
          << QStringLiteral("<body bgcolor=white>")
          << QStringLiteral("<font face=\"Arial\" size=\"-1\">");
    return lines;
}

// Ends inside an open table cell, so the title has to follow at once; yearIndexPage writes it and
// closes the cell, the row and the table.
QStringList yearTemplate()
{
    return commonStyle("12pt") +
           QStringList{QStringLiteral(" "),
                       QStringLiteral(" </style> "),
                       QString(),
                       QStringLiteral("</head>"),
                       QStringLiteral("<body bgcolor=white>"),
                       QStringLiteral("<font face=\"Arial\" size=\"-1\">"),
                       QStringLiteral("<table width=\"100%\">"),
                       QStringLiteral("  "),
                       QStringLiteral("  <TR>"),
                       QStringLiteral("<td width=\"1%\">&nbsp;</td>"),
                       QStringLiteral("<td align=\"middle\" class=\"calmonth\">")};
}

// The month name follows the default locale: March 2024 gives "March 2024" in an English one.
QString monthYear(const QDate &date)
{
    return QLocale().toString(date, QStringLiteral("MMMM yyyy"));
}

bool passes(const TaskFilter &filter, const TextGrid &store, int row)
{
    return filter.taskPassesFilter(store.cell(StoreColumn::Done, row),
                                   store.cell(StoreColumn::Category, row));
}

// Every value of the section, in the order they are written.
const SettingKey<WebCalendarOptions> OptionKeys[] = {
    {"Title", &WebCalendarOptions::title},
    {.name = "LastFile", .member = &WebCalendarOptions::lastFile, .writtenWhenEmpty = false},
    {.name = "LastFolder", .member = &WebCalendarOptions::lastFolder, .writtenWhenEmpty = false},
    {"Details", &WebCalendarOptions::details},
    {"DateHome", &WebCalendarOptions::dateHome},
    {"IncludeTime", &WebCalendarOptions::includeTime},
    {"WithinDay", &WebCalendarOptions::withinDay},
    {"Category", &WebCalendarOptions::category},
    {"IncludeDone", &WebCalendarOptions::includeDone},
    {"IncludeAlarm", &WebCalendarOptions::includeAlarm},
    {"IncludeCategory", &WebCalendarOptions::includeCategory},
    {"Qtruncate", &WebCalendarOptions::truncateChoice},
    {"Trunc", &WebCalendarOptions::truncLength, 0, 500},
    {"FontSize", &WebCalendarOptions::fontSize, 6, 20},
    {"Fontname", &WebCalendarOptions::fontName},
    {"BackColor", &WebCalendarOptions::backColor},
    {"HomePage", &WebCalendarOptions::homePage},
    {"HomeDesc", &WebCalendarOptions::homeDesc},
};

// What a missing value reads as.
WebCalendarOptions defaultOptions()
{
    WebCalendarOptions options;
    // Only a missing value takes the maker's site: a cleared one stays cleared.
    options.homePage = VersionCheck::makerSite();
    return options;
}

} // namespace

const char *const WebCalendarOptions::Section = "WebCal";

void WebCalendarOptions::read(const IniSettings &ini)
{
    readSettingKeys(IniSection(ini, QLatin1String(Section)), OptionKeys, defaultOptions(), *this);
}

void WebCalendarOptions::write(IniSettings &ini) const
{
    IniSection section(ini, QLatin1String(Section));
    writeSettingKeys(section, OptionKeys, *this);
}

// The colour holds red in its lowest byte and blue in its third, the reverse of the web order, so
// the bytes are emitted from the lowest up. 0xFF8040 has red 40, green 80 and blue FF, and gives
// "#4080FF".
QString ColorToWebColor(int bgr)
{
    // Drops the bits above the three colour bytes; the unsigned type keeps the shifts well defined
    // for a negative number.
    const unsigned value = unsigned(bgr) & 0xFFFFFFu;
    return QStringLiteral("#%1%2%3")
        .arg(value & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((value >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((value >> 16) & 0xFF, 2, 16, QLatin1Char('0'))
        .toUpper();
}

// Escapes the text and turns the addresses in it into links. It works from left to right: the text
// before an address is escaped, the address is wrapped, and the search goes on behind it. Plain
// text without an address comes back just escaped.
QString ConvertToHref(const QString &text)
{
    static const QLatin1String schemes[] = {QLatin1String("http:"), QLatin1String("https:"),
                                            QLatin1String("mailto:")};
    QString html;
    qsizetype at = 0;
    while (at < text.size()) {
        qsizetype start = -1;
        // Takes whichever scheme occurs first from here on, not the first in the list; otherwise a
        // "mailto:" standing before an "http:" would be passed over as plain text. The match is
        // case-sensitive.
        for (const QLatin1String &scheme : schemes) {
            const qsizetype found = text.indexOf(scheme, at);
            if (found >= 0 && (start < 0 || found < start))
                start = found;
        }
        if (start < 0)
            break;
        // An address runs up to the first character with code 32 or lower, or to the end of the
        // text. In "see http:x, now" the link is "http:x," with its comma. A scheme is itself made
        // of higher codes, so the loop moves on each time.
        qsizetype end = start;
        while (end < text.size() && text.at(end).unicode() > 32)
            ++end;
        const QString link = escaped(text.mid(start, end - start));
        html += escaped(text.mid(at, start - at)) + QStringLiteral("<A HREF=\"") + link +
                QStringLiteral("\">") + link + QStringLiteral("</A>");
        at = end;
    }
    // Line breaks are replaced after the escaping, which would otherwise turn the break tags into
    // visible text. Just pairs of carriage return and line feed are replaced; a lone line feed
    // stays as it is.
    html += escaped(text.mid(at));
    html.replace(QStringLiteral("\r\n"), QStringLiteral("<br>"));
    return html;
}

WebCalendarSource::WebCalendarSource(const TextGrid &store, const TaskFilter &filter,
                                     HolidayName holidayName, const WebCalendarOptions &options)
    : m_store(store), m_filter(filter), m_holidayName(std::move(holidayName)), m_options(options)
{
}

QString WebCalendarSource::htmlDumpEventDay(const QDate &date) const
{
    QString html;
    const QString holiday = m_holidayName ? m_holidayName(date) : QString();
    if (!holiday.isEmpty())
        html = QStringLiteral("<font color=\"Blue\"><strong>") + content(holiday) +
               QStringLiteral("</strong></font><br>");
    const int day = DayNumber(date);
    const int first = FindDayRow(m_store, day, true, TaskFilter::passAll());
    if (first < 0)
        return html;
    const QString dayOfMonth = QString::number(date.day());
    const QString open = m_options.details
                             ? QStringLiteral("<A HREF=\"#") + dayOfMonth + QStringLiteral("\">")
                             : QStringLiteral("<strong>");
    const QString close = m_options.details ? QStringLiteral("</A>") : QStringLiteral("</strong>");
    const bool withTime = m_options.includeTime;
    for (int row = first;
         row < m_store.rowCountTotal() && KeyDay(m_store.cell(StoreColumn::Key, row)) == day;
         ++row) {
        if (!passes(m_filter, m_store, row))
            continue;
        const QString time = content(m_store.cell(StoreColumn::Time, row).toLower());
        const QString category = content(m_store.cell(StoreColumn::Category, row));
        html += QStringLiteral("&#149;&nbsp;");
        if (m_options.withinDay) {
            if (m_options.category)
                html += withTime
                            ? open + time + close + QLatin1Char(' ') + category + QLatin1Char(' ')
                            : open + QLatin1Char(' ') + category + close + QLatin1Char(' ');
            else
                html += withTime ? open + time + close + QLatin1Char(' ') : QStringLiteral(" ");
            const QString what = m_store.cell(StoreColumn::What, row);
            html += m_options.truncateChoice == 1 ? content(what.left(m_options.truncLength))
                                                  : IsolatedHtml(what, ConvertToHref(what));
        } else {
            html += withTime ? open + time + close + QLatin1Char(' ') + category
                             : open + QLatin1Char(' ') + category + close;
        }
        html += QStringLiteral("<br>");
    }
    return html;
}

QList<EventDetail> WebCalendarSource::htmlDumpEventDetails(const QDate &date) const
{
    QList<EventDetail> lines;
    const int day = DayNumber(date);
    const int first = FindDayRow(m_store, day, true, TaskFilter::passAll());
    if (first < 0)
        return lines;
    for (int row = first;
         row < m_store.rowCountTotal() && KeyDay(m_store.cell(StoreColumn::Key, row)) == day;
         ++row) {
        if (!passes(m_filter, m_store, row))
            continue;
        lines.append(
            {date.day(),
             m_options.includeTime ? m_store.cell(StoreColumn::Time, row).toLower() : QString(),
             m_store.cell(StoreColumn::Category, row), m_store.cell(StoreColumn::Alarm, row),
             m_store.cell(StoreColumn::Done, row), m_store.cell(StoreColumn::What, row)});
    }
    return lines;
}

std::array<int, 12> WebCalendarSource::computeMonthlyCounts(int year) const
{
    std::array<int, 12> counts{};
    for (int row = 1; row < m_store.rowCountTotal(); ++row) {
        const QDate date = DateOfDayNumber(KeyDay(m_store.cell(StoreColumn::Key, row)));
        if (date.year() == year && passes(m_filter, m_store, row))
            ++counts[size_t(date.month() - 1)];
    }
    return counts;
}

// The web form of the colour is worked out once here and shared by the title, the headings and the
// shaded cells.
WebCalendarWriter::WebCalendarWriter(const WebCalendarSource &source,
                                     const WebCalendarOptions &options)
    : m_source(source), m_options(options), m_backColor(ColorToWebColor(options.backColor))
{
}

// Returns the column from 1 to 7 in which the date stands.
int WebCalendarWriter::weekdayColumn(const QDate &date) const
{
    const int sundayFirst = DayOfWeek(date); // 1 = Sunday
    // For weeks starting on Monday the number is rotated: Sunday, 1, gives (1 + 5) % 7 + 1 = 7,
    // and Monday, 2, gives 7 % 7 + 1 = 1.
    return m_options.weekStartsSunday ? sundayFirst : (sundayFirst + 5) % 7 + 1;
}

// Lays the days out in rows of seven, with 0 in the places before the first and after the last
// day. The longest case, 31 days starting in the last column, takes 6 + 31 = 37 places, which fits
// in six rows.
WebCalendarWriter::Weeks WebCalendarWriter::weeksOf(const QDate &month) const
{
    Weeks weeks{};
    const QDate first(month.year(), month.month(), 1);
    int column = weekdayColumn(first) - 1;
    int row = 0;
    for (int day = 1; day <= first.daysInMonth(); ++day) {
        weeks[size_t(row)][size_t(column)] = day;
        if (++column == 7) {
            column = 0;
            ++row;
        }
    }
    return weeks;
}

// Shades a cell when row and column are both odd or both even. Callers count both from 1. An
// unshaded cell gets an empty attribute.
QString WebCalendarWriter::checkerBoard(int row, int column) const
{
    return row % 2 == column % 2 ? QStringLiteral("bgcolor=") + m_backColor : QString();
}

// Copies the chosen template line by line and swaps in the user's colour, size and font where a
// marker text turns up. The title is escaped, as it comes from the user.
QStringList WebCalendarWriter::head(bool yearPage) const
{
    const QStringList monthLines = monthTemplate();
    const QStringList lines = yearPage ? yearTemplate() : monthLines;
    QStringList out = {
        QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">"),
        QStringLiteral("<html><head>"),
        QStringLiteral("<META HTTP-EQUIV='Content-Type' content='text/html; charset=utf-8'>"),
        QStringLiteral("<title>") + escaped(m_options.title) + QStringLiteral("</title>"),
        QString()};
    for (int i = 0; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        if (line.contains(QLatin1String("color : #CCFFFF;")))
            out << Tab + QStringLiteral("color : ") + m_backColor + QLatin1Char(';');
        else if (monthLines.value(i).contains(QLatin1String("font-size : 9pt;")))
            out << Tab + QStringLiteral("font-size : %1pt;").arg(m_options.fontSize);
        else if (line.contains(QLatin1String("Arial")))
            out << QString(line).replace(QLatin1String("Arial"), escaped(m_options.fontName));
        else
            out << line;
    }
    return out;
}

QStringList WebCalendarWriter::homePageLink(bool yearPage) const
{
    if (m_options.homePage.isEmpty() || m_options.homeDesc.isEmpty() ||
        !IsLinkAddress(m_options.homePage))
        return {};
    QStringList lines;
    if (yearPage)
        lines << QStringLiteral("<br><CENTER>");
    else
        lines << QStringLiteral("<br>&nbsp;") << QStringLiteral("<CENTER>");
    lines << QStringLiteral("<FONT SIZE=\"-1\" FACE=\"Arial\"><A HREF=\"") +
                 escaped(m_options.homePage) + QStringLiteral("\">") + content(m_options.homeDesc) +
                 QStringLiteral("</A><BR>")
          << QStringLiteral("&nbsp;</FONT></CENTER>");
    return lines;
}

QStringList WebCalendarWriter::monthPage(const QDate &date, bool yearMode,
                                         const std::array<int, 12> &monthCounts) const
{
    const Weeks weeks = weeksOf(date);
    QStringList out = head(false);
    const QString title = content(m_options.title);
    if (yearMode) {
        out << QStringLiteral("<table width=\"100%\"><tr>")
            << QStringLiteral("<td align=\"center\" class=\"calmonth\">") + title +
                   QStringLiteral("<br>") + monthYear(date) + QStringLiteral("<br>")
            << QStringLiteral("<table BORDER COLS=4 WIDTH=\"100%\" >");
        for (int first = 1; first <= 12; first += 4) {
            out << QStringLiteral("<tr>");
            for (int month = first; month < first + 4; ++month) {
                const QDate monthStart(date.year(), month, 1);
                out << QStringLiteral("<td ALIGN=CENTER BGCOLOR=\"#FFFFFF\"><a "
                                      "href=\"%1\">%2 (%3)</a></td>")
                           .arg(monthPageName(month, date.year()), monthYear(monthStart))
                           .arg(monthCounts[size_t(month - 1)]);
            }
            out << QStringLiteral("</tr>");
        }
        out << QStringLiteral("</table>") << QStringLiteral("</tr>") << QStringLiteral("</table>");
    } else {
        out << QStringLiteral("<table width=\"100%\">")
            << QStringLiteral("<td width=\"1%\">&nbsp;</td>")
            << QStringLiteral("<td align=\"center\" class=\"calmonth\">") + title +
                   QStringLiteral("<br>") + monthYear(date) + QStringLiteral("</td>")
            << QStringLiteral("</table>");
    }
    out << QStringLiteral("<table width=\"100%\" border=0 cellspacing=0 cellpadding=1>")
        << QStringLiteral("<tr>") << QStringLiteral("<td width=1>&nbsp;</td>");
    for (int i = 0; i < 7; ++i) {
        // Qt numbers Monday 1 to Sunday 7.
        const int qtDay = m_options.weekStartsSunday ? (i + 6) % 7 + 1 : i + 1;
        const QString shade = i % 2 == 1 ? QStringLiteral(" bgcolor=") + m_backColor : QString();
        out << QStringLiteral("<td valign=top width=14% nowrap align=center class=dayheader") +
                   shade + QLatin1Char('>') + QLocale().dayName(qtDay, QLocale::LongFormat) +
                   QStringLiteral("</td>");
    }
    out << QStringLiteral("</tr>");

    for (int week = 0; week < 6; ++week) {
        if (week == 5 && weeks[5][0] == 0)
            break;
        const int row = week + 1;
        out << QStringLiteral("<tr>");
        if (week == 0)
            out << QStringLiteral("<td width=1 class=rightcell rowspan=12>&nbsp;</td>");
        for (int column = 0; column < 7; ++column) {
            const int day = weeks[size_t(week)][size_t(column)];
            const QString shade = checkerBoard(row, column + 1);
            out << (day ? QStringLiteral("<td valign=top width=14% nowrap align=right "
                                         "class=numbercell %1><A NAME=\"C%2\">%2</A></td>")
                              .arg(shade)
                              .arg(day)
                        : QStringLiteral("<td width=14% class=FillDay %1>&nbsp;</td>").arg(shade));
        }
        out << QStringLiteral("</tr>") << QStringLiteral("<tr>");
        for (int column = 0; column < 7; ++column) {
            const int day = weeks[size_t(week)][size_t(column)];
            const QString shade = checkerBoard(row, column + 1);
            if (!day) {
                out << QStringLiteral("<td width=14% class=BottomFillDay height=\"90\" %1>&nbsp;"
                                      "</td>")
                           .arg(shade);
                continue;
            }
            QString cell = m_source.htmlDumpEventDay(QDate(date.year(), date.month(), day));
            if (cell.isEmpty())
                cell = QStringLiteral("&nbsp;");
            const QString height = column == 0 ? QStringLiteral("height=\"90\"") : QString();
            out << QStringLiteral("<td width=14% class=cell ") + shade +
                       QStringLiteral(" valign=\"top\" ") + height + QLatin1Char('>') + cell +
                       QStringLiteral("</td>");
        }
        out << QStringLiteral("</tr>");
    }
    out << QStringLiteral("</table>") << QStringLiteral("</font>");
    if (m_options.details)
        out << details(weeks, date);
    out << homePageLink(false);
    if (m_options.dateHome)
        out << QStringLiteral("<p align=center><font size=\"-2\">Calendar generated on ") +
                   QLocale().toString(Today(), QLocale::LongFormat) + QStringLiteral("</font></p>");
    out << QStringLiteral("</body></html>");
    return out;
}

QStringList WebCalendarWriter::details(const Weeks &weeks, const QDate &month) const
{
    const bool columns[] = {m_options.includeTime, m_options.includeCategory,
                            m_options.includeAlarm, m_options.includeDone};
    const char *const titles[] = {"Time", "Category", "Alarm?", "Done?"};
    const int shown = int(std::count(std::begin(columns), std::end(columns), true));
    QStringList out = {QStringLiteral("<p>"),
                       QStringLiteral("<table width=\"100%\" border=\"1\" cellpadding=\"3\" "
                                      "cellspacing=\"0\">"),
                       QStringLiteral("<tr>"),
                       QStringLiteral("<td colspan=\"%1\" align=\"center\" "
                                      "class=\"calmonth\">Details</td>")
                           .arg(2 + shown),
                       QStringLiteral("</tr>"),
                       QStringLiteral("<tr>")};
    const QString header =
        QStringLiteral("<td class=dayheader align=\"center\" bgcolor=") + m_backColor;
    out << header + QStringLiteral("><a href=\"#top\">Day</A></td>");
    for (int i = 0; i < 4; ++i) {
        if (columns[i])
            out << header + QLatin1Char('>') + QLatin1String(titles[i]) + QStringLiteral("</td>");
    }
    out << QStringLiteral("<td width=%1% class=dayheader bgcolor=%2>Notes</td>")
               .arg(55 + 7 * (4 - shown))
               .arg(m_backColor)
        << QStringLiteral("</tr>");

    const QString centred = QStringLiteral("<td class=detail valign=\"top\" align=\"center\">");
    for (const auto &week : weeks) {
        for (int day : week) {
            if (!day)
                continue;
            const QList<EventDetail> lines =
                m_source.htmlDumpEventDetails(QDate(month.year(), month.month(), day));
            for (const EventDetail &line : lines) {
                const QString fields[] = {content(line.time), content(line.category),
                                          content(line.alarm), content(line.done)};
                out << QStringLiteral("<tr>")
                    << centred + QStringLiteral("<a name=\"%1\" href=\"#C%1\">%1</a></td>")
                                     .arg(line.dayOfMonth);
                for (int i = 0; i < 4; ++i) {
                    if (columns[i])
                        out << centred + fields[i] + QStringLiteral("</td>");
                }
                out << QStringLiteral("<td class=detail valign=\"top\" align=\"left\">") +
                           IsolatedHtml(line.what, ConvertToHref(line.what)) +
                           QStringLiteral("</td>")
                    << QStringLiteral("</tr>");
            }
        }
    }
    out << QStringLiteral("</table>");
    return out;
}

QStringList WebCalendarWriter::yearIndexPage(int year) const
{
    QStringList out = head(true);
    out << QStringLiteral("<P>%1<br>%2</P></td></TR>").arg(content(m_options.title)).arg(year)
        << QStringLiteral("</table>")
        << QStringLiteral("<table border=0 cellspacing=0 cellpadding=1></table>")
        << QStringLiteral("<DIV align=center>")
        << QStringLiteral("<TABLE style=\"HEIGHT: 116px; WIDTH: 350px\">")
        << QStringLiteral("<TR>");
    for (int month = 1; month <= 12; ++month) {
        QString line = QStringLiteral("<TD><P><A href=\"%1\">%2</A></P>")
                           .arg(monthPageName(month, year), monthYear(QDate(year, month, 1)));
        line += month % 2 == 0 ? QStringLiteral("</TD></TR>") : QStringLiteral("</TD>");
        out << line;
        if (month % 2 == 0 && month < 12)
            out << QStringLiteral("<TR>");
    }
    out << QStringLiteral("</TABLE></DIV></font>") << homePageLink(true)
        << QStringLiteral("</body></html>");
    return out;
}

// Month 3 of 2024 gives "3_2024.htm". The links in both kinds of page are built from this name, so
// a month page has to be saved under it.
QString WebCalendarWriter::monthPageName(int month, int year)
{
    return QStringLiteral("%1_%2.htm").arg(month).arg(year);
}

// Without a month and underscore, the name can't clash with that of a month page.
QString WebCalendarWriter::yearPageName(int year)
{
    return QStringLiteral("%1.htm").arg(year);
}

// Writes the lines as UTF-8, the charset that head() declares, each ended by carriage return and
// line feed. Returns false and fills message on failure; on success message is left untouched.
bool WriteWebPage(const QString &fileName, const QStringList &lines, QString &message)
{
    QSaveFile file(fileName);
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += line.toUtf8() + "\r\n";
    // QSaveFile writes to a temporary file and puts it in place at commit(). If opening, writing
    // or committing fails, a page already there under this name keeps its old content.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        message = QStringLiteral("Cannot Create ") + fileName;
        return false;
    }
    return true;
}
