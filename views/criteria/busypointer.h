#pragma once

namespace criteria {

// The screen-wide hourglass that the libraries set before they hand over to
// their window, which puts the normal pointer back once it has loaded. Both
// do nothing in a program without a screen.
void setBusyPointer();
void restorePointer();

} // namespace criteria
