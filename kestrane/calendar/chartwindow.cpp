#include "calendar/chartwindow.h"

#include "base/clock.h"
#include "base/programoptions.h"
#include "base/settings.h"
#include "calendar/chartdescription.h"
#include "calendar/chartscales.h"
#include "calendar/chartview.h"
#include "desktop/appearance.h"
#include "screenfit.h"
#include "store/organiserdocument.h"
#include "store/taskfilter.h"
#include "store/taskstore.h"

#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QDateEdit>
#include <QDateTimeAxis>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHorizontalBarSeries>
#include <QLabel>
#include <QLineSeries>
#include <QLocale>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPromise>
#include <QPushButton>
#include <QRadioButton>
#include <QScatterSeries>
#include <QScreen>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QThreadPool>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QValueAxis>

namespace {

const QString Options = QStringLiteral("Options");
const QString Placement = QStringLiteral("MemChart");
const int FirstChartDay = 35796; // 1 January 1998

// The date range choice is kept for the rest of the run only.
DateRangeChoice &rememberedChoice()
{
    static DateRangeChoice choice;
    return choice;
}

// A count axis of whole-number ticks from 0 up to past the highest count.
QValueAxis *frequencyAxis(int highest)
{
    auto *axis = new QValueAxis;
    axis->setTitleText(QStringLiteral("Frequency"));
    axis->setLabelFormat(QStringLiteral("%d"));
    const ChartScale scale = CountScale(highest);
    axis->setRange(0, scale.maximum);
    axis->setTickCount(scale.tickCount());
    return axis;
}

template <typename Counts> int highestOf(const Counts &done, const Counts &notDone)
{
    return std::max(*std::max_element(done.begin(), done.end()),
                    *std::max_element(notDone.begin(), notDone.end()));
}

// A store this small is counted at once (a few milliseconds), so that the
// window opens with its charts drawn.
const int CountAtOnceRows = 20000;

// The charts, one to a part, and the category list.
const int PlotParts = 5;

qint64 msecsOf(const QDate &date)
{
    return QDateTime(date, QTime(0, 0)).toMSecsSinceEpoch();
}

QList<QPointF> dayPoints(const QList<QPair<QDate, int>> &counts)
{
    QList<QPointF> points;
    points.reserve(counts.size());
    for (const auto &[date, count] : counts)
        points.append(QPointF(double(msecsOf(date)), count));
    return points;
}

ChartCounts countForCharts(const GridContent &store, const TaskFilter &filter, int firstDay,
                           int lastDay)
{
    ChartCounts charted;
    charted.counts = CountActivity(store, filter, firstDay, lastDay);
    charted.dayDone = dayPoints(charted.counts.dayDone);
    charted.dayNotDone = dayPoints(charted.counts.dayNotDone);
    return charted;
}

// The least-squares line through a series' points.
QLineSeries *trendLine(const QList<QPair<QDate, int>> &points, const QString &name)
{
    auto *trend = new QLineSeries;
    trend->setName(name);
    if (points.size() < 2)
        return trend;
    double sumX = 0, sumY = 0, sumXX = 0, sumXY = 0;
    const double origin = double(points.first().first.toJulianDay());
    for (const auto &[date, count] : points) {
        const double x = double(date.toJulianDay()) - origin;
        sumX += x;
        sumY += count;
        sumXX += x * x;
        sumXY += x * count;
    }
    const double n = double(points.size());
    const double divisor = n * sumXX - sumX * sumX;
    const double slope = divisor == 0 ? 0 : (n * sumXY - sumX * sumY) / divisor;
    const double offset = (sumY - slope * sumX) / n;
    for (const QDate &date : {points.first().first, points.last().first}) {
        const double x = double(date.toJulianDay()) - origin;
        trend->append(double(msecsOf(date)), offset + slope * x);
    }
    return trend;
}

// Sorts the count columns as numbers.
class CategorySort : public QSortFilterProxyModel
{
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

protected:
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override
    {
        if (left.column() == 0)
            return QString::localeAwareCompare(left.data().toString(), right.data().toString()) < 0;
        return left.data().toString().toInt() < right.data().toString().toInt();
    }
};

// Done and not done differ by more than their colours: not-done bars are
// hatched in black or white, whichever shows on their colour.
QBrush hatched(const QColor &colour)
{
    QPixmap tile(8, 8);
    tile.fill(colour);
    QPainter painter(&tile);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(ReadableOn(colour, Qt::black), 1.5));
    painter.drawLine(QPointF(-1, 9), QPointF(9, -1));
    return QBrush(tile);
}

void colourBars(QBarSet *done, QBarSet *notDone, const ProgramOptions &options)
{
    const QColor doneColour = TColorToQColor(options.doneColorBG);
    const QColor notDoneColour = TColorToQColor(options.notDoneColorBG);
    done->setBrush(doneColour);
    done->setBorderColor(doneColour);
    notDone->setBrush(hatched(notDoneColour));
    notDone->setBorderColor(notDoneColour);
}

// ... and not-done lines are dashed.
void colourLine(QLineSeries *line, const QColor &colour, bool notDone)
{
    QPen pen(colour, 2);
    pen.setStyle(notDone ? Qt::DashLine : Qt::SolidLine);
    line->setPen(pen);
}

// Empties a chart for the next plot. A removed axis is no longer the chart's,
// so it is deleted here.
void clearChart(QChart *chart)
{
    chart->removeAllSeries();
    for (QAbstractAxis *axis : chart->axes()) {
        chart->removeAxis(axis);
        delete axis;
    }
}

} // namespace

ChartWindow::ChartWindow(const OrganiserDocument &document, const ProgramOptions &options,
                         QWidget *parent)
    : QDialog(parent), m_document(document), m_options(options)
{
    setWindowTitle(QStringLiteral("Chart of Activity"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    const IniSettings ini;
    ChartRangeStart = ini.readInteger(Options, QStringLiteral("ChartStart"), FirstChartDay);
    ChartRangeEnd = ini.readInteger(Options, QStringLiteral("ChartEnd"), DayNumber(Today()));

    lblTitle = new QLabel(this);
    lblTitle->setTextFormat(Qt::PlainText);
    lblTitle->setAlignment(Qt::AlignCenter);
    lblTitle->setFont(QFont(QStringLiteral("Times New Roman"), 16, QFont::Bold));
    ApplyTitleStyle(lblTitle, options.titleShadows);

    auto checkBox = [this](const QString &caption) {
        auto *box = new QCheckBox(caption, this);
        box->setChecked(true);
        return box;
    };
    auto depthBar = [this] {
        auto *bar = new QScrollBar(Qt::Horizontal, this);
        bar->setRange(5, 70);
        bar->setValue(5);
        bar->setFixedWidth(120);
        bar->setAccessibleName(QStringLiteral("Depth"));
        // The arrow keys tilt the chart too.
        bar->setFocusPolicy(Qt::StrongFocus);
        return bar;
    };

    // Each page's controls are made after its chart, so that Tab meets them
    // in reading order.
    pages = new QTabWidget(this);
    chartPage(chrtWeek, QStringLiteral("Day of week"), [] { return QList<QWidget *>(); });
    chartPage(chrtHour, QStringLiteral("Hour of day"), [&] {
        sbTime = depthBar();
        cbHourDone = checkBox(QStringLiteral("Done"));
        cbHourNotDone = checkBox(QStringLiteral("Not done"));
        return QList<QWidget *>{sbTime, cbHourDone, cbHourNotDone};
    });
    chartPage(chrtDay, QStringLiteral("Day by day"), [&] {
        sbDayDay = depthBar();
        cbDayDone = checkBox(QStringLiteral("Done"));
        cbDayNotDone = checkBox(QStringLiteral("Not done"));
        return QList<QWidget *>{sbDayDay, cbDayDone, cbDayNotDone};
    });
    chartPage(chrtCat, QStringLiteral("Top 10 Categories"), [&] {
        cbCatDone = checkBox(QStringLiteral("Done"));
        cbCatNotDone = checkBox(QStringLiteral("Not done"));
        return QList<QWidget *>{cbCatDone, cbCatNotDone};
    });

    gridCatView = new QTableView(this);
    auto *sorted = new CategorySort(this);
    sorted->setSourceModel(&gridCat);
    gridCatView->setModel(sorted);
    gridCatView->setSortingEnabled(true);
    gridCatView->verticalHeader()->hide();
    gridCatView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridCatView->setTabKeyNavigation(false);
    gridCatView->setAccessibleName(QStringLiteral("Category list"));
    const int widths[] = {296, 98, 81, 86};
    for (int column = 0; column < 4; ++column)
        gridCatView->setColumnWidth(column, widths[column]);
    pages->addTab(gridCatView, QStringLiteral("Category list"));

    // A series' visibility follows its box; the depth bars tilt the view.
    const std::pair<QCheckBox *, QChartView **> seriesBoxes[] = {{cbHourDone, &chrtHour},
                                                                 {cbHourNotDone, &chrtHour},
                                                                 {cbDayDone, &chrtDay},
                                                                 {cbDayNotDone, &chrtDay}};
    for (const auto &[box, view] : seriesBoxes) {
        const bool done = box->text() == QLatin1String("Done");
        connect(box, &QCheckBox::toggled, this, [view = *view, done](bool on) {
            for (QAbstractSeries *series : view->chart()->series()) {
                if (series->name().startsWith(QLatin1String("Done")) == done)
                    series->setVisible(on);
            }
        });
    }
    // Bar sets cannot hide on their own: the category chart is drawn again.
    for (QCheckBox *box : {cbCatDone, cbCatNotDone})
        connect(box, &QCheckBox::toggled, this, [this] { plotCategories(m_charted.counts); });
    for (QScrollBar *bar : {sbTime, sbDayDay}) {
        QChartView *view = bar == sbTime ? chrtHour : chrtDay;
        connect(bar, &QScrollBar::valueChanged, this, [this, view](int depth) {
            if (view != m_animated)
                applyView(view, 360, 360 - depth, 100);
        });
    }

    auto *btPlot = new QPushButton(QStringLiteral("&Redraw"), this);
    btPlot->setToolTip(QStringLiteral("Redraw screen"));
    auto *btDateRange = new QPushButton(QStringLiteral("&Date Range"), this);
    btDateRange->setToolTip(QStringLiteral("Select range of dates"));
    cbAnimate = new QCheckBox(QStringLiteral("&Animate?"), this);
    cbAnimate->setChecked(ini.readBool(Options, QStringLiteral("Animate"), true));
    auto *btHints = new QPushButton(QStringLiteral("&Hints"), this);
    btHints->setToolTip(QStringLiteral("Hints on graph scroll/zoom"));
    auto *btClose = new QPushButton(QStringLiteral("&Close"), this);
    btClose->setToolTip(QStringLiteral("Return to Kestrane"));
    connect(btPlot, &QPushButton::clicked, this, [this] {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        plotReadings();
        QApplication::restoreOverrideCursor();
        animateWindow();
    });
    connect(btDateRange, &QPushButton::clicked, this, &ChartWindow::chooseDateRange);
    connect(cbAnimate, &QCheckBox::clicked, this, &ChartWindow::animateWindow);
    connect(btHints, &QPushButton::clicked, this, [this] {
        QMessageBox::information(
            this, QStringLiteral("Graph Zoom/Navigation Hints"),
            QStringLiteral("Left click and drag mouse from upper left to lower right to zoom\n"
                           "Right click and drag mouse to move graph\n"
                           "Left click and drag mouse from lower right to upper left to reset"));
    });
    connect(btClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(pages, &QTabWidget::currentChanged, this, &ChartWindow::animateWindow);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btPlot);
    buttons->addWidget(btDateRange);
    buttons->addWidget(cbAnimate);
    buttons->addStretch();
    buttons->addWidget(btHints);
    buttons->addWidget(btClose);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblTitle);
    layout->addWidget(pages, 1);
    layout->addLayout(buttons);

    m_animationTimer = new QTimer(this);
    m_animationTimer->setInterval(80);
    connect(m_animationTimer, &QTimer::timeout, this, &ChartWindow::animateStep);
    // A zero timer, not a queued call: the chart laid out by the posted
    // events of one part gets its turn before the next part is drawn.
    m_plotTurn = new QTimer(this);
    m_plotTurn->setInterval(0);
    connect(m_plotTurn, &QTimer::timeout, this, &ChartWindow::plotNextPart);

    restorePlacement();
    pages->setCurrentIndex(0);
    plotReadings();
    animateWindow();
}

QWidget *ChartWindow::chartPage(QChartView *&view, const QString &caption,
                                const std::function<QList<QWidget *>()> &makeControls)
{
    // Made in reading order, which Tab follows: the tools, the chart, the
    // controls under it.
    auto *page = new QWidget(pages);
    auto *tools = new QHBoxLayout;
    auto tool = [page, tools](const QString &caption, auto slot) {
        auto *button = new QToolButton(page);
        button->setText(caption);
        QObject::connect(button, &QToolButton::clicked, page, slot);
        tools->addWidget(button);
    };
    tool(QStringLiteral("Reset zoom"), [&view] { view->chart()->zoomReset(); });
    tool(QStringLiteral("Print"), [this] { printChart(); });
    tool(QStringLiteral("Save"), [this] { saveChart(); });
    tools->addStretch();

    view = new ChartView(caption + QStringLiteral(" chart"), page);
    view->setRenderHint(QPainter::Antialiasing);
    if (IsDarkPalette(palette()))
        view->chart()->setTheme(QChart::ChartThemeDark);
    view->setRubberBand(QChartView::RectangleRubberBand);
    view->chart()->legend()->setAlignment(Qt::AlignTop);

    auto *bottom = new QHBoxLayout;
    for (QWidget *control : makeControls())
        bottom->addWidget(control);
    bottom->addStretch();
    auto *layout = new QVBoxLayout(page);
    layout->addLayout(tools);
    layout->addWidget(view, 1);
    layout->addLayout(bottom);
    pages->addTab(page, caption);
    return page;
}

ChartWindow::~ChartWindow()
{
    for (QFuture<ChartCounts> &counting : m_countings)
        counting.waitForFinished();
}

void ChartWindow::plotReadings()
{
    lblTitle->setText(ChartTitle(m_document.filter().isFilterOn(), DateOfDayNumber(ChartRangeStart),
                                 DateOfDayNumber(ChartRangeEnd)));
    const quint64 counting = ++m_lastCounting;
    const GridContent &store = m_document.tasks().content();
    if (store.rowCountTotal() <= CountAtOnceRows) {
        plot(countForCharts(store, m_document.filter(), ChartRangeStart, ChartRangeEnd));
        return;
    }
    m_countings.removeIf([](const QFuture<ChartCounts> &done) { return done.isFinished(); });
    // A copy of the store's content, cheap and unchanged by later edits; the
    // filter stays as it is while the window is open (it is modal).
    auto promise = std::make_shared<QPromise<ChartCounts>>();
    promise->start();
    QFuture<ChartCounts> counted = promise->future();
    QThreadPool::globalInstance()->start([promise, content = store, filter = &m_document.filter(),
                                          first = ChartRangeStart, last = ChartRangeEnd] {
        promise->addResult(countForCharts(content, *filter, first, last));
        promise->finish();
    });
    counted.then(this, [this, counting](const ChartCounts &charted) {
        if (counting == m_lastCounting)
            plotInTurns(charted);
    });
    m_countings.append(counted);
}

void ChartWindow::plot(const ChartCounts &charted)
{
    m_plotTurn->stop();
    m_charted = charted;
    for (int part = 0; part < PlotParts; ++part)
        plotPart(part);
    emit plotted();
}

// Each chart with its layout takes a few milliseconds: drawn in one go, they
// would hold the window up for the time of a frame or more.
void ChartWindow::plotInTurns(const ChartCounts &charted)
{
    m_charted = charted;
    m_nextPart = 0;
    m_plotTurn->start();
}

void ChartWindow::plotNextPart()
{
    plotPart(m_nextPart++);
    if (m_nextPart < PlotParts)
        return;
    m_plotTurn->stop();
    emit plotted();
}

void ChartWindow::plotPart(int part)
{
    const ActivityCounts &counts = m_charted.counts;
    switch (part) {
    case 0:
        return plotWeek(counts);
    case 1:
        return plotHour(counts);
    case 2:
        return plotDay(m_charted);
    case 3:
        return plotCategories(counts);
    default:
        return fillCategoryTable(counts);
    }
}

void ChartWindow::plotWeek(const ActivityCounts &counts)
{
    QChart *chart = chrtWeek->chart();
    clearChart(chart);
    auto *done = new QBarSet(QStringLiteral("Done"));
    auto *notDone = new QBarSet(QStringLiteral("Not Done"));
    colourBars(done, notDone, m_options);
    QStringList days;
    for (int i = 0; i < 7; ++i) {
        *done << counts.weekDone[size_t(i)];
        *notDone << counts.weekNotDone[size_t(i)];
        days << QLocale().dayName(i == 0 ? 7 : i, QLocale::ShortFormat);
    }
    auto *series = new QBarSeries;
    series->append(done);
    series->append(notDone);
    chart->addSeries(series);
    auto *labels = new QBarCategoryAxis;
    labels->append(days);
    chart->addAxis(labels, Qt::AlignBottom);
    QValueAxis *frequency = frequencyAxis(highestOf(counts.weekDone, counts.weekNotDone));
    chart->addAxis(frequency, Qt::AlignLeft);
    series->attachAxis(labels);
    series->attachAxis(frequency);
    chrtWeek->setAccessibleDescription(WeekChartText(counts));
}

void ChartWindow::plotHour(const ActivityCounts &counts)
{
    QChart *chart = chrtHour->chart();
    clearChart(chart);
    auto *done = new QLineSeries;
    done->setName(QStringLiteral("Done"));
    colourLine(done, TColorToQColor(m_options.doneColorBG), false);
    auto *notDone = new QLineSeries;
    notDone->setName(QStringLiteral("Not done"));
    colourLine(notDone, TColorToQColor(m_options.notDoneColorBG), true);
    // The points in one go: a series tells its chart of each append.
    QList<QPointF> donePoints;
    QList<QPointF> notDonePoints;
    for (int slot = 0; slot < 48; ++slot) {
        donePoints.append(QPointF(slot, counts.hourDone[size_t(slot)]));
        notDonePoints.append(QPointF(slot, counts.hourNotDone[size_t(slot)]));
    }
    done->replace(donePoints);
    notDone->replace(notDonePoints);
    chart->addSeries(done);
    chart->addSeries(notDone);
    auto *halfHours = new QValueAxis;
    halfHours->setRange(0, 48);
    halfHours->setTickCount(13);
    halfHours->setLabelFormat(QStringLiteral("%d"));
    halfHours->setTitleText(QStringLiteral("Half hour of the day"));
    halfHours->setLabelsAngle(-90);
    chart->addAxis(halfHours, Qt::AlignBottom);
    QValueAxis *frequency = frequencyAxis(highestOf(counts.hourDone, counts.hourNotDone));
    chart->addAxis(frequency, Qt::AlignLeft);
    for (QLineSeries *series : {done, notDone}) {
        series->attachAxis(halfHours);
        series->attachAxis(frequency);
        series->setVisible((series == done ? cbHourDone : cbHourNotDone)->isChecked());
    }
    chrtHour->setAccessibleDescription(HourChartText(counts));
}

void ChartWindow::plotDay(const ChartCounts &charted)
{
    const ActivityCounts &counts = charted.counts;
    QChart *chart = chrtDay->chart();
    clearChart(chart);
    auto *dates = new QDateTimeAxis;
    dates->setFormat(QStringLiteral("dd/MMM/yyyy"));
    dates->setLabelsAngle(-90);
    chart->addAxis(dates, Qt::AlignBottom);
    QDate first;
    QDate last;
    int highest = 1;
    const struct
    {
        const QList<QPair<QDate, int>> &counts;
        const QList<QPointF> &points;
        const char *name;
        int colour;
        QCheckBox *box;
        bool notDone;
    } kinds[] = {{counts.dayDone, charted.dayDone, "Done", m_options.doneColorBG, cbDayDone, false},
                 {counts.dayNotDone, charted.dayNotDone, "Not Done", m_options.notDoneColorBG,
                  cbDayNotDone, true}};
    for (const auto &kind : kinds) {
        for (const auto &[date, count] : kind.counts) {
            first = first.isValid() ? std::min(first, date) : date;
            last = last.isValid() ? std::max(last, date) : date;
            highest = std::max(highest, count);
        }
    }
    // Room above the highest point, so that it does not sit on the frame.
    QValueAxis *frequency = frequencyAxis(highest + 1);
    chart->addAxis(frequency, Qt::AlignLeft);
    for (const auto &kind : kinds) {
        auto *line = new QLineSeries;
        line->setName(QLatin1String(kind.name));
        colourLine(line, TColorToQColor(kind.colour), kind.notDone);
        line->setPointsVisible(true);
        line->replace(kind.points);
        QLineSeries *trend =
            trendLine(kind.counts, QLatin1String(kind.name) + QStringLiteral(" trend"));
        colourLine(trend, TColorToQColor(kind.colour).darker(150), kind.notDone);
        for (QLineSeries *series : {line, trend}) {
            chart->addSeries(series);
            series->attachAxis(dates);
            series->attachAxis(frequency);
            series->setVisible(kind.box->isChecked());
        }
    }
    // Ticks on whole days only, a day on each side of the charted ones.
    if (!first.isValid())
        first = last = Today();
    const QDate start = first.addDays(-1);
    const ChartScale scale = DayScale(int(start.daysTo(last.addDays(1))));
    dates->setRange(QDateTime(start, QTime(0, 0)),
                    QDateTime(start.addDays(scale.maximum), QTime(0, 0)));
    dates->setTickCount(scale.tickCount());
    chrtDay->setAccessibleDescription(DayChartText(counts));
}

void ChartWindow::plotCategories(const ActivityCounts &counts)
{
    QChart *chart = chrtCat->chart();
    clearChart(chart);
    auto *done = new QBarSet(QStringLiteral("Done"));
    auto *notDone = new QBarSet(QStringLiteral("Not done"));
    colourBars(done, notDone, m_options);
    QStringList names;
    // The first category stands at the top.
    const QList<CategoryCount> top = counts.categories.mid(0, 10);
    for (auto it = top.crbegin(); it != top.crend(); ++it) {
        *done << it->done;
        *notDone << it->notDone;
        names << it->name;
    }
    auto *series = new QHorizontalBarSeries;
    for (QBarSet *set : {done, notDone}) {
        if ((set == done ? cbCatDone : cbCatNotDone)->isChecked())
            series->append(set);
        else
            delete set;
    }
    chart->addSeries(series);
    auto *labels = new QBarCategoryAxis;
    labels->append(names);
    chart->addAxis(labels, Qt::AlignLeft);
    int highest = 0;
    for (const CategoryCount &count : top)
        highest = std::max({highest, count.done, count.notDone});
    QValueAxis *frequency = frequencyAxis(highest);
    chart->addAxis(frequency, Qt::AlignBottom);
    series->attachAxis(labels);
    series->attachAxis(frequency);
    chrtCat->setAccessibleDescription(CategoryChartText(counts));
}

void ChartWindow::fillCategoryTable(const ActivityCounts &counts)
{
    gridCat.setSize(4, int(std::max<qsizetype>(2, counts.categories.size() + 1)));
    gridCat.clearAll();
    gridCat.setRowCells(0, {QStringLiteral("Category"), QStringLiteral("Done"),
                            QStringLiteral("Not done"), QStringLiteral("Total")});
    int row = 1;
    for (const CategoryCount &count : counts.categories)
        gridCat.setRowCells(row++,
                            {count.name, QString::number(count.done),
                             QString::number(count.notDone), QString::number(count.total())});
}

QChartView *ChartWindow::activeChart() const
{
    for (QChartView *view : {chrtWeek, chrtHour, chrtDay, chrtCat}) {
        if (pages->currentWidget() == view->parentWidget())
            return view;
    }
    return nullptr;
}

bool ChartWindow::animating() const
{
    return m_animationTimer->isActive();
}

void ChartWindow::applyView(QChartView *view, int rotation, int elevation, int zoom)
{
    // A perspective look: turned about the vertical and the horizontal axis.
    QTransform look;
    look.rotate(rotation - 360, Qt::YAxis);
    look.rotate(elevation - 360, Qt::XAxis);
    look.scale(zoom / 100.0, zoom / 100.0);
    view->setTransform(look);
}

void ChartWindow::finishAnimation()
{
    m_animationTimer->stop();
    if (m_animated)
        applyView(m_animated, 360, 360, 100);
    m_animated = nullptr;
    m_rotation = 360;
    m_elevation = 360;
    m_zoom = 100;
}

void ChartWindow::animateWindow()
{
    if (!cbAnimate->isChecked())
        return;
    finishAnimation();
    m_animated = activeChart();
    if (!m_animated)
        return;
    m_rotation = 270;
    m_elevation = 270;
    m_zoom = 33;
    applyView(m_animated, m_rotation, m_elevation, m_zoom);
    m_animationTimer->start();
}

void ChartWindow::animateStep()
{
    if (!m_animated) {
        m_animationTimer->stop();
        return;
    }
    m_rotation += 4;
    m_elevation += 4;
    m_zoom += 3;
    if (m_rotation >= 360) {
        finishAnimation();
        return;
    }
    applyView(m_animated, m_rotation, m_elevation, m_zoom);
}

void ChartWindow::chooseDateRange()
{
    DateRangeChoice choice = rememberedChoice();
    choice.start = DateOfDayNumber(ChartRangeStart);
    choice.end = DateOfDayNumber(ChartRangeEnd);
    DateRangeDialog dialog(choice, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    rememberedChoice() = dialog.choice();
    ChartRangeStart = DayNumber(dialog.rangeStart());
    ChartRangeEnd = DayNumber(dialog.rangeEnd());
    plotReadings();
    animateWindow();
}

void ChartWindow::printChart()
{
    QChartView *view = activeChart();
    if (!view)
        return;
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    QPainter painter(&printer);
    view->render(&painter);
}

void ChartWindow::saveChart()
{
    QChartView *view = activeChart();
    if (!view)
        return;
    const QString fileName = QFileDialog::getSaveFileName(
        this, QStringLiteral("Save chart"), QString(),
        QStringLiteral("PNG pictures (*.png);;JPEG pictures (*.jpg);;Bitmaps (*.bmp)"));
    if (!fileName.isEmpty() && !view->grab().save(fileName))
        QMessageBox::warning(this, windowTitle(), QStringLiteral("Cannot Create ") + fileName);
}

void ChartWindow::restorePlacement()
{
    const IniSettings ini;
    const QRect screen = QApplication::primaryScreen()->availableGeometry();
    if (ini.readBool(Placement, QStringLiteral("Maximized"), false)) {
        setWindowState(Qt::WindowMaximized);
        return;
    }
    const int height = ini.readInteger(Placement, QStringLiteral("Height"), screen.height() - 200);
    const int width = ini.readInteger(Placement, QStringLiteral("Width"), screen.width() - 200);
    const int top =
        ini.readInteger(Placement, QStringLiteral("Top"), (screen.height() - height) / 2);
    const int left =
        ini.readInteger(Placement, QStringLiteral("Left"), (screen.width() - width) / 2);
    setGeometry(fittedGeometry(QRect(left, top, std::max(width, 300), std::max(height, 200)),
                               frameMarginsOf(this)));
}

void ChartWindow::savePlacement()
{
    IniSettings ini;
    const QRect placed = geometry();
    ini.writeInteger(Placement, QStringLiteral("Top"), placed.top());
    ini.writeInteger(Placement, QStringLiteral("Left"), placed.left());
    ini.writeInteger(Placement, QStringLiteral("Height"), placed.height());
    ini.writeInteger(Placement, QStringLiteral("Width"), placed.width());
    ini.writeBool(Placement, QStringLiteral("Maximized"), false);
}

void ChartWindow::done(int result)
{
    finishAnimation();
    IniSettings ini;
    ini.writeBool(Options, QStringLiteral("Animate"), cbAnimate->isChecked());
    ini.writeInteger(Options, QStringLiteral("ChartStart"), ChartRangeStart);
    ini.writeInteger(Options, QStringLiteral("ChartEnd"), ChartRangeEnd);
    savePlacement();
    QDialog::done(result);
}

DateRangeDialog::DateRangeDialog(const DateRangeChoice &choice, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Select Date Range"));
    auto *title = new QLabel(QStringLiteral("Select a date range"), this);
    title->setStyleSheet(
        QStringLiteral("color: %1; font-family: 'Times New Roman'; font-size: 14pt;")
            .arg(TitleColour(false, palette()).name()));
    rbBetween = new QRadioButton(QStringLiteral("between"), this);
    rbMonths = new QRadioButton(QStringLiteral("during the previous"), this);
    rbDays = new QRadioButton(QStringLiteral("during the previous"), this);
    dtStart = new QDateEdit(choice.start, this);
    dtEnd = new QDateEdit(choice.end, this);
    for (QDateEdit *edit : {dtStart, dtEnd})
        edit->setCalendarPopup(true);
    edMonths = new QSpinBox(this);
    edMonths->setRange(1, 12);
    edMonths->setValue(choice.months);
    edDays = new QSpinBox(this);
    edDays->setRange(1, 365);
    edDays->setValue(choice.days);
    dtStart->setAccessibleName(QStringLiteral("First day"));
    dtEnd->setAccessibleName(QStringLiteral("Last day"));
    edMonths->setAccessibleName(QStringLiteral("Months"));
    edDays->setAccessibleName(QStringLiteral("Days"));
    (choice.kind == DateRangeChoice::Months ? rbMonths
     : choice.kind == DateRangeChoice::Days ? rbDays
                                            : rbBetween)
        ->setChecked(true);

    auto *grid = new QGridLayout;
    grid->addWidget(rbBetween, 0, 0);
    grid->addWidget(dtStart, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("and"), this), 0, 2);
    grid->addWidget(dtEnd, 0, 3);
    grid->addWidget(rbMonths, 1, 0);
    grid->addWidget(edMonths, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("months"), this), 1, 2);
    grid->addWidget(rbDays, 2, 0);
    grid->addWidget(edDays, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("days"), this), 2, 2);
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    connect(ok, &QPushButton::clicked, this, &DateRangeDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    for (QRadioButton *option : {rbBetween, rbMonths, rbDays})
        connect(option, &QRadioButton::toggled, this, &DateRangeDialog::updateRange);
    // A start after the end moves the other edit along.
    connect(dtStart, &QDateEdit::editingFinished, this, [this] {
        if (dtStart->date() > dtEnd->date())
            dtEnd->setDate(dtStart->date());
    });
    connect(dtEnd, &QDateEdit::editingFinished, this, [this] {
        if (dtStart->date() > dtEnd->date())
            dtStart->setDate(dtEnd->date());
    });
    updateRange();
}

DateRangeChoice DateRangeDialog::choice() const
{
    DateRangeChoice chosen;
    chosen.kind = rbMonths->isChecked() ? DateRangeChoice::Months
                  : rbDays->isChecked() ? DateRangeChoice::Days
                                        : DateRangeChoice::Between;
    chosen.start = dtStart->date();
    chosen.end = dtEnd->date();
    chosen.months = edMonths->value();
    chosen.days = edDays->value();
    return chosen;
}

void DateRangeDialog::updateRange()
{
    const auto [start, end] = choice().range(Today());
    m_rangeStart = start;
    m_rangeEnd = end;
    dtStart->setEnabled(rbBetween->isChecked());
    dtEnd->setEnabled(rbBetween->isChecked());
    edMonths->setEnabled(rbMonths->isChecked());
    edDays->setEnabled(rbDays->isChecked());
}

void DateRangeDialog::accept()
{
    updateRange();
    QDialog::accept();
}
