#pragma once

#include "calendar/monthcalendar.h"

#include <QColor>
#include <QDialog>

#include <array>
#include <functional>

class QAction;
class QKeyEvent;
class QLabel;
class QPushButton;
class QStatusBar;
class QWidget;
class FormProperties;
class OrganiserDocument;
struct ProgramOptions;

// The 12-month view: a year as twelve month calendars coloured like the main
// window's, to browse and pick a date. Every selected date is passed to the
// main window at once; a double click on a day closes the view.
class YearView : public QDialog
{
    Q_OBJECT

public:
    // The main window's cell-colour rule for a day cell of a calendar;
    // selected tells the selected day of the current calendar.
    using CellColour = std::function<void(MonthCalendar &calendar,
                                          MonthCalendar::DrawCellEvent &cell, bool selected)>;

    // The parts of the main window the view follows and drives.
    struct MainParts
    {
        // The months take the week start of the first one.
        QList<MonthCalendar *> calendars;
        // Shows a day in the main window, whose status line then tells about it.
        std::function<void(const QDate &day)> showDay;
        QLabel *status = nullptr;
        // The filter window's command.
        QAction *chooseFilter = nullptr;
    };

    // Sized for the screen of parent, which must be given.
    YearView(const OrganiserDocument &document, const ProgramOptions &options,
             const MainParts &main, CellColour cellColour, QWidget *parent);

    MonthCalendar *calendar(int month) const { return m_calendars[month - 1]; }
    MonthCalendar *currentCalendar() const { return m_current; }
    QString statusText() const;

    void showCalendarDate(MonthCalendar *calendar);
    void showPreviousYear();
    void showNextYear();
    void showToday();
    void chooseFilter();
    // True when the key was consumed.
    bool moveByKey(QKeyEvent *event);

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void done(int result) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    // The least window size at which every month reads in full in the calendar font.
    QSize readableSize() const;
    void showActiveYear();
    void resizeCalendars();
    void setYear(int year);
    void updateCaption();
    void updateFilterGlyph();
    void makeCurrent(MonthCalendar *calendar);
    // Moves the selection to a date stepped from the current one.
    void placeDate(const QDate &date);

    const OrganiserDocument &m_document;
    const ProgramOptions &m_options;
    MainParts m_main;
    CellColour m_cellColour;
    std::array<MonthCalendar *, 12> m_calendars{};
    MonthCalendar *m_current = nullptr;
    bool PaintEnabled = false;
    bool m_shown = false;
    QWidget *m_buttonBar = nullptr;
    QPushButton *m_btPrior = nullptr;
    QPushButton *m_btNext = nullptr;
    QPushButton *m_btToday = nullptr;
    QPushButton *m_btFilter = nullptr;
    QStatusBar *m_statusBar = nullptr;
    FormProperties *m_objMgr = nullptr;
};
