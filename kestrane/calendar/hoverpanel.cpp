/*
 * Builds and fills a framed panel with a two-line header above a list of text lines. The
 * constructor creates the widgets once; setSummary then replaces texts, lines and list colours for
 * another day. The panel neither positions nor shows itself: its owner fills it, asks
 * heightForLines for the height, sets the geometry and makes it visible.
 */
#include "calendar/hoverpanel.h"

#include "controls/tablistbox.h"

#include <QLabel>
#include <QVBoxLayout>

HoverPanel::HoverPanel(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("pnlPop"));
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(2);
    setAutoFillBackground(true);

    auto *header = m_header = new QFrame(this);
    header->setObjectName(QStringLiteral("pnlPopHeader"));
    header->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    header->setFixedHeight(41);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(15);
    font.setBold(true);
    // Plain text format keeps Qt from reading markup into the strings. The header is the parent,
    // so it owns both labels.
    const auto label = [header, &font](const char *name) {
        auto *made = new QLabel(header);
        made->setObjectName(QString::fromLatin1(name));
        made->setTextFormat(Qt::PlainText);
        made->setAlignment(Qt::AlignCenter);
        made->setFont(font);
        return made;
    };
    m_lblPopDate = label("lblPopDate");
    m_lblPopWhen = label("lblPopWhen");
    auto *headerLayout = new QVBoxLayout(header);
    headerLayout->setContentsMargins(2, 1, 2, 1);
    headerLayout->setSpacing(0);
    headerLayout->addWidget(m_lblPopDate);
    headerLayout->addWidget(m_lblPopWhen);

    m_lbPopup = new TabListBox(this);
    m_lbPopup->setObjectName(QStringLiteral("lbPopup"));
    m_lbPopup->setItemHeight(13);
    m_lbPopup->setTabWidth(12);
    // The list is display only: without selection or focus it leaves the keyboard focus where it
    // was.
    m_lbPopup->setSelectionMode(QAbstractItemView::NoSelection);
    m_lbPopup->setFocusPolicy(Qt::NoFocus);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(0);
    layout->addWidget(header);
    layout->addWidget(m_lbPopup, 1);
    // A child widget not hidden explicitly would appear together with its parent when that is
    // first shown.
    hide();
}

void HoverPanel::setSummary(const QString &date, const QString &when, const QStringList &lines,
                            const QColor &background, const QColor &text)
{
    m_lblPopDate->setText(date);
    m_lblPopWhen->setText(when);
    // Works on a copy of the current palette, so roles other than Base and Text keep their
    // colours.
    QPalette colours = m_lbPopup->palette();
    colours.setColor(QPalette::Base, background);
    colours.setColor(QPalette::Text, text);
    m_lbPopup->setPalette(colours);
    m_lbPopup->clear();
    m_lbPopup->addItems(lines);
}

int HoverPanel::heightForLines() const
{
    const int rows = m_lbPopup->count();
    // An empty list has no row 0 and Qt would answer -1, hence the 0. Otherwise the first row's
    // height stands for all rows, which relies on rows of equal height.
    const int rowHeight = rows > 0 ? m_lbPopup->sizeHintForRow(0) : 0;
    const QMargins margins = layout()->contentsMargins();
    // The panel's own frame and margins add 2 * 2 + 2 + 2 = 8 pixels to the header, the list's
    // frame and the rows.
    return 2 * frameWidth() + margins.top() + margins.bottom() + m_header->height() +
           2 * m_lbPopup->frameWidth() + rows * rowHeight;
}

QString HoverPanel::dateText() const
{
    return m_lblPopDate->text();
}

QString HoverPanel::whenText() const
{
    return m_lblPopWhen->text();
}

QStringList HoverPanel::lines() const
{
    QStringList all;
    for (int i = 0; i < m_lbPopup->count(); ++i)
        all << m_lbPopup->item(i)->text();
    return all;
}
