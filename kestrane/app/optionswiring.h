#pragma once

#include <QObject>

class SoundPlayer;
class MainWindow;
class OptionsDialog;

// Joins the options window to the main window: the "Options" items, the
// live effects of the options on the main window's grids, calendars and
// hints, and the fonts at the start. The options window is made once and
// kept for the run.
class OptionsWiring : public QObject
{
    Q_OBJECT

public:
    OptionsWiring(MainWindow &main, SoundPlayer &player);

    OptionsDialog *frmOptions() const { return m_frmOptions; }

    // Shows the options modally; whatever closed them, the main window then
    // reads its own copies of the settings again.
    void showOptions();
    // The grid font and row height on the day view, the to-do list and the note.
    void changeGridFonts();
    // The calendar font on the four month calendars.
    void changeCalFonts();

private:
    void strikeOutChanged();
    void currentMonthColorChanged(bool force);
    void applyHints();

    MainWindow &m_main;
    OptionsDialog *m_frmOptions;
};
