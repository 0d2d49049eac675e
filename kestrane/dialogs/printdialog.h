#pragma once

#include "dialogs/printrange.h"

#include <QDialog>
#include <QFont>

#include <functional>

class IniSettings;
class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class TaskFilter;

// The print font the user chose (the main window's font dialog), kept in
// section "Options" as "PrintFontName", "PrintFontSize" and four style values.
class PrintFont
{
public:
    PrintFont();

    QFont font() const { return m_font; }
    void setFont(const QFont &font) { m_font = font; }

    // A style stored true is added to the current font; one stored false
    // is left as it is.
    void readFontSettings(const IniSettings &ini);
    void saveFontSettings(IniSettings &ini) const;
    // Runs the font dialog; false when it was cancelled.
    bool choose(QWidget *parent);

    // Tests answer the font dialog themselves (nullptr: the real dialog).
    using Chooser = std::function<bool(QFont &font)>;
    static void installChooser(Chooser chooser);

private:
    QFont m_font;
};

// The print range dialog "Print Tasks": made once and kept for the whole
// run, it serves print, clear and export. It keeps its choices between uses.
class PrintDialog : public QDialog
{
    Q_OBJECT

public:
    // Starts with both dates today.
    PrintDialog(const TaskFilter &filter, PrintFont &font, QWidget *parent = nullptr);

    // What the range is for: set by the caller before every showing, reset
    // to printing by OK.
    PrintRange::Mode mode() const { return m_mode; }
    void setMode(PrintRange::Mode mode) { m_mode = mode; }

    // The choice as the controls hold it, for a mode (to-dos never join an export).
    PrintRange rangeFor(PrintRange::Mode mode) const;
    // The same for the mode of the flags.
    PrintRange range() const;
    void setRange(const PrintRange &range);

    QRadioButton *rbAll() const { return m_rbAll; }
    QRadioButton *rbDate() const { return m_rbDate; }
    QWidget *pnlDate() const { return m_pnlDate; }
    QDateEdit *fromDateEdit() const { return m_fromDateEdit; }
    QDateEdit *throughDateEdit() const { return m_throughDateEdit; }
    QCheckBox *cbNonDate() const { return m_cbNonDate; }
    QPushButton *btFont() const { return m_btFont; }
    QLabel *lblCompTitle() const { return m_lblCompTitle; }

    void acceptRange();
    void showDateFields();
    void chooseFont();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void showChoices();

    const TaskFilter &m_filter;
    PrintFont &m_font;
    PrintRange::Mode m_mode = PrintRange::Mode::Print;
    QLabel *m_lblCompTitle = nullptr;
    QRadioButton *m_rbAll = nullptr;
    QRadioButton *m_rbDate = nullptr;
    QWidget *m_pnlDate = nullptr;
    QDateEdit *m_fromDateEdit = nullptr;
    QDateEdit *m_throughDateEdit = nullptr;
    QGroupBox *m_nonDateFrame = nullptr;
    QCheckBox *m_cbNonDate = nullptr;
    QPushButton *m_btFont = nullptr;
};
