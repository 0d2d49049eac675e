#include "app/yearwiring.h"
#include "calendar/monthcalendar.h"
#include "calendar/yearview.h"
#include "calendartestwindow.h"
#include "testmain.h"

#include <QAction>
#include <QApplication>
#include <QTimer>

namespace {

const QDateTime Now0(QDate(2026, 3, 10), QTime(10, 0));

void noColours(MonthCalendar &, MonthCalendar::DrawCellEvent &, bool) {}

} // namespace

class TestYearWiring : public QObject
{
    Q_OBJECT

private slots:
    void menuCommandRunsTheView();
};

void TestYearWiring::menuCommandRunsTheView()
{
    CalendarTestWindow window(Now0);
    new YearWiring(*window.main, noColours);
    QAction *command = window.main->action(QStringLiteral("N12monthcalendar1"));
    QVERIFY(command->isEnabled());
    QVERIFY(window.main->action(QStringLiteral("ToolButton11"))->isEnabled());
    QString caption;
    QTimer::singleShot(0, this, [&caption] {
        QWidget *modal = QApplication::activeModalWidget();
        QVERIFY(modal);
        caption = modal->windowTitle();
        modal->close();
    });
    command->trigger();
    QCOMPARE(caption, QStringLiteral("Yearly calendar for 2026"));
    QVERIFY(window.main->findChildren<YearView *>().isEmpty());
}

KESTRANE_TEST_MAIN(TestYearWiring)
#include "test_yearwiring.moc"
