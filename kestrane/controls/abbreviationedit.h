#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

// "Edit Abbreviation": one code and its text, each on a single line. OK and
// Cancel end it; it keeps nothing itself.
class AbbreviationEditDialog : public QDialog
{
    Q_OBJECT

public:
    explicit AbbreviationEditDialog(QWidget *parent = nullptr);

    QLineEdit *edCode = nullptr;
    QLineEdit *edText = nullptr;
    QPushButton *btOK = nullptr;
    QPushButton *btCancel = nullptr;
    QPushButton *btHelp = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
};
