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

    QLabel *lblTitle = nullptr;
    QLabel *Panel1 = nullptr;
    QTextBrowser *richEd = nullptr;
    QPushButton *btCheck = nullptr;
    QPushButton *btUpdate = nullptr;
    QPushButton *btClose = nullptr;
    QStatusBar *StatusBar1 = nullptr;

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

    QNetworkAccessManager *m_http = nullptr;
    // The download under way; null between checks.
    QNetworkReply *m_pending = nullptr;
    QStackedLayout *m_noteArea = nullptr;
};
