#pragma once

#include "alarms/chimes.h"
#include "desktop/appearance.h"

#include <QColor>
#include <QDialog>
#include <QFont>
#include <QList>

struct FontSpec;
struct ProgramOptions;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class SoundPlayer;

// The combo's items become the file's lines, sorted; none when the file is
// missing or empty. The combo's text stays.
void FillSortedCombo(QComboBox *combo, const QString &fileName);

// "Program Options": edits the live options. Every change takes effect at
// once and stays for the run; "OK" also saves the options, "Cancel" does not.
// Effects outside the dialog are asked for through the signals.
class OptionsDialog : public QDialog
{
    Q_OBJECT

public:
    OptionsDialog(ProgramOptions &options, SoundPlayer &player, QWidget *parent = nullptr);

    ProgramOptions &options() { return m_options; }
    QLabel *titleLabel() const { return m_lblTitle; }
    // Tells the done and not-done colours now (dayColorsChanged).
    void announceDayColors();

    // The dialog's commands.
    void saveAndClose();
    void testAlarmSound();
    void browseAlarmSound();
    void chooseGridFont();
    void chooseCalendarFont();
    void chooseTitleFont();
    void showHelp();
    void chooseDoneColors();
    void chooseNotDoneColors();
    void chooseHolidayColors();
    void chooseMonthColor();
    void chooseHintColors();

signals:
    // cbShadow: the main window's title style (ApplySettings).
    void shadowsChanged(bool shadows);
    // cbStrikeout while the dialog shows: recolour the calendars, refill the day view.
    void strikeOutChanged();
    // Done, not-done or holiday colouring or colours: recolour the calendars.
    void calendarColorsChanged();
    // Current-month colouring or colour: recolour the calendars (with the
    // current month's colour forced on while they are recoloured when force
    // is set); with the option off the calendars' backgrounds go back to
    // their plain colour.
    void currentMonthColorChanged(bool force);
    // The done and not-done colours, for the filter window's panels.
    void dayColorsChanged(const QColor &doneBackground, const QColor &doneText,
                          const QColor &notDoneBackground, const QColor &notDoneText);
    // The hint colours: the main window's hints.
    void hintColorsChanged();
    // Grid font or row height: the main window's grids (changeGridFonts).
    void gridFontsChanged();
    // Calendar font: the main window's calendars (changeCalFonts).
    void calendarFontsChanged();
    // The chime test buttons.
    void chimeTestRequested(Chimes::Chime chime);
    // "OK" saved the options.
    void settingsSaved();

protected:
    // The controls show the options, then enable as they say, and
    // the category list is filled.
    void showEvent(QShowEvent *event) override;

private:
    struct ColorPanel;

    QWidget *buildScreenPage();
    QWidget *buildAlarmPage();
    QWidget *buildMiscPage();
    QCheckBox *check(const QString &name, const QString &caption, bool ProgramOptions::*member,
                     void (OptionsDialog::*effect)() = nullptr);
    QRadioButton *radio(const QString &name, const QString &caption);
    QPushButton *panel(const QString &name, const QString &caption);
    QPushButton *button(const QString &name, const QString &caption,
                        void (OptionsDialog::*command)());
    void chooseColor(const ColorPanel &panel);
    void chooseFont(FontSpec ProgramOptions::*member, QPushButton *fontButton,
                    void (OptionsDialog::*changed)());

    // Controls from the options; no effect runs meanwhile.
    void showOptions();
    void showPanels();
    void showHeaderFont();
    void showTitleStyle();
    void enableByAlarm();
    void enableByPlaySound();

    void applyShadowChoice();
    void applyStrikeOutChoice();
    void announceCalendarColors();
    void applyCurrentMonthChoice();
    void monthColorChosen();
    void hintColorsChosen();
    void emitGridFontsChanged();
    void emitCalendarFontsChanged();
    void emitHourChimeTest();
    void emitHalfHourChimeTest();

    ProgramOptions &m_options;
    SoundPlayer &m_player;
    bool m_loading = false;
    // Each check box and the option it edits.
    QList<std::pair<QCheckBox *, bool ProgramOptions::*>> m_checks;

    QLabel *m_lblTitle = nullptr;
    QTabWidget *m_pages = nullptr;
    QPushButton *m_pnlDone = nullptr;
    QPushButton *m_pnlNotDone = nullptr;
    QPushButton *m_pnlHoliday = nullptr;
    QPushButton *m_pnlMonth = nullptr;
    QPushButton *m_pnlHint = nullptr;
    QRadioButton *m_rbSun = nullptr;
    QRadioButton *m_rbMon = nullptr;
    QSpinBox *m_edRowHeight = nullptr;
    QPushButton *m_btGridFont = nullptr;
    QPushButton *m_btCalFont = nullptr;
    QPushButton *m_btHeader = nullptr;

    QCheckBox *m_cbAlarm = nullptr;
    QSpinBox *m_edMin = nullptr;
    QRadioButton *m_rbSystemSound = nullptr;
    QRadioButton *m_rbPlayAlarmSound = nullptr;
    QLineEdit *m_edPath = nullptr;
    QPushButton *m_btTest = nullptr;
    QCheckBox *m_cbRepeat = nullptr;
    // Enabled by "&Enable alarms?"; the second list also by the sound file choice.
    QList<QWidget *> m_alarmControls;
    QList<QWidget *> m_soundFileControls;

    QComboBox *m_cbCategory = nullptr;
    QRadioButton *m_rbExit = nullptr;
    QRadioButton *m_rbMinimize = nullptr;
};
