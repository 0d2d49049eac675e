#pragma once

#include <QString>

// The help page in the program folder, one anchor a topic.
namespace Help {
enum Context
{
    MainWindow = 100,
    Filter = 200,
    Holidays = 300,
    Options = 400
};

QString fileName();
// Opens the help page in the browser at the topic; a failure is shown.
void show(int context);
} // namespace Help
