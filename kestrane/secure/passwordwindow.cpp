#include "secure/passwordwindow.h"
#include "desktop/appearance.h"

#include "base/clock.h"
#include "base/messages.h"
#include "base/programfolder.h"
#include "base/settings.h"
#include "base/utility.h"
#include "desktop/shell.h"
#include "screenfit.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QUrl>
#include <QVBoxLayout>

namespace {

const QString OptionsSection = QStringLiteral("Options");
const QString PlacementSection = QStringLiteral("MemPass");
const QString WidthSection = QStringLiteral("PwGrid");
const QLatin1String CrLf("\r\n");

// The name counts columns by place, not by header text: column 2 gives "Col2".
QString WidthName(int column)
{
    return QStringLiteral("Col%1").arg(column);
}

// The table's cells edited in place; row 0 stays the header.
class EditableGrid : public QIdentityProxyModel
{
public:
    EditableGrid(TextGrid &grid, QObject *parent) : QIdentityProxyModel(parent), m_grid(grid)
    {
        setSourceModel(&grid);
    }

    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        return QIdentityProxyModel::flags(index) | Qt::ItemIsEditable;
    }

    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        if (role != Qt::EditRole || !index.isValid())
            return false;
        // The view's row 0 is the table's row 1, the first below the header.
        m_grid.setCell(index.column(), index.row() + 1, value.toString());
        return true;
    }

private:
    TextGrid &m_grid;
};

// Draws masked passwords and blue links; edits several lines, or a masked
// password without showing it.
class PasswordCellDelegate : public QStyledItemDelegate
{
public:
    explicit PasswordCellDelegate(PasswordWindow &window)
        : QStyledItemDelegate(&window), m_window(window)
    {
    }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &,
                          const QModelIndex &index) const override
    {
        // The editor's type, chosen here, is what the other delegate methods test for. There are
        // just these two, which is why they may cast to the memo when it is not a line edit.
        if (hidesEditedText(index)) {
            auto *edit = new QLineEdit(parent);
            edit->setEchoMode(QLineEdit::Password);
            edit->setFrame(false);
            return edit;
        }
        auto *memo = new QPlainTextEdit(parent);
        memo->setFrameShape(QFrame::NoFrame);
        // Tab leaves the editor instead of putting a tab character into the cell.
        memo->setTabChangesFocus(true);
        return memo;
    }

    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        QString text = cellText(index);
        if (auto *edit = qobject_cast<QLineEdit *>(editor)) {
            edit->setText(text);
            return;
        }
        // The table's line breaks are CR LF, the memo's a single line feed; setModelData turns
        // them back. "a\r\nb" is edited as "a\nb" and compares equal again when nothing was typed.
        text.replace(CrLf, QLatin1String("\n"));
        static_cast<QPlainTextEdit *>(editor)->setPlainText(text);
    }

    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override
    {
        QString text;
        if (auto *edit = qobject_cast<QLineEdit *>(editor)) {
            text = edit->text();
        } else {
            text = static_cast<QPlainTextEdit *>(editor)->toPlainText();
            text.replace(QLatin1Char('\n'), CrLf);
        }
        // Unchanged text is not written, so opening and closing an editor does not count as an
        // edit.
        if (text != cellText(index))
            model->setData(index, text, Qt::EditRole);
    }

    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &) const override
    {
        QRect rect = option.rect;
        // The memo covers at least four text lines: with a font height of 15, a cell 24 high gets
        // an editor 60 high. The masked line edit keeps the cell's own size.
        if (qobject_cast<QPlainTextEdit *>(editor))
            rect.setHeight(std::max(rect.height(), 4 * option.fontMetrics.height()));
        editor->setGeometry(rect);
    }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        QString shown = m_window.shownText(index.column(), index.row() + 1);
        if (shown == cellText(index) && IsLinkAddress(shown)) {
            option->palette.setColor(QPalette::Text,
                                     WithContrast(Qt::blue, option->palette.color(QPalette::Base)));
            option->font.setUnderline(true);
        }
        shown.replace(CrLf, QString(QChar::LineSeparator));
        option->text = shown;
    }

    // Enter ends the edit of a one-line cell, as in any table; Shift+Enter
    // starts a second line, and a cell of several lines takes Enter as a
    // line break.
    bool eventFilter(QObject *object, QEvent *event) override
    {
        auto *memo = qobject_cast<QPlainTextEdit *>(object);
        if (memo && event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(event);
            const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
            if (enter && (key->modifiers() & Qt::ShiftModifier)) {
                // A real line break, not the editor's soft one.
                memo->textCursor().insertBlock();
                return true;
            }
            if (enter && memo->document()->blockCount() == 1) {
                // The commit must come before the close, since it reads the text out of the
                // editor. Returning true keeps the key from adding a line break as well.
                emit commitData(memo);
                emit closeEditor(memo, QAbstractItemDelegate::NoHint);
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    // The stored text, not the shown one: an editor filled with stars would write the stars back
    // as the password.
    QString cellText(const QModelIndex &index) const
    {
        return m_window.list().grid().cell(index.column(), index.row() + 1);
    }

    // A masked password is edited masked, line breaks and all: the line
    // edit keeps them in its text.
    bool hidesEditedText(const QModelIndex &index) const
    {
        return m_window.masked() &&
               index.column() == m_window.list().columnOf(PasswordHeader::Password);
    }

    PasswordWindow &m_window;
};

// Typing on a cell replaces its text, as in every table; F2 or a double
// click edits the text with the caret at its end. The view would open a
// plain text editor with the caret at the start and type in front.
class PasswordTable : public QTableView
{
protected:
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override
    {
        const bool opens = !indexWidget(index);
        const bool typed = trigger == AnyKeyPressed && event;
        if (!QTableView::edit(index, trigger, typed ? nullptr : event))
            return false;
        QWidget *editor = indexWidget(index);
        if (!opens || !editor)
            return true;
        if (auto *memo = qobject_cast<QPlainTextEdit *>(editor)) {
            if (typed)
                memo->selectAll();
            else
                memo->moveCursor(QTextCursor::End);
        } else if (auto *line = qobject_cast<QLineEdit *>(editor)) {
            if (typed)
                line->selectAll();
            else
                line->end(false);
        }
        if (typed)
            QCoreApplication::sendEvent(editor, event);
        return true;
    }
};

} // namespace

PasswordWindow::PasswordWindow(PasswordList::PassPhraseSource passPhrase, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint),
      m_list(std::move(passPhrase))
{
    setObjectName(QStringLiteral("frmPasswords"));
    setWindowTitle(QStringLiteral("Passwords"));
    setMinimumSize(240, 240);

    const IniSettings ini;
    for (int c = 0; c < m_list.grid().colCount(); ++c)
        m_list.grid().setColumnWidth(
            c, ini.readInteger(WidthSection, WidthName(c), m_list.grid().columnWidth(c)));
    buildControls();

    cbMask->setChecked(ini.readBool(OptionsSection, QStringLiteral("MaskPass"), true));
    recoverScreenSize();
    m_modified = false;
}

PasswordWindow::~PasswordWindow()
{
    IniSettings ini;
    for (int c = 0; c < m_list.grid().colCount(); ++c)
        ini.writeInteger(WidthSection, WidthName(c), m_list.grid().columnWidth(c));
    // The view asks the delegate, which reads this window, whenever it lays out
    // (also while QDialog's destructor hides it): it goes while the window is whole.
    m_grid->viewport()->removeEventFilter(this);
    delete m_grid;
    m_grid = nullptr;
}

void PasswordWindow::buildControls()
{
    lblTitle = new QLabel(QStringLiteral("     Password List"));
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    cbMask = new QCheckBox(QStringLiteral("Mask passwords?"));
    cbMask->setObjectName(QStringLiteral("cbMask"));

    m_grid = new PasswordTable;
    m_grid->setObjectName(QStringLiteral("grid"));
    m_grid->setModel(new EditableGrid(m_list.grid(), this));
    m_grid->setItemDelegate(new PasswordCellDelegate(*this));
    m_grid->setWordWrap(true);
    m_grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab moves on to the buttons; the arrows walk the cells.
    m_grid->setTabKeyNavigation(false);
    m_grid->setAccessibleName(QStringLiteral("Passwords"));
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    QHeaderView *header = m_grid->horizontalHeader();
    header->setSectionsMovable(true);
    header->setStretchLastSection(true);
    header->setHighlightSections(false);
    m_grid->viewport()->installEventFilter(this);
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);

    btAdd = DialogButton(QStringLiteral("&Add"), QStringLiteral("btAdd"));
    btDelete = DialogButton(QStringLiteral("&Delete"), QStringLiteral("btDelete"));
    btSave = DialogButton(QStringLiteral("&Save"), QStringLiteral("btSave"));
    btCancel = DialogButton(QStringLiteral("Cancel"), QStringLiteral("btCancel"));
    btHtml = DialogButton(QStringLiteral("&Html"), QStringLiteral("btHtml"));

    auto *top = new QHBoxLayout;
    top->addWidget(lblTitle, 1);
    top->addWidget(cbMask);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *button : {btAdd, btDelete, btHtml})
        buttons->addWidget(button);
    buttons->addStretch(1);
    buttons->addWidget(btSave);
    buttons->addWidget(btCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);

    connect(btAdd, &QPushButton::clicked, this, &PasswordWindow::addEntry);
    connect(btDelete, &QPushButton::clicked, this, &PasswordWindow::deleteEntry);
    connect(btSave, &QPushButton::clicked, this, &PasswordWindow::saveAndClose);
    connect(btCancel, &QPushButton::clicked, this, &PasswordWindow::reject);
    connect(btHtml, &QPushButton::clicked, this, &PasswordWindow::exportAsHtml);
    connect(cbMask, &QCheckBox::toggled, m_grid->viewport(), qOverload<>(&QWidget::update));

    auto *popup = new QMenu(this);
    popup->addAction(QStringLiteral("Insert"), this, &PasswordWindow::addEntry);
    popup->addAction(QStringLiteral("Delete"), this, &PasswordWindow::deleteEntry);
    connect(m_grid, &QWidget::customContextMenuRequested, this,
            [this, popup](const QPoint &at) { popup->popup(m_grid->viewport()->mapToGlobal(at)); });

    TextGrid &grid = m_list.grid();
    connect(&grid, &TextGrid::dataChanged, this, [this] { m_modified = true; });
    // A reset gives every section its default size: the table's own widths
    // come back once it is over.
    connect(&grid, &TextGrid::modelAboutToBeReset, this, [this] { m_resetting = true; });
    connect(&grid, &TextGrid::modelReset, this, [this] {
        m_resetting = false;
        applyColumnWidths();
    });
    connect(header, &QHeaderView::sectionResized, this, [this](int column, int, int width) {
        if (!m_resetting)
            m_list.grid().setColumnWidth(column, width);
    });
    connect(header, &QHeaderView::sectionMoved, this,
            [this](int, int fromVisual, int toVisual) { columnMoved(fromVisual, toVisual); });
    applyColumnWidths();
}

void PasswordWindow::applyColumnWidths()
{
    QHeaderView *header = m_grid->horizontalHeader();
    for (int c = 0; c < m_list.grid().colCount(); ++c) {
        // Read before the header is touched: resizeSection reports back through sectionResized,
        // whose handler writes to the same table. Setting the width again afterwards restores the
        // value read here.
        const int width = m_list.grid().columnWidth(c);
        header->resizeSection(c, width);
        m_list.grid().setColumnWidth(c, width);
    }
}

void PasswordWindow::columnMoved(int fromVisual, int toVisual)
{
    // The view keeps no order of its own: the table's columns move, so that
    // the file holds them as the user sees them.
    QHeaderView *header = m_grid->horizontalHeader();
    {
        const QSignalBlocker blocker(header);
        header->moveSection(toVisual, fromVisual);
    }
    const int row = currentRow();
    m_list.moveColumn(fromVisual, toVisual);
    m_modified = true;
    setCurrentRow(row);
}

bool PasswordWindow::masked() const
{
    return cbMask->isChecked();
}

QString PasswordWindow::shownText(int column, int row) const
{
    return m_list.shownText(column, row, masked());
}

int PasswordWindow::currentRow() const
{
    const QModelIndex current = m_grid->currentIndex();
    // Without a current cell the first data row is meant, so adding and deleting have a row to
    // work on.
    return current.isValid() ? current.row() + 1 : 1;
}

void PasswordWindow::setCurrentRow(int row)
{
    // An invalid index reports column -1, which becomes the first column.
    const int column = std::max(0, m_grid->currentIndex().column());
    m_grid->setCurrentIndex(m_grid->model()->index(row - 1, column));
}

void PasswordWindow::setLoadOk(bool ok)
{
    m_loadOk = ok;
    // After a failed read the table may be empty or half filled, and saving it would replace the
    // file that could not be read.
    btSave->setEnabled(ok);
}

void PasswordWindow::prepareForShow()
{
    loadGrid();
    m_modified = false;
    m_grid->setFocus();
}

void PasswordWindow::loadGrid()
{
    const GridIoResult result = m_list.loadGrid(PasswordList::fileName());
    m_modified = false;
    setLoadOk(result.ok);
    if (!result)
        ShowError(result.message +
                  QStringLiteral("\nThe password list cannot be saved until it has been read."));
}

bool PasswordWindow::saveGrid()
{
    const GridIoResult result = m_list.saveGrid(PasswordList::fileName());
    if (!result)
        ShowError(result.message);
    return result.ok;
}

void PasswordWindow::recoverScreenSize()
{
    const IniSettings ini;
    if (ini.readBool(PlacementSection, QStringLiteral("Maximized"), false)) {
        setWindowState(windowState() | Qt::WindowMaximized);
        return;
    }
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    const int height =
        ini.readInteger(PlacementSection, QStringLiteral("Height"), screen.height() - 200);
    const int width =
        ini.readInteger(PlacementSection, QStringLiteral("Width"), screen.width() - 200);
    const int top =
        ini.readInteger(PlacementSection, QStringLiteral("Top"), (screen.height() - height) / 2);
    const int left =
        ini.readInteger(PlacementSection, QStringLiteral("Left"), (screen.width() - width) / 2);
    resize(width, height);
    move(left, top);
    fitOntoScreen(this);
}

void PasswordWindow::memorizeScreen()
{
    IniSettings ini;
    ini.writeInteger(PlacementSection, QStringLiteral("Top"), y());
    ini.writeInteger(PlacementSection, QStringLiteral("Left"), x());
    ini.writeInteger(PlacementSection, QStringLiteral("Height"), height());
    ini.writeInteger(PlacementSection, QStringLiteral("Width"), width());
    ini.writeBool(PlacementSection, QStringLiteral("Maximized"), false);
}

void PasswordWindow::addEntry()
{
    m_modified = true;
    setCurrentRow(m_list.add(currentRow(), Now()));
    m_grid->setFocus();
}

void PasswordWindow::deleteEntry()
{
    const int row = currentRow();
    m_list.deleteRow(row);
    m_modified = true;
    setCurrentRow(std::min(row, m_list.grid().rowCountTotal() - 1));
    m_grid->setFocus();
}

void PasswordWindow::saveAndClose()
{
    if (m_loadOk && saveGrid())
        accept();
}

void PasswordWindow::reject()
{
    if (m_modified) {
        if (!Confirm(QStringLiteral("Really cancel changes?")))
            return;
        loadGrid();
    }
    QDialog::reject();
}

void PasswordWindow::done(int result)
{
    IniSettings().writeBool(OptionsSection, QStringLiteral("MaskPass"), cbMask->isChecked());
    memorizeScreen();
    QDialog::done(result);
}

void PasswordWindow::exportAsHtml()
{
    QFileDialog dialog(this, QStringLiteral("Save as an HTML file"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("htm"));
    dialog.setNameFilters({QStringLiteral("HTM files (*.htm)"), QStringLiteral("All files (*.*)")});
    dialog.selectFile(QStringLiteral("passwd.html"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString fileName = dialog.selectedFiles().constFirst();
    // Exports the table as it stands in memory, unsaved edits included, and unmasked whatever the
    // box says.
    if (const GridIoResult result = ExportPasswordPage(m_list.grid(), fileName); !result) {
        ShowError(result.message);
        return;
    }
    OpenUrl(QUrl::fromLocalFile(fileName));
}

void PasswordWindow::followLink(int row, const QString &anchor)
{
    if (!IsLinkAddress(anchor))
        return;
    const QString copied = m_list.clipboardText(row);
    if (!copied.isEmpty())
        QGuiApplication::clipboard()->setText(copied);
    QWidget *front = QApplication::activeWindow();
    const QString userId = m_list.textUnder(PasswordHeader::UserId, row);
    const QString password = m_list.textUnder(PasswordHeader::Password, row);
    const QString helper = PathJoin(ProgramFolder(), QStringLiteral("quillpaste.exe"));
    if (!userId.isEmpty() && !password.isEmpty() && QFileInfo(helper).isFile()) {
        // The password is one argument of its own: no command line is built.
        StartProgram(helper, {password});
        if (front && front != this) {
            front->raise();
            front->activateWindow();
        }
    }
    OpenUrl(QUrl(anchor, QUrl::StrictMode));
}

// Returns the address under a viewport position, or an empty text when there is no cell, no link,
// or the click fell beside the text.
QString PasswordWindow::linkAt(const QPoint &position) const
{
    const QModelIndex index = m_grid->indexAt(position);
    if (!index.isValid())
        return {};
    const int row = index.row() + 1;
    const QString shown = shownText(index.column(), row);
    if (shown != m_list.grid().cell(index.column(), row) || !IsLinkAddress(shown))
        return {};
    // Only the text itself is the link, not the blank part of its cell.
    const QRect cell = m_grid->visualRect(index);
    const int margin = m_grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1;
    // A cell starting at 100 with a margin of 3 and a text 80 wide ends its link at 186; a click
    // at 187 is outside.
    const int textEnd = cell.left() + 2 * margin + m_grid->fontMetrics().horizontalAdvance(shown);
    return position.x() <= textEnd ? shown : QString();
}

bool PasswordWindow::eventFilter(QObject *watched, QEvent *event)
{
    // This needs a living view, so the destructor removes the filter before it deletes the view.
    if (watched == m_grid->viewport() && event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton) {
            const QString anchor = linkAt(mouse->position().toPoint());
            if (!anchor.isEmpty())
                followLink(m_grid->indexAt(mouse->position().toPoint()).row() + 1, anchor);
        }
    }
    // The event is passed on even after a link was followed, so the view still gets its release
    // and can finish the click.
    return QDialog::eventFilter(watched, event);
}
