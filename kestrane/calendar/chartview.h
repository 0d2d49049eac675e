#pragma once

#include <QChartView>

// A chart that takes keyboard focus and shows it with the style's focus ring,
// and that tells its counts, in words, to a screen reader.
class ChartView : public QChartView
{
    Q_OBJECT

public:
    ChartView(const QString &name, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
};
