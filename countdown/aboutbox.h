/*
 * Declares one call that shows a modal about box.
 */
#pragma once

class QWidget;

void showAboutBox(QWidget *parent);
