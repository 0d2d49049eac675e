#pragma once

#include <QByteArray>
#include <QDialog>

class QLabel;
class QNetworkAccessManager;
class QNetworkReply;
class QPushButton;
class QStackedLayout;
class QStatusBar;
class QTextBrowser;
class QTimer;

// "Version Check": fetches the maker's version file and release note, tells
// whether this version is the latest, and records the day of the check.
class VersionCheckDialog : public QDialog
{
    Q_OBJECT

public:
    explicit VersionCheckDialog(QWidget *parent = nullptr);
    ~VersionCheckDialog() override;

    void checkVersion();
    void openUpdatePage();

    QLabel *titleLabel() const { return m_title; }
    // The release note, once it arrived.
    QTextBrowser *noteView() const { return m_note; }
    QPushButton *checkButton() const { return m_check; }
    QPushButton *updateButton() const { return m_update; }
    QPushButton *closeButton() const { return m_close; }
    // Runs over each whole download; tests let it run out.
    QTimer *downloadTimer() const { return m_downloadTimer; }
    QStatusBar *statusBar() const { return m_status; }

signals:
    // The check ended, whether it succeeded, failed or was given up.
    void checkFinished();

protected:
    // Closing the dialog gives up a check under way.
    void done(int result) override;

private:
    void fetchVersionFile();
    // The download of a file of at most maxSize bytes, given up when it is
    // larger or not whole within the download timeout.
    QNetworkReply *get(const char *path, qint64 maxSize);
    // Ends the download under way as a failed connection, for the reason given.
    void giveUp(const QString &reason);
    // The download is over: the body read so far, the timer stopped.
    QByteArray endDownload();
    void versionFileArrived(QNetworkReply *reply);
    void noteArrived(QNetworkReply *reply, const QByteArray &versionFile);
    void endCheck();
    void abandonCheck();

    QLabel *m_title = nullptr;
    QLabel *m_intro = nullptr;
    QTextBrowser *m_note = nullptr;
    QPushButton *m_check = nullptr;
    QPushButton *m_update = nullptr;
    QPushButton *m_close = nullptr;
    QStatusBar *m_status = nullptr;
    QNetworkAccessManager *m_http = nullptr;
    // The download under way; null between checks.
    QNetworkReply *m_pending = nullptr;
    QTimer *m_downloadTimer = nullptr;
    // What the download under way received so far.
    QByteArray m_body;
    // Why the download under way was given up, or empty.
    QString m_givenUp;
    QStackedLayout *m_noteArea = nullptr;
};
