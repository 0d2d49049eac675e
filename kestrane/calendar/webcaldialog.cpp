#include "calendar/webcaldialog.h"

#include "base/messages.h"
#include "base/programfolder.h"
#include "base/programoptions.h"
#include "base/settings.h"
#include "base/utility.h"
#include "calendar/holidayrules.h"
#include "desktop/appearance.h"
#include "desktop/scrollingpage.h"
#include "desktop/shell.h"
#include "store/organiserdocument.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Adding the widgets to the layout makes the new page their parent, so callers can create them
// without one. The stretch keeps them at the top of the tab.
QWidget *page(QTabWidget *tabs, const QString &caption, const QList<QWidget *> &widgets)
{
    auto *widget = new QWidget(tabs);
    auto *layout = new QVBoxLayout(widget);
    for (QWidget *child : widgets)
        layout->addWidget(child);
    layout->addStretch();
    tabs->addTab(widget, caption);
    return widget;
}

} // namespace

WebCalendarDialog::WebCalendarDialog(const OrganiserDocument &document,
                                     const ProgramOptions &options, QWidget *parent)
    : QDialog(parent), m_document(document), m_programOptions(options)
{
    setWindowTitle(QStringLiteral("Publish Monthly Calendar as Web Page"));
    m_options.read(IniSettings());
    if (m_options.lastFolder.isEmpty())
        m_options.lastFolder = QDir::toNativeSeparators(DataFolder() + QLatin1Char('/'));
    CalendarDate = document.activeDate();
    askTitle = [this](QString &title) {
        bool ok = false;
        const QString entered = QInputDialog::getText(this, QStringLiteral("Calendar Title"),
                                                      QStringLiteral("Enter the calendar title:"),
                                                      QLineEdit::Normal, title, &ok);
        if (ok)
            title = entered;
        return ok;
    };

    lblTitle = new QLabel(this);
    lblTitle->setTextFormat(Qt::PlainText);
    QFont titleFont = lblTitle->font();
    titleFont.setPointSize(14);
    titleFont.setBold(true);
    lblTitle->setFont(titleFont);

    rbMonth = new QRadioButton(QStringLiteral("Output the &month only"), this);
    rbYear = new QRadioButton(QStringLiteral("Output a &full year of monthly calendars"), this);
    rbYear->setChecked(true);
    connect(rbMonth, &QRadioButton::toggled, this, &WebCalendarDialog::showPeriodChoice);

    auto browseButton = [this] {
        auto *button = new QToolButton(this);
        button->setText(QStringLiteral("..."));
        button->setToolTip(QStringLiteral("Locate the output folder and html file name"));
        button->setAccessibleName(button->toolTip());
        return button;
    };
    m_pnlMonth = new QWidget(this);
    edFile = new QLineEdit(m_options.lastFile, m_pnlMonth);
    QToolButton *SpeedButton3 = browseButton();
    auto *monthRow = new QHBoxLayout(m_pnlMonth);
    auto *fileLabel = new QLabel(QStringLiteral("&Name of output file (*.htm or *.html)"));
    fileLabel->setBuddy(edFile);
    monthRow->addWidget(fileLabel);
    monthRow->addWidget(edFile, 1);
    monthRow->addWidget(SpeedButton3);
    connect(SpeedButton3, &QToolButton::clicked, this, [this] {
        QFileDialog dialog(this, QStringLiteral("Name of web page"),
                           QFileInfo(absolutePage(edFile->text())).path(),
                           QStringLiteral("HTM files (*.htm);;HTML files (*.html);;All files (*)"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(QStringLiteral("htm"));
        dialog.selectFile(QStringLiteral("calendar.htm"));
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            edFile->setText(QDir::toNativeSeparators(dialog.selectedFiles().first()));
    });
    m_pnlYear = new QWidget(this);
    edFolder = new QLineEdit(m_options.lastFolder, m_pnlYear);
    QToolButton *SpeedButton2 = browseButton();
    auto *yearRow = new QHBoxLayout(m_pnlYear);
    auto *folderLabel = new QLabel(QStringLiteral("&Name of output folder"));
    folderLabel->setBuddy(edFolder);
    yearRow->addWidget(folderLabel);
    yearRow->addWidget(edFolder, 1);
    yearRow->addWidget(SpeedButton2);
    connect(SpeedButton2, &QToolButton::clicked, this, [this] {
        const QString folder = QFileDialog::getExistingDirectory(
            this, QStringLiteral("Folder for web page"), edFolder->text());
        if (!folder.isEmpty())
            edFolder->setText(QDir::toNativeSeparators(folder + QLatin1Char('/')));
    });

    auto *tabs = new QTabWidget(this);
    cbDetails =
        new QCheckBox(QStringLiteral("Include daily details at the bottom of the calendar?"));
    cbIncludeDone = new QCheckBox(QStringLiteral("Include Done column?"));
    cbIncludeAlarm = new QCheckBox(QStringLiteral("Include Alarm column?"));
    cbIncludeCategory = new QCheckBox(QStringLiteral("Include Category column?"));
    cbDateGen = new QCheckBox(
        QStringLiteral("Include date calendar was generated at the bottom of the calendar?"));
    cbTime = new QCheckBox(QStringLiteral("Include time with each event?"));
    page(tabs, QStringLiteral("Table details"),
         {cbDetails, cbIncludeDone, cbIncludeAlarm, cbIncludeCategory, cbDateGen, cbTime});
    for (QCheckBox *box : {cbDetails, cbDateGen, cbTime})
        connect(box, &QCheckBox::toggled, this, &WebCalendarDialog::showDetailChoices);

    cbWithinDay = new QCheckBox(
        QStringLiteral("Include daily details within the day of week section of calendar?"));
    m_truncation = new QWidget;
    rbEntire = new QRadioButton(QStringLiteral("Entire message?  (no truncation)"), m_truncation);
    rbTruncate =
        new QRadioButton(QStringLiteral("Truncate each message? (may fit better)"), m_truncation);
    edTrunc = new QSpinBox(m_truncation);
    edTrunc->setRange(0, 500);
    auto *truncRow = new QHBoxLayout;
    auto *truncTo = new QLabel(QStringLiteral("Truncate to"), m_truncation);
    auto *characters = new QLabel(QStringLiteral("characters"), m_truncation);
    truncTo->setBuddy(edTrunc);
    truncRow->addWidget(truncTo);
    truncRow->addWidget(edTrunc);
    truncRow->addWidget(characters);
    truncRow->addStretch();
    auto *truncLayout = new QVBoxLayout(m_truncation);
    truncLayout->addWidget(rbEntire);
    truncLayout->addWidget(rbTruncate);
    truncLayout->addLayout(truncRow);
    connect(rbTruncate, &QRadioButton::toggled, this, [truncTo, characters, this](bool on) {
        for (QWidget *part : QList<QWidget *>{truncTo, characters, edTrunc})
            part->setVisible(on);
    });
    cbCat = new QCheckBox(
        QStringLiteral("Include the category within the day of week section of calendar?"));
    page(tabs, QStringLiteral("Calendar details"), {cbWithinDay, m_truncation, cbCat});
    connect(cbWithinDay, &QCheckBox::toggled, this, &WebCalendarDialog::showWithinDayChoices);

    auto *appearance = new QWidget;
    cbFont = new QFontComboBox(appearance);
    edSize = new QSpinBox(appearance);
    edSize->setRange(6, 20);
    // The form's label names the box; its typing line needs a name of its own.
    cbFont->lineEdit()->setAccessibleName(QStringLiteral("Font"));
    m_sample = new QLabel(QStringLiteral("This is a sample"), appearance);
    auto *colours = new QHBoxLayout;
    for (const char *caption : {"Click to", "change", "background", "color"}) {
        auto *panel = new QPushButton(QString::fromLatin1(caption), appearance);
        panel->setFlat(true);
        panel->setAutoFillBackground(true);
        connect(panel, &QPushButton::clicked, this, &WebCalendarDialog::chooseBackColour);
        colours->addWidget(panel);
        m_colourPanels.append(panel);
    }
    auto *appearanceForm = new QFormLayout(appearance);
    appearanceForm->addRow(QStringLiteral("Font:"), cbFont);
    appearanceForm->addRow(QStringLiteral("Font size:"), edSize);
    appearanceForm->addRow(m_sample);
    appearanceForm->addRow(QStringLiteral("Alternating background colors:"), colours);
    tabs->addTab(appearance, QStringLiteral("Appearance"));
    connect(cbFont, &QFontComboBox::currentFontChanged, this, &WebCalendarDialog::updateSample);
    connect(edSize, &QSpinBox::valueChanged, this, &WebCalendarDialog::updateSample);

    edHomePage = new QLineEdit(m_options.homePage);
    edHomeDesc = new QLineEdit(m_options.homeDesc);
    auto *homeNote = new QLabel(
        QStringLiteral("At the bottom of the monthly calendar a link will be generated to point "
                       "the user to your home page.  Both the home page and description need "
                       "to be non-blank in order to appear."));
    homeNote->setWordWrap(true);
    auto *homePageLabel =
        new QLabel(QStringLiteral("Return to home page: (include \"http://\" in web page)"));
    homePageLabel->setBuddy(edHomePage);
    auto *homeDescLabel =
        new QLabel(QStringLiteral("Home page description (e.g. \"Brellwick Corp\")"));
    homeDescLabel->setBuddy(edHomeDesc);
    page(tabs, QStringLiteral("Home page"),
         {homePageLabel, edHomePage, homeDescLabel, edHomeDesc, homeNote});
    tabs->setCurrentIndex(0);

    btPublish = new QPushButton(QStringLiteral("&Publish"), this);
    btLaunch = new QPushButton(QStringLiteral("Publish then launch &browser"), this);
    btClose = new QPushButton(QStringLiteral("Close"), this);
    connect(btPublish, &QPushButton::clicked, this, &WebCalendarDialog::publishAndClose);
    connect(btLaunch, &QPushButton::clicked, this, &WebCalendarDialog::publishAndOpen);
    connect(btClose, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btPublish);
    buttons->addWidget(btLaunch);
    buttons->addWidget(btClose);

    auto *page = new QWidget(this);
    auto *pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->addWidget(rbMonth);
    pageLayout->addWidget(rbYear);
    pageLayout->addWidget(m_pnlMonth);
    pageLayout->addWidget(m_pnlYear);
    pageLayout->addWidget(tabs);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblTitle);
    layout->addWidget(new ScrollingPage(page, this), 1);
    layout->addLayout(buttons);

    cbDetails->setChecked(m_options.details);
    cbDateGen->setChecked(m_options.dateHome);
    cbTime->setChecked(m_options.includeTime);
    cbWithinDay->setChecked(m_options.withinDay);
    cbCat->setChecked(m_options.category);
    cbIncludeDone->setChecked(m_options.includeDone);
    cbIncludeAlarm->setChecked(m_options.includeAlarm);
    cbIncludeCategory->setChecked(m_options.includeCategory);
    (m_options.truncateChoice == 1 ? rbTruncate : rbEntire)->setChecked(true);
    edTrunc->setValue(m_options.truncLength);
    edSize->setValue(m_options.fontSize);
    cbFont->setCurrentFont(QFont(m_options.fontName));
    cbFont->setEditText(m_options.fontName);
    chooseBackColour(); // paints the panels; no dialog while not visible
}

void WebCalendarDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A check box set to the state it already had emits nothing, so the dependent widgets may not
    // match yet. With details stored as off, for example, it is this pass that hides the three
    // column boxes.
    showPeriodChoice();
    showWithinDayChoices();
    showDetailChoices();
    updateSample();
}

void WebCalendarDialog::showPeriodChoice()
{
    const bool month = rbMonth->isChecked();
    m_pnlMonth->setVisible(month);
    m_pnlYear->setVisible(!month);
    // The title follows the choice: a month shows its name and year, a full year the number alone.
    lblTitle->setText(
        month ? QStringLiteral("Publish %1 as a web page")
                    .arg(QLocale().toString(CalendarDate, QStringLiteral("MMMM yyyy")))
              : QStringLiteral("Publish %1 as a set of web pages").arg(CalendarDate.year()));
}

void WebCalendarDialog::showDetailChoices()
{
    for (QCheckBox *box : {cbIncludeDone, cbIncludeAlarm, cbIncludeCategory})
        box->setVisible(cbDetails->isChecked());
}

void WebCalendarDialog::showWithinDayChoices()
{
    m_truncation->setVisible(cbWithinDay->isChecked());
    cbCat->setVisible(cbWithinDay->isChecked());
}

void WebCalendarDialog::chooseBackColour()
{
    // The constructor calls this before the dialog is shown, and then the stored colour is painted
    // without a question.
    if (isVisible()) {
        const QColor chosen = QColorDialog::getColor(TColorToQColor(m_options.backColor), this);
        // A cancelled colour dialog returns an invalid colour; the stored one and the panels stay
        // unchanged.
        if (!chosen.isValid())
            return;
        // Kept directly in m_options, as no widget holds the colour; chosenOptions carries it
        // along in its copy.
        m_options.backColor = QColorToTColor(chosen);
    }
    for (int i = 0; i < m_colourPanels.size(); ++i) {
        // Panels 0 and 2 show the chosen colour and panels 1 and 3 white, to give an idea of the
        // alternation.
        const QColor colour = i % 2 == 0 ? TColorToQColor(m_options.backColor) : QColor(Qt::white);
        m_colourPanels[i]->setStyleSheet(
            QStringLiteral("background-color: %1; border: none;").arg(colour.name()));
    }
}

void WebCalendarDialog::updateSample()
{
    QFont font = cbFont->currentFont();
    font.setPointSize(edSize->value());
    m_sample->setFont(font);
}

WebCalendarOptions WebCalendarDialog::chosenOptions() const
{
    WebCalendarOptions options = m_options;
    options.lastFile = edFile->text();
    options.lastFolder = edFolder->text();
    options.details = cbDetails->isChecked();
    options.dateHome = cbDateGen->isChecked();
    options.includeTime = cbTime->isChecked();
    options.withinDay = cbWithinDay->isChecked();
    options.category = cbCat->isChecked();
    options.includeDone = cbIncludeDone->isChecked();
    options.includeAlarm = cbIncludeAlarm->isChecked();
    options.includeCategory = cbIncludeCategory->isChecked();
    options.truncateChoice = rbTruncate->isChecked() ? 1 : 0;
    options.truncLength = edTrunc->value();
    options.fontSize = edSize->value();
    options.fontName = cbFont->currentText();
    options.homePage = edHomePage->text();
    options.homeDesc = edHomeDesc->text();
    options.weekStartsSunday = m_programOptions.weekStartsSunday;
    return options;
}

QString WebCalendarDialog::absolutePage(const QString &name) const
{
    const QString folder =
        edFolder->text().isEmpty() ? DataFolder() : QDir::fromNativeSeparators(edFolder->text());
    return QDir(folder).absoluteFilePath(QDir::fromNativeSeparators(name));
}

bool WebCalendarDialog::publish()
{
    // Read once, so the whole run works with the same set of choices.
    const WebCalendarOptions options = chosenOptions();
    return rbMonth->isChecked() ? publishMonth(options) : publishYear(options);
}

bool WebCalendarDialog::askTitleInto(WebCalendarOptions &options)
{
    if (!askTitle(options.title))
        return false;
    // Remembered in the dialog as well as in the caller's copy, so the next question starts from
    // this title and done saves it.
    m_options.title = options.title;
    return true;
}

WebCalendarSource WebCalendarDialog::sourceFor(const WebCalendarOptions &options) const
{
    return WebCalendarSource(
        m_document.tasks(), m_document.filter(),
        [this](const QDate &day) { return HolidayNameForDate(m_document.holidays(), day); },
        options);
}

bool WebCalendarDialog::publishMonth(const WebCalendarOptions &options)
{
    const QString name = edFile->text();
    if (name.isEmpty()) {
        ShowError(QStringLiteral("An HTML file has not been specified"));
        return false;
    }
    // Lowercasing lets JUNE.HTM pass, and a name ending in .html is covered because it contains
    // .htm.
    if (!name.toLower().contains(QLatin1String(".htm"))) {
        ShowError(QStringLiteral("Filename needs \".htm\" or \".html\" extension"));
        return false;
    }
    // The title goes into a copy, since the caller's options are constant. Cancelling the question
    // ends the run before a page is written and without an error message.
    WebCalendarOptions titled = options;
    if (!askTitleInto(titled))
        return false;
    const WebCalendarSource source = sourceFor(titled);
    QString message;
    if (!WriteWebPage(absolutePage(name),
                      WebCalendarWriter(source, titled).monthPage(CalendarDate, false), message)) {
        ShowError(message);
        return false;
    }
    // The full path is put back into the field so that publishAndOpen can find the page whatever
    // folder the name was resolved against; done then saves it too.
    edFile->setText(QDir::toNativeSeparators(absolutePage(name)));
    return true;
}

bool WebCalendarDialog::publishYear(const WebCalendarOptions &options)
{
    const QString folderText = edFolder->text();
    if (folderText.isEmpty()) {
        ShowError(QStringLiteral("An output folder has not been specified"));
        return false;
    }
    const QString folder = QDir::fromNativeSeparators(folderText);
    if (!QDir(folder).exists()) {
        if (!Confirm(QStringLiteral("The folder \"") + folderText +
                     QStringLiteral("\" does not exist.  Create this folder?")))
            return false;
        if (!QDir().mkpath(folder)) {
            ShowError(QStringLiteral("Cannot Create ") + folderText);
            return false;
        }
    }
    WebCalendarOptions titled = options;
    if (!askTitleInto(titled))
        return false;
    const WebCalendarSource source = sourceFor(titled);
    const WebCalendarWriter writer(source, titled);
    const int year = CalendarDate.year();
    const std::array<int, 12> counts = source.computeMonthlyCounts(year);
    QString message;
    const QString index = PathJoin(folder, WebCalendarWriter::yearPageName(year));
    bool written = WriteWebPage(index, writer.yearIndexPage(year), message);
    for (int month = 1; written && month <= 12; ++month) {
        CalendarDate = QDate(year, month, 1);
        written = WriteWebPage(PathJoin(folder, WebCalendarWriter::monthPageName(month, year)),
                               writer.monthPage(CalendarDate, true, counts), message);
    }
    if (!written) {
        ShowError(message);
        return false;
    }
    edFile->setText(QDir::toNativeSeparators(index));
    ShowInfo(QStringLiteral("The web pages for the year are stored in ") + folderText);
    return true;
}

void WebCalendarDialog::publishAndClose()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool published = publish();
    // Override cursors stack, so the one set above has to be removed on success and failure alike,
    // before the dialog closes.
    QApplication::restoreOverrideCursor();
    // After a failure or a cancelled question the dialog stays open with its entries intact.
    if (published)
        accept();
}

void WebCalendarDialog::publishAndOpen()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool published = publish();
    QApplication::restoreOverrideCursor();
    if (!published)
        return;
    // Both publishing methods leave the written page's path in edFile, so this line serves a month
    // and a year alike.
    if (!OpenUrl(QUrl::fromLocalFile(QDir::fromNativeSeparators(edFile->text()))))
        ShowError(QStringLiteral("Couldn't open web browser for \"%1\"").arg(edFile->text()));
    // The pages exist by now, so the dialog closes even when the browser could not be started.
    accept();
}

// Accepting and rejecting both end here, which makes it the one place where the choices are saved.
void WebCalendarDialog::done(int result)
{
    // With no file name entered nothing is written, and the settings keep their earlier values.
    if (!edFile->text().isEmpty()) {
        IniSettings ini;
        chosenOptions().write(ini);
    }
    // Called last, after the widgets have been read, because it hides the dialog and ends exec.
    QDialog::done(result);
}
