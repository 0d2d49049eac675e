#include "calendar/importdialog.h"

#include "app/messages.h"
#include "calendar/holidaytable.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {

// Which table record a line of the holiday list shows.
const int RecordRole = Qt::UserRole;
// Tab stops of the holiday list, in dialog units (a quarter of the average
// character width).
const int TabWidthUnits = 60;

// Lines up the text after a tab at the list's tab stops.
class TabStopDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        QStyleOptionViewItem item = option;
        initStyleOption(&item, index);
        const QStringList fields = item.text.split(QLatin1Char('\t'));
        item.text.clear();
        const QStyle *style = item.widget ? item.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &item, painter, item.widget);

        const int tab = TabWidthUnits * item.fontMetrics.averageCharWidth() / 4;
        const QRect text = item.rect.adjusted(3, 0, 0, 0);
        painter->save();
        painter->setPen(item.palette.color(
            item.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
        int x = text.left();
        for (const QString &field : fields) {
            painter->drawText(QRect(x, text.top(), text.right() - x, text.height()),
                              Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, field);
            const int end = x + item.fontMetrics.horizontalAdvance(field);
            x = text.left() + (end - text.left()) / tab * tab + tab;
        }
        painter->restore();
    }
};

} // namespace

TfrmImport::TfrmImport(QWidget *parent) : QDialog(parent), m_list(m_grid, HolidayList::filePath())
{
    setObjectName(QStringLiteral("frmImport"));
    setWindowTitle(QStringLiteral("Import International Holidays"));

    lbCountries = new QListWidget(this);
    for (const char *country : HolidayCountries)
        lbCountries->addItem(QString::fromLatin1(country));
    lbDays = new QListWidget(this);
    lbDays->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lbDays->setItemDelegate(new TabStopDelegate(lbDays));
    auto *hint = new QLabel(
        QStringLiteral("Hint: Drag mouse or Ctrl-Click to select multiple entries"), this);

    btOK = new QPushButton(QStringLiteral("OK"), this);
    btOK->setDefault(true);
    btClose = new QPushButton(QStringLiteral("Close"), this);

    auto *lists = new QHBoxLayout;
    lists->addWidget(lbCountries, 1);
    lists->addWidget(lbDays, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(hint, 1);
    buttons->addWidget(btOK);
    buttons->addWidget(btClose);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(lists);
    layout->addLayout(buttons);
    resize(600, 400);

    connect(lbCountries, &QListWidget::currentRowChanged, this, &TfrmImport::FillHolidays);
    connect(btOK, &QPushButton::clicked, this, &TfrmImport::btOKClick);
    connect(btClose, &QPushButton::clicked, this, &QDialog::reject);

    lbCountries->setCurrentRow(0);
    const GridIoResult loaded = m_list.load();
    if (!loaded)
        ShowError(loaded.message);
}

void TfrmImport::FillHolidays()
{
    lbDays->clear();
    for (int record : HolidayRecordsOf(lbCountries->currentRow())) {
        const HolidayStructure &holiday = HolidayTable[record];
        auto *line =
            new QListWidgetItem(HolidayCodeToText(QLatin1String(holiday.DateCode)) +
                                QLatin1Char('\t') + QString::fromUtf8(holiday.HolidayName));
        line->setData(RecordRole, record);
        lbDays->addItem(line);
    }
}

void TfrmImport::addToGrid(int index)
{
    const QListWidgetItem *line = lbDays->item(index);
    if (!line)
        return;
    const HolidayStructure &holiday = HolidayTable[line->data(RecordRole).toInt()];
    m_list.placeAt(1, HolidayRowFromRecord(holiday));
}

void TfrmImport::btOKClick()
{
    if (lbDays->selectedItems().isEmpty()) {
        ShowError(QStringLiteral("Nothing selected!  Click on holiday(s) above to select."));
        return;
    }
    // A failed save keeps the dialog open with the list as it was, so that
    // a second OK does not import the holidays twice.
    TextGrid before;
    before.assign(m_grid);
    for (int index = 0; index < lbDays->count(); ++index) {
        if (lbDays->item(index)->isSelected())
            addToGrid(index);
    }
    if (const GridIoResult saved = m_list.save(); !saved) {
        m_grid.assign(before);
        ShowError(saved.message);
        return;
    }
    accept();
}
