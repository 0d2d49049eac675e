#include "app/optionswiring.h"

#include "alarms/soundplayer.h"
#include "app/mainwindow.h"
#include "base/messages.h"
#include "base/programoptions.h"
#include "calendar/monthcalendar.h"
#include "controls/abbreviationtextedit.h"
#include "dialogs/optionsdialog.h"

#include <QHeaderView>
#include <QTableView>

OptionsWiring::OptionsWiring(MainWindow &main, SoundPlayer &player)
    : QObject(&main), m_main(main), m_frmOptions(new OptionsDialog(main.options(), player, &main))
{
    main.connectCommand(MainWindow::Command::ShowOptions, this, &OptionsWiring::showOptions);
    connect(&player, &SoundPlayer::playFailed, this,
            [](const QString &message) { ShowError(message); });

    OptionsDialog *options = m_frmOptions;
    connect(options, &OptionsDialog::shadowsChanged, this,
            [this](bool shadows) { m_main.applySettings(shadows); });
    connect(options, &OptionsDialog::strikeOutChanged, this, &OptionsWiring::strikeOutChanged);
    connect(options, &OptionsDialog::calendarColorsChanged, this,
            [this] { m_main.colorAllCalendars(); });
    connect(options, &OptionsDialog::currentMonthColorChanged, this,
            &OptionsWiring::currentMonthColorChanged);
    connect(options, &OptionsDialog::hintColorsChanged, this, &OptionsWiring::applyHints);
    connect(options, &OptionsDialog::gridFontsChanged, this, &OptionsWiring::changeGridFonts);
    connect(options, &OptionsDialog::calendarFontsChanged, this, &OptionsWiring::changeCalFonts);

    changeCalFonts();
    changeGridFonts();
}

void OptionsWiring::showOptions()
{
    m_frmOptions->exec();
    m_main.readSettings(false);
}

void OptionsWiring::changeGridFonts()
{
    const ProgramOptions &options = m_main.options();
    const QFont font = FontOf(options.gridFont);
    for (QTableView *view : {m_main.gridDayView(), m_main.gridNondayView()}) {
        view->setFont(font);
        view->verticalHeader()->setMinimumSectionSize(ProgramOptions::MinRowHeight);
        view->verticalHeader()->setDefaultSectionSize(options.rowHeight);
    }
    m_main.noteEditor()->setFont(font);
}

void OptionsWiring::changeCalFonts()
{
    const QFont font = FontOf(m_main.options().calFont);
    for (MonthCalendar *calendar :
         {m_main.calendar(1), m_main.calendar(2), m_main.calendar(3), m_main.calendar(4)}) {
        if (calendar)
            calendar->setFont(font);
    }
}

void OptionsWiring::strikeOutChanged()
{
    m_main.colorAllCalendars();
    m_main.followSelectedDate();
}

void OptionsWiring::currentMonthColorChanged(bool force)
{
    m_main.paintCalendarsNow(force);
    if (m_main.options().colorCurrentMonth)
        return;
    for (MonthCalendar *calendar :
         {m_main.calendar(1), m_main.calendar(2), m_main.calendar(3), m_main.calendar(4)}) {
        if (!calendar)
            continue;
        const QColor face = calendar->palette().color(QPalette::Button);
        calendar->setBackgroundColor(face);
        calendar->setHeaderColor(face);
    }
}

void OptionsWiring::applyHints()
{
    // The shadow box may be changed but not saved yet: keep what it shows.
    m_main.applySettings(m_main.titleShadowsShown());
}
