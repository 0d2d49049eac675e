#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// A modeless find dialog: search text, direction, match case and whole word.
class FindDialog : public QDialog
{
    Q_OBJECT

public:
    explicit FindDialog(QWidget *parent = nullptr);

    QString findText() const;
    void setFindText(const QString &text);
    bool down() const;
    void setDown(bool down);
    bool matchCase() const;
    bool wholeWord() const;

signals:
    // "Find Next" was pressed with a search text.
    void find();
    void shown();
    void closed();

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    QLineEdit *m_text;
    QRadioButton *m_up;
    QRadioButton *m_down;
    QCheckBox *m_matchCase;
    QCheckBox *m_wholeWord;
    QPushButton *m_findNext;
};
