#pragma once

#include "calendar/hoversummary.h"

#include <QObject>
#include <QPointer>

class MonthCalendar;
class QPoint;
class MainWindow;
class HoverPanel;

// The calendar hover summary of the main window: follows the pointer over
// the four calendars, shows the summary panel over the day view from the
// popup trigger, hides it when the pointer goes elsewhere, and switches the
// feature on and off from the calendars' popup menu. Needs the main window's
// timer triggers to exist.
class HoverWiring : public QObject
{
    Q_OBJECT

public:
    explicit HoverWiring(MainWindow &main);

    // The pointer moved over a calendar: the summary waits for it to rest.
    void trackPointer(MonthCalendar *calendar, const QPoint &at);
    // The popup trigger: shows the summary once the pointer has rested.
    void popUpSummaryWhenDue();
    void enablePopupSummary();
    void disablePopupSummary();
    void hideSummary();

    HoverPanel *pnlPop() const { return m_pnlPop; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showSummary();
    void placePanel();
    void setPopupChoice(bool on);

    MainWindow &m_main;
    HoverPanel *m_pnlPop;
    HoverTracker m_tracker;
    QPointer<MonthCalendar> m_hoverCalendar;
    QList<MonthCalendar *> m_calendars;
    QList<QObject *> m_hidingWidgets;
};
