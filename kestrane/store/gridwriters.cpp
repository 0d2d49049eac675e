#include "store/gridwriters.h"

#include "base/utility.h"
#include "store/textgrid.h"

#include <QSaveFile>
#include <QStringList>

namespace {

const QLatin1String LineEnd("\r\n");
const QLatin1String EmptyHtmlCell("<br>");

// Cell texts are user data: they are escaped so that markup in a note shows
// as text instead of becoming part of the page, and isolated so that their
// direction controls cannot reorder what follows.
QString HtmlCellText(const QString &text, bool linkAddresses)
{
    if (text.isEmpty())
        return EmptyHtmlCell;
    const QString escaped = text.toHtmlEscaped();
    if (linkAddresses && IsLinkAddress(text))
        return IsolatedHtml(text, QLatin1String("<A HREF=\"") + escaped + QLatin1String("\">") +
                                      escaped + QLatin1String("</A>"));
    QString result = escaped;
    result.replace(QLatin1Char('\r'), EmptyHtmlCell);
    return IsolatedHtml(text, result);
}

QString HtmlCellLine(const QString &text, const QString &noWrap, const HtmlCellStyle &style,
                     bool linkAddresses)
{
    QString line = QLatin1String("<td") + noWrap;
    // The optional is tested, not the colour, so black (0) is still written.
    if (style.background)
        line += QLatin1String(" BGCOLOR=\"") + HtmlColor(*style.background) + QLatin1Char('"');
    line += QLatin1Char('>');
    if (style.fontColor)
        line +=
            QLatin1String("<Font Color=\"") + HtmlColor(*style.fontColor) + QLatin1String("\">");
    if (style.bold)
        line += QLatin1String("<B>");
    if (style.italic)
        line += QLatin1String("<I>");
    if (style.underline)
        line += QLatin1String("<U>");
    line += HtmlCellText(text, linkAddresses);
    // Tags close in the reverse order of opening: a bold italic "x" gives <B><I>x</I></B>.
    if (style.underline)
        line += QLatin1String("</U>");
    if (style.italic)
        line += QLatin1String("</I>");
    if (style.bold)
        line += QLatin1String("</B>");
    if (style.fontColor)
        line += QLatin1String("</Font>");
    return line + QLatin1String("</td>");
}

QStringList HtmlLines(const TextGrid &grid, const HtmlExportOptions &options)
{
    const QString noWrap = options.wordWrap ? QString() : QStringLiteral(" nowrap");
    QStringList lines;
    lines << QStringLiteral(
        "<table border=\"1\" cellspacing=\"0\" cellpadding=\"0\" Width=\"100%\">");

    lines << QStringLiteral("<tr>");
    for (int c = 0; c < grid.colCount(); ++c)
        lines << QLatin1String("<td") + noWrap + QLatin1String(" BGCOLOR=\"") +
                     HtmlColor(options.headerColor) + QLatin1String("\"><B>") +
                     HtmlCellText(grid.cell(c, 0), options.linkAddresses) +
                     QLatin1String("</B></td>");
    lines << QStringLiteral("</tr>");

    for (int r = 1; r < grid.rowCountTotal(); ++r) {
        lines << QStringLiteral("<tr>");
        for (int c = 0; c < grid.colCount(); ++c) {
            // Calling an unset std::function throws, hence the test. The row passed counts the
            // header, so the first data row is 1.
            const HtmlCellStyle style =
                options.cellStyle ? options.cellStyle(c, r) : HtmlCellStyle();
            lines << HtmlCellLine(grid.cell(c, r), noWrap, style, options.linkAddresses);
        }
        lines << QStringLiteral("</tr>");
    }
    lines << QStringLiteral("</table><p>");
    return lines;
}

// Fields holding a separator, a quotation mark or a line break are quoted,
// with inner quotation marks doubled, so that a spreadsheet reads every row
// back whole; line breaks inside a field are written as LF alone.
QString CsvField(const QString &text)
{
    if (text.isEmpty())
        return QStringLiteral("\"\"");
    const bool quote = text.contains(QLatin1Char(',')) || text.contains(QLatin1Char('"')) ||
                       text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'));
    if (!quote)
        return text;
    QString field = text;
    field.replace(LineEnd, QLatin1String("\n"));
    // Inner marks are doubled before the outer pair is added, so that pair stays single: a"b,c
    // becomes "a""b,c".
    field.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + field + QLatin1Char('"');
}

GridIoResult WriteWholeFile(const QString &fileName, const QByteArray &bytes)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return GridIoResult::failure(QStringLiteral("Cannot Create file ") + fileName);
    // A short write skips commit(), and QSaveFile then drops its temporary file and leaves the old
    // one as it was.
    if (file.write(bytes) != bytes.size() || !file.commit())
        return GridIoResult::failure(QStringLiteral("Cannot write file ") + fileName);
    return {};
}

} // namespace

QString HtmlColor(quint32 rgb)
{
    // The mask drops the top byte, which would give eight digits; zeros pad short values, so
    // 0x0A0B becomes #000A0B.
    return QStringLiteral("#%1").arg(rgb & 0xFFFFFF, 6, 16, QLatin1Char('0')).toUpper();
}

int CellLineCount(const QString &text, bool multiLine)
{
    return multiLine ? 1 + int(text.count(QLatin1Char('\r'))) : 1;
}

GridIoResult ExportHtml(const TextGrid &grid, const QString &fileName,
                        const HtmlExportOptions &options)
{
    QString text;
    for (const QString &line : HtmlLines(grid, options))
        text += line + LineEnd;
    // The page is the table alone, with no head to declare its encoding: the
    // byte-order mark tells a browser that it is UTF-8.
    return WriteWholeFile(fileName, QByteArrayLiteral("\xEF\xBB\xBF") + text.toUtf8());
}

GridIoResult ExportCsv(const TextGrid &grid, const QString &fileName)
{
    QString text;
    for (int r = 0; r < grid.rowCountTotal(); ++r) {
        for (int c = 0; c < grid.colCount(); ++c) {
            if (c > 0)
                text += QLatin1Char(',');
            text += CsvField(grid.cell(c, r));
        }
        text += LineEnd;
    }
    return WriteWholeFile(fileName, text.toUtf8());
}
