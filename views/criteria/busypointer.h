#pragma once

namespace criteria {

// The screen-wide hourglass that the libraries set before they hand over to
// their window, which puts the normal pointer back once it has loaded. Both
// do nothing in a program without a screen.
void setBusyPointer();
void restorePointer();

// The hourglass for as long as a step runs, however it ends.
struct BusyScope
{
    BusyScope() { setBusyPointer(); }
    ~BusyScope() { restorePointer(); }
    BusyScope(const BusyScope &) = delete;
    BusyScope &operator=(const BusyScope &) = delete;
};

} // namespace criteria
