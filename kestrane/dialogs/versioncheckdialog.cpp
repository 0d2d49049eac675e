#include "dialogs/versioncheckdialog.h"

#include "base/clock.h"
#include "base/messages.h"
#include "base/settings.h"
#include "base/utility.h"
#include "desktop/shell.h"
#include "dialogs/rtftext.h"
#include "dialogs/versioncheck.h"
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
#include <QVBoxLayout>

#include <utility>

VersionCheckDialog::VersionCheckDialog(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Version Check"));
    resize(567, 443);

    lblTitle = new QLabel(QStringLiteral("Version Check for Kestrane"), this);
    lblTitle->setStyleSheet(
        QStringLiteral("color: navy; font-family: 'Times New Roman'; font-size: 18pt;"));
    lblTitle->setAlignment(Qt::AlignCenter);

    Panel1 = new QLabel(QStringLiteral("Check to see if you have the latest version and also "
                                       "check for news about Kestrane.  For this to work "
                                       "properly you need to have a live connection to the "
                                       "Internet."),
                        this);
    Panel1->setWordWrap(true);
    Panel1->setAlignment(Qt::AlignCenter);
    Panel1->setFrameShape(QFrame::Panel);
    richEd = new QTextBrowser(this);
    richEd->setOpenExternalLinks(false);
    richEd->setOpenLinks(false);
    connect(richEd, &QTextBrowser::anchorClicked, this, [](const QUrl &address) {
        if (IsLinkAddress(address.toString()))
            OpenUrl(address);
    });
    m_noteArea = new QStackedLayout;
    m_noteArea->addWidget(richEd);
    m_noteArea->addWidget(Panel1);
    m_noteArea->setCurrentWidget(Panel1);

    btCheck = new QPushButton(QStringLiteral("Check version now"), this);
    btUpdate = new QPushButton(QStringLiteral("Goto update page"), this);
    btUpdate->setEnabled(false);
    btClose = new QPushButton(QStringLiteral("Close"), this);
    connect(btCheck, &QPushButton::clicked, this, &VersionCheckDialog::checkVersion);
    connect(btUpdate, &QPushButton::clicked, this, &VersionCheckDialog::openUpdatePage);
    connect(btClose, &QPushButton::clicked, this, &QDialog::reject);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setSizeGripEnabled(false);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btCheck);
    buttons->addWidget(btUpdate);
    buttons->addStretch();
    buttons->addWidget(btClose);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblTitle);
    layout->addLayout(m_noteArea, 1);
    layout->addLayout(buttons);
    layout->addWidget(StatusBar1);

    m_http = new QNetworkAccessManager(this);
}

void VersionCheckDialog::checkVersion()
{
    btCheck->setEnabled(false);
    m_noteArea->setCurrentWidget(richEd);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    fetchVersionFile();
}

QNetworkReply *VersionCheckDialog::get(const char *path)
{
    QNetworkRequest request(VersionCheck::siteAddress(QString::fromLatin1(path)));
    request.setRawHeader("Accept", "*/*");
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setTransferTimeout(30000);
    QNetworkReply *reply = m_http->get(request);
    m_pending = reply;
    StatusBar1->showMessage(QStringLiteral("Opening website"));
    connect(reply, &QNetworkReply::downloadProgress, this, [this] {
        StatusBar1->showMessage(QStringLiteral("Transferring version information"));
    });
    return reply;
}

void VersionCheckDialog::fetchVersionFile()
{
    QNetworkReply *reply = get(VersionCheck::VersionFilePath);
    connect(reply, &QNetworkReply::finished, this, [this, reply] { versionFileArrived(reply); });
}

void VersionCheckDialog::versionFileArrived(QNetworkReply *reply)
{
    reply->deleteLater();
    m_pending = nullptr;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QByteArray body = reply->readAll();
    const bool answered = reply->error() == QNetworkReply::NoError;
    if (!answered || !VersionCheck::isVersionFile(status, body)) {
        // A site that answers 200 with something else than a version file
        // was reached: only its file is wrong.
        const bool unreadable = answered && status == 200;
        if (!answered)
            StatusBar1->showMessage(QStringLiteral("Error : ") + reply->errorString());
        else if (unreadable)
            StatusBar1->showMessage(QStringLiteral("Error : the version file could not be read"));
        else
            StatusBar1->showMessage(QStringLiteral("Error : HTTP status %1").arg(status));
        endCheck();
        btCheck->setEnabled(true);
        ShowError(unreadable ? QStringLiteral("The version file on the web site could not be read.")
                             : QStringLiteral("Could not establish connection to internet."));
        return;
    }
    QNetworkReply *note = get(VersionCheck::NotePath);
    connect(note, &QNetworkReply::finished, this, [this, note, body] { noteArrived(note, body); });
}

void VersionCheckDialog::noteArrived(QNetworkReply *reply, const QByteArray &versionFile)
{
    reply->deleteLater();
    m_pending = nullptr;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError || status != 200) {
        const QString reason = reply->error() != QNetworkReply::NoError
                                   ? reply->errorString()
                                   : QStringLiteral("HTTP status %1").arg(status);
        StatusBar1->showMessage(QStringLiteral("Error : ") + reason);
        endCheck();
        btCheck->setEnabled(true);
        ShowError(reason);
        return;
    }
    richEd->setPlainText(RtfToPlainText(reply->readAll()));
    // Addresses in the note become links.
    QTextDocument *document = richEd->document();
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
        link.setForeground(Qt::blue);
        link.setFontUnderline(true);
        found.mergeCharFormat(link);
    }
    endCheck();

    const VersionCheck::Verdict verdict = VersionCheck::judge(versionFile);
    StatusBar1->showMessage(verdict.statusText);
    if (verdict.upToDate) {
        ShowInfo(verdict.message);
    } else {
        ShowWarning(verdict.message);
        lblTitle->setText(QStringLiteral("Out of date!"));
    }
    btUpdate->setEnabled(true);
    IniSettings().WriteInteger(QStringLiteral("Options"), QStringLiteral("Days"),
                               DayNumber(Today()));
}

void VersionCheckDialog::endCheck()
{
    QApplication::restoreOverrideCursor();
    emit checkFinished();
}

void VersionCheckDialog::abandonCheck()
{
    if (!m_pending)
        return;
    QNetworkReply *reply = std::exchange(m_pending, nullptr);
    // Its answer is of no use any more: nothing is shown or recorded.
    reply->disconnect(this);
    reply->abort();
    reply->deleteLater();
    endCheck();
}

VersionCheckDialog::~VersionCheckDialog()
{
    abandonCheck();
}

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
