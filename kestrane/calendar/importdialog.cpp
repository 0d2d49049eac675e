#include "calendar/importdialog.h"

#include "base/messages.h"
#include "calendar/holidaytable.h"
#include "controls/tablistbox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Which table record a line of the holiday list shows.
const int RecordRole = Qt::UserRole;
// Tab stops of the holiday list, in dialog units (a quarter of the average
// character width).
const int TabWidthUnits = 60;

// The list line of a table record: its day rule, a tab and its name.
QString lineOf(int record)
{
    const HolidayStructure &holiday = HolidayTable[record];
    return HolidayCodeToText(QLatin1String(holiday.DateCode)) + QLatin1Char('\t') +
           QString::fromUtf8(holiday.HolidayName);
}

} // namespace

HolidayImportDialog::HolidayImportDialog(QWidget *parent)
    : QDialog(parent), m_list(m_grid, HolidayList::filePath())
{
    setObjectName(QStringLiteral("frmImport"));
    setWindowTitle(QStringLiteral("Import International Holidays"));

    lbCountries = new QListWidget(this);
    lbCountries->setAccessibleName(QStringLiteral("Countries"));
    for (const char *country : HolidayCountries)
        lbCountries->addItem(QString::fromLatin1(country));
    lbDays = new TabListBox(this);
    lbDays->setAccessibleName(QStringLiteral("Holidays of the country"));
    lbDays->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lbDays->setTabWidth(TabWidthUnits);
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
    // Wide enough for every country's lines without clipping.
    QStringList allLines;
    for (int record = 0; record < int(HolidayTable.size()); ++record)
        allLines << lineOf(record);
    lbDays->setMinimumWidth(lbDays->linesWidth(allLines));
    resize(sizeHint().expandedTo(QSize(600, 400)));

    connect(lbCountries, &QListWidget::currentRowChanged, this, &HolidayImportDialog::fillHolidays);
    connect(btOK, &QPushButton::clicked, this, &HolidayImportDialog::importSelected);
    connect(btClose, &QPushButton::clicked, this, &QDialog::reject);

    lbCountries->setCurrentRow(0);
    const GridIoResult loaded = m_list.load();
    if (!loaded)
        ShowError(loaded.message);
}

void HolidayImportDialog::fillHolidays()
{
    lbDays->clear();
    for (int record : HolidayRecordsOf(lbCountries->currentRow())) {
        auto *line = new QListWidgetItem(lineOf(record));
        line->setData(RecordRole, record);
        lbDays->addItem(line);
    }
}

void HolidayImportDialog::addToGrid(int index)
{
    const QListWidgetItem *line = lbDays->item(index);
    if (!line)
        return;
    const HolidayStructure &holiday = HolidayTable[line->data(RecordRole).toInt()];
    m_list.placeAt(1, HolidayRowFromRecord(holiday));
}

void HolidayImportDialog::importSelected()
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
