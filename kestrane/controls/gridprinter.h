#pragma once

#include <QDateTime>
#include <QFont>
#include <QList>
#include <QPageLayout>
#include <QSizeF>
#include <QString>

#include <functional>

class QPainter;
class QPaintDevice;
class QPrinter;
class QWidget;
class TextGrid;

// How one grid is laid out on paper.
struct GridPrintSettings
{
    enum class DateTimePlace
    {
        None,
        Top,   // date top left, time top right
        Bottom // date bottom left, time bottom right
    };

    QString title; // top centre
    DateTimePlace dateTime = DateTimePlace::Bottom;
    bool pageNumbers = true; // "Page n/m" at the bottom centre
    bool repeatHeader = true;
    bool borders = true;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QFont font{QStringLiteral("Arial"), 10};
    // Widths to scale to the page; empty: the grid's own column widths.
    QList<int> columnWidths;
    // Rows whose cell in this column is exactly "Yes" print struck out; -1: none.
    int strikeDoneColumn = -1;
};

// The pages of one grid print: rows 1 and up, split into pages, the columns
// scaled from the grid's own widths to the page width and every cell wrapped
// within its column.
class GridPageLayout
{
public:
    struct Page
    {
        int firstRow = 1;
        int lastRow = 0; // inclusive; lastRow < firstRow for an empty page
    };

    // pageSize: the printable area in the device's pixels.
    GridPageLayout(const TextGrid &grid, const GridPrintSettings &settings, QPaintDevice &device,
                   const QSizeF &pageSize);

    const QList<Page> &pages() const { return m_pages; }
    const QList<qreal> &columnWidths() const { return m_columnWidths; }
    // The texts of the page's title and footer lines.
    static QString pageNumberText(int page, int pageCount);

    void paintPage(QPainter &painter, int pageIndex, const QDateTime &now) const;
    // A data row whose done cell is exactly "Yes" prints struck out.
    bool struckOut(int row) const;

private:
    qreal rowHeight(int row) const;
    QFont rowFont(int row) const;
    QRectF cellTextRect(const QRectF &cell) const;
    void paintRow(QPainter &painter, int row, qreal top) const;
    void paintFrameLines(QPainter &painter, int pageIndex, const QDateTime &now) const;

    const TextGrid &m_grid;
    GridPrintSettings m_settings;
    QPaintDevice &m_device;
    QSizeF m_pageSize;
    qreal m_unit;       // device pixels per screen pixel (1/96 inch)
    qreal m_lineHeight; // one line of the print font
    qreal m_tableTop;
    qreal m_tableBottom;
    QList<qreal> m_columnWidths;
    QList<qreal> m_rowHeights; // index = grid row
    QList<Page> m_pages;
};

// The one grid printer of the program.
class GridPrinter
{
public:
    // Prints on an already set-up printer (e.g. a PDF file); the printer keeps
    // its own orientation.
    static void print(const TextGrid &grid, const GridPrintSettings &settings, QPrinter &printer);
    // Runs the print dialog; false when it was cancelled.
    static bool printWithDialog(const TextGrid &grid, const GridPrintSettings &settings,
                                QWidget *parent);

    // Tests answer the print dialog themselves (nullptr: the real dialog).
    using DialogRunner = std::function<bool(QPrinter &printer, QWidget *parent)>;
    static void installDialogRunner(DialogRunner runner);
};
