#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

// The program's own version and the maker's site it checks against.
namespace VersionCheck {
QString programVersion();
// The maker's web site; a setting ("Options", "MakerSite") so that it can move.
QString makerSite();
QUrl siteAddress(const QString &path);

const char *const VersionFilePath = "/version/kestrane/ver.txt";
const char *const NotePath = "/version/kestrane/note.rtf";
const char *const UpdatePagePath = "/version/kestrane/update.htm";

// An answer counts as a version file only when it is a 200 whose first line
// looks like a version (digits and dots), so that an error page is never
// taken for the latest version.
bool isVersionFile(int httpStatus, const QByteArray &body);

// What the check tells the user about a version file.
struct Verdict
{
    bool upToDate = false;
    QString message;    // the information or warning box
    QString statusText; // the status bar
};
Verdict judge(const QByteArray &versionFile);

// The address of the e-mail that recommends the program to a friend.
QUrl recommendationAddress(const QString &friendAddress);
} // namespace VersionCheck
