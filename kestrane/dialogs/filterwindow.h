#pragma once

#include <QDialog>
#include <QList>
#include <functional>

class FilterState;
class QCheckBox;
class QLabel;
class QListWidget;
class FormProperties;

// The filter window "Task Filters": made once after the main window and kept
// for the whole run. Its controls edit the live filter state at once, so a
// change stays in force even when the window is dismissed with Escape, and
// every change is announced so that the filtered views follow it.
class FilterWindow : public QDialog
{
    Q_OBJECT

public:
    // Restores the placement and starts the filter state.
    explicit FilterWindow(FilterState &state, QWidget *parent = nullptr);
    // Keeps the placement.
    ~FilterWindow() override;

    FilterState &state() { return m_state; }

    // The colours of the done and not-done days on the two panels.
    void setDayColors(const QColor &doneBackground, const QColor &doneText,
                      const QColor &notDoneBackground, const QColor &notDoneText);
    QLabel *titleLabel() const { return m_lblTitle; }

    // Changes asked for by other windows (the category editor, the task
    // editor). They wait until no other dialog is open: a dialog may hold a
    // day view read under the old filter that is yet to be written back.
    void updateFilterList(const QStringList &kept, const QStringList &deleted);
    void joinCategory(const QString &name);

    // Writes the checked categories.
    void saveCategories();

    // The window's commands.
    void checkAllCategories();
    void uncheckAllCategories();
    void saveAndClose();
    void turnFiltersOff();
    void showHelp();
    void toggleDone();
    void toggleNotDone();
    // The title tells whether a filter is on.
    void showFilterTitle();

    // Every close, whatever the result, keeps the done choices.
    void done(int result) override;

signals:
    // The filter changed: the calendars repaint and the day view refills.
    void filterChanged();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLabel *makePanel(const QString &caption, const QString &name, QCheckBox *box);
    // The controls from the state.
    void showState();
    // After every change: the title, and the views follow.
    void announceStateChange();
    void fitColumns();
    void applyWhenNoDialog(std::function<void()> change);
    void applyPending();

    FilterState &m_state;
    FormProperties *m_objMgr = nullptr;
    QLabel *m_lblTitle = nullptr;
    QListWidget *m_cbWhat = nullptr;
    QCheckBox *m_cbDone = nullptr;
    QCheckBox *m_cbNotDone = nullptr;
    QLabel *m_pnlDone = nullptr;
    QLabel *m_pnlNotDone = nullptr;
    bool m_showingState = false;
    QList<std::function<void()>> m_pending;
};
