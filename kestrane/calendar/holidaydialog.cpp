#include "calendar/holidaydialog.h"

#include "base/messages.h"
#include "calendar/editholidaydialog.h"
#include "calendar/importdialog.h"
#include "desktop/appearance.h"
#include "desktop/columnwidths.h"
#include "controls/gridprinter.h"
#include "desktop/help.h"
#include "screenfit.h"

#include <QApplication>
#include <QDrag>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLocale>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const char *const RowMime = "application/x-kestrane-holiday-row";

// Shows a one-time rule as the locale's short date over the stored text.
class HolidayCellDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        // The base call has to come first because it fills option->text from the model. Only this
        // painted copy is changed, so sorting and saving still work on the stored "yyyymmdd".
        QStyledItemDelegate::initStyleOption(option, index);
        if (index.column() == HolidayRow::DaySpec)
            option->text = DaySpecDisplayText(option->text);
    }
};

// Every text of the month and day-rule columns, in the locale's words.
QStringList monthNumbers()
{
    QStringList numbers;
    for (int month = 1; month <= 12; ++month)
        numbers << QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0'));
    return numbers;
}

QStringList monthNames()
{
    QStringList names;
    for (int month = 1; month <= 12; ++month)
        names << QLocale().monthName(month, QLocale::LongFormat);
    return names;
}

QStringList dayRules()
{
    QStringList rules{DaySpecDisplayText(QStringLiteral("20281228")), QStringLiteral("31")};
    for (int ordinal = 1; ordinal <= 5; ++ordinal) {
        for (int weekday = 1; weekday <= 7; ++weekday)
            rules << HolidayOrdinalWord(ordinal) + QStringLiteral(" : ") + LongDayName(weekday);
    }
    return rules;
}

QPushButton *addButton(const QString &caption, QList<QPushButton *> &row)
{
    QPushButton *button = DialogButton(caption, QString());
    row.append(button);
    return button;
}

// The buttons in one row, or in two where one row is wider than the screen.
QGridLayout *buttonRows(const QList<QPushButton *> &buttons, const QWidget *window)
{
    auto *rows = new QGridLayout;
    // With the gaps between them and the dialog's margins and frame.
    int width = 40;
    for (QPushButton *button : buttons) {
        button->ensurePolished();
        width += button->sizeHint().width() + 6;
    }
    const int room = availableAreaFor(window->frameGeometry()).width();
    const int perRow = width > room ? int(buttons.size() + 1) / 2 : int(buttons.size());
    for (int i = 0; i < buttons.size(); ++i)
        rows->addWidget(buttons[i], i / perRow, i % perRow);
    return rows;
}

} // namespace

HolidayListDialog::HolidayListDialog(bool confirmDeletes, QWidget *parent)
    : QDialog(parent), m_list(m_grid, HolidayList::filePath()), m_confirmDeletes(confirmDeletes)
{
    setWindowTitle(QStringLiteral("Holidays"));

    m_view = new QTableView(this);
    m_view->setModel(&m_grid);
    m_view->setItemDelegate(new HolidayCellDelegate(m_view));
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setTabKeyNavigation(false);
    m_view->setAccessibleName(QStringLiteral("Holidays"));
    m_view->setWordWrap(true);
    m_view->verticalHeader()->hide();
    m_view->horizontalHeader()->setSectionsClickable(true);
    m_view->viewport()->setAcceptDrops(true);
    m_view->viewport()->installEventFilter(this);

    QList<QPushButton *> buttons;
    btAdd = addButton(QStringLiteral("&Add"), buttons);
    btEdit = addButton(QStringLiteral("&Edit"), buttons);
    btDel = addButton(QStringLiteral("&Del"), buttons);
    btClone = addButton(QStringLiteral("&Clone"), buttons);
    btImport = addButton(QStringLiteral("&International"), buttons);
    btImport->setToolTip(QStringLiteral("Import International holidays"));
    btPrint = addButton(QStringLiteral("&Print"), buttons);
    connect(btPrint, &QPushButton::clicked, this, [this] {
        GridPrintSettings settings;
        settings.title = QStringLiteral("Holidays");
        settings.dateTime = GridPrintSettings::DateTimePlace::None;
        settings.pageNumbers = false;
        GridPrinter::printWithDialog(m_list.grid(), settings, this);
    });
    btHelp = addButton(QStringLiteral("&Help"), buttons);
    btClose = addButton(QStringLiteral("Cl&ose"), buttons);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_view);
    layout->addLayout(buttonRows(buttons, parentWidget() ? parentWidget()->window() : this));
    resize(640, 420);

    connect(btAdd, &QPushButton::clicked, this, &HolidayListDialog::addHoliday);
    connect(btEdit, &QPushButton::clicked, this, &HolidayListDialog::editHoliday);
    connect(btDel, &QPushButton::clicked, this, &HolidayListDialog::deleteHoliday);
    connect(btClone, &QPushButton::clicked, this, &HolidayListDialog::cloneHoliday);
    connect(btImport, &QPushButton::clicked, this, &HolidayListDialog::importHolidays);
    connect(btHelp, &QPushButton::clicked, this, &HolidayListDialog::showHelp);
    connect(btClose, &QPushButton::clicked, this, &HolidayListDialog::saveAndClose);
    connect(m_view, &QTableView::doubleClicked, this, &HolidayListDialog::editHoliday);
    connect(m_view->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &HolidayListDialog::sortOnColumn);

    reload();
}

void HolidayListDialog::reload()
{
    const GridIoResult loaded = m_list.load();
    if (!loaded)
        ShowError(loaded.message);
    // The stored widths, widened where a month or a day rule would not show whole.
    const QStringList fixedTexts[HolidayRow::ColumnCount] = {
        {}, monthNumbers(), monthNames(), dayRules()};
    for (int column = 0; column < m_grid.colCount(); ++column) {
        int width = m_grid.columnWidth(column);
        if (column != HolidayRow::HolidayName && column < HolidayRow::ColumnCount)
            width = std::max(width, FixedTextColumnWidth(m_view, column, fixedTexts[column]));
        m_view->setColumnWidth(column, width);
    }
    setCurrentRow(1);
}

int HolidayListDialog::currentRow() const
{
    const QModelIndex current = m_view->currentIndex();
    // Row 1 is a usable fallback because the list keeps at least one data row, even if that row is
    // empty.
    return current.isValid() ? current.row() + 1 : 1;
}

void HolidayListDialog::setCurrentRow(int row)
{
    m_view->setCurrentIndex(m_grid.index(row - 1, 0));
    m_view->selectRow(row - 1);
}

void HolidayListDialog::addHoliday()
{
    EditHolidayDialog editor(this);
    editor.startNew();
    if (editor.exec() != QDialog::Accepted)
        return;
    // placeAt may clamp the row or shift others down, so the selection follows the row it returns.
    setCurrentRow(m_list.placeAt(currentRow(), editor.row()));
}

void HolidayListDialog::editHoliday()
{
    const int row = currentRow();
    if (m_list.nameEmpty(row)) {
        ShowError(QStringLiteral("Nothing to edit"));
        return;
    }
    EditHolidayDialog editor(this);
    editor.editRow(m_list.row(row));
    if (editor.exec() != QDialog::Accepted)
        return;
    // The editor works on a copy of the row; the list changes only here, so cancelling leaves it
    // untouched.
    m_list.setRow(row, editor.row());
    setCurrentRow(row);
}

void HolidayListDialog::deleteHoliday()
{
    const int row = currentRow();
    const QString name = m_grid.cell(HolidayRow::HolidayName, row);
    if (m_confirmDeletes &&
        !Confirm(QStringLiteral("Really delete \"") + name + QStringLiteral("\"?")))
        return;
    m_list.deleteRow(row);
    // After deleting row 3 of 5 the selection stays on 3, now the former row 4. After deleting row
    // 5 of 5 it moves up to 4.
    setCurrentRow(std::min(row, m_list.lastRow()));
}

void HolidayListDialog::cloneHoliday()
{
    const int row = currentRow();
    if (m_list.nameEmpty(row))
        return;
    const QString name = m_grid.cell(HolidayRow::HolidayName, row);
    if (!Confirm(QStringLiteral("Clone this holiday - \"") + name + QStringLiteral("\"?")))
        return;
    setCurrentRow(m_list.cloneRow(row));
    // A clone is written at once, together with any other edits still held only in memory.
    const GridIoResult saved = m_list.save();
    if (!saved)
        ShowError(saved.message);
}

void HolidayListDialog::importHolidays()
{
    // reload() below replaces the grid with the file's content, so unsaved edits have to reach the
    // file first or they would be lost. If they cannot be written, the import does not start.
    const GridIoResult saved = m_list.save();
    if (!saved) {
        ShowError(saved.message);
        return;
    }
    {
        // The scope destroys the import dialog before the file is read again.
        HolidayImportDialog import(this);
        import.exec();
    }
    reload();
}

void HolidayListDialog::showHelp()
{
    Help::show(Help::Holidays);
}

void HolidayListDialog::saveAndClose()
{
    // A failed save keeps the dialog open unless CloseWithoutSaving returns true.
    if (const GridIoResult saved = m_list.save();
        !saved && !CloseWithoutSaving(saved.message, QStringLiteral("holiday list")))
        return;
    // Closing ends in reject() even after a successful save, so exec() does not report Accepted.
    reject();
}

void HolidayListDialog::sortOnColumn(int column)
{
    if (m_list.lastRow() < 2)
        return;
    // The first click on a column sorts ascending and the next click on it flips the order.
    // m_sortColumn starts at -1, so the very first click counts as a new column.
    m_sortAscending = column == m_sortColumn ? !m_sortAscending : true;
    m_sortColumn = column;
    m_list.sortOn(column, m_sortAscending);
    setCurrentRow(1);
}

void HolidayListDialog::moveSelectedTo(int row)
{
    const int from = currentRow();
    // Row 0, which rowAt returns for a drop below the last row, is refused here along with a drop
    // onto the dragged row itself.
    if (row < 1 || row > m_list.lastRow() || row == from)
        return;
    m_list.moveRow(from, row);
    setCurrentRow(row);
}

void HolidayListDialog::keyPressEvent(QKeyEvent *event)
{
    // Escape is the "Close" button's key: it saves.
    if (event->key() == Qt::Key_Escape) {
        saveAndClose();
        return;
    }
    QDialog::keyPressEvent(event);
}

void HolidayListDialog::keyReleaseEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Insert)
        addHoliday();
    else if (event->key() == Qt::Key_Delete)
        deleteHoliday();
    else
        QDialog::keyReleaseEvent(event);
}

int HolidayListDialog::rowAt(const QPoint &viewportPos) const
{
    const QModelIndex index = m_view->indexAt(viewportPos);
    // 0 is the header's grid row, so it can stand for "no holiday here".
    return index.isValid() ? index.row() + 1 : 0;
}

bool HolidayListDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_view->viewport())
        return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        const QPoint pos = mouse->position().toPoint();
        // Only a left press on a holiday arms a drag. Returning false lets the view handle the
        // press too and select that row, which currentRow() then reports as the row to move.
        m_pressed = mouse->button() == Qt::LeftButton && rowAt(pos) >= 1;
        m_pressPos = pos;
        return false;
    }
    case QEvent::MouseButtonDblClick:
        // A double click opens the editor, so the drag armed by its first press is cancelled.
        m_pressed = false;
        return false;
    case QEvent::MouseMove: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // The distance is the sum of both axes: with a start distance of 10, a move of 6 and 3
        // pixels is still a click, while 6 and 4 starts the drag.
        if (!m_pressed || !(mouse->buttons() & Qt::LeftButton) ||
            (mouse->position().toPoint() - m_pressPos).manhattanLength() <
                QApplication::startDragDistance())
            return false;
        // Disarmed before exec(), which runs until the drop, so one press starts at most one drag.
        m_pressed = false;
        auto *drag = new QDrag(m_view);
        auto *mime = new QMimeData;
        mime->setData(QLatin1String(RowMime), QByteArray::number(currentRow()));
        drag->setMimeData(mime);
        // The result is not needed, because the Drop case below has already moved the row when
        // exec() returns.
        drag->exec(Qt::MoveAction);
        return true;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // The cast also fits DragEnter, since QDragEnterEvent derives from QDragMoveEvent.
        auto *drag = static_cast<QDragMoveEvent *>(event);
        const bool ours =
            drag->source() == m_view && drag->mimeData()->hasFormat(QLatin1String(RowMime));
        // Entering is accepted anywhere in the viewport, since Qt sends no move events to a widget
        // that refused the enter. The moves then accept only positions over a row.
        if (ours && (event->type() == QEvent::DragEnter || rowAt(drag->position().toPoint()) >= 1))
            drag->acceptProposedAction();
        else
            drag->ignore();
        return true;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        if (drop->source() == m_view && drop->mimeData()->hasFormat(QLatin1String(RowMime))) {
            drop->acceptProposedAction();
            // The row to move comes from the selection; the number in the mime data is not read
            // back.
            moveSelectedTo(rowAt(drop->position().toPoint()));
        }
        return true;
    }
    default:
        return false;
    }
}
