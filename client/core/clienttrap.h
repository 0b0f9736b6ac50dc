#pragma once

#include <QString>
#include <exception>

namespace pendrel {

// The description a user is shown for a failure.
QString describe(const std::exception &e);

// Logs what failed and why, and shows the description through ShowErrorText.
void reportFailure(const QString &what, const std::exception &e);

// The client's objects raise nothing to their callers unless they say so: a
// failure is reported and the member returns its failure value.
template <typename R, typename F> R trapped(const QString &what, R failure, F &&body)
{
    try {
        return body();
    } catch (const std::exception &e) {
        reportFailure(what, e);
        return failure;
    }
}

} // namespace pendrel
