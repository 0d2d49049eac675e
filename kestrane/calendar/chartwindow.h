#pragma once

#include "calendar/activitycounts.h"
#include "store/textgrid.h"

#include <QDialog>
#include <QFuture>
#include <QList>
#include <QPointF>

#include <functional>

class QChart;
class QChartView;
class QCheckBox;
class QLabel;
class QScrollBar;
class QTabWidget;
class QTableView;
class QTimer;
class OrganiserDocument;
struct ProgramOptions;

// A counting with the day chart's points. A day's place on the time axis is
// its local midnight, a time zone lookup each, so the points are made with
// the counting: on the worker thread for a large store.
struct ChartCounts
{
    ActivityCounts counts;
    QList<QPointF> dayDone;
    QList<QPointF> dayNotDone;
};

// "Chart of Activity": the charted tasks by weekday, half hour, day and category.
class ChartWindow : public QDialog
{
    Q_OBJECT

public:
    ChartWindow(const OrganiserDocument &document, const ProgramOptions &options, QWidget *parent);
    // Waits for a counting still running: it reads the document's filter.
    ~ChartWindow() override;

    // Counts the charted tasks and plots them: at once for a small store,
    // else on a worker thread, the charts drawn when it is done, one a turn
    // of the event loop (the last one asked for wins).
    void plotReadings();
    void chooseDateRange();
    void animateWindow();
    void animateStep();

    int ChartRangeStart = 0;
    int ChartRangeEnd = 0;

    QLabel *lblTitle = nullptr;
    QTabWidget *pages = nullptr;
    QChartView *chrtWeek = nullptr;
    QChartView *chrtHour = nullptr;
    QChartView *chrtDay = nullptr;
    QChartView *chrtCat = nullptr;
    QTableView *gridCatView = nullptr;
    // Held by value, so it is destroyed before the base destructor deletes the child widgets;
    // nothing a child does while being deleted may read it.
    TextGrid gridCat{4, 1};
    QCheckBox *cbAnimate = nullptr;
    QCheckBox *cbHourDone = nullptr;
    QCheckBox *cbHourNotDone = nullptr;
    QCheckBox *cbDayDone = nullptr;
    QCheckBox *cbDayNotDone = nullptr;
    QCheckBox *cbCatDone = nullptr;
    QCheckBox *cbCatNotDone = nullptr;
    QScrollBar *sbTime = nullptr;
    QScrollBar *sbDayDay = nullptr;

    // The view angles of the chart being animated.
    int rotation() const { return m_rotation; }
    bool animating() const;

signals:
    // The charts show the counts of the last plotReadings.
    void plotted();

protected:
    // QDialog routes accept, reject, Escape and the close button through done, so the override
    // sees each of these endings.
    void done(int result) override;

private:
    void plot(const ChartCounts &charted);
    void plotInTurns(const ChartCounts &charted);
    void plotNextPart();
    void plotPart(int part);
    QWidget *chartPage(QChartView *&view, const QString &caption,
                       const std::function<QList<QWidget *>()> &makeControls);
    void plotWeek(const ActivityCounts &counts);
    void plotHour(const ActivityCounts &counts);
    void plotDay(const ChartCounts &charted);
    void plotCategories(const ActivityCounts &counts);
    void fillCategoryTable(const ActivityCounts &counts);
    void applyView(QChartView *view, int rotation, int elevation, int zoom);
    void finishAnimation();
    QChartView *activeChart() const;
    void printChart();
    void saveChart();
    void restorePlacement();
    void savePlacement();

    const OrganiserDocument &m_document;
    const ProgramOptions &m_options;
    ChartCounts m_charted;
    // The countings on worker threads not finished when last looked at, and
    // the number of the last one asked for.
    QList<QFuture<ChartCounts>> m_countings;
    quint64 m_lastCounting = 0;
    // Draws the next part of a plot in turns; the part m_nextPart.
    QTimer *m_plotTurn = nullptr;
    int m_nextPart = 0;
    QTimer *m_animationTimer = nullptr;
    QChartView *m_animated = nullptr;
    int m_rotation = 360;
    int m_elevation = 360;
    int m_zoom = 100;
};

// "Select Date Range".
class DateRangeDialog : public QDialog
{
    Q_OBJECT

public:
    DateRangeDialog(const DateRangeChoice &choice, QWidget *parent);

    DateRangeChoice choice() const;
    // The first and last day of the chosen range, as of today.
    QDate rangeStart() const { return m_rangeStart; }
    QDate rangeEnd() const { return m_rangeEnd; }

    // The class keyword inside these members also declares the type at namespace scope, which is
    // why no forward declaration is needed above.
    class QRadioButton *rbBetween = nullptr;
    class QRadioButton *rbMonths = nullptr;
    class QRadioButton *rbDays = nullptr;
    class QDateEdit *dtStart = nullptr;
    class QDateEdit *dtEnd = nullptr;
    class QSpinBox *edMonths = nullptr;
    class QSpinBox *edDays = nullptr;

    void updateRange();
    void accept() override;

private:
    // Both dates are null, hence invalid, until something assigns them.
    QDate m_rangeStart;
    QDate m_rangeEnd;
};
