#pragma once

#include <QScrollArea>

// A page of controls that scrolls where the screen is too small for it, so
// that the buttons below it stay on the screen; where there is room it asks
// for the whole page, with room for a scroll bar beside it.
class ScrollingPage : public QScrollArea
{
public:
    explicit ScrollingPage(QWidget *page, QWidget *parent = nullptr);
    QSize sizeHint() const override;
};
