#include "controls/abbreviationwindow.h"
#include "desktop/appearance.h"

#include "base/messages.h"
#include "controls/abbreviationedit.h"
#include "controls/formproperties.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Fills one item line for FormProperties: object name, property, settings key, value name and
// default, split by semicolons. The first field has to equal this window's object name, or the
// property is not found.
QString PlacementItem(const char *property, const char *value, const char *defaultText)
{
    return QStringLiteral("frmAbbreviation;%1;Software\\Brellwick Corporation\\Task;%2;%3;1")
        .arg(QLatin1String(property), QLatin1String(value), QLatin1String(defaultText));
}

} // namespace

AbbreviationWindow::AbbreviationWindow(bool confirmDeletes, QWidget *parent)
    : QDialog(parent), m_confirmDeletes(confirmDeletes)
{
    setObjectName(QStringLiteral("frmAbbreviation"));
    setWindowTitle(QStringLiteral("Abbreviations"));
    setMinimumSize(380, 210);
    buildControls();

    m_objMgr = new FormProperties(this);
    m_objMgr->setItems({PlacementItem("Left", "AbbrevLeft", "100"),
                        PlacementItem("Top", "AbbrevTop", "100"),
                        PlacementItem("Height", "AbbrevHeight", "400"),
                        PlacementItem("ClientWidth", "AbbrevWidth", "530")});
    m_objMgr->loadProperties();

    if (const GridIoResult loaded = m_list.load(AbbreviationList::fileName()); !loaded) {
        m_loadOk = false;
        ShowError(loaded.message +
                  QStringLiteral("\nThe abbreviations are not saved, so that the file stays as "
                                 "it is."));
    }
    QHeaderView *header = m_grid->horizontalHeader();
    for (int c = 0; c < m_list.grid().colCount(); ++c)
        header->resizeSection(c, m_list.grid().columnWidth(c));
    // Widths the user sets go into the file with the list.
    connect(header, &QHeaderView::sectionResized, this,
            [this](int column, int, int width) { m_list.grid().setColumnWidth(column, width); });
    setCurrentRow(1);
}

void AbbreviationWindow::buildControls()
{
    m_grid = new QTableView;
    m_grid->setObjectName(QStringLiteral("grid"));
    m_grid->setModel(&m_list.grid());
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setTabKeyNavigation(false);
    m_grid->setAccessibleName(QStringLiteral("Abbreviations"));
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grid->verticalHeader()->setDefaultSectionSize(19);
    m_grid->horizontalHeader()->setHighlightSections(false);

    btAdd = DialogButton(QStringLiteral("Add"), QStringLiteral("btAdd"));
    btEdit = DialogButton(QStringLiteral("&Edit"), QStringLiteral("btEdit"));
    btDel = DialogButton(QStringLiteral("Del"), QStringLiteral("btDel"));
    btClone = DialogButton(QStringLiteral("&Clone"), QStringLiteral("btClone"));
    btClose = DialogButton(QStringLiteral("Close"), QStringLiteral("btClose"));
    lblNote = new QLabel(
        QStringLiteral("Note: Use abbreviations to quickly enter data into the note portion of "
                       "the task.  To use abbreviations, press Space, Enter or punctuation while "
                       "editing the note."));
    lblNote->setObjectName(QStringLiteral("lblNote"));
    lblNote->setWordWrap(true);

    auto *buttons = new QHBoxLayout;
    for (QPushButton *button : {btAdd, btEdit, btDel, btClone})
        buttons->addWidget(button);
    buttons->addStretch(1);
    buttons->addWidget(btClose);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);
    layout->addWidget(lblNote);

    connect(btAdd, &QPushButton::clicked, this, &AbbreviationWindow::addAbbreviation);
    connect(btEdit, &QPushButton::clicked, this, &AbbreviationWindow::editCurrentAbbreviation);
    connect(btDel, &QPushButton::clicked, this, &AbbreviationWindow::deleteAbbreviation);
    connect(btClone, &QPushButton::clicked, this, &AbbreviationWindow::cloneAbbreviation);
    connect(btClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_grid, &QAbstractItemView::doubleClicked, this,
            &AbbreviationWindow::editCurrentAbbreviation);
    connect(new QShortcut(QKeySequence(Qt::Key_Insert), this), &QShortcut::activated, this,
            &AbbreviationWindow::addAbbreviation);
    connect(new QShortcut(QKeySequence(Qt::Key_Delete), this), &QShortcut::activated, this,
            &AbbreviationWindow::deleteAbbreviation);
}

// Falls back to row 1 when the grid has no current cell, so a row number comes back even then; the
// edit and clone commands test for an empty code themselves.
int AbbreviationWindow::currentRow() const
{
    const QModelIndex current = m_grid->currentIndex();
    return current.isValid() ? current.row() + 1 : 1;
}

void AbbreviationWindow::setCurrentRow(int row)
{
    m_grid->setCurrentIndex(m_list.grid().index(row - 1, 0));
}

// The arguments are the dialog's start values and are overwritten only after OK; a cancel leaves
// both as they were.
bool AbbreviationWindow::editAbbreviation(QString &code, QString &text)
{
    AbbreviationEditDialog dialog(this);
    dialog.edCode->setText(code);
    dialog.edText->setText(text);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    code = dialog.edCode->text();
    text = dialog.edText->text();
    return true;
}

void AbbreviationWindow::addAbbreviation()
{
    QString code;
    QString text;
    if (editAbbreviation(code, text))
        setCurrentRow(m_list.add(currentRow(), code, text));
}

void AbbreviationWindow::editCurrentAbbreviation()
{
    const int row = currentRow();
    if (m_list.codeOf(row).isEmpty()) {
        ShowError(QStringLiteral("Nothing to edit"));
        return;
    }
    QString code = m_list.codeOf(row);
    QString text = m_list.textOf(row);
    if (editAbbreviation(code, text))
        m_list.setAbbreviation(row, code, text);
}

void AbbreviationWindow::deleteAbbreviation()
{
    const int row = currentRow();
    if (m_confirmDeletes &&
        !Confirm(QStringLiteral("Really delete \"") + m_list.codeOf(row) + QStringLiteral("\"?")))
        return;
    m_list.deleteRow(row);
    setCurrentRow(std::min(row, m_list.grid().rowCountTotal() - 1));
}

void AbbreviationWindow::cloneAbbreviation()
{
    const int row = currentRow();
    const QString code = m_list.codeOf(row);
    if (code.isEmpty() ||
        !Confirm(QStringLiteral("Clone this abbreviation - \"") + code + QStringLiteral("\"?")))
        return;
    setCurrentRow(m_list.clone(row));
    if (const GridIoResult saved = saveList(); !saved)
        ShowError(saved.message);
}

GridIoResult AbbreviationWindow::saveList() const
{
    // The user was told at the opening that an unread file is left alone.
    if (!m_loadOk)
        return {};
    return m_list.save(AbbreviationList::fileName());
}

void AbbreviationWindow::done(int result)
{
    m_objMgr->saveProperties();
    if (const GridIoResult saved = saveList();
        !saved && !CloseWithoutSaving(saved.message, QStringLiteral("abbreviation list")))
        return;
    QDialog::done(result);
}
