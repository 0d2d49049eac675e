/*
 * Builds a rich text message box and runs it modally, so the call comes back once the user has
 * closed it.
 */
#include "aboutbox.h"

#include <QMessageBox>

void showAboutBox(QWidget *parent)
{
    QMessageBox box(parent);
    box.setWindowTitle(QStringLiteral("Hourvane "));
    box.setTextFormat(Qt::RichText);
    box.setText(QStringLiteral("<p><b><span style=\"color:blue\">Hourvane</span></b> - Counts down "
                               "time and will play a media file such as a WAV or MPG file when the "
                               "clock strikes 00:00.&nbsp;&nbsp;</p>"
                               "<p>Brellwick Corporation</p>"));
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
}
