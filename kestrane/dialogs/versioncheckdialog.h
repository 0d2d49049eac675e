#pragma once

#include <QDialog>

class QLabel;
class QNetworkAccessManager;
class QNetworkReply;
class QPushButton;
class QStackedLayout;
class QStatusBar;
class QTextBrowser;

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
    QStatusBar *statusBar() const { return m_status; }

signals:
    // The check ended, whether it succeeded, failed or was given up.
    void checkFinished();

protected:
    // Closing the dialog gives up a check under way.
    void done(int result) override;

private:
    void fetchVersionFile();
    QNetworkReply *get(const char *path);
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
    QStackedLayout *m_noteArea = nullptr;
};
