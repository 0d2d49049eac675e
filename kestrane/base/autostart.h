#pragma once

#include <QString>

// Starting the program with the user's session, for the current user only:
// the value "Kestrane" under the user's Run key on Windows, an XDG autostart
// entry (autostart/kestrane.desktop in the user's configuration folder)
// elsewhere. Either holds the program's full path in quotation marks.
class Autostart
{
public:
    // The program that is to start: by default the running executable.
    explicit Autostart(const QString &programPath = QString());

    bool checkAutostart() const;
    // Registers (On) or removes the entry; false when that failed.
    bool writeAutostart(bool on) const;
    // Where the entry is kept, for messages.
    QString location() const;

private:
    QString m_programPath;
};
