#include "dialogs/filterwindow.h"
#include "desktop/appearance.h"

#include "base/messages.h"
#include "base/settings.h"
#include "controls/formproperties.h"
#include "desktop/help.h"
#include "dialogs/filterstate.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <utility>

namespace {

// The chosen text colour where it reads on the fill, as the calendars draw it.
void setPanelColors(QWidget *panel, const QColor &background, const QColor &text)
{
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::WindowText, ReadableOn(background, text));
    panel->setPalette(palette);
}

} // namespace

FilterWindow::FilterWindow(FilterState &state, QWidget *parent) : QDialog(parent), m_state(state)
{
    setObjectName(QStringLiteral("frmFilter"));
    setWindowTitle(QStringLiteral("Task Filters"));

    m_lblTitle = new QLabel(QStringLiteral("Task Filters"));
    m_lblTitle->setObjectName(QStringLiteral("lblTitle"));
    m_lblTitle->setAlignment(Qt::AlignCenter);

    m_cbWhat = new QListWidget;
    m_cbWhat->setObjectName(QStringLiteral("cbWhat"));
    m_cbWhat->setAccessibleName(QStringLiteral("Categories shown"));
    m_cbWhat->setFlow(QListView::TopToBottom);
    m_cbWhat->setWrapping(true);
    m_cbWhat->setResizeMode(QListView::Adjust);
    m_cbWhat->setUniformItemSizes(true);
    m_cbWhat->viewport()->installEventFilter(this);
    auto *lblWhat = new QLabel(QStringLiteral("&Categories"));
    lblWhat->setBuddy(m_cbWhat);

    // The check boxes are only as wide as their boxes; the coloured panels
    // beside them are their labels.
    m_cbDone = new QCheckBox;
    m_cbDone->setObjectName(QStringLiteral("cbDone"));
    m_cbDone->setAccessibleName(QStringLiteral("Done items"));
    m_cbNotDone = new QCheckBox;
    m_cbNotDone->setObjectName(QStringLiteral("cbNotDone"));
    m_cbNotDone->setAccessibleName(QStringLiteral("Not done items"));
    m_pnlDone = makePanel(QStringLiteral("&Done Items"), QStringLiteral("pnlDone"), m_cbDone);
    m_pnlNotDone =
        makePanel(QStringLiteral("&Not Done Items"), QStringLiteral("pnlNotDone"), m_cbNotDone);
    setPanelColors(m_pnlDone, Qt::cyan, Qt::black);
    setPanelColors(m_pnlNotDone, Qt::red, Qt::black);

    QPushButton *btSelect = DialogButton(QStringLiteral("&All"), QStringLiteral("btSelect"),
                                         QStringLiteral("Select all categories"));
    QPushButton *btDeselect = DialogButton(QStringLiteral("&None"), QStringLiteral("btDeselect"),
                                           QStringLiteral("Clear all categories"));
    QPushButton *btOK = DialogButton(QStringLiteral("OK"), QStringLiteral("btOK"));
    btOK->setDefault(true);
    QPushButton *btOff = DialogButton(QStringLiteral("&Filters off"), QStringLiteral("btOff"));
    QPushButton *btHelp = DialogButton(QStringLiteral("&Help"), QStringLiteral("btHelp"));

    auto *listButtons = new QHBoxLayout;
    listButtons->addWidget(btSelect);
    listButtons->addWidget(btDeselect);
    listButtons->addStretch();
    auto *doneRow = new QHBoxLayout;
    doneRow->addWidget(m_cbDone);
    doneRow->addWidget(m_pnlDone, 1);
    doneRow->addSpacing(12);
    doneRow->addWidget(m_cbNotDone);
    doneRow->addWidget(m_pnlNotDone, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btOK);
    buttons->addWidget(btOff);
    buttons->addWidget(btHelp);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_lblTitle);
    layout->addWidget(lblWhat);
    layout->addWidget(m_cbWhat, 1);
    layout->addLayout(listButtons);
    layout->addLayout(doneRow);
    layout->addLayout(buttons);

    connect(btSelect, &QPushButton::clicked, this, &FilterWindow::checkAllCategories);
    connect(btDeselect, &QPushButton::clicked, this, &FilterWindow::uncheckAllCategories);
    connect(btOK, &QPushButton::clicked, this, &FilterWindow::saveAndClose);
    connect(btOff, &QPushButton::clicked, this, &FilterWindow::turnFiltersOff);
    connect(btHelp, &QPushButton::clicked, this, &FilterWindow::showHelp);
    connect(m_cbWhat, &QListWidget::itemChanged, this, [this](QListWidgetItem *item) {
        if (m_showingState)
            return;
        m_state.setChecked(m_cbWhat->row(item), item->checkState() == Qt::Checked);
        announceStateChange();
    });
    connect(m_cbDone, &QCheckBox::toggled, this, [this](bool on) {
        if (m_showingState)
            return;
        m_state.setShowDone(on);
        announceStateChange();
    });
    connect(m_cbNotDone, &QCheckBox::toggled, this, [this](bool on) {
        if (m_showingState)
            return;
        m_state.setShowNotDone(on);
        announceStateChange();
    });

    m_objMgr = new FormProperties(this);
    m_objMgr->setItems({
        QStringLiteral("frmFilter;Top;Software\\Brellwick Corporation\\Task;FilterTop;100;1"),
        QStringLiteral("frmFilter;Left;Software\\Brellwick Corporation\\Task;FilterLeft;100;1"),
        QStringLiteral(
            "frmFilter;ClientWidth;Software\\Brellwick Corporation\\Task;FilterWidth2;400;1"),
        QStringLiteral(
            "frmFilter;ClientHeight;Software\\Brellwick Corporation\\Task;FilterHeight2;400;1"),
    });
    m_objMgr->loadProperties();
    m_state.start(IniSettings());
    showState();
}

FilterWindow::~FilterWindow()
{
    m_objMgr->saveProperties();
}

QLabel *FilterWindow::makePanel(const QString &caption, const QString &name, QCheckBox *box)
{
    auto *panel = new QLabel(caption);
    panel->setObjectName(name);
    panel->setBuddy(box);
    panel->setAlignment(Qt::AlignCenter);
    panel->setAutoFillBackground(true);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Raised);
    // A label has no clicked signal, so eventFilter turns mouse releases on the panel into
    // toggles.
    panel->installEventFilter(this);
    return panel;
}

void FilterWindow::setDayColors(const QColor &doneBackground, const QColor &doneText,
                                const QColor &notDoneBackground, const QColor &notDoneText)
{
    setPanelColors(m_pnlDone, doneBackground, doneText);
    setPanelColors(m_pnlNotDone, notDoneBackground, notDoneText);
}

void FilterWindow::showState()
{
    m_showingState = true;
    m_cbDone->setChecked(m_state.showDone());
    m_cbNotDone->setChecked(m_state.showNotDone());
    m_cbWhat->clear();
    // One insertion for the whole list: item by item the view relays out each time.
    m_cbWhat->addItems(m_state.categoryNames());
    for (int i = 0; i < m_state.categoryCount(); ++i) {
        QListWidgetItem *item = m_cbWhat->item(i);
        // Leaves out the editable flag, so a category can be checked here but not renamed.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        // Set for unchecked items too, because an item without a check state shows no box.
        item->setCheckState(m_state.isChecked(i) ? Qt::Checked : Qt::Unchecked);
    }
    m_showingState = false;
    // Comes after the filling, since the row height is taken from the first item.
    fitColumns();
}

// Two columns, filled top to bottom.
void FilterWindow::fitColumns()
{
    // Gives -1 for an empty list, in which case the font height plus 4 is used.
    const int rowHeight = m_cbWhat->sizeHintForRow(0);
    // Half the width, rounded down, so that two columns fit: 381 gives two of 190.
    m_cbWhat->setGridSize(QSize(m_cbWhat->viewport()->width() / 2,
                                rowHeight > 0 ? rowHeight : fontMetrics().height() + 4));
}

void FilterWindow::announceStateChange()
{
    showFilterTitle();
    emit filterChanged();
}

void FilterWindow::saveCategories()
{
    m_state.saveCategories();
}

void FilterWindow::updateFilterList(const QStringList &kept, const QStringList &deleted)
{
    applyWhenNoDialog([this, kept, deleted] { m_state.updateFilterList(kept, deleted); });
}

void FilterWindow::joinCategory(const QString &name)
{
    applyWhenNoDialog([this, name] { m_state.joinCategory(name); });
}

// Even without a dialog the change waits for the event loop, so it is not yet in effect when the
// caller continues. Changes are kept in the order they came.
void FilterWindow::applyWhenNoDialog(std::function<void()> change)
{
    m_pending.append(std::move(change));
    QTimer::singleShot(0, this, &FilterWindow::applyPending);
}

void FilterWindow::applyPending()
{
    // Each queued change starts its own timer; the first to run applies them all and the others
    // find nothing left.
    if (m_pending.isEmpty())
        return;
    if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
        // Tries again once the dialog has finished, and through a timer, so that its closing code
        // can end first. If another dialog is active by then, the wait starts anew. The
        // single-shot connection keeps a reused dialog from triggering it at later closings.
        connect(
            dialog, &QDialog::finished, this,
            [this] { QTimer::singleShot(0, this, &FilterWindow::applyPending); },
            Qt::SingleShotConnection);
        return;
    }
    // Empties the queue before running the changes, so one queued meanwhile waits for its own
    // timer and does not alter the list being walked.
    const QList<std::function<void()>> changes = std::exchange(m_pending, {});
    for (const std::function<void()> &change : changes)
        change();
    // One refresh and one signal cover all the changes just applied.
    showState();
    announceStateChange();
}

void FilterWindow::checkAllCategories()
{
    // Set in the state and then shown under the guard, so listeners get one signal and not one per
    // category.
    m_state.setAllChecked(true);
    showState();
    announceStateChange();
}

void FilterWindow::uncheckAllCategories()
{
    m_state.setAllChecked(false);
    showState();
    announceStateChange();
}

void FilterWindow::saveAndClose()
{
    saveCategories();
    if (!m_state.showNotDone() && !m_state.showDone())
        ShowError(QStringLiteral("By un-checking both DONE and NOTDONE items you have effectively "
                                 "eliminated ALL tasks from appearing on the calendar.  New "
                                 "events will seem to disappear!"));
    accept();
}

void FilterWindow::turnFiltersOff()
{
    m_state.filtersOff();
    showState();
    announceStateChange();
    saveCategories();
    accept();
}

void FilterWindow::showHelp()
{
    Help::show(Help::Filter);
}

void FilterWindow::toggleDone()
{
    // Goes through the check box, whose toggled handler updates the state and announces the
    // change.
    m_cbDone->toggle();
}

void FilterWindow::toggleNotDone()
{
    m_cbNotDone->toggle();
}

void FilterWindow::showFilterTitle()
{
    m_lblTitle->setText(m_state.isFilterOn() ? QStringLiteral("Task Filters : On")
                                             : QStringLiteral("Task Filters : Off"));
}

void FilterWindow::done(int result)
{
    IniSettings ini;
    m_state.saveSettings(ini);
    QDialog::done(result);
}

void FilterWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    m_state.checkSavedCategories();
    showState();
    announceStateChange();
}

bool FilterWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_cbWhat->viewport() && event->type() == QEvent::Resize)
        fitColumns();
    // Reacts to the release of the left button only, and passes the event on afterwards like every
    // other.
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        if (watched == m_pnlDone)
            toggleDone();
        else if (watched == m_pnlNotDone)
            toggleNotDone();
    }
    return QDialog::eventFilter(watched, event);
}
