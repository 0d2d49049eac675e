#pragma once

class QWidget;

// Tells the user that the settings could not be saved.
void showSettingsWriteFailure(QWidget *parent);
