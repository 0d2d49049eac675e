#include "controls/gridprinter.h"

#include "base/clock.h"
#include "base/dateformats.h"
#include "store/textgrid.h"

#include <QFontMetricsF>
#include <QLocale>
#include <QPaintDevice>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>

namespace {

// Spacing around the title and inside cells, in screen pixels.
const qreal TitleSpacing = 25;
const qreal CellPadding = 4;

GridPrinter::DialogRunner &dialogRunner()
{
    static GridPrinter::DialogRunner runner;
    return runner;
}

QString printableText(const QString &text)
{
    QString plain = text;
    plain.remove(QLatin1Char('\r'));
    return plain;
}

} // namespace

GridPageLayout::GridPageLayout(const TextGrid &grid, const GridPrintSettings &settings,
                               QPaintDevice &device, const QSizeF &pageSize)
    : m_grid(grid), m_settings(settings), m_device(device), m_pageSize(pageSize),
      m_unit(device.logicalDpiX() / 96.0)
{
    const QFontMetricsF metrics(m_settings.font, &m_device);
    m_lineHeight = metrics.height();

    // Title line (with date and time when they go on top), then the spacing.
    m_tableTop = m_lineHeight + TitleSpacing * m_unit;
    const bool footer =
        m_settings.pageNumbers || m_settings.dateTime == GridPrintSettings::DateTimePlace::Bottom;
    m_tableBottom = m_pageSize.height() - (footer ? 2 * m_lineHeight : 0);

    // Always fitted to the page width, in the proportions of the grid's widths.
    const auto widthOf = [this](int column) {
        const int width = m_settings.columnWidths.isEmpty() ? m_grid.columnWidth(column)
                                                            : m_settings.columnWidths.value(column);
        return std::max(1, width);
    };
    qreal total = 0;
    for (int c = 0; c < grid.colCount(); ++c)
        total += widthOf(c);
    for (int c = 0; c < grid.colCount(); ++c)
        m_columnWidths << m_pageSize.width() * widthOf(c) / total;

    for (int r = 0; r < grid.rowCountTotal(); ++r)
        m_rowHeights << rowHeight(r);

    const qreal headerHeight = m_rowHeights.value(0);
    Page page;
    qreal y = m_tableTop + headerHeight;
    for (int r = 1; r < grid.rowCountTotal(); ++r) {
        if (y + m_rowHeights[r] > m_tableBottom && page.lastRow >= page.firstRow) {
            m_pages << page;
            page = Page{r, r - 1};
            y = m_tableTop + (m_settings.repeatHeader ? headerHeight : 0);
        }
        page.lastRow = r;
        y += m_rowHeights[r];
    }
    m_pages << page;
}

QString GridPageLayout::pageNumberText(int page, int pageCount)
{
    return QStringLiteral("Page %1/%2").arg(page).arg(pageCount);
}

bool GridPageLayout::struckOut(int row) const
{
    return row > 0 && m_settings.strikeDoneColumn >= 0 &&
           m_grid.cell(m_settings.strikeDoneColumn, row) == QLatin1String("Yes");
}

QFont GridPageLayout::rowFont(int row) const
{
    QFont font = m_settings.font;
    if (struckOut(row))
        font.setStrikeOut(true);
    return font;
}

QRectF GridPageLayout::cellTextRect(const QRectF &cell) const
{
    const qreal pad = CellPadding * m_unit;
    return cell.adjusted(pad, pad, -pad, -pad);
}

qreal GridPageLayout::rowHeight(int row) const
{
    const QFontMetricsF metrics(rowFont(row), &m_device);
    qreal height = m_lineHeight;
    for (int c = 0; c < m_grid.colCount(); ++c) {
        const QRectF text = cellTextRect(QRectF(0, 0, m_columnWidths[c], 1e9));
        const QRectF needed =
            metrics.boundingRect(text, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop,
                                 printableText(m_grid.cell(c, row)));
        height = std::max(height, needed.height());
    }
    return height + 2 * CellPadding * m_unit;
}

void GridPageLayout::paintRow(QPainter &painter, int row, qreal top) const
{
    painter.setFont(rowFont(row));
    const qreal height = std::min(m_rowHeights[row], m_tableBottom - top);
    qreal x = 0;
    for (int c = 0; c < m_grid.colCount(); ++c) {
        const QRectF cell(x, top, m_columnWidths[c], height);
        if (row == 0)
            painter.fillRect(cell, QColor(0xE0, 0xE0, 0xE0));
        if (m_settings.borders)
            painter.drawRect(cell);
        painter.save();
        painter.setClipRect(cell);
        painter.drawText(cellTextRect(cell), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop,
                         printableText(m_grid.cell(c, row)));
        painter.restore();
        x += m_columnWidths[c];
    }
}

void GridPageLayout::paintFrameLines(QPainter &painter, int pageIndex, const QDateTime &now) const
{
    painter.setFont(m_settings.font);
    const qreal width = m_pageSize.width();
    // The footer's date reads as the dates in the table do.
    const QString date = QLocale().toString(now.date(), DateFormats::shortDate());
    const QString time = QLocale().toString(now.time(), DateFormats::shortTime());

    const QRectF top(0, 0, width, m_lineHeight);
    painter.drawText(top, Qt::AlignHCenter | Qt::AlignTop, m_settings.title);
    const QRectF bottom(0, m_pageSize.height() - m_lineHeight, width, m_lineHeight);
    if (m_settings.dateTime != GridPrintSettings::DateTimePlace::None) {
        const QRectF line =
            m_settings.dateTime == GridPrintSettings::DateTimePlace::Top ? top : bottom;
        painter.drawText(line, Qt::AlignLeft | Qt::AlignTop, date);
        painter.drawText(line, Qt::AlignRight | Qt::AlignTop, time);
    }
    if (m_settings.pageNumbers)
        painter.drawText(bottom, Qt::AlignHCenter | Qt::AlignTop,
                         pageNumberText(pageIndex + 1, int(m_pages.size())));
}

void GridPageLayout::paintPage(QPainter &painter, int pageIndex, const QDateTime &now) const
{
    paintFrameLines(painter, pageIndex, now);
    const Page &page = m_pages.at(pageIndex);
    qreal y = m_tableTop;
    if (pageIndex == 0 || m_settings.repeatHeader) {
        paintRow(painter, 0, y);
        y += m_rowHeights[0];
    }
    for (int r = page.firstRow; r <= page.lastRow; ++r) {
        paintRow(painter, r, y);
        y += m_rowHeights[r];
    }
}

void GridPrinter::print(const TextGrid &grid, const GridPrintSettings &settings, QPrinter &printer)
{
    QPainter painter(&printer);
    const QSizeF pageSize = printer.pageLayout().paintRectPixels(printer.resolution()).size();
    const GridPageLayout layout(grid, settings, printer, pageSize);
    const QDateTime now = Now();
    for (int page = 0; page < layout.pages().size(); ++page) {
        if (page > 0)
            printer.newPage();
        layout.paintPage(painter, page, now);
    }
}

bool GridPrinter::printWithDialog(const TextGrid &grid, const GridPrintSettings &settings,
                                  QWidget *parent)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(settings.orientation);
    const DialogRunner &runner = dialogRunner();
    if (runner) {
        if (!runner(printer, parent))
            return false;
    } else {
        QPrintDialog dialog(&printer, parent);
        if (dialog.exec() != QDialog::Accepted)
            return false;
    }
    print(grid, settings, printer);
    return true;
}

void GridPrinter::installDialogRunner(DialogRunner runner)
{
    dialogRunner() = std::move(runner);
}
