#pragma once

#include <QColor>
#include <QDialog>

class MonthCalendar;
class QComboBox;
class QLabel;

// "Set Color": a foreground and a background colour, shown on a sample month
// whose days are drawn in them. Made per use and shown modally.
class ColorDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ColorDialog(QWidget *parent = nullptr);

    // The current month's outline: one colour, the sample's whole background.
    void setMonthMode();
    // Two colours without the sample.
    void setNoSample();
    bool monthMode() const { return FMonthMode; }
    bool noSample() const { return FNoSample; }

    QColor foreground() const;
    QColor background() const;
    void setColors(const QColor &foreground, const QColor &background);

    QComboBox *foregroundCombo() const { return m_cbFG; }
    QComboBox *backgroundCombo() const { return m_cbBG; }

private:
    QComboBox *makeColorCombo(const QString &name);
    void comboActivated(QComboBox *combo, int index);
    void repaintSample();

    bool FMonthMode = false;
    bool FNoSample = false;
    MonthCalendar *m_sample = nullptr;
    QLabel *m_lblFG = nullptr;
    QComboBox *m_cbFG = nullptr;
    QComboBox *m_cbBG = nullptr;
    // The colours in force: the custom entry of a combo carries none.
    QColor m_sampleForeground;
    QColor m_sampleBackground;
};

// A colour of a colour combo: selects its item, adding one when the colour
// is not listed.
void SetComboColor(QComboBox *combo, const QColor &color);
QColor ComboColor(const QComboBox *combo);
