// The main window's layout: grid columns, the three size bars, the saved
// layouts and hiding to the notification area.

#include "alarms/timerpool.h"
#include "app/mainwindow.h"
#include "base/dateformats.h"
#include "base/messages.h"
#include "base/settings.h"
#include "desktop/columnwidths.h"
#include "screenfit.h"

#include <QCursor>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLayout>
#include <QMenuBar>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QTableView>
#include <QToolBar>

namespace {
// A column of texts from a fixed set: its designed width at 96 dots per inch
// is the least, and its header and widest text show whole in the view's font.
struct FixedColumn
{
    int column;
    int width;
    QStringList texts;
};

void fitColumns(QTableView *view, std::initializer_list<FixedColumn> fixedColumns, int freeColumn)
{
    int used = 0;
    for (const FixedColumn &fixed : fixedColumns) {
        const int width = std::max(fixed.width * view->logicalDpiX() / 96,
                                   FixedTextColumnWidth(view, fixed.column, fixed.texts));
        view->setColumnWidth(fixed.column, width);
        used += width;
    }
    // The viewport is already narrower by a showing scroll bar.
    view->setColumnWidth(freeColumn, std::max(20, view->viewport()->width() - used - 5));
}

// Every time of day the day view may show, in the locale's short form.
QStringList timesOfDay()
{
    QStringList times;
    for (int hour = 0; hour < 24; ++hour)
        times << QLocale().toString(QTime(hour, 58), DateFormats::shortTime());
    return times;
}

const QStringList YesNo{QStringLiteral("Yes"), QStringLiteral("No")};

const char *const SplitterStyleGroove = "QSplitter::handle { background: palette(mid); }";
} // namespace

void MainWindow::connectLayoutCommands()
{
    connectCommand(Command::ShowCalendar, this, &MainWindow::showCalendar);
    connectCommand(Command::HideCalendar, this, &MainWindow::hideCalendar);
    connectCommand(Command::PointAtCalendarSizeBar, this, [this] {
        widenCalendarsToReadable();
        blinkSizeBar(m_pnlTasks, 1);
    });
    connectCommand(Command::PointAtTodoSizeBar, this, [this] { blinkSizeBar(m_mainSplitter, 1); });
    connectCommand(Command::PointAtNoteSizeBar, this, [this] { blinkSizeBar(m_memoSplitter, 1); });
    connectCommand(Command::MaximizeDayTasks, this, &MainWindow::maximizeDayTasks);
    connectCommand(Command::MaximizeTodos, this, &MainWindow::maximizeTodos);
    connectCommand(Command::MemorizeLayout, this, [this] { memorizeScreen(true); });
    connectCommand(Command::RestoreLayout, this, [this] { recoverScreenSize(true); });
}

void MainWindow::widenCalendarsToReadable()
{
    // A calendar panel pushed shut by its size bar opens again.
    const QList<int> sizes = m_pnlTasks->sizes();
    const int least = readableCalendarsWidth();
    if (sizes.value(0) >= least)
        return;
    const int total = sizes.value(0) + sizes.value(1);
    m_pnlTasks->setSizes({least, std::max(0, total - least)});
}

// The second pane keeps a strip of 8 pixels: sizes of 400 and 200 become 592 and 8. The list is
// indexed directly, so the splitter must have two panes.
void MainWindow::maximizeDayTasks()
{
    const QList<int> sizes = m_mainSplitter->sizes();
    m_mainSplitter->setSizes({sizes[0] + sizes[1] - 8, 8});
    m_gridDayView->setFocus();
}

void MainWindow::maximizeTodos()
{
    const QList<int> sizes = m_mainSplitter->sizes();
    m_mainSplitter->setSizes({0, sizes[0] + sizes[1]});
    m_gridNondayView->setFocus();
}

void MainWindow::resizeGridDay()
{
    fitColumns(m_gridDayView,
               {{DayColumn::Time, 58, timesOfDay()},
                {DayColumn::Category, 74, {}},
                {DayColumn::Done, 46, YesNo},
                {DayColumn::Alarm, 46, YesNo}},
               DayColumn::What);
}

void MainWindow::resizeGridNonday()
{
    fitColumns(m_gridNondayView,
               {{NondayColumn::Category, 84, {}}, {NondayColumn::Done, 54, YesNo}},
               NondayColumn::What);
}

void MainWindow::fitGridColumns()
{
    resizeGridDay();
    resizeGridNonday();
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    fitGridColumns();
}

// One trigger serves two jobs, told apart by m_sizeBarBlinking. Without a blink, a tick fits the
// columns once and turns the trigger off; during a blink, it advances the blink instead.
void MainWindow::resizeTick()
{
    if (!m_sizeBarBlinking) {
        fitGridColumns();
        m_timerPool->setEnabled(m_resizeTrigger, false);
        return;
    }
    // Odd counts colour the handles and even counts clear the style, one step a tick from 15 down;
    // the tick that finds 0 ends the blink.
    if (m_blinkCount >= 1) {
        m_blinkSplitter->setStyleSheet(
            m_blinkCount % 2 == 1 ? QString::fromLatin1(SplitterStyleGroove) : QString());
        --m_blinkCount;
        return;
    }
    m_timerPool->setEnabled(m_resizeTrigger, false);
    m_sizeBarBlinking = false;
}

void MainWindow::blinkSizeBar(QSplitter *splitter, int handleIndex)
{
    m_blinkSplitter = splitter;
    m_sizeBarBlinking = true;
    m_blinkCount = 15;
    m_timerPool->setEnabled(m_resizeTrigger, true);
    QSplitterHandle *bar = splitter->handle(handleIndex);
    // With a missing or hidden handle the blink has already been started; just the pointer stays
    // where it is.
    if (!bar || !bar->isVisible())
        return;
    const QPoint target = bar->mapToGlobal(bar->rect().center());
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    if (target.x() < screen.width() && target.y() < screen.height())
        QCursor::setPos(target);
}

void MainWindow::memorizeScreen(bool byUser)
{
    if (byUser && !Confirm(QStringLiteral("Really memorize current screen positions?")))
        return;
    const QString section = byUser ? QStringLiteral("MemorizeMe") : QStringLiteral("Memorize");
    IniSettings ini;
    const QRect bounds = isMaximized() ? normalGeometry() : geometry();
    ini.writeBool(section, QStringLiteral("Done"), true);
    ini.writeInteger(section, QStringLiteral("Top"), bounds.top());
    ini.writeInteger(section, QStringLiteral("Left"), bounds.left());
    ini.writeInteger(section, QStringLiteral("Height"), bounds.height());
    ini.writeInteger(section, QStringLiteral("Width"), bounds.width());
    // A window never shown has not laid out its splitters yet: the layout
    // read at the start is still the one to keep.
    const QList<int> splits =
        !m_pendingSplits.isEmpty()
            ? m_pendingSplits
            : QList<int>{m_pnlTasks->sizes().value(0), m_mainSplitter->sizes().value(1),
                         m_memoSplitter->sizes().value(1)};
    ini.writeInteger(section, QStringLiteral("Split1Pos"), splits[0]);
    ini.writeInteger(section, QStringLiteral("Split2Pos"), splits[1]);
    ini.writeInteger(section, QStringLiteral("SplitDay"), splits[2]);
    ini.writeBool(section, QStringLiteral("Maximized"), false);
}

void MainWindow::recoverScreenSize(bool byUser)
{
    const QString section = byUser ? QStringLiteral("MemorizeMe") : QStringLiteral("Memorize");
    const IniSettings ini;
    if (!ini.readBool(section, QStringLiteral("Done"), !byUser)) {
        if (byUser)
            ShowError(QStringLiteral("Screen has not yet been memorized"));
        return;
    }
    m_pendingSplitsWindow = QSize();
    if (ini.readBool(section, QStringLiteral("Maximized"), false)) {
        showMaximized();
    } else {
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        const int height = ini.readInteger(section, QStringLiteral("Height"), screen.height() - 60);
        const int width = ini.readInteger(section, QStringLiteral("Width"), screen.width() - 60);
        const int top =
            ini.readInteger(section, QStringLiteral("Top"), (screen.height() - height) / 2);
        const int left =
            ini.readInteger(section, QStringLiteral("Left"), (screen.width() - width) / 2);
        setGeometry(fittedGeometry(QRect(left, top, width, height), frameMarginsOf(this)));
        m_pendingSplitsWindow = QSize(width, height);
    }
    // Client height: the window less its menu, tool and status bars.
    const int clientHeight = height() - menuBar()->sizeHint().height() -
                             statusBar()->sizeHint().height() - m_toolBar->sizeHint().height();
    m_pendingSplits = {ini.readInteger(section, QStringLiteral("Split1Pos"), width() * 8 / 21),
                       // A quarter, or room for every button of the to-do tool bar.
                       ini.readInteger(section, QStringLiteral("Split2Pos"),
                                       std::max(height() / 4, leastTodoHeight())),
                       ini.readInteger(section, QStringLiteral("SplitDay"), clientHeight / 6)};
    if (isVisible())
        applyPendingSplits();
}

void MainWindow::applyPendingSplits()
{
    if (m_pendingSplits.isEmpty())
        return;
    // The splitters know their room only once the window is laid out.
    layout()->activate();
    // A layout stored for a window of another size (another screen, another
    // scale) is scaled to this one; in a window of its own size it comes back
    // as stored.
    const QSize stored = m_pendingSplitsWindow.isValid() ? m_pendingSplitsWindow : size();
    auto apply = [](QSplitter *splitter, int index, int size, double scale) {
        QList<int> sizes = splitter->sizes();
        const int total = sizes.value(0) + sizes.value(1);
        size = std::clamp(int(size * scale + 0.5), 0, total);
        sizes[index] = size;
        sizes[1 - index] = total - size;
        splitter->setSizes(sizes);
    };
    const double across = double(width()) / std::max(1, stored.width());
    const double down = double(height()) / std::max(1, stored.height());
    apply(m_pnlTasks, 0, m_pendingSplits[0], across);
    apply(m_mainSplitter, 1, m_pendingSplits[1], down);
    m_memoSplitter->parentWidget()->layout()->activate();
    apply(m_memoSplitter, 1, m_pendingSplits[2], down);
    m_pendingSplits.clear();
}

// Turns on the same two triggers that hideCalendar turns off; a trigger added to one of the two
// methods needs its counterpart in the other.
void MainWindow::showCalendar()
{
    m_timerPool->setEnabled(m_flashTrigger, true);
    m_timerPool->setEnabled(m_clockTrigger, true);
    showProgram();
}

void MainWindow::hideCalendar()
{
    m_timerPool->setEnabled(m_flashTrigger, false);
    m_timerPool->setEnabled(m_clockTrigger, false);
    hideToTray();
}
