#pragma once

#include <QString>

// The folder that holds the program and its data files.
QString ProgramFolder();
void SetProgramFolder(const QString &folder);
// A data or sound file of the program folder.
QString ProgramFile(const QString &name);
// The countdown program beside this one.
QString CountdownProgramFile();
