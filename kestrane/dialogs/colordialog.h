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
    // What the dialog sets, and how the sample month shows it.
    enum class Sample
    {
        DayColors,    // the two colours of the days, on the sample
        MonthOutline, // the current month's outline: one colour, the sample's whole background
        Hidden        // two colours without the sample
    };

    explicit ColorDialog(QWidget *parent = nullptr);

    void setSample(Sample sample);
    Sample sample() const { return m_sampleKind; }

    QColor foreground() const;
    QColor background() const;
    void setColors(const QColor &foreground, const QColor &background);

    QComboBox *foregroundCombo() const { return m_cbFG; }
    QComboBox *backgroundCombo() const { return m_cbBG; }

private:
    QComboBox *makeColorCombo(const QString &name);
    // The custom entry opens the colour chooser.
    void offerCustomColor(QComboBox *combo, int index);
    void repaintSample();

    Sample m_sampleKind = Sample::DayColors;
    MonthCalendar *m_sampleMonth = nullptr;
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
