#pragma once

#include <QString>
#include <exception>

namespace wardell {

// The console's message box: the text under "Quorvel Says", one button.
void tell(const QString &text);

// The console windows' failure report: what failed and why go to the log,
// the error's number and text to the user.
void reportFailure(const QString &what, const std::exception &e);

// Runs one step of a window (a click, a selection, a box left); a failure
// ends the step, is reported, and gives `failure`.
template <typename R, typename F> R trapped(const QString &what, R failure, F &&body)
{
    try {
        return body();
    } catch (const std::exception &e) {
        reportFailure(what, e);
        return failure;
    }
}

} // namespace wardell
