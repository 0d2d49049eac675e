#pragma once

#include "alarms/dailyalarms.h"

#include <QDialog>
#include <QString>

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimeEdit;
class SoundPlayer;
struct ProgramOptions;

// "Daily alarms": the editor of the ten daily alarms. OK checks the rows,
// copies them into the alarms and saves them; Cancel leaves both alone.
class DailyTimerDialog : public QDialog
{
    Q_OBJECT

public:
    // The title takes the main window's title style (`titleShadows`); the
    // sound buttons test their files through the player.
    DailyTimerDialog(DailyAlarms &alarms, const ProgramOptions &options, SoundPlayer &player,
                     bool titleShadows, QWidget *parent = nullptr);

    bool checkSettings();
    void transferSettingsToForm();
    void transferFormToSettings();
    QString soundFile(int n) const { return m_soundFiles.at(n - 1); }

private:
    struct Row
    {
        QCheckBox *enabled;
        QTimeEdit *time;
        QLineEdit *description;
        QPushButton *sound;
        std::array<QCheckBox *, 7> weekdays; // Sunday first
    };

    void setTitleStyle();
    void adjustTimeSettings();
    void showSoundFiles();
    void chooseSoundFile(int n);
    void pickTime(int n);
    void saveAndAccept();

    DailyAlarms &m_alarms;
    const ProgramOptions &m_options;
    SoundPlayer &m_player;
    const bool m_titleShadows;
    QLabel *m_title = nullptr;
    std::array<Row, DailyAlarms::Count> m_rows{};
    std::array<QString, DailyAlarms::Count> m_soundFiles;
};
