#pragma once

#include "store/gridtextfile.h"

#include <QString>

#include <functional>
#include <optional>

class TextGrid;

// Colours and font styles that a grid's cell-colour rule gives a data cell.
// Colours are 0xRRGGBB.
struct HtmlCellStyle
{
    std::optional<quint32> background;
    std::optional<quint32> fontColor;
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

struct HtmlExportOptions
{
    // The system's active-border colour of Windows, the header row's background.
    static constexpr quint32 DefaultHeaderColor = 0xB4B4B4;

    // Off: every cell is written with "nowrap".
    bool wordWrap = false;
    // On: a cell holding only a web or mail address becomes a link.
    bool linkAddresses = false;
    quint32 headerColor = DefaultHeaderColor;
    // The look of the data cell at (column, row); unset for grids without cell colours.
    std::function<HtmlCellStyle(int column, int row)> cellStyle;
};

// Writes the whole grid, header row included, as one HTML table (the file
// holds the table alone, after a UTF-8 byte-order mark) or as comma-separated
// text, UTF-8 with CR LF line ends. The file is replaced only once it was written whole.
GridIoResult ExportHtml(const TextGrid &grid, const QString &fileName,
                        const HtmlExportOptions &options = {});
GridIoResult ExportCsv(const TextGrid &grid, const QString &fileName);

// Lines of a cell text: 1 + its CRs in a multi-line grid, else 1.
int CellLineCount(const QString &text, bool multiLine);

// "#RRGGBB" in upper-case hexadecimal.
QString HtmlColor(quint32 rgb);
