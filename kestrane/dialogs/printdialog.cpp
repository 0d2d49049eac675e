#include "dialogs/printdialog.h"

#include "base/clock.h"
#include "base/dateformats.h"
#include "base/messages.h"
#include "base/settings.h"
#include "store/taskfilter.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFontDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

const QString Section = QStringLiteral("Options");

// Returns a reference so that installChooser can replace the stored function. The static is built
// on first use and starts empty, which means the real font dialog.
PrintFont::Chooser &chooser()
{
    static PrintFont::Chooser installed;
    return installed;
}

} // namespace

PrintFont::PrintFont() : m_font(QStringLiteral("Arial"), 10) {}

void PrintFont::readFontSettings(const IniSettings &ini)
{
    m_font.setFamily(
        ini.readString(Section, QStringLiteral("PrintFontName"), QStringLiteral("Arial")));
    m_font.setPointSize(std::max(1, ini.readInteger(Section, QStringLiteral("PrintFontSize"), 10)));
    if (ini.readBool(Section, QStringLiteral("PrintFontBold"), false))
        m_font.setBold(true);
    if (ini.readBool(Section, QStringLiteral("PrintFontItalic"), false))
        m_font.setItalic(true);
    if (ini.readBool(Section, QStringLiteral("PrintFontUnder"), false))
        m_font.setUnderline(true);
    if (ini.readBool(Section, QStringLiteral("PrintFontStrike"), false))
        m_font.setStrikeOut(true);
}

void PrintFont::saveFontSettings(IniSettings &ini) const
{
    ini.writeString(Section, QStringLiteral("PrintFontName"), m_font.family());
    ini.writeInteger(Section, QStringLiteral("PrintFontSize"), m_font.pointSize());
    ini.writeBool(Section, QStringLiteral("PrintFontBold"), m_font.bold());
    ini.writeBool(Section, QStringLiteral("PrintFontItalic"), m_font.italic());
    ini.writeBool(Section, QStringLiteral("PrintFontUnder"), m_font.underline());
    ini.writeBool(Section, QStringLiteral("PrintFontStrike"), m_font.strikeOut());
}

bool PrintFont::choose(QWidget *parent)
{
    // An installed chooser works directly on m_font and its answer is passed on. Nothing here
    // restores the font when it returns false, so the chooser must leave it alone in that case.
    if (chooser())
        return chooser()(m_font);
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, m_font, parent);
    // getFont returns a font after a cancel too, so ok alone tells whether the user confirmed.
    if (ok)
        m_font = chosen;
    return ok;
}

void PrintFont::installChooser(Chooser next)
{
    chooser() = std::move(next);
}

PrintDialog::PrintDialog(const TaskFilter &filter, PrintFont &font, QWidget *parent)
    : QDialog(parent), m_filter(filter), m_font(font)
{
    setObjectName(QStringLiteral("frmPrint"));
    setWindowTitle(QStringLiteral("Print Tasks"));
    auto *layout = new QVBoxLayout(this);

    m_lblCompTitle = new QLabel(QStringLiteral("Print Tasks"), this);
    m_lblCompTitle->setObjectName(QStringLiteral("lblCompTitle"));
    m_lblCompTitle->setTextFormat(Qt::PlainText);
    m_lblCompTitle->setFont(QFont(QStringLiteral("Times New Roman"), 16));
    layout->addWidget(m_lblCompTitle);

    m_rbAll = new QRadioButton(this);
    m_rbAll->setObjectName(QStringLiteral("rbAll"));
    m_rbAll->setChecked(true);
    m_rbDate = new QRadioButton(this);
    m_rbDate->setObjectName(QStringLiteral("rbDate"));
    layout->addWidget(m_rbAll);
    layout->addWidget(m_rbDate);
    for (QRadioButton *button : {m_rbAll, m_rbDate})
        connect(button, &QRadioButton::toggled, this, [this] { showDateFields(); });

    m_pnlDate = new QWidget(this);
    m_pnlDate->setObjectName(QStringLiteral("pnlDate"));
    auto *dates = new QVBoxLayout(m_pnlDate);
    const auto dateEdit = [this, dates](const char *name, const QString &caption) {
        dates->addWidget(new QLabel(caption, m_pnlDate));
        auto *edit = new QDateEdit(Today(), m_pnlDate);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setCalendarPopup(true);
        edit->setDisplayFormat(DateFormats::shortDate());
        dates->addWidget(edit);
        return edit;
    };
    m_fromDateEdit = dateEdit("dt1", QStringLiteral("From this date (inclusive)"));
    m_throughDateEdit = dateEdit("dt2", QStringLiteral("Through date (inclusive)"));
    layout->addWidget(m_pnlDate);
    m_pnlDate->hide();

    m_nonDateFrame = new QGroupBox(this);
    auto *frame = new QVBoxLayout(m_nonDateFrame);
    m_cbNonDate = new QCheckBox(QStringLiteral("To-do tasks?"), m_nonDateFrame);
    m_cbNonDate->setObjectName(QStringLiteral("cbNonDate"));
    m_cbNonDate->setChecked(true);
    frame->addWidget(m_cbNonDate);
    layout->addWidget(m_nonDateFrame);

    auto *buttons = new QHBoxLayout;
    m_btFont = new QPushButton(QStringLiteral("Font"), this);
    m_btFont->setObjectName(QStringLiteral("btFont"));
    m_btFont->setAutoDefault(false);
    connect(m_btFont, &QPushButton::clicked, this, [this] { chooseFont(); });
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("btOK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { acceptRange(); });
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("btCancel"));
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(m_btFont);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
}

PrintRange PrintDialog::range() const
{
    return rangeFor(m_mode);
}

PrintRange PrintDialog::rangeFor(PrintRange::Mode mode) const
{
    PrintRange range;
    range.mode = mode;
    range.byDate = m_rbDate->isChecked();
    range.fromDate = m_fromDateEdit->date();
    range.throughDate = m_throughDateEdit->date();
    range.withTodos = m_cbNonDate->isChecked() && range.mode != PrintRange::Mode::Export;
    return range;
}

void PrintDialog::setRange(const PrintRange &range)
{
    m_mode = range.mode;
    (range.byDate ? m_rbDate : m_rbAll)->setChecked(true);
    m_fromDateEdit->setDate(range.fromDate);
    m_throughDateEdit->setDate(range.throughDate);
    m_cbNonDate->setChecked(range.withTodos);
}

void PrintDialog::showEvent(QShowEvent *event)
{
    // Done before the base handler so the dialog appears with the texts and controls of the
    // current mode.
    showChoices();
    QDialog::showEvent(event);
}

void PrintDialog::showChoices()
{
    const PrintRange current = range();
    const bool filterOn = m_filter.isFilterOn();
    m_rbAll->setText(current.allCaption(filterOn));
    m_rbDate->setText(current.dateCaption(filterOn));
    setWindowTitle(m_rbAll->text());
    m_lblCompTitle->setText(m_rbAll->text());
    m_nonDateFrame->setVisible(m_mode != PrintRange::Mode::Export);
    m_btFont->setVisible(m_mode == PrintRange::Mode::Print);
    showDateFields();
}

void PrintDialog::showDateFields()
{
    m_pnlDate->setVisible(m_rbDate->isChecked());
}

void PrintDialog::acceptRange()
{
    if (m_rbDate->isChecked() && m_throughDateEdit->date() < m_fromDateEdit->date()) {
        ShowError(QStringLiteral("The second date must be AFTER the first date!"));
        m_throughDateEdit->setFocus();
        return;
    }
    m_mode = PrintRange::Mode::Print;
    accept();
}

// A confirmed font is kept at once, whatever the user does next.
void PrintDialog::chooseFont()
{
    if (!m_font.choose(this))
        return;
    IniSettings ini;
    m_font.saveFontSettings(ini);
}
