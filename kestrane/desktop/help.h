#pragma once

#include <QList>
#include <QString>

// The help page in the program folder, one anchor a topic.
namespace Help {
enum Context
{
    MainWindow = 100,
    Filter = 200,
    Holidays = 300,
    Options = 400,
    Abbreviations = 500
};

// Every topic that a Help button or key opens.
QList<Context> contexts();
// The page's anchor of a topic: "context" and its number.
QString anchor(Context context);
QString fileName();
// Opens the help page at the topic in the desktop's browser, or in the
// program's own help window where the desktop cannot open it.
void show(Context context);
} // namespace Help
