#include "desktop/toolicons.h"

#include "desktop/appearance.h"

#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QStandardPaths>

namespace {

const int Size = 32;

// Pairs a command's name with an icon name; several commands may share an icon.
struct CommandIcon
{
    const char *command;
    const char *icon;
};

// Names of our own drawings (":/icons/<name>.svg") are none of the theme's.
const CommandIcon CommandIcons[] = {
    // Main tool bar
    {"ToolButton1", "kestrane-daily-alarms"},
    {"ToolButton2", "edit-find"},
    {"btFilter", "view-filter"},
    {"ToolButton4", "document-print"},
    {"ToolButton5", "applications-internet"},
    {"ToolButton6", "hourvane"},
    {"ToolButton7", "view-calendar-list"},
    {"ToolButton8", "preferences-system"},
    {"ToolButton9", "view-calendar-holiday"},
    {"ToolButton10", "office-chart-bar"},
    {"ToolButton11", "view-calendar-month"},
    {"ToolButton14", "view-left-close"},
    // Day view and to-do tool bars
    {"tbAdd1", "list-add"},
    {"tbEdit1", "document-edit"},
    {"tbDel1", "edit-delete"},
    {"tbPrint1", "document-print"},
    {"tbDone1", "task-complete"},
    {"tbClone1", "edit-copy"},
    {"ToolButton15", "kestrane-alarm"},
    {"tbToday1", "view-calendar-day"},
    {"tbAdd2", "list-add"},
    {"tbEdit2", "document-edit"},
    {"tbDel2", "edit-delete"},
    {"tbPrint2", "document-print"},
    {"tbDone2", "task-complete"},
    {"tbClone2", "edit-copy"},
    // Navigation bar under the calendars
    {"tbPriorYear", "go-first"},
    {"tbPriorMonth", "go-previous"},
    {"tbPriorTask", "go-previous-skip"},
    {"tbToday", "view-calendar-day"},
    {"tbNextTask", "go-next-skip"},
    {"tbNextMonth", "go-next"},
    {"tbNextYear", "go-last"},
};

bool darkPalette()
{
    return IsDarkPalette(QGuiApplication::palette());
}

// A desktop without an icon theme gets the theme installed with the program,
// in its dark variant under a dark palette, where the light one's dark
// drawings would vanish.
void useInstalledTheme()
{
    const QString light = QStringLiteral("breeze");
    const QString dark = QStringLiteral("breeze-dark");
    const QString wanted = darkPalette() ? dark : light;
    if (QIcon::fallbackThemeName() != wanted) {
        QIcon::setFallbackThemeName(wanted);
        // Platforms without a desktop (offscreen) search no installed themes at all.
        QStringList paths = QIcon::themeSearchPaths();
        const QStringList installed =
            QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("icons"),
                                      QStandardPaths::LocateDirectory);
        for (const QString &folder : installed) {
            if (!paths.contains(folder))
                paths << folder;
        }
        QIcon::setThemeSearchPaths(paths);
    }
    const QString current = QIcon::themeName();
    if (current.isEmpty() || ((current == light || current == dark) && current != wanted))
        QIcon::setThemeName(wanted);
}

// A theme icon, or our own drawing of that name (its light variant under a
// dark palette).
QIcon themed(const QString &name)
{
    useInstalledTheme();
    const QString onDark = QStringLiteral(":/icons/dark/%1.svg").arg(name);
    const QString own = darkPalette() && QFile::exists(onDark)
                            ? onDark
                            : QStringLiteral(":/icons/%1.svg").arg(name);
    return QIcon::fromTheme(name, QFile::exists(own) ? QIcon(own) : QIcon());
}

QPixmap canvas()
{
    QPixmap pixmap(Size, Size);
    // A new pixmap has undefined contents, so it is cleared before anything is painted.
    pixmap.fill(Qt::transparent);
    return pixmap;
}

} // namespace

QIcon ToolIcons::forCommand(const QString &command)
{
    for (const CommandIcon &entry : CommandIcons) {
        // The comparison is exact and case-sensitive; a command that is not in the table gets a
        // null icon.
        if (command == QLatin1String(entry.command))
            return themed(QLatin1String(entry.icon));
    }
    return {};
}

QIcon ToolIcons::filter(bool on)
{
    return themed(on ? QStringLiteral("kestrane-filter-on") : QStringLiteral("view-filter"));
}

QIcon ToolIcons::soundFile()
{
    return themed(QStringLiteral("audio-x-generic"));
}

QIcon ToolIcons::dayOfMonth(int day)
{
    QPixmap pixmap = canvas();
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(60, 60, 60));
    painter.setBrush(Qt::white);
    // The half pixels put the one-pixel outline squarely on whole pixels, which keeps it sharp
    // under antialiasing. The red band starts at 3 and 5, just inside it, and takes 7 rows; the
    // number is centred in the space from row 11 down.
    painter.drawRect(QRectF(2.5, 4.5, Size - 5, Size - 7));
    painter.fillRect(QRectF(3, 5, Size - 6, 7), QColor(200, 30, 30));
    painter.setPen(Qt::black);
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(16);
    painter.setFont(font);
    painter.drawText(QRect(2, 11, Size - 4, Size - 13), Qt::AlignCenter, QString::number(day));
    return QIcon(pixmap);
}

QIcon ToolIcons::program()
{
    // Loaded directly and not by themed, so a desktop theme cannot replace the program's own icon.
    return QIcon(QStringLiteral(":/icons/kestrane.svg"));
}
