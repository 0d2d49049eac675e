#pragma once

#include <QFrame>

class QLabel;
class TabListBox;

// The hover summary panel (pnlPop): a header with the date and how far it
// is from today, over the list of summary lines.
class HoverPanel : public QFrame
{
    Q_OBJECT

public:
    explicit HoverPanel(QWidget *parent = nullptr);

    // Fills the panel; texts are shown as plain text.
    void setSummary(const QString &date, const QString &when, const QStringList &lines,
                    const QColor &background, const QColor &text);
    QString dateText() const;
    QString whenText() const;
    QStringList lines() const;
    TabListBox *list() const { return m_lbPopup; }
    // The height that shows the header and every summary line.
    int heightForLines() const;

private:
    QFrame *m_header;
    QLabel *m_lblPopDate;
    QLabel *m_lblPopWhen;
    TabListBox *m_lbPopup;
};
