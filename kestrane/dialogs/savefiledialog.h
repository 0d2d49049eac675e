#pragma once

#include <QString>

#include <functional>

class QWidget;

// One save dialog of the program: its title, default name and extension,
// and its file types (Qt filter form, "Name (*.ext);;...").
struct SaveFileRequest
{
    QString title;
    QString defaultName;
    QString defaultSuffix;
    QString filter;
    bool confirmOverwrite = true;
};

// Runs the save dialog; an empty name when it was cancelled.
QString ChooseSaveFile(QWidget *parent, const SaveFileRequest &request);

// Tests answer the save dialogs themselves (nullptr: the real dialog).
using SaveFileRunner = std::function<QString(const SaveFileRequest &request)>;
void InstallSaveFileRunner(SaveFileRunner runner);
