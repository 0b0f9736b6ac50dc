#include "console/windows/spinbuttons.h"

namespace wardell {

SpinButtons::SpinButtons(int minimum, int maximum, QWidget *parent)
    : QScrollBar(Qt::Vertical, parent)
{
    setRange(minimum, maximum);
    setSingleStep(1);
    setPageStep(1);
    // A vertical bar counts downwards; a spin counts up under its up arrow.
    setInvertedAppearance(true);
    setInvertedControls(true);
    setFocusPolicy(Qt::NoFocus);
}

} // namespace wardell
