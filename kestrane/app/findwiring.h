#pragma once

#include "calendar/taskfinder.h"

#include <QDate>
#include <QObject>
#include <QStringList>

class FindDialog;
class QTimer;
class MainWindow;

// The main window's "Find": the modeless find dialog over the task store,
// bringing every hit's day into the calendars and its row into the day view.
class FindWiring : public QObject
{
    Q_OBJECT

public:
    explicit FindWiring(MainWindow &main);

    void showFindDialog();
    // Puts the dialog beside the calendars, below the tasks, with no hit pending.
    void placeFindDialog();
    void findNext();
    void forgetFoundTask();

    FindDialog *findDialog() const { return m_dialog; }
    // The store row of the pending hit, -1 when there is none.
    int foundRow() const { return m_foundRow; }
    // A search of a large store is under way, a slice at a time.
    // A search under way always waits for its next slice.
    bool searching() const;

signals:
    // A search ended: its hit is shown, or its message.
    void searched();

private:
    void startSearch();
    void searchSlice();
    // Drops the search under way, as if never asked for.
    void cancelSearch();
    void showHit(const TaskFinder::Hit &hit);
    // Selects the pending hit in the day view when the shown day holds it.
    void selectFoundTask();

    MainWindow &m_main;
    FindDialog *m_dialog = nullptr;
    TaskFinder m_finder;
    // The search under way: what was asked, the finder as it stood before,
    // and the store's change count its slices rely on.
    TaskFinder::Request m_request;
    TaskFinder m_finderBefore;
    quint64 m_searchedChanges = 0;
    QTimer *m_sliceTimer;
    int m_foundRow = -1;
    // The hit as it was found, so that a changed store never selects
    // another task.
    QDate m_foundDay;
    int m_foundPosition = 0;
    QStringList m_foundTask;
    bool m_foundDown = true;
};
