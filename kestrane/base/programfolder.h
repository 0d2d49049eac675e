#pragma once

#include <QString>
#include <QStringList>

// Where the program's files are. A portable copy keeps everything in its
// program folder: so does the build's own program folder, and any program
// folder that is writable and already holds the task files. An installed
// copy reads what it ships from the install's share folder and keeps every
// data file in its user's own data folder.
struct ProgramLayout
{
    QString programFolder; // the executables
    QString shippedFolder; // read-only: the help page, the first data files
    QString dataFolder;    // every file the program writes, and the user's own sounds

    static ProgramLayout portable(const QString &folder);
    // buildFolder: the build's program folder; userDataFolder: where an
    // installed copy keeps this user's data.
    static ProgramLayout choose(const QString &programFolder, const QString &buildFolder,
                                const QString &userDataFolder);
    bool isPortable() const { return dataFolder == programFolder; }
};

// The running program's layout, chosen at the first call.
const ProgramLayout &CurrentLayout();
// Runs the program as a portable copy in folder (tests, benchmarks).
void SetProgramFolder(const QString &folder);
void SetProgramLayout(const ProgramLayout &layout);

QString ProgramFolder();
QString DataFolder();
// Every data file name goes through here.
QString DataFile(const QString &name);
// A read-only file the program ships.
QString ShippedFile(const QString &name);
// The countdown program beside this one.
QString CountdownProgramFile();

// Makes an installed copy's data folder and copies in the first data files
// it lacks. Answers the failure's message, empty when all is ready.
QString PrepareDataFolder();
