// Every text the windows paint with their own colours, measured on screen
// under a light and a dark palette: it reads at 4.5:1 on what lies under it.
#include "calendar/chartwindow.h"
#include "calendar/monthcalendar.h"
#include "calendar/yearview.h"
#include "calendartestwindow.h"
#include "desktop/appearance.h"
#include "dialogs/aboutbox.h"
#include "dialogs/filterstate.h"
#include "dialogs/filterwindow.h"
#include "dialogs/optionsdialog.h"
#include "dialogs/versioncheckdialog.h"
#include "recordingsoundplayer.h"
#include "testmain.h"
#include "yearviewparts.h"

#include <QHash>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>

Q_DECLARE_METATYPE(QPalette)

namespace {

const QDateTime Now0(QDate(2026, 3, 10), QTime(9, 0));

QPalette darkPalette()
{
    QPalette palette(QColor(0x35, 0x35, 0x35), QColor(0x2A, 0x2A, 0x2A));
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText,
                            QPalette::BrightText, QPalette::HighlightedText})
        palette.setColor(role, Qt::white);
    palette.setColor(QPalette::Highlight, QColor(0x15, 0x53, 0x9E));
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x7F, 0x7F, 0x7F));
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(0x7F, 0x7F, 0x7F));
    return palette;
}

// The contrast of the text drawn in an area: its commonest colour is taken
// for what lies under the text, the colour standing out most for the text.
double textContrast(const QImage &image, const QRect &area)
{
    QHash<QRgb, int> counts;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[image.pixel(x, y)];
    }
    QRgb ground = 0;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            ground = it.key();
        }
    }
    double best = 1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        best = std::max(best, ContrastRatio(RgbOf(QColor(it.key())), RgbOf(QColor(ground))));
    return best;
}

// Every shown label and push button with text of a window.
void checkLabels(QWidget &window, QStringList &faults)
{
    const QImage image = window.grab().toImage();
    QList<QWidget *> texts;
    for (QLabel *label : window.findChildren<QLabel *>()) {
        if (!label->text().trimmed().isEmpty())
            texts << label;
    }
    for (QPushButton *button : window.findChildren<QPushButton *>()) {
        if (!button->text().isEmpty())
            texts << button;
    }
    for (QWidget *label : std::as_const(texts)) {
        // Disabled text need not read; a button's frame and shading are the style's.
        if (!label->isVisible() || !label->isEnabled())
            continue;
        const int frame = qobject_cast<QPushButton *>(label) ? 3 : 0;
        const QRect area = QRect(label->mapTo(&window, QPoint(0, 0)), label->size())
                               .adjusted(frame, frame, -frame, -frame);
        const double contrast = textContrast(image, area);
        if (contrast < TextContrast)
            faults << QStringLiteral("%1 \"%2\" %3:1")
                          .arg(window.metaObject()->className(),
                               label->property("text").toString().left(30))
                          .arg(contrast, 0, 'f', 2);
    }
}

// Every day cell, month label and weekday row of a calendar.
void checkCalendar(MonthCalendar &calendar, QStringList &faults)
{
    const QImage image = calendar.grab().toImage();
    QList<QPair<QString, QRect>> areas;
    const QRect first = calendar.cellRect(1);
    areas << qMakePair(
        QStringLiteral("labels"),
        QRect(first.left(), 4, calendar.width() - 2 * first.left(), first.top() - 6));
    for (int cell = 1; cell <= MonthCalendar::CellCount; ++cell) {
        const QDate date = calendar.dateOfCell(cell);
        if (date.isValid())
            areas << qMakePair(date.toString(Qt::ISODate), calendar.cellRect(cell));
    }
    for (const auto &[what, area] : std::as_const(areas)) {
        const double contrast = textContrast(image, area.adjusted(1, 1, -1, -1));
        if (contrast < TextContrast)
            faults << QStringLiteral("%1 %2 %3:1")
                          .arg(calendar.objectName(), what)
                          .arg(contrast, 0, 'f', 2);
    }
}

} // namespace

class TestReadableColours : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { QApplication::setPalette(QPalette()); }

    void everyPaintedTextReads_data()
    {
        QTest::addColumn<QPalette>("palette");
        QTest::newRow("light") << QApplication::style()->standardPalette();
        QTest::newRow("dark") << darkPalette();
    }

    void everyPaintedTextReads()
    {
        QFETCH(QPalette, palette);
        QApplication::setPalette(palette);
        QStringList faults;
        CalendarTestWindow window(Now0);
        const QDate today = Now0.date();
        window.addTask(today, QStringLiteral("9:00 AM"), QString(), QStringLiteral("A note"));
        window.addTask(today.addDays(1), QStringLiteral("9:00 AM"), QString(),
                       QStringLiteral("Done"), true);
        window.addTask(today.addDays(2), QStringLiteral("9:00 AM"), QString(),
                       QStringLiteral("Open"));
        window.main->showDay(today);
        // Large enough for the stems of the day numbers to cover whole pixels,
        // so that what is measured is the colour, not the smoothing of edges.
        window.options.calFont = {QStringLiteral("DejaVu Sans"), 14};
        window.main->resize(1200, 900);
        QCoreApplication::sendPostedEvents();
        window.main->resizeCalendars();
        for (int i = 1; i <= 4; ++i)
            checkCalendar(*window.main->calendar(i), faults);
        checkLabels(*window.main, faults);
        auto *note = window.main->findChild<QPlainTextEdit *>(QStringLiteral("memWhat"));
        QVERIFY(note && note->isVisible());
        const double noteContrast =
            textContrast(note->viewport()->grab().toImage(), note->viewport()->rect());
        if (noteContrast < TextContrast)
            faults << QStringLiteral("note panel %1:1").arg(noteContrast, 0, 'f', 2);

        YearView year(
            window.main->document(), window.main->options(), yearViewParts(*window.main),
            [&window](MonthCalendar &calendar, MonthCalendar::DrawCellEvent &cell, bool selected) {
                window.main->paintCalendarDay(calendar, cell, selected);
            },
            window.main.get());
        year.show();
        for (int month = 1; month <= 12; ++month)
            checkCalendar(*year.calendar(month), faults);
        checkLabels(year, faults);

        AboutBox about;
        about.show();
        checkLabels(about, faults);

        RecordingSoundPlayer player;
        OptionsDialog options(window.options, player);
        options.show();
        auto *pages = options.findChild<QTabWidget *>();
        for (int page = 0; pages && page < pages->count(); ++page) {
            pages->setCurrentIndex(page);
            checkLabels(options, faults);
        }

        ChartWindow chart(window.main->document(), window.main->options(), window.main.get());
        chart.show();
        checkLabels(chart, faults);
        DateRangeDialog range({}, &chart);
        range.show();
        checkLabels(range, faults);

        // The filter window's panels take the options' colours, as the options give them.
        FilterState filterState;
        FilterWindow filter(filterState);
        const ProgramOptions &chosen = window.options;
        filter.setDayColors(TColorToQColor(chosen.doneColorBG), TColorToQColor(chosen.doneColorFG),
                            TColorToQColor(chosen.notDoneColorBG),
                            TColorToQColor(chosen.notDoneColorFG));
        filter.show();
        checkLabels(filter, faults);

        VersionCheckDialog version;
        version.show();
        checkLabels(version, faults);

        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("\n"))));
    }
};

KESTRANE_TEST_MAIN(TestReadableColours)
#include "test_readablecolours.moc"
