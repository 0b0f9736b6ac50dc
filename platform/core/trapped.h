#pragma once

#include <QString>
#include <exception>

namespace platform {

// What a user is shown for a failure: a numbered error's description, else
// what the exception says.
QString describeFailure(const std::exception &e);
// A numbered error's number, else 0.
long failureNumber(const std::exception &e);

// For libraries that raise nothing to their callers: runs `body`; a failure
// goes to `report` and the call answers `failure`.
template <typename R, typename Report, typename F> R trapped(Report &&report, R failure, F &&body)
{
    try {
        return body();
    } catch (const std::exception &e) {
        report(e);
        return failure;
    }
}

} // namespace platform
