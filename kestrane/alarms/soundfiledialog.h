#pragma once

#include <QDialog>

struct ProgramOptions;
class QLabel;
class QLineEdit;
class SoundPlayer;

// "Get sound file": the name of a wave or other sound file, which may be
// left blank. Made per use and shown modally.
class SoundFileDialog : public QDialog
{
    Q_OBJECT

public:
    SoundFileDialog(SoundPlayer &player, const ProgramOptions &options, QWidget *parent = nullptr);

    QString fileName() const;
    void setFileName(const QString &fileName);
    void setExplanation(const QString &text);
    void setTitleStyle(bool shadows);
    QLineEdit *entry() const { return m_entry; }

    void browseForFile();
    void playSound();
    void clearEntry();
    void accept() override;

private:
    // A blank entry or an existing file; otherwise says so and keeps the focus on the entry.
    bool entryAcceptable();

    SoundPlayer &m_player;
    const ProgramOptions &m_options;
    QLabel *m_lblTitle = nullptr;
    QLineEdit *m_entry = nullptr;
    QLabel *m_pnlExplain = nullptr;
};
