#pragma once

#include <QScrollBar>

namespace wardell {

// The up and down arrows beside a number box: up raises the value by one,
// down lowers it, within the range. The box does not follow by itself.
class SpinButtons : public QScrollBar
{
    Q_OBJECT
public:
    SpinButtons(int minimum, int maximum, QWidget *parent = nullptr);
};

} // namespace wardell
