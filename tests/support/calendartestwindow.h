#pragma once

#include "app/mainwindow.h"
#include "base/clock.h"
#include "base/programfolder.h"
#include "base/programoptions.h"
#include "base/settings.h"
#include "recordingmessages.h"
#include "store/taskfilter.h"
#include "store/taskstore.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Hides the tasks of one category.
class CategoryFilter : public TaskFilter
{
public:
    bool taskPassesFilter(const QString &done, const QString &category) const override
    {
        Q_UNUSED(done);
        return hidden.isEmpty() || category != hidden;
    }
    bool isFilterOn() const override { return !hidden.isEmpty(); }

    QString hidden;
};

// A shown main window over a temporary program folder with empty task
// files, a fixed clock and recorded messages; tasks are added in memory.
class CalendarTestWindow
{
public:
    explicit CalendarTestWindow(const QDateTime &now) : m_clock(now)
    {
        SetProgramFolder(m_folder.path());
        Clock::install(&m_clock);
        IniSettings().eraseSection(QStringLiteral("Options"));
        writeFile(QStringLiteral("grid.grd"),
                  "6,1\r\n0,0,Key\r\n1,0,Time\r\n2,0,Category\r\n3,0,What\r\n4,0,Done\r\n"
                  "5,0,Alarm\r\n");
        writeFile(QStringLiteral("gridNon.grd"),
                  "3,1\r\n0,0,Category\r\n1,0,What\r\n2,0,Done?\r\n");
        main = std::make_unique<MainWindow>(options, filter);
        main->show();
    }
    ~CalendarTestWindow()
    {
        main.reset();
        Clock::install(nullptr);
    }

    // Appends a task to the store, which is then sorted on its keys; the
    // shown day is read again.
    void addTask(const QDate &day, const QString &time, const QString &category,
                 const QString &what, bool done = false)
    {
        TextGrid &store = main->document().tasks();
        const int row = store.rowCountTotal();
        store.setRowCountTotal(row + 1);
        store.setRowCells(row, {StoreKey(DayNumber(day), 100 + row), time, category, what,
                                BoolToYesNo(done), QStringLiteral("No")});
        main->document().store().sortInMemory();
        main->readFromStore(DayNumber(main->document().activeDate()));
    }

    FixedClock m_clock;
    ProgramOptions options;
    CategoryFilter filter;
    RecordingMessages messages;
    std::unique_ptr<MainWindow> main;

private:
    void writeFile(const QString &name, const QByteArray &bytes)
    {
        QFile file(m_folder.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QTemporaryDir m_folder;
};
