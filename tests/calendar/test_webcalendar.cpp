#include "base/settings.h"
#include "calendar/webcalendar.h"
#include "store/taskfilter.h"
#include "store/taskstore.h"
#include "store/textgrid.h"
#include "testmain.h"

#include <QFile>
#include <QSettings>
#include <QStandardPaths>

namespace {

// Hides done tasks.
class NotDoneOnly : public TaskFilter
{
public:
    bool taskPassesFilter(const QString &done, const QString &) const override
    {
        return done != QLatin1String("Yes");
    }
    bool isFilterOn() const override { return true; }
};

// Appends one task row; rows are not sorted, so the order of the calls is the order in the store.
// The cells are time, category, text, done and alarm, which together with the key fill the six
// columns.
void addTask(TextGrid &store, const QDate &day, int sequence, const QStringList &cells)
{
    // The old row count is the index of the new row. After init() the count is 1, so the first
    // task lands in row 1 and the count becomes 2.
    const int row = store.rowCountTotal();
    store.setRowCountTotal(row + 1);
    store.setRowCells(row, QStringList{StoreKey(DayNumber(day), sequence)} + cells);
}

// The settings file as a text editor shows it.
QByteArray settingsFileBytes()
{
    IniSettings::flush();
    QFile file(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
               QLatin1Char('/') + QLatin1String(IniSettings::Organization) + QLatin1Char('/') +
               QLatin1String(IniSettings::Application) + QLatin1String(".conf"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Counts lines, not occurrences: a line that holds the text twice still adds one.
int countLines(const QStringList &lines, const QString &part)
{
    int count = 0;
    for (const QString &line : lines)
        count += line.contains(part) ? 1 : 0;
    return count;
}

} // namespace

Q_DECLARE_METATYPE(WebCalendarOptions)

class TestWebCalendar : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void colorToWebColor_data();
    void colorToWebColor();
    void convertToHref_data();
    void convertToHref();
    void weeksOfTheMonth_data();
    void weeksOfTheMonth();
    void mondayWeekStartsTheHeaderWithMonday();
    void dayCellOfATask_data();
    void dayCellOfATask();
    void detailsTableColumns_data();
    void detailsTableColumns();
    void detailsEscapeAndLinkOnce();
    void directionControlsCannotReorderThePage();
    void monthlyCountsFollowTheFilter();
    void headTakesFontSizeAndColour();
    void yearIndexLinksEveryMonth();
    void settingsFileAsWritten_data();
    void settingsFileAsWritten();
    void storedSettingsAreRead();

private:
    TextGrid m_store{6, 1};
    WebCalendarOptions m_options;
    TaskFilter m_all;
};

// The store and the options are shared by all tests of the class, so both are reset here.
// Shrinking the grid to one row removes the tasks of the previous test, and a new options object
// undoes changes to single fields.
void TestWebCalendar::init()
{
    m_store.setSize(6, 1);
    m_options = WebCalendarOptions();
    m_options.homePage = "http://maker.test";
    m_options.dateHome = false;
}

void TestWebCalendar::colorToWebColor_data()
{
    QTest::addColumn<int>("bgr");
    QTest::addColumn<QString>("web");
    // Red sits in the lowest byte of the number but comes first in the web form, so 0x000005 gives
    // #050000. In 0x0B0A00 blue is 0B and green is 0A, giving #000A0B. The default 16777177 is
    // 0xFFFFD9, giving #D9FFFF.
    QTest::newRow("red 5") << 0x000005 << "#050000";
    QTest::newRow("green 10, blue 11") << 0x0B0A00 << "#000A0B";
    QTest::newRow("default") << 16777177 << "#D9FFFF";
    QTest::newRow("black") << 0 << "#000000";
}

void TestWebCalendar::colorToWebColor()
{
    QFETCH(int, bgr);
    QTEST(ColorToWebColor(bgr), "web");
}

void TestWebCalendar::convertToHref_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("html");
    QTest::newRow("link at the end") << "See http://a.test/x"
                                     << "See <A HREF=\"http://a.test/x\">http://a.test/x</A>";
    // The link must end before the line break, and the pair of carriage return and line feed
    // becomes a single <br>.
    QTest::newRow("link before a line break")
        << "http://a.test\r\nnext"
        << "<A HREF=\"http://a.test\">http://a.test</A><br>next";
    QTest::newRow("https and mailto") << "https://s.test mailto:ann@b.test"
                                      << "<A HREF=\"https://s.test\">https://s.test</A> "
                                         "<A HREF=\"mailto:ann@b.test\">mailto:ann@b.test</A>";
    // Markup characters are escaped, so the reader sees the typed text.
    QTest::newRow("markup stays text") << "<b>bold</b> & \"q\""
                                       << "&lt;b&gt;bold&lt;/b&gt; &amp; &quot;q&quot;";
    // The quote does not end the link; it is written as &quot; in both the attribute and the
    // visible text.
    QTest::newRow("quote in a link cannot leave the attribute")
        << "http://a.test/\"onclick=x"
        << "<A HREF=\"http://a.test/&quot;onclick=x\">http://a.test/&quot;onclick=x</A>";
    // Each occurrence gets its own single link. Replacing every match of the address throughout
    // the text, once per link found, would nest a second link inside the first.
    QTest::newRow("same link twice") << "http://a.test http://a.test"
                                     << "<A HREF=\"http://a.test\">http://a.test</A> "
                                        "<A HREF=\"http://a.test\">http://a.test</A>";
    // Text that looks like an address but has another scheme passes through without a link.
    QTest::newRow("other schemes are text") << "javascript:alert(1)"
                                            << "javascript:alert(1)";
}

void TestWebCalendar::convertToHref()
{
    QFETCH(QString, text);
    QTEST(ConvertToHref(text), "html");
}

void TestWebCalendar::weeksOfTheMonth_data()
{
    QTest::addColumn<QDate>("month");
    QTest::addColumn<bool>("sunday");
    QTest::addColumn<int>("firstColumn");
    QTest::addColumn<int>("weekRows");
    // Equals 7 * weekRows minus the days of the month. February 2026 fills four rows exactly, yet
    // five are expected, so 35 - 28 = 7. January 2027 has 5 blanks before the 1st, and 5 + 31 = 36
    // cells need six rows, so 42 - 31 = 11.
    QTest::addColumn<int>("fillCells");
    // February 2026 starts on a Sunday and has 28 days: the 5th week is empty.
    QTest::newRow("28 days from column 1") << QDate(2026, 2, 1) << true << 1 << 5 << 7;
    // January 2027 starts on a Friday: 31 days need six weeks.
    QTest::newRow("31 days from Friday") << QDate(2027, 1, 1) << true << 6 << 6 << 11;
    // The same month with Monday first puts the 1st in column 7: 6 blanks before it and 1 after
    // the 28th, again 7 in five rows.
    QTest::newRow("Monday week, 1st a Sunday") << QDate(2026, 2, 1) << false << 7 << 5 << 7;
}

void TestWebCalendar::weeksOfTheMonth()
{
    QFETCH(QDate, month);
    QFETCH(bool, sunday);
    QFETCH(int, firstColumn);
    QFETCH(int, weekRows);
    QFETCH(int, fillCells);
    m_options.weekStartsSunday = sunday;
    m_options.details = false;
    const WebCalendarSource source(m_store, m_all, {}, m_options);
    const WebCalendarWriter writer(source, m_options);
    const WebCalendarWriter::Weeks weeks = writer.weeksOf(month);
    // The column in the data counts from 1, the array from 0.
    QCOMPARE(weeks[0][size_t(firstColumn - 1)], 1);
    const QStringList page = writer.monthPage(month, false);
    // Each day takes two cells, one with its number and one with its content, and each blank
    // likewise takes a FillDay and a BottomFillDay cell. All four counts must agree, or the rows
    // of the table would not line up.
    QCOMPARE(countLines(page, "class=numbercell"), month.daysInMonth());
    QCOMPARE(countLines(page, "class=FillDay"), fillCells);
    QCOMPARE(countLines(page, "class=BottomFillDay"), fillCells);
    // The space after "cell" keeps longer class names that begin the same way out of the count.
    QCOMPARE(countLines(page, "class=cell "), month.daysInMonth());
    QCOMPARE(countLines(page, "class=FillDay") + countLines(page, "class=numbercell"),
             7 * weekRows);
    QCOMPARE(page.last(), QStringLiteral("</body></html>"));
}

void TestWebCalendar::mondayWeekStartsTheHeaderWithMonday()
{
    m_options.weekStartsSunday = false;
    const WebCalendarSource source(m_store, m_all, {}, m_options);
    const QStringList page =
        WebCalendarWriter(source, m_options).monthPage(QDate(2026, 2, 1), false);
    // QStringList::indexOf() with a regular expression needs the whole line to match, hence the .*
    // on both sides.
    const int first = int(page.indexOf(QRegularExpression(".*class=dayheader.*")));
    QVERIFY(page.at(first).endsWith(">Monday</td>"));
    // The seven header cells are consecutive lines, so first + 1 is the second day, first + 6 the
    // last, and first + 7 closes the row.
    QVERIFY(page.at(first + 1).contains(" bgcolor=#D9FFFF>Tuesday</td>"));
    QVERIFY(page.at(first + 6).endsWith(">Sunday</td>"));
    QCOMPARE(page.at(first + 7), QStringLiteral("</tr>"));
}

void TestWebCalendar::dayCellOfATask_data()
{
    QTest::addColumn<bool>("withinDay");
    QTest::addColumn<bool>("category");
    QTest::addColumn<bool>("time");
    QTest::addColumn<int>("truncate");
    QTest::addColumn<QString>("html");
    // Every row expects the holiday name first, with its ampersand escaped.
    const QString holiday = "<font color=\"Blue\"><strong>Bank &amp; Co day</strong></font><br>";
    // With withinDay off, the entry shows the category and not the task text. The stored "9:00 AM"
    // appears as "9:00 am", and the link target #6 is the day of the month.
    QTest::newRow("categories only")
        << false << true << true << 0
        << holiday + "&#149;&nbsp;<A HREF=\"#6\">9:00 am</A> Work &amp; play<br>";
    // Without a time there is nothing else to carry the link, so it moves to the category.
    QTest::newRow("categories without time")
        << false << true << false << 0
        << holiday + "&#149;&nbsp;<A HREF=\"#6\"> Work &amp; play</A><br>";
    // Now the task text is shown, with the category in front of it. The address in the text
    // becomes a link of its own, outside the one around the time.
    QTest::newRow("texts with category")
        << true << true << true << 0
        << holiday + "&#149;&nbsp;<A HREF=\"#6\">9:00 am</A> Work &amp; play Call "
                     "<A HREF=\"http://a.test\">http://a.test</A><br>";
    // Cutting to length 0 removes the text but keeps the time link and the line break. The rows
    // with truncate 0 use the same length 0 and still show the full text, so the length alone does
    // not cut.
    QTest::newRow("texts cut to nothing")
        << true << false << true << 1 << holiday + "&#149;&nbsp;<A HREF=\"#6\">9:00 am</A> <br>";
}

void TestWebCalendar::dayCellOfATask()
{
    QFETCH(bool, withinDay);
    QFETCH(bool, category);
    QFETCH(bool, time);
    QFETCH(int, truncate);
    const QDate day(2026, 5, 6);
    addTask(m_store, day, 100, {"9:00 AM", "Work & play", "Call http://a.test", "No", "No"});
    addTask(m_store, day, 101, {"10:00 AM", "Work", "Hidden: done", "Yes", "No"});
    m_options.withinDay = withinDay;
    m_options.category = category;
    m_options.includeTime = time;
    m_options.truncateChoice = truncate;
    m_options.truncLength = 0;
    NotDoneOnly filter;
    const WebCalendarSource source(
        m_store, filter, [](const QDate &) { return "Bank & Co day"; }, m_options);
    QTEST(source.htmlDumpEventDay(day), "html");
}

void TestWebCalendar::detailsTableColumns_data()
{
    QTest::addColumn<bool>("optional");
    QTest::addColumn<QString>("colspan");
    QTest::addColumn<QString>("notes");
    // Day and Notes are there in both cases, giving a span of 2; time, category, alarm and done
    // raise it to 6, and Notes shrinks from 83% to 55% to make room.
    QTest::newRow("none") << false
                          << "<td colspan=\"2\" align=\"center\" class=\"calmonth\">Details</td>"
                          << "<td width=83% class=dayheader bgcolor=#D9FFFF>Notes</td>";
    QTest::newRow("all") << true
                         << "<td colspan=\"6\" align=\"center\" class=\"calmonth\">Details</td>"
                         << "<td width=55% class=dayheader bgcolor=#D9FFFF>Notes</td>";
}

void TestWebCalendar::detailsTableColumns()
{
    QFETCH(bool, optional);
    m_options.includeTime = optional;
    m_options.includeCategory = optional;
    m_options.includeAlarm = optional;
    m_options.includeDone = optional;
    const WebCalendarSource source(m_store, m_all, {}, m_options);
    const QStringList page =
        WebCalendarWriter(source, m_options).monthPage(QDate(2026, 5, 1), false);
    QFETCH(QString, colspan);
    QFETCH(QString, notes);
    QVERIFY(page.contains(colspan));
    QVERIFY(page.contains(notes));
    // The Day heading links to #top, so the page must also contain the anchor of that name checked
    // below.
    QVERIFY(page.contains("<td class=dayheader align=\"center\" bgcolor=#D9FFFF><a "
                          "href=\"#top\">Day</A></td>"));
    QVERIFY(page.contains("<A NAME=\"top\"></A>"));
}

// An override left open in a task would turn the rest of the day, the
// holiday name and the details around; each text is isolated on its own.
void TestWebCalendar::directionControlsCannotReorderThePage()
{
    const QDate day(2026, 5, 6);
    const QString what = QString::fromUtf8("Pay \u202Erent http://a.test");
    const QString category = QString::fromUtf8("\u05E2\u05D1\u05D5\u05D3\u05D4");
    addTask(m_store, day, 100, {"9:00 AM", category, what, "No", "No"});
    addTask(m_store, day, 101, {"10:00 AM", "Work", "Plain", "No", "No"});
    m_options.withinDay = true;
    m_options.category = true;
    m_options.includeCategory = true;
    const WebCalendarSource source(
        m_store, m_all, [](const QDate &) { return QString::fromUtf8("Day \u202Eof"); }, m_options);
    const QString cell = source.htmlDumpEventDay(day);
    QVERIFY2(cell.contains("<strong><bdi>Day \u202Eof</bdi></strong>"), qPrintable(cell));
    QVERIFY(cell.contains("<bdi>" + category + "</bdi>"));
    QVERIFY(
        cell.contains("<bdi>Pay \u202Erent <A HREF=\"http://a.test\">http://a.test</A></bdi><br>"));
    QVERIFY(cell.contains("Work Plain<br>"));

    const QStringList page = WebCalendarWriter(source, m_options).monthPage(day, false);
    QCOMPARE(countLines(page, "<td class=detail valign=\"top\" align=\"left\"><bdi>Pay "
                              "\u202Erent <A HREF=\"http://a.test\">http://a.test</A></bdi></td>"),
             1);
    QCOMPARE(countLines(page, "<td class=detail valign=\"top\" align=\"center\"><bdi>" + category +
                                  "</bdi></td>"),
             1);
}

void TestWebCalendar::detailsEscapeAndLinkOnce()
{
    const QDate day(2026, 5, 6);
    // Category and text both carry markup, and the tab before the address must survive as it is.
    addTask(m_store, day, 100,
            {"9:00 AM", "<i>Cat</i>", "<script>x</script>\tmailto:a@b.test", "No", "Yes"});
    // Adds the alarm column; the "Yes" expected below is the last cell of the task, since its done
    // cell is "No".
    m_options.includeAlarm = true;
    const WebCalendarSource source(m_store, m_all, {}, m_options);
    const QStringList page = WebCalendarWriter(source, m_options).monthPage(day, false);
    // Escaping has to come out once and the link once: escaping after linking would destroy the
    // anchor, and linking twice would nest it.
    const QString row = "<td class=detail valign=\"top\" align=\"left\">&lt;script&gt;x&lt;/"
                        "script&gt;\t<A HREF=\"mailto:a@b.test\">mailto:a@b.test</A></td>";
    QCOMPARE(countLines(page, row), 1);
    // The name "6" is the target of the #6 links in the day cells.
    QVERIFY(page.contains("<td class=detail valign=\"top\" align=\"center\"><a name=\"6\" "
                          "href=\"#C6\">6</a></td>"));
    QVERIFY(page.contains("<td class=detail valign=\"top\" align=\"center\">&lt;i&gt;Cat&lt;/"
                          "i&gt;</td>"));
    QVERIFY(page.contains("<td class=detail valign=\"top\" align=\"center\">Yes</td>"));
    // Searches the joined page, so the calendar cells are covered as well as the details table.
    QCOMPARE(page.join("").count("<script>"), 0);
}

void TestWebCalendar::monthlyCountsFollowTheFilter()
{
    addTask(m_store, QDate(2026, 1, 5), 100, {"", "", "a", "No", "No"});
    addTask(m_store, QDate(2026, 1, 9), 100, {"", "", "done", "Yes", "No"});
    addTask(m_store, QDate(2026, 3, 1), 100, {"", "", "b", "No", "No"});
    addTask(m_store, QDate(2027, 1, 1), 100, {"", "", "next year", "No", "No"});
    addTask(m_store, QDate(2026, 12, 31), 100, {"", "", "last row", "No", "No"});
    NotDoneOnly filter;
    const WebCalendarSource source(m_store, filter, {}, m_options);
    const std::array<int, 12> counts = source.computeMonthlyCounts(2026);
    QCOMPARE(counts[0], 1);
    QCOMPARE(counts[1], 0);
    QCOMPARE(counts[2], 1);
    QCOMPARE(counts[11], 1);
}

void TestWebCalendar::headTakesFontSizeAndColour()
{
    m_options.fontSize = 12;
    m_options.fontName = "Verdana";
    const WebCalendarSource source(m_store, m_all, {}, m_options);
    const QStringList page =
        WebCalendarWriter(source, m_options).monthPage(QDate(2026, 5, 1), false);
    // Five head lines, then the 84 lines of the style sheet and body start.
    QCOMPARE(page.at(3), QStringLiteral("<title>Kestrane</title>"));
    QCOMPARE(page.at(5), QString());
    QCOMPARE(page.at(5 + 1), QStringLiteral("<style type=\"text/css\"> body  {"));
    QCOMPARE(page.at(5 + 3), QStringLiteral("\tfont-size : 12pt;"));
    QCOMPARE(page.at(5 + 12), QStringLiteral("\tcolor : #D9FFFF;"));
    QCOMPARE(page.at(5 + 17), QStringLiteral("\tfont-size : 12pt;"));
    // The chosen font name appears both in the style sheet and in the font tag at the end of the
    // block.
    QCOMPARE(page.at(5 + 8), QStringLiteral(" \tfont-family : Verdana;"));
    QCOMPARE(page.at(5 + 83), QStringLiteral("<font face=\"Verdana\" size=\"-1\">"));
}

void TestWebCalendar::yearIndexLinksEveryMonth()
{
    m_options.title = "Our <family>";
    const WebCalendarSource source(m_store, m_all, {}, m_options);
    const QStringList page = WebCalendarWriter(source, m_options).yearIndexPage(2026);
    // The writer's page names are static and carry no leading zero for the month; the links in the
    // index rely on the same names.
    QCOMPARE(WebCalendarWriter::yearPageName(2026), QStringLiteral("2026.htm"));
    QCOMPARE(WebCalendarWriter::monthPageName(3, 2026), QStringLiteral("3_2026.htm"));
    QCOMPARE(countLines(page, "<TD><P><A href=\""), 12);
    // December ends its table row, so </TR> belongs to the expected line.
    QVERIFY(page.contains("<TD><P><A href=\"12_2026.htm\">December 2026</A></P></TD></TR>"));
    // The title is escaped before it is put in front of the year.
    QVERIFY(page.contains("<P>Our &lt;family&gt;<br>2026</P></td></TR>"));
    QVERIFY(page.contains("<FONT SIZE=\"-1\" FACE=\"Arial\"><A HREF=\"http://maker.test\">Click "
                          "to go to Brellwick Corporation</A><BR>"));
    QCOMPARE(page.last(), QStringLiteral("</body></html>"));
}

// The section as the file keeps it: names, value texts, and the values written.
void TestWebCalendar::settingsFileAsWritten_data()
{
    QTest::addColumn<WebCalendarOptions>("options");
    QTest::addColumn<QByteArray>("file");

    QTest::newRow("defaults") << WebCalendarOptions()
                              << QByteArray("[WebCal]\n"
                                            "BackColor=16777177\n"
                                            "Category=1\n"
                                            "DateHome=1\n"
                                            "Details=1\n"
                                            "FontSize=9\n"
                                            "Fontname=Arial\n"
                                            "HomeDesc=Click to go to Brellwick Corporation\n"
                                            "HomePage=\n"
                                            "IncludeAlarm=0\n"
                                            "IncludeCategory=1\n"
                                            "IncludeDone=0\n"
                                            "IncludeTime=1\n"
                                            "LastFile=tasks.htm\n"
                                            "LastFolder=/earlier\n"
                                            "Qtruncate=0\n"
                                            "Title=Kestrane\n"
                                            "Trunc=50\n"
                                            "WithinDay=0\n");
    WebCalendarOptions changed;
    changed.title = QStringLiteral("My, \"own\" calendar");
    changed.lastFile.clear();
    changed.lastFolder = QStringLiteral("/home/me/web pages");
    changed.details = false;
    changed.dateHome = false;
    changed.includeTime = false;
    changed.withinDay = true;
    changed.category = false;
    changed.includeDone = true;
    changed.includeAlarm = true;
    changed.includeCategory = false;
    changed.truncateChoice = 1;
    changed.truncLength = 120;
    changed.fontSize = 14;
    changed.fontName = QStringLiteral("DejaVu Sans");
    changed.backColor = 255;
    changed.homePage = QStringLiteral("https://example.test/home");
    changed.homeDesc = QString();
    changed.weekStartsSunday = false;
    QTest::newRow("changed") << changed
                             << QByteArray("[WebCal]\n"
                                           "BackColor=255\n"
                                           "Category=0\n"
                                           "DateHome=0\n"
                                           "Details=0\n"
                                           "FontSize=14\n"
                                           "Fontname=DejaVu Sans\n"
                                           "HomeDesc=\n"
                                           "HomePage=https://example.test/home\n"
                                           "IncludeAlarm=1\n"
                                           "IncludeCategory=0\n"
                                           "IncludeDone=1\n"
                                           "IncludeTime=0\n"
                                           "LastFile=earlier.htm\n"
                                           "LastFolder=/home/me/web pages\n"
                                           "Qtruncate=1\n"
                                           "Title=\"My, \\\"own\\\" calendar\"\n"
                                           "Trunc=120\n"
                                           "WithinDay=1\n");
}

void TestWebCalendar::settingsFileAsWritten()
{
    QFETCH(WebCalendarOptions, options);
    QFETCH(QByteArray, file);

    IniSettings ini;
    const QString section = QLatin1String(WebCalendarOptions::Section);
    ini.eraseSection(section);
    // An empty file name or folder leaves the stored one as it is.
    ini.writeString(section, QStringLiteral("LastFile"), QStringLiteral("earlier.htm"));
    ini.writeString(section, QStringLiteral("LastFolder"), QStringLiteral("/earlier"));
    options.write(ini);
    QCOMPARE(settingsFileBytes(), file);
}

void TestWebCalendar::storedSettingsAreRead()
{
    IniSettings ini;
    ini.eraseSection(QLatin1String(WebCalendarOptions::Section));
    WebCalendarOptions written;
    written.title = QStringLiteral("Stored");
    written.lastFolder = QStringLiteral("/pages");
    written.withinDay = true;
    written.includeDone = true;
    written.truncateChoice = 1;
    written.fontName = QStringLiteral("Serif");
    written.backColor = 65535;
    written.homeDesc = QStringLiteral("Home");
    written.write(ini);
    const QString section = QLatin1String(WebCalendarOptions::Section);
    // Out of range numbers are bounded; a missing home page is the maker's site.
    ini.writeString(section, QStringLiteral("Trunc"), QStringLiteral("900"));
    ini.writeString(section, QStringLiteral("FontSize"), QStringLiteral("3"));
    ini.writeString(section, QStringLiteral("Details"), QStringLiteral("no"));
    QSettings(IniSettings::Organization, IniSettings::Application)
        .remove(section + QStringLiteral("/HomePage"));

    WebCalendarOptions read;
    read.weekStartsSunday = false;
    read.read(ini);
    QCOMPARE(read.title, QStringLiteral("Stored"));
    QCOMPARE(read.lastFile, QStringLiteral("tasks.htm"));
    QCOMPARE(read.lastFolder, QStringLiteral("/pages"));
    QCOMPARE(read.details, true);
    QCOMPARE(read.dateHome, true);
    QCOMPARE(read.includeTime, true);
    QCOMPARE(read.withinDay, true);
    QCOMPARE(read.category, true);
    QCOMPARE(read.includeDone, true);
    QCOMPARE(read.includeAlarm, false);
    QCOMPARE(read.includeCategory, true);
    QCOMPARE(read.truncateChoice, 1);
    QCOMPARE(read.truncLength, 500);
    QCOMPARE(read.fontSize, 6);
    QCOMPARE(read.fontName, QStringLiteral("Serif"));
    QCOMPARE(read.backColor, 65535);
    QCOMPARE(read.homePage, QStringLiteral("http://www.brellwick.com"));
    QCOMPARE(read.homeDesc, QStringLiteral("Home"));
    QCOMPARE(read.weekStartsSunday, false);
}

KESTRANE_CORE_TEST_MAIN(TestWebCalendar)
#include "test_webcalendar.moc"
