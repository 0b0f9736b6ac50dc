#pragma once

#include <QString>
#include <exception>
#include <functional>

class QLoggingCategory;

namespace platform {

// What a user is shown for a failure: a numbered error's description, else
// what the exception says.
QString describeFailure(const std::exception &e);
// A numbered error's number, else 0.
long failureNumber(const std::exception &e);

// A library's logging category, as Q_DECLARE_LOGGING_CATEGORY declares it.
using LogCategory = const QLoggingCategory &(*)();
// How the description goes into the log line: as it stands, or made safe
// (`printable`) where the program writes outside text as it came.
enum class FailureLog
{
    AsItIs,
    Printable,
};
// The library's box for a failure: its description and number.
using FailureBox = std::function<void(const QString &description, long number)>;

// The one way a failure reaches the user: logged as "<what> failed:
// <description>" under `category`, then shown through `box`. Returns the
// description.
QString reportFailure(LogCategory category, const QString &what, const std::exception &e,
                      const FailureBox &box, FailureLog log = FailureLog::AsItIs);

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
