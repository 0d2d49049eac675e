#include "base/versioncheck.h"

#include "base/settings.h"
#include "base/utility.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

QStringList linesOf(const QByteArray &body)
{
    QString text = QString::fromUtf8(body);
    text.remove(QLatin1Char('\r'));
    return text.split(QLatin1Char('\n'));
}

} // namespace

QString VersionCheck::programVersion()
{
    return QStringLiteral("3.8.7");
}

QString VersionCheck::makerSite()
{
    return IniSettings().readString(QStringLiteral("Options"), QStringLiteral("MakerSite"),
                                    QStringLiteral("http://www.brellwick.com"));
}

QUrl VersionCheck::siteAddress(const QString &path)
{
    QString site = makerSite();
    while (site.endsWith(QLatin1Char('/')))
        site.chop(1);
    return QUrl(site + path);
}

bool VersionCheck::isVersionFile(int httpStatus, const QByteArray &body)
{
    static const QRegularExpression version(QStringLiteral("^\\d+(\\.\\d+)*\\s*$"));
    return httpStatus == 200 && version.match(linesOf(body).value(0)).hasMatch();
}

VersionCheck::Verdict VersionCheck::judge(const QByteArray &versionFile)
{
    const QStringList lines = linesOf(versionFile);
    const QString latest = lines.value(0);
    const QString updated = WithoutDirectionControls(lines.value(1));
    Verdict verdict;
    verdict.upToDate = latest == programVersion();
    if (verdict.upToDate) {
        verdict.message = QStringLiteral("You have the latest version - ") + latest;
        verdict.statusText = verdict.message;
    } else {
        verdict.message = QStringLiteral("Your version is out of date.  You have version \"") +
                          programVersion() + QStringLiteral("\", the latest version is \"") +
                          latest + QStringLiteral("\" last updated on ") + updated;
        verdict.statusText = QStringLiteral("Out of date!  Last version was on ") + updated;
    }
    return verdict;
}

QUrl VersionCheck::recommendationAddress(const QString &friendAddress)
{
    const QString body =
        QStringLiteral("Hello,%0D%0A%0D%0A"
                       "Here is a great software product called Kestrane that I want to share "
                       "with you. %0D%0A%0D%0A"
                       "Click here ") +
        makerSite() + QStringLiteral(" to access the website.%0D%0A");
    // Percent-encoded so that a typed '?' or '&' cannot add fields of its own.
    const QString to = QString::fromLatin1(QUrl::toPercentEncoding(friendAddress, "@"));
    return QUrl(QStringLiteral("mailto:") + to +
                QStringLiteral("?subject=Software recommendation&body=") + body);
}
