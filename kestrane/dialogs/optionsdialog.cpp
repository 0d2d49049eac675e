#include "dialogs/optionsdialog.h"

#include "alarms/soundfiledialog.h"
#include "alarms/soundplayer.h"
#include "base/programfolder.h"
#include "base/programoptions.h"
#include "base/utility.h"
#include "desktop/help.h"
#include "desktop/scrollingpage.h"
#include "dialogs/categories.h"
#include "dialogs/colordialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFontDialog>
#include <QGraphicsDropShadowEffect>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
// The captions also serve as state: testAlarmSound compares the button's text with TestCaption to
// tell whether a repeating sound is to be stopped.
const QString TestCaption = QStringLiteral("&Test");
const QString StopCaption = QStringLiteral("&Stop");

// Adding the items to the box's layout makes them children of the box, so radio buttons in one
// group exclude each other and not those of another group.
QGroupBox *group(const QString &title, QWidget *parent, std::initializer_list<QWidget *> items)
{
    auto *box = new QGroupBox(title, parent);
    auto *layout = new QVBoxLayout(box);
    for (QWidget *item : items)
        layout->addWidget(item);
    return box;
}

// The layout has no parent yet; the caller must add it to another layout, which then owns it. The
// stretch at the end keeps the items together on the left.
QHBoxLayout *row(std::initializer_list<QWidget *> items)
{
    auto *layout = new QHBoxLayout;
    for (QWidget *item : items)
        layout->addWidget(item);
    layout->addStretch(1);
    return layout;
}
} // namespace

// Replaces the combo's list without losing the typed text. Filling an empty combo makes its first
// item current and so overwrites the edit line, which is why the text is read first and put back
// last. The lines "work", "Home" and an empty one become "Home" and "work".
void FillSortedCombo(QComboBox *combo, const QString &fileName)
{
    const QString text = combo->currentText();
    QStringList lines = ReadCategoryFile(fileName);
    lines.removeAll(QString());
    lines.sort(Qt::CaseInsensitive);
    combo->clear();
    combo->addItems(lines);
    combo->setEditText(text);
}

// A colour panel and what choosing its colours does.
struct OptionsDialog::ColorPanel
{
    // One such record describes a panel to chooseColor. The member pointers name fields of
    // ProgramOptions, so the same code can read and write the colours of different panels.
    const char *caption;
    ColorDialog::Sample sample;
    int ProgramOptions::*background;
    int ProgramOptions::*foreground; // null: the panel's text keeps its colour
    // Runs after the dialog, whatever closed it.
    void (OptionsDialog::*after)();
    // On OK: the filter window's panels follow.
    bool dayColors;
};

OptionsDialog::OptionsDialog(ProgramOptions &options, SoundPlayer &player, QWidget *parent)
    : QDialog(parent), m_options(options), m_player(player)
{
    setObjectName(QStringLiteral("frmOptions"));
    setWindowTitle(QStringLiteral("Program Options"));

    m_lblTitle = new QLabel(QStringLiteral("Program Options"), this);
    m_lblTitle->setObjectName(QStringLiteral("lblTitle"));

    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("PageControl1"));
    m_pages->addTab(new ScrollingPage(buildScreenPage()), QStringLiteral("Screen Appearance"));
    m_pages->addTab(new ScrollingPage(buildAlarmPage()), QStringLiteral("Alarm settings"));
    m_pages->addTab(new ScrollingPage(buildMiscPage()), QStringLiteral("Miscellaneous"));

    auto *lblBottom = new QLabel(QStringLiteral("Kestrane"), this);
    lblBottom->setObjectName(QStringLiteral("lblBottom"));
    QPalette gray = lblBottom->palette();
    gray.setColor(QPalette::WindowText, WithContrast(Qt::gray, gray.color(QPalette::Window)));
    lblBottom->setPalette(gray);
    m_alarmControls << lblBottom;

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *btOK = buttons->addButton(QDialogButtonBox::Ok);
    btOK->setObjectName(QStringLiteral("btOK"));
    btOK->setDefault(true);
    QPushButton *btCancel = buttons->addButton(QDialogButtonBox::Cancel);
    btCancel->setObjectName(QStringLiteral("btCancel"));
    QPushButton *btHelp = buttons->addButton(QStringLiteral("&Help"), QDialogButtonBox::HelpRole);
    btHelp->setObjectName(QStringLiteral("btHelp"));
    connect(btOK, &QPushButton::clicked, this, &OptionsDialog::saveAndClose);
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btHelp, &QPushButton::clicked, this, &OptionsDialog::showHelp);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(lblBottom);
    bottom->addWidget(buttons, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_lblTitle);
    layout->addWidget(m_pages, 1);
    layout->addLayout(bottom);

    m_pages->setCurrentIndex(0);
    showOptions();
}

// Makes a check box bound to one option. The list entry lets showOptions set the box from the
// option, and the connection carries a click back. The option is written before the effect runs,
// so an effect can read the new value from m_options. With a null effect the option is only
// stored.
QCheckBox *OptionsDialog::check(const QString &name, const QString &caption,
                                bool ProgramOptions::*member, void (OptionsDialog::*effect)())
{
    auto *box = new QCheckBox(caption, this);
    box->setObjectName(name);
    m_checks.append({box, member});
    connect(box, &QCheckBox::toggled, this, [this, member, effect](bool checked) {
        m_options.*member = checked;
        if (effect && !m_loading)
            (this->*effect)();
    });
    return box;
}

QRadioButton *OptionsDialog::radio(const QString &name, const QString &caption)
{
    auto *button = new QRadioButton(caption, this);
    button->setObjectName(name);
    return button;
}

QPushButton *OptionsDialog::panel(const QString &name, const QString &caption)
{
    auto *button = new QPushButton(caption, this);
    button->setObjectName(name);
    // A push button in a dialog is auto-default, so Enter would press it while it has the focus;
    // with this off, Enter still means OK.
    button->setAutoDefault(false);
    button->setMinimumWidth(110);
    return button;
}

QPushButton *OptionsDialog::button(const QString &name, const QString &caption,
                                   void (OptionsDialog::*command)())
{
    auto *pushButton = new QPushButton(caption, this);
    pushButton->setObjectName(name);
    pushButton->setAutoDefault(false);
    connect(pushButton, &QPushButton::clicked, this, command);
    return pushButton;
}

QWidget *OptionsDialog::buildScreenPage()
{
    auto *page = new QWidget(this);
    QCheckBox *cbShadow =
        check(QStringLiteral("cbShadow"), QStringLiteral("Use Sh&adows on Title captions?"),
              &ProgramOptions::titleShadows, &OptionsDialog::applyShadowChoice);
    QCheckBox *cbStrikeout =
        check(QStringLiteral("cbStrikeout"), QStringLiteral("&Strike-out done events?"),
              &ProgramOptions::strikeOutDone, &OptionsDialog::applyStrikeOutChoice);
    auto *sample = new QLabel(QStringLiteral("Like this"), page);
    QFont struck = sample->font();
    struck.setStrikeOut(true);
    sample->setFont(struck);
    QCheckBox *cbFlyBy = check(QStringLiteral("cbFlyBy"), QStringLiteral("Show fly-by hints?"),
                               &ProgramOptions::flyByHints);
    m_pnlHint = panel(QStringLiteral("pnlHint"), QStringLiteral("Fly-by Hint Color"));
    connect(m_pnlHint, &QPushButton::clicked, this, &OptionsDialog::chooseHintColors);

    auto *coloring = new QGroupBox(QStringLiteral("Calendar colors"), page);
    auto *colorGrid = new QGridLayout(coloring);
    const struct
    {
        const char *name;
        const char *caption;
        bool ProgramOptions::*member;
        void (OptionsDialog::*effect)();
        QPushButton *OptionsDialog::*panelMember;
        const char *panelName;
        const char *panelCaption;
        void (OptionsDialog::*choosePanelColors)();
    } colorRows[] = {
        {"cbColorDone", "&Done Items", &ProgramOptions::colorDoneDays,
         &OptionsDialog::announceCalendarColors, &OptionsDialog::m_pnlDone, "pnlDone", "Done",
         &OptionsDialog::chooseDoneColors},
        {"cbColorNotDone", "&Not-done items", &ProgramOptions::colorNotDoneDays,
         &OptionsDialog::announceCalendarColors, &OptionsDialog::m_pnlNotDone, "pnlNotDone",
         "Not Done", &OptionsDialog::chooseNotDoneColors},
        {"cbHoliday", "&Holidays", &ProgramOptions::colorHolidays,
         &OptionsDialog::announceCalendarColors, &OptionsDialog::m_pnlHoliday, "pnlHoliday",
         "Holiday", &OptionsDialog::chooseHolidayColors},
        {"cbCurrentMonth", "Current month", &ProgramOptions::colorCurrentMonth,
         &OptionsDialog::applyCurrentMonthChoice, &OptionsDialog::m_pnlMonth, "pnlMonth",
         "Current month", &OptionsDialog::chooseMonthColor},
    };
    int line = 0;
    for (const auto &spec : colorRows) {
        QCheckBox *box =
            check(QLatin1String(spec.name), QLatin1String(spec.caption), spec.member, spec.effect);
        QPushButton *colorPanel =
            panel(QLatin1String(spec.panelName), QLatin1String(spec.panelCaption));
        this->*spec.panelMember = colorPanel;
        connect(colorPanel, &QPushButton::clicked, this, spec.choosePanelColors);
        colorGrid->addWidget(box, line, 0);
        colorGrid->addWidget(colorPanel, line, 1);
        ++line;
    }

    m_rbSun = radio(QStringLiteral("rbSun"), QStringLiteral("S&unday"));
    m_rbMon = radio(QStringLiteral("rbMon"), QStringLiteral("&Monday"));
    connect(m_rbSun, &QRadioButton::toggled, this,
            [this](bool checked) { m_options.weekStartsSunday = checked; });
    QGroupBox *weekStart =
        group(QStringLiteral("Week starts on which day? "), page, {m_rbSun, m_rbMon});

    auto *lblRowHeight = new QLabel(QStringLiteral("Height of grid row:"), page);
    m_edRowHeight = new QSpinBox(page);
    m_edRowHeight->setObjectName(QStringLiteral("edRowHeight"));
    m_edRowHeight->setRange(ProgramOptions::MinRowHeight, ProgramOptions::MaxRowHeight);
    lblRowHeight->setBuddy(m_edRowHeight);
    connect(m_edRowHeight, &QSpinBox::valueChanged, this, [this](int value) {
        m_options.rowHeight = value;
        if (!m_loading)
            emitGridFontsChanged();
    });

    m_btGridFont = button(QStringLiteral("btGridFont"), QStringLiteral("Grid Font"),
                          &OptionsDialog::chooseGridFont);
    m_btCalFont = button(QStringLiteral("btCalFont"), QStringLiteral("Calendar Font"),
                         &OptionsDialog::chooseCalendarFont);
    m_btHeader = button(QStringLiteral("btHeader"), QStringLiteral("Header font"),
                        &OptionsDialog::chooseTitleFont);

    auto *layout = new QGridLayout(page);
    auto *left = new QVBoxLayout;
    left->addWidget(cbShadow);
    left->addLayout(row({cbStrikeout, sample}));
    left->addWidget(cbFlyBy);
    left->addLayout(row({m_pnlHint}));
    left->addWidget(coloring);
    left->addStretch(1);
    auto *right = new QVBoxLayout;
    right->addWidget(weekStart);
    right->addLayout(row({lblRowHeight, m_edRowHeight}));
    right->addWidget(m_btGridFont);
    right->addWidget(m_btCalFont);
    right->addWidget(m_btHeader);
    right->addStretch(1);
    layout->addLayout(left, 0, 0);
    layout->addLayout(right, 0, 1);
    return page;
}

QWidget *OptionsDialog::buildAlarmPage()
{
    auto *page = new QWidget(this);
    m_cbAlarm = check(QStringLiteral("cbAlarm"), QStringLiteral("&Enable alarms?"),
                      &ProgramOptions::alarmsEnabled, &OptionsDialog::enableByAlarm);
    QCheckBox *cbDoubleClick =
        check(QStringLiteral("cbDoubleClick"),
              QStringLiteral("Double click required to clear alarm popup screen?"),
              &ProgramOptions::alarmNeedsDoubleClick, &OptionsDialog::enableByAlarm);
    cbDoubleClick->hide();

    auto *lblAlarmAhead = new QLabel(QStringLiteral("S&ound alarm"), page);
    m_edMin = new QSpinBox(page);
    m_edMin->setObjectName(QStringLiteral("edMin"));
    m_edMin->setRange(ProgramOptions::MinAlarmMinutes, ProgramOptions::MaxAlarmMinutes);
    lblAlarmAhead->setBuddy(m_edMin);
    connect(m_edMin, &QSpinBox::valueChanged, this,
            [this](int value) { m_options.alarmMinutesAhead = value; });
    auto *lblMinutesAhead = new QLabel(QStringLiteral("minutes ahead of scheduled event"), page);

    m_rbSystemSound = radio(QStringLiteral("rbSystemSound"), QStringLiteral("Use system sound?"));
    m_rbPlayAlarmSound = radio(QStringLiteral("rbPlayAlarmSound"),
                               QStringLiteral("Play sound file (requires speakers)?"));
    auto *soundChoice = new QButtonGroup(page);
    soundChoice->addButton(m_rbSystemSound);
    soundChoice->addButton(m_rbPlayAlarmSound);
    connect(m_rbPlayAlarmSound, &QRadioButton::toggled, this, [this](bool checked) {
        m_options.alarmPlaysSoundFile = checked;
        m_options.alarmSystemSound = !checked;
        if (!m_loading)
            enableByPlaySound();
    });

    auto *lblSoundFile = new QLabel(QStringLiteral("MP3 or &Wav File:"), page);
    m_edPath = new QLineEdit(page);
    m_edPath->setObjectName(QStringLiteral("edPath"));
    m_edPath->setMinimumWidth(260);
    lblSoundFile->setBuddy(m_edPath);
    connect(m_edPath, &QLineEdit::textChanged, this,
            [this](const QString &text) { m_options.alarmSoundPath = text; });
    QPushButton *btAlarmBrowse = button(QStringLiteral("btAlarmBrowse"), QStringLiteral("&Browse"),
                                        &OptionsDialog::browseAlarmSound);
    m_btTest = button(QStringLiteral("btTest"), TestCaption, &OptionsDialog::testAlarmSound);
    m_cbRepeat = check(QStringLiteral("cbRepeat"), QStringLiteral("&Repeat alarm?"),
                       &ProgramOptions::repeatAlarm);

    m_alarmControls << lblAlarmAhead << lblMinutesAhead << m_edMin << m_btTest << m_rbSystemSound
                    << m_rbPlayAlarmSound << cbDoubleClick;
    m_soundFileControls << lblSoundFile << m_edPath << btAlarmBrowse << m_cbRepeat;

    auto *alarmBox = new QGroupBox(QStringLiteral("Alarm settings"), page);
    auto *alarmLayout = new QVBoxLayout(alarmBox);
    alarmLayout->addWidget(m_cbAlarm);
    alarmLayout->addWidget(cbDoubleClick);
    alarmLayout->addLayout(row({lblAlarmAhead, m_edMin, lblMinutesAhead}));
    alarmLayout->addWidget(m_rbSystemSound);
    alarmLayout->addWidget(m_rbPlayAlarmSound);
    alarmLayout->addWidget(lblSoundFile);
    alarmLayout->addLayout(row({m_edPath, btAlarmBrowse, m_btTest}));
    alarmLayout->addWidget(m_cbRepeat);

    QCheckBox *cbHourChime =
        check(QStringLiteral("cbHourChime"), QStringLiteral("Play chime at the top of the hour?"),
              &ProgramOptions::hourChime);
    QPushButton *btHourChime =
        button(QStringLiteral("btHourChime"), QStringLiteral("Test hour chime"),
               &OptionsDialog::emitHourChimeTest);
    QCheckBox *cbHalfChime =
        check(QStringLiteral("cbHalfChime"), QStringLiteral("Play chime on the half hour?"),
              &ProgramOptions::halfHourChime);
    QPushButton *btHalfChime =
        button(QStringLiteral("btHalfChime"), QStringLiteral("Test half hour chime"),
               &OptionsDialog::emitHalfHourChimeTest);
    auto *note = new QLabel(QStringLiteral("Note: A sound card and speakers are necessary in order "
                                           "to hear the chimes and alarm wav file."),
                            page);
    note->setWordWrap(true);

    auto *layout = new QVBoxLayout(page);
    layout->addWidget(alarmBox);
    layout->addLayout(row({cbHourChime, btHourChime}));
    layout->addLayout(row({cbHalfChime, btHalfChime}));
    layout->addWidget(note);
    layout->addStretch(1);
    return page;
}

QWidget *OptionsDialog::buildMiscPage()
{
    auto *page = new QWidget(this);
    auto *lblCategory = new QLabel(QStringLiteral("&Default category"), page);
    m_cbCategory = new QComboBox(page);
    m_cbCategory->setObjectName(QStringLiteral("cbCategory"));
    m_cbCategory->setEditable(true);
    m_cbCategory->setInsertPolicy(QComboBox::NoInsert);
    m_cbCategory->setMinimumWidth(180);
    lblCategory->setBuddy(m_cbCategory);
    m_cbCategory->lineEdit()->setAccessibleName(QStringLiteral("Default category"));
    connect(m_cbCategory, &QComboBox::currentTextChanged, this, [this](const QString &text) {
        if (!m_loading)
            m_options.defaultCategory = text;
    });
    auto *newTasks = new QGroupBox(QStringLiteral("On New Tasks "), page);
    auto *newTasksLayout = new QVBoxLayout(newTasks);
    newTasksLayout->addLayout(row({lblCategory, m_cbCategory}));

    QGroupBox *confirmation =
        group(QStringLiteral("Ask for confirmation when "), page,
              {check(QStringLiteral("cbConfirm"), QStringLiteral("D&eleting tasks/holidays"),
                     &ProgramOptions::confirmDeletes),
               check(QStringLiteral("cbDragConfirm"),
                     QStringLiteral("D&rag/dropping from grids to grid or calendar"),
                     &ProgramOptions::confirmDrops)});
    QGroupBox *startUp =
        group(QStringLiteral("When Kestrane starts up "), page,
              {check(QStringLiteral("cbStartInTray"),
                     QStringLiteral("&Start in system tray, main screen is bypassed"),
                     &ProgramOptions::startInTray),
               check(QStringLiteral("cbStartup"),
                     QStringLiteral("&Kestrane placed in system tray on reboot"),
                     &ProgramOptions::startWithSession)});
    QGroupBox *popup = group(
        QStringLiteral("When mouse is moved over the calendars "), page,
        {check(QStringLiteral("cbPopup"), QStringLiteral("Display a &popup summary of events "),
               &ProgramOptions::popupSummary)});
    m_rbExit = radio(QStringLiteral("rbExit"), QStringLiteral("Exit Kestrane"));
    m_rbMinimize = radio(QStringLiteral("rbMinimize"), QStringLiteral("Minimize Kestrane"));
    connect(m_rbExit, &QRadioButton::toggled, this,
            [this](bool checked) { m_options.closeExits = checked; });
    QGroupBox *closing = group(QStringLiteral("When ALT+F4 or close window button is pressed "),
                               page, {m_rbExit, m_rbMinimize});
    QGroupBox *icon = group(
        QStringLiteral("Icon appearance in system tray"), page,
        {check(QStringLiteral("cbIconDay"), QStringLiteral("Change icon to match day of month?"),
               &ProgramOptions::dayOfMonthIcon)});

    // Two columns: the page is no taller than the other two.
    auto *layout = new QGridLayout(page);
    QWidget *const items[] = {newTasks, confirmation, startUp, popup, closing, icon};
    for (int i = 0; i < 6; ++i)
        layout->addWidget(items[i], i / 2, i % 2);
    layout->setRowStretch(3, 1);
    return page;
}

void OptionsDialog::showOptions()
{
    m_loading = true;
    for (const auto &[box, member] : std::as_const(m_checks))
        box->setChecked(m_options.*member);
    (m_options.weekStartsSunday ? m_rbSun : m_rbMon)->setChecked(true);
    (m_options.closeExits ? m_rbExit : m_rbMinimize)->setChecked(true);
    (m_options.alarmSystemSound ? m_rbSystemSound : m_rbPlayAlarmSound)->setChecked(true);
    m_edRowHeight->setValue(m_options.rowHeight);
    m_edMin->setValue(m_options.alarmMinutesAhead);
    m_edPath->setText(m_options.alarmSoundPath);
    m_cbCategory->setEditText(m_options.defaultCategory);
    showPanels();
    m_btGridFont->setFont(FontOf(m_options.gridFont));
    m_btCalFont->setFont(FontOf(m_options.calFont));
    m_lblTitle->setFont(FontOf(m_options.titleFont));
    showHeaderFont();
    showTitleStyle();
    m_loading = false;
}

void OptionsDialog::showPanels()
{
    const struct
    {
        QPushButton *panel;
        int background;
        int foreground;
    } panels[] = {
        {m_pnlDone, m_options.doneColorBG, m_options.doneColorFG},
        {m_pnlNotDone, m_options.notDoneColorBG, m_options.notDoneColorFG},
        {m_pnlHoliday, m_options.holidayColorBG, m_options.holidayColorFG},
        {m_pnlMonth, m_options.monthColorBG, 0},
        {m_pnlHint, m_options.hintColorBG, m_options.hintColorFG},
    };
    // Each shows its text as the calendars and hints draw it: the chosen colour
    // where it reads on the fill, else black or white.
    for (const auto &spec : panels) {
        const QColor fill = TColorToQColor(spec.background);
        spec.panel->setStyleSheet(
            QStringLiteral("QPushButton { background-color: %1; color: %2; }")
                .arg(fill.name(), ReadableOn(fill, TColorToQColor(spec.foreground)).name()));
    }
}

void OptionsDialog::showHeaderFont()
{
    // The title font's name and style at the button's own size.
    QFont font = FontOf(m_options.titleFont);
    // QFont() is the application's default font. Without its size a large title font, say 24
    // points, would make the button grow with it.
    font.setPointSize(QFont().pointSize());
    m_btHeader->setFont(font);
}

void OptionsDialog::showTitleStyle()
{
    ApplyTitleStyle(m_lblTitle, m_options.titleShadows);
}

void OptionsDialog::showEvent(QShowEvent *event)
{
    showOptions();
    enableByPlaySound();
    enableByAlarm();
    m_loading = true;
    FillSortedCombo(m_cbCategory, DataFile(QStringLiteral("category.xxx")));
    m_cbCategory->setEditText(m_options.defaultCategory);
    m_loading = false;
    QDialog::showEvent(event);
}

void OptionsDialog::enableByAlarm()
{
    const bool on = m_cbAlarm->isChecked();
    for (QWidget *control : std::as_const(m_alarmControls))
        control->setEnabled(on);
    for (QWidget *control : std::as_const(m_soundFileControls))
        control->setEnabled(on);
}

void OptionsDialog::enableByPlaySound()
{
    const bool on = m_rbPlayAlarmSound->isChecked();
    for (QWidget *control : std::as_const(m_soundFileControls))
        control->setEnabled(on);
}

void OptionsDialog::applyShadowChoice()
{
    showTitleStyle();
    emit shadowsChanged(m_options.titleShadows);
}

void OptionsDialog::applyStrikeOutChoice()
{
    // A box toggled while the dialog is hidden changes the option without announcing it.
    if (isVisible())
        emit strikeOutChanged();
}

void OptionsDialog::announceCalendarColors()
{
    emit calendarColorsChanged();
}

// Sends true when the check box is toggled; monthColorChosen sends false after the colour dialog,
// so listeners can tell the two apart.
void OptionsDialog::applyCurrentMonthChoice()
{
    emit currentMonthColorChanged(true);
}

// Called directly by the row height box and through a member pointer by chooseFont, so it must
// stay without arguments.
void OptionsDialog::emitGridFontsChanged()
{
    emit gridFontsChanged();
}

void OptionsDialog::emitHourChimeTest()
{
    emit chimeTestRequested(Chimes::Chime::Hour);
}

// The dialog plays no chime itself; it leaves that to whoever listens to the signal.
void OptionsDialog::emitHalfHourChimeTest()
{
    emit chimeTestRequested(Chimes::Chime::HalfHour);
}

// All four arguments have the same type, so a swap would still compile. The order is that of
// FilterWindow::setDayColors: done background and text, then not-done background and text.
void OptionsDialog::announceDayColors()
{
    emit dayColorsChanged(
        TColorToQColor(m_options.doneColorBG), TColorToQColor(m_options.doneColorFG),
        TColorToQColor(m_options.notDoneColorBG), TColorToQColor(m_options.notDoneColorFG));
}

// Runs the colour dialog for one panel. On OK the options are written first, then the panels are
// repainted, then the day colours go out if the record asks for it; on Cancel none of this
// happens. The record's after method comes last in either case, so its listeners find the final
// colours in the options.
void OptionsDialog::chooseColor(const ColorPanel &spec)
{
    ColorDialog dialog(this);
    dialog.setWindowTitle(QLatin1String(spec.caption));
    dialog.setSample(spec.sample);
    const int foreground = spec.foreground ? m_options.*spec.foreground : 0;
    // setColors takes the text colour first, whereas the record lists the background first. For a
    // panel without a text colour the 0 from above is passed, and it is not stored afterwards.
    dialog.setColors(TColorToQColor(foreground), TColorToQColor(m_options.*spec.background));
    if (dialog.exec() == QDialog::Accepted) {
        m_options.*spec.background = QColorToTColor(dialog.background());
        if (spec.foreground)
            m_options.*spec.foreground = QColorToTColor(dialog.foreground());
        showPanels();
        if (spec.dayColors)
            announceDayColors();
    }
    (this->*spec.after)();
}

// The record is filled by position, in the order of ColorPanel's fields. The last value is true
// because the filter window shows this colour pair on one of its panels.
void OptionsDialog::chooseDoneColors()
{
    chooseColor({"Set color for DONE tasks", ColorDialog::Sample::DayColors,
                 &ProgramOptions::doneColorBG, &ProgramOptions::doneColorFG,
                 &OptionsDialog::announceCalendarColors, true});
}

void OptionsDialog::chooseNotDoneColors()
{
    chooseColor({"Set color for NOT DONE tasks", ColorDialog::Sample::DayColors,
                 &ProgramOptions::notDoneColorBG, &ProgramOptions::notDoneColorFG,
                 &OptionsDialog::announceCalendarColors, true});
}

// The last value is false here, as the filter window has panels for done and not-done days but
// none for holidays.
void OptionsDialog::chooseHolidayColors()
{
    chooseColor({"Set color for Holidays", ColorDialog::Sample::DayColors,
                 &ProgramOptions::holidayColorBG, &ProgramOptions::holidayColorFG,
                 &OptionsDialog::announceCalendarColors, false});
}

void OptionsDialog::chooseMonthColor()
{
    // The null member stands for the missing text colour, so chooseColor writes the background
    // only.
    chooseColor({"Set color for Current Month", ColorDialog::Sample::MonthOutline,
                 &ProgramOptions::monthColorBG, nullptr, &OptionsDialog::monthColorChosen, false});
}

void OptionsDialog::chooseHintColors()
{
    chooseColor({"Set color for Hints", ColorDialog::Sample::Hidden, &ProgramOptions::hintColorBG,
                 &ProgramOptions::hintColorFG, &OptionsDialog::hintColorsChosen, false});
}

void OptionsDialog::monthColorChosen()
{
    emit currentMonthColorChanged(false);
}

void OptionsDialog::hintColorsChosen()
{
    emit hintColorsChanged();
}

// Lets the user pick a font, starting from the stored one. Cancel returns before anything is
// written. The new font is stored before the changed method runs, so that listeners to its signal
// can read it from the options. The button wears the font as its own sample.
void OptionsDialog::chooseFont(FontSpec ProgramOptions::*member, QPushButton *fontButton,
                               void (OptionsDialog::*changed)())
{
    bool chosen = false;
    const QFont font = QFontDialog::getFont(&chosen, FontOf(m_options.*member), this);
    if (!chosen)
        return;
    m_options.*member = FontSpecOf(font);
    fontButton->setFont(font);
    (this->*changed)();
}

void OptionsDialog::chooseGridFont()
{
    chooseFont(&ProgramOptions::gridFont, m_btGridFont, &OptionsDialog::emitGridFontsChanged);
}

void OptionsDialog::chooseCalendarFont()
{
    chooseFont(&ProgramOptions::calFont, m_btCalFont, &OptionsDialog::emitCalendarFontsChanged);
}

void OptionsDialog::emitCalendarFontsChanged()
{
    emit calendarFontsChanged();
}

// Does not go through chooseFont, which would put the title font on the button at full size. Here
// the label takes the font as chosen, and showHeaderFont gives the button the same font at the
// button's size.
void OptionsDialog::chooseTitleFont()
{
    bool chosen = false;
    const QFont font = QFontDialog::getFont(&chosen, m_lblTitle->font(), this);
    if (!chosen)
        return;
    m_options.titleFont = FontSpecOf(font);
    m_lblTitle->setFont(font);
    showHeaderFont();
}

void OptionsDialog::showHelp()
{
    Help::show(Help::Options);
}

void OptionsDialog::browseAlarmSound()
{
    SoundFileDialog dialog(m_player, m_options, this);
    dialog.setFileName(m_edPath->text());
    dialog.setTitleStyle(m_options.titleShadows);
    dialog.setExplanation(
        QStringLiteral("The alarm can play a WAV file or sound file such as an MP3 or WMA song."));
    if (dialog.exec() == QDialog::Accepted)
        m_edPath->setText(dialog.fileName());
}

// Plays the chosen alarm, or stops a repeating one. With Repeat checked the first press changes
// the caption to Stop and starts the loop; the second finds a caption other than TestCaption,
// restores it and passes false for the third argument. Without Repeat the caption stays and each
// press plays the file once.
void OptionsDialog::testAlarmSound()
{
    // The system sound is not looped here, so it needs no Stop caption and is dealt with first.
    if (m_rbSystemSound->isChecked()) {
        m_player.playAlarmSound(m_options, m_edPath->text(), true, false);
        return;
    }
    // Goes by the caption and not by the Repeat box, so unchecking Repeat while the sound loops
    // still lets the next press stop it.
    if (m_btTest->text() != TestCaption) {
        m_btTest->setText(TestCaption);
        m_player.playAlarmSound(m_options, m_edPath->text(), false, false);
        return;
    }
    const bool loop = m_cbRepeat->isChecked();
    if (loop)
        m_btTest->setText(StopCaption);
    m_player.playAlarmSound(m_options, m_edPath->text(), true, loop);
}

void OptionsDialog::saveAndClose()
{
    m_options.saveSettings();
    emit settingsSaved();
    accept();
}
