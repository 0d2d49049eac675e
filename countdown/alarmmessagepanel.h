#pragma once

#include <QWidget>

class BlinkLabel;
class QPushButton;

// The panel that covers the window when the count ends: the blinking message
// and the "Exit" button.
class AlarmMessagePanel : public QWidget
{
    Q_OBJECT
public:
    explicit AlarmMessagePanel(QWidget *parent = nullptr);

    void showMessage(const QString &text);
    QString message() const;
    bool isBlinking() const;
    // With a maximised alarm the Exit button grows with the panel and is centred.
    void setCentredExit(bool centred);

    // Exit is a tenth of the panel's width and a fourteenth of its height
    // (at least 62 x 30) when centred, else 62 x 30 one pixel off the corner.
    static QRect exitButtonGeometry(const QSize &panel, bool centred);

signals:
    void exitClicked();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layOutMessage();

    BlinkLabel *lblMsg;
    QPushButton *btExit;
    bool m_centredExit = false;
};
