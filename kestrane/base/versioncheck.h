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

// Bounds of each download: a version file is a few bytes and a release note
// a few hundred kilobytes; a request gets this long, start to end.
const qint64 MaxVersionFileSize = 4 * 1024;
const qint64 MaxNoteSize = 512 * 1024;
const int DownloadTimeout = 30000;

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
