#include "dialogs/versioncheckdialog.h"

#include "base/clock.h"
#include "base/messages.h"
#include "base/settings.h"
#include "base/utility.h"
#include "base/versioncheck.h"
#include "desktop/appearance.h"
#include "desktop/shell.h"
#include "dialogs/rtftext.h"
#include "store/taskstore.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedLayout>
#include <QStatusBar>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>

#include <utility>

VersionCheckDialog::VersionCheckDialog(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Version Check"));
    resize(567, 443);

    m_title = new QLabel(QStringLiteral("Version Check for Kestrane"), this);
    m_title->setStyleSheet(
        QStringLiteral("color: %1; font-family: 'Times New Roman'; font-size: 18pt;")
            .arg(TitleColour(false, palette()).name()));
    m_title->setAlignment(Qt::AlignCenter);

    m_intro = new QLabel(QStringLiteral("Check to see if you have the latest version and also "
                                        "check for news about Kestrane.  For this to work "
                                        "properly you need to have a live connection to the "
                                        "Internet."),
                         this);
    m_intro->setWordWrap(true);
    m_intro->setAlignment(Qt::AlignCenter);
    m_intro->setFrameShape(QFrame::Panel);
    m_note = new QTextBrowser(this);
    m_note->setOpenExternalLinks(false);
    m_note->setOpenLinks(false);
    connect(m_note, &QTextBrowser::anchorClicked, this, [](const QUrl &address) {
        if (IsLinkAddress(address.toString()))
            OpenUrl(address);
    });
    m_noteArea = new QStackedLayout;
    m_noteArea->addWidget(m_note);
    m_noteArea->addWidget(m_intro);
    m_noteArea->setCurrentWidget(m_intro);

    m_check = new QPushButton(QStringLiteral("Check version now"), this);
    m_update = new QPushButton(QStringLiteral("Goto update page"), this);
    m_update->setEnabled(false);
    m_close = new QPushButton(QStringLiteral("Close"), this);
    connect(m_check, &QPushButton::clicked, this, &VersionCheckDialog::checkVersion);
    connect(m_update, &QPushButton::clicked, this, &VersionCheckDialog::openUpdatePage);
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);

    m_status = new QStatusBar(this);
    m_status->setSizeGripEnabled(false);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_check);
    buttons->addWidget(m_update);
    buttons->addStretch();
    buttons->addWidget(m_close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_title);
    layout->addLayout(m_noteArea, 1);
    layout->addLayout(buttons);
    layout->addWidget(m_status);

    m_http = new QNetworkAccessManager(this);
    // Over the whole download: a site that drips a byte now and then never
    // lets a timeout between bytes run out.
    m_downloadTimer = new QTimer(this);
    m_downloadTimer->setObjectName(QStringLiteral("DownloadTimer"));
    m_downloadTimer->setSingleShot(true);
    m_downloadTimer->setInterval(VersionCheck::DownloadTimeout);
    connect(m_downloadTimer, &QTimer::timeout, this, [this] {
        giveUp(QStringLiteral("no whole answer within %1 seconds")
                   .arg(VersionCheck::DownloadTimeout / 1000));
    });
}

void VersionCheckDialog::checkVersion()
{
    // The button stays off during a check because m_pending can hold only one reply. The failure
    // paths switch it on again, while a successful check leaves it off.
    m_check->setEnabled(false);
    m_noteArea->setCurrentWidget(m_note);
    // Override cursors are stacked for the whole application, so this call needs exactly one
    // restoreOverrideCursor, which endCheck makes.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    fetchVersionFile();
}

QNetworkReply *VersionCheckDialog::get(const char *path, qint64 maxSize)
{
    QNetworkRequest request(VersionCheck::siteAddress(QString::fromLatin1(path)));
    request.setRawHeader("Accept", "*/*");
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply *reply = m_http->get(request);
    const QString tooLarge = QStringLiteral("the answer is larger than %1 KiB").arg(maxSize / 1024);
    connect(reply, &QNetworkReply::metaDataChanged, this, [this, reply, maxSize, tooLarge] {
        if (reply->header(QNetworkRequest::ContentLengthHeader).toLongLong() > maxSize)
            giveUp(tooLarge);
    });
    // Taken as it comes, so that no more than the bound is ever held.
    connect(reply, &QNetworkReply::readyRead, this, [this, reply, maxSize, tooLarge] {
        m_body += reply->read(maxSize + 1 - m_body.size());
        if (m_body.size() > maxSize)
            giveUp(tooLarge);
    });
    m_pending = reply;
    m_body.clear();
    m_givenUp.clear();
    m_downloadTimer->start();
    m_status->showMessage(QStringLiteral("Opening website"));
    connect(reply, &QNetworkReply::downloadProgress, this,
            [this] { m_status->showMessage(QStringLiteral("Transferring version information")); });
    return reply;
}

void VersionCheckDialog::giveUp(const QString &reason)
{
    if (!m_pending)
        return;
    m_givenUp = reason;
    // Ends the download at once: its finished handler says why.
    m_pending->abort();
}

void VersionCheckDialog::fetchVersionFile()
{
    QNetworkReply *reply = get(VersionCheck::VersionFilePath, VersionCheck::MaxVersionFileSize);
    connect(reply, &QNetworkReply::finished, this, [this, reply] { versionFileArrived(reply); });
}

QByteArray VersionCheckDialog::endDownload()
{
    m_pending = nullptr;
    m_downloadTimer->stop();
    return std::exchange(m_body, {});
}

void VersionCheckDialog::versionFileArrived(QNetworkReply *reply)
{
    reply->deleteLater();
    const QByteArray body = endDownload();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const bool answered = reply->error() == QNetworkReply::NoError;
    if (!answered || !VersionCheck::isVersionFile(status, body)) {
        // A site that answers 200 with something else than a version file
        // was reached: only its file is wrong.
        const bool unreadable = answered && status == 200;
        if (!answered)
            m_status->showMessage(QStringLiteral("Error : ") +
                                  (m_givenUp.isEmpty() ? reply->errorString() : m_givenUp));
        else if (unreadable)
            m_status->showMessage(QStringLiteral("Error : the version file could not be read"));
        else
            m_status->showMessage(QStringLiteral("Error : HTTP status %1").arg(status));
        endCheck();
        m_check->setEnabled(true);
        ShowError(unreadable ? QStringLiteral("The version file on the web site could not be read.")
                             : QStringLiteral("Could not establish connection to internet."));
        return;
    }
    QNetworkReply *note = get(VersionCheck::NotePath, VersionCheck::MaxNoteSize);
    connect(note, &QNetworkReply::finished, this, [this, note, body] { noteArrived(note, body); });
}

void VersionCheckDialog::noteArrived(QNetworkReply *reply, const QByteArray &versionFile)
{
    reply->deleteLater();
    const QByteArray note = endDownload();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError || status != 200) {
        const QString reason = !m_givenUp.isEmpty() ? m_givenUp
                               : reply->error() != QNetworkReply::NoError
                                   ? reply->errorString()
                                   : QStringLiteral("HTTP status %1").arg(status);
        m_status->showMessage(QStringLiteral("Error : ") + reason);
        endCheck();
        m_check->setEnabled(true);
        ShowError(m_givenUp.isEmpty()
                      ? reason
                      : QStringLiteral("Could not establish connection to internet."));
        return;
    }
    // Direction overrides in the note could turn the text after them around.
    m_note->setPlainText(WithoutDirectionControls(RtfToPlainText(note)));
    // Addresses in the note become links.
    QTextDocument *document = m_note->document();
    QTextCursor found(document);
    static const QRegularExpression address(
        QStringLiteral("(https?://|mailto:|www\\.)[^\\s<>\"]+"));
    while (!(found = document->find(address, found)).isNull()) {
        QString target = found.selectedText();
        if (target.startsWith(QLatin1String("www.")))
            target.prepend(QStringLiteral("http://"));
        QTextCharFormat link;
        link.setAnchor(true);
        link.setAnchorHref(target);
        link.setForeground(WithContrast(Qt::blue, m_note->palette().color(QPalette::Base)));
        link.setFontUnderline(true);
        found.mergeCharFormat(link);
    }
    endCheck();

    const VersionCheck::Verdict verdict = VersionCheck::judge(versionFile);
    m_status->showMessage(verdict.statusText);
    if (verdict.upToDate) {
        ShowInfo(verdict.message);
    } else {
        ShowWarning(verdict.message);
        m_title->setText(QStringLiteral("Out of date!"));
    }
    m_update->setEnabled(true);
    IniSettings().writeInteger(QStringLiteral("Options"), QStringLiteral("Days"),
                               DayNumber(Today()));
}

// Must run once for each checkVersion, since it takes back that call's cursor.
void VersionCheckDialog::endCheck()
{
    QApplication::restoreOverrideCursor();
    emit checkFinished();
}

void VersionCheckDialog::abandonCheck()
{
    if (!m_pending)
        return;
    m_downloadTimer->stop();
    QNetworkReply *reply = std::exchange(m_pending, nullptr);
    // Its answer is of no use any more: nothing is shown or recorded.
    reply->disconnect(this);
    reply->abort();
    reply->deleteLater();
    endCheck();
}

// Covers a dialog destroyed during a check without passing through done; otherwise the wait cursor
// would stay on the application.
VersionCheckDialog::~VersionCheckDialog()
{
    abandonCheck();
}

// accept and reject both end up here, so the Close button also stops a download.
void VersionCheckDialog::done(int result)
{
    abandonCheck();
    QDialog::done(result);
}

void VersionCheckDialog::openUpdatePage()
{
    if (!OpenUrl(VersionCheck::siteAddress(QString::fromLatin1(VersionCheck::UpdatePagePath))))
        ShowError(QStringLiteral("Couldn't open web browser for home page"));
}
