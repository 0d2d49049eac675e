#include "dialogs/colordialog.h"

#include "calendar/monthcalendar.h"
#include "desktop/appearance.h"

#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The sixteen standard colours, then the entry that opens the colour chooser.
const std::pair<const char *, QRgb> StandardColors[] = {
    {"Black", 0x000000},  {"Maroon", 0x800000},  {"Green", 0x008000}, {"Olive", 0x808000},
    {"Navy", 0x000080},   {"Purple", 0x800080},  {"Teal", 0x008080},  {"Gray", 0x808080},
    {"Silver", 0xc0c0c0}, {"Red", 0xff0000},     {"Lime", 0x00ff00},  {"Yellow", 0xffff00},
    {"Blue", 0x0000ff},   {"Fuchsia", 0xff00ff}, {"Aqua", 0x00ffff},  {"White", 0xffffff},
};
const QString CustomCaption = QStringLiteral("Custom...");

QIcon swatch(const QColor &color)
{
    QPixmap pixmap(16, 12);
    pixmap.fill(color);
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    // An outline drawn with a one-pixel pen reaches one pixel beyond the given size, so 15 by 11
    // exactly frames the 16 by 12 swatch.
    painter.drawRect(0, 0, pixmap.width() - 1, pixmap.height() - 1);
    return QIcon(pixmap);
}

void addColorItem(QComboBox *combo, int index, const QString &caption, const QColor &color)
{
    combo->insertItem(index, swatch(color), caption, color);
}
} // namespace

// The combo must end with the custom entry, as makeColorCombo() leaves it. With 16 colours and the
// custom entry at index 16, a new colour is inserted at 16 and the custom entry moves to 17.
void SetComboColor(QComboBox *combo, const QColor &color)
{
    // Drops transparency and any other colour model, so that the comparison with the stored items
    // depends on red, green and blue alone.
    const QColor opaque = QColor(color.rgb());
    int index = combo->findData(opaque);
    if (index < 0) {
        // Before the custom entry, which stays last.
        index = combo->count() - 1;
        addColorItem(combo, index, opaque.name(), opaque);
    }
    combo->setCurrentIndex(index);
}

// Gives an invalid colour for the custom entry, which has no data; repaintSample() relies on this.
QColor ComboColor(const QComboBox *combo)
{
    return combo->currentData().value<QColor>();
}

ColorDialog::ColorDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmColor"));
    setWindowTitle(QStringLiteral("Set Color"));

    m_sampleMonth = new MonthCalendar(this);
    m_sampleMonth->setObjectName(QStringLiteral("calSample"));
    m_sampleMonth->setFocusPolicy(Qt::NoFocus);
    m_sampleMonth->setDrawCellHook(
        [this](MonthCalendar &, QPainter &, MonthCalendar::DrawCellEvent &cell) {
            if (!cell.inCurrentMonth)
                return;
            cell.background = background();
            // The text as the calendars will draw it on this fill.
            if (m_sampleKind != Sample::MonthOutline)
                cell.text = ReadableOn(cell.background, foreground());
        });

    m_lblFG = new QLabel(QStringLiteral("ForeGround"), this);
    m_cbFG = makeColorCombo(QStringLiteral("cbFG"));
    m_lblFG->setBuddy(m_cbFG);
    auto *lblBG = new QLabel(QStringLiteral("BackGround"), this);
    m_cbBG = makeColorCombo(QStringLiteral("cbBG"));
    lblBG->setBuddy(m_cbBG);
    for (QComboBox *combo : {m_cbFG, m_cbBG})
        connect(combo, &QComboBox::currentIndexChanged, this, &ColorDialog::repaintSample);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *pairs = new QGridLayout;
    pairs->addWidget(m_lblFG, 0, 0);
    pairs->addWidget(m_cbFG, 1, 0);
    pairs->addWidget(lblBG, 2, 0);
    pairs->addWidget(m_cbBG, 3, 0);
    pairs->setVerticalSpacing(4);
    pairs->setRowMinimumHeight(2, 10);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_sampleMonth, 1);
    layout->addLayout(pairs);
    layout->addSpacing(10);
    layout->addWidget(buttons);
    setColors(Qt::black, Qt::white);
}

QComboBox *ColorDialog::makeColorCombo(const QString &name)
{
    auto *combo = new QComboBox(this);
    combo->setObjectName(name);
    for (const auto &[caption, rgb] : StandardColors)
        addColorItem(combo, combo->count(), QLatin1String(caption), QColor(rgb));
    combo->addItem(CustomCaption);
    // The activated signal comes from the user's choice and not from setCurrentIndex(), so
    // SetComboColor() cannot open the chooser.
    connect(combo, &QComboBox::activated, this,
            [this, combo](int index) { offerCustomColor(combo, index); });
    return combo;
}

void ColorDialog::offerCustomColor(QComboBox *combo, int index)
{
    if (index != combo->count() - 1)
        return;
    // The custom entry: the chooser starts at the colour shown before.
    const QColor previous = combo == m_cbFG ? m_sampleForeground : m_sampleBackground;
    const QColor chosen = QColorDialog::getColor(previous, this);
    // A cancelled chooser gives an invalid colour; the combo then goes back to the previous one
    // instead of resting on the custom entry.
    SetComboColor(combo, chosen.isValid() ? chosen : previous);
}

void ColorDialog::repaintSample()
{
    if (ComboColor(m_cbFG).isValid())
        m_sampleForeground = ComboColor(m_cbFG);
    if (ComboColor(m_cbBG).isValid())
        m_sampleBackground = ComboColor(m_cbBG);
    if (m_sampleKind == Sample::MonthOutline)
        m_sampleMonth->setBackgroundColor(m_sampleBackground);
    m_sampleMonth->update();
}

// Meant for a freshly made dialog: it hides widgets for the chosen kind, and no later call shows
// them again.
void ColorDialog::setSample(Sample sample)
{
    m_sampleKind = sample;
    if (sample == Sample::MonthOutline) {
        m_cbFG->hide();
        // The foreground label is reused as the caption for the outline, whose colour is the
        // background one.
        m_lblFG->setText(QStringLiteral("Set outline color of current month"));
        repaintSample();
    } else if (sample == Sample::Hidden) {
        m_sampleMonth->hide();
        // Shrinks the dialog to what is left once the sample has gone.
        adjustSize();
    }
}

QColor ColorDialog::foreground() const
{
    return m_sampleForeground;
}

QColor ColorDialog::background() const
{
    return m_sampleBackground;
}

void ColorDialog::setColors(const QColor &foreground, const QColor &background)
{
    SetComboColor(m_cbFG, foreground);
    SetComboColor(m_cbBG, background);
    // Needed besides the combos' signals, as a combo already on the wanted colour sends none: in
    // the constructor, Black is already current in the foreground combo.
    repaintSample();
}
