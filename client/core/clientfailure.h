#pragma once

#include "platform/core/trapped.h"

#include <QString>
#include <exception>
#include <utility>

namespace pendrel {

// Logs what failed and why, and shows the description through ShowErrorText.
void reportFailure(const QString &what, const std::exception &e);

// The client's objects raise nothing to their callers unless they say so: a
// failure is reported and the member returns its failure value.
template <typename R, typename F> R trapped(const QString &what, R failure, F &&body)
{
    return platform::trapped([&](const std::exception &e) { reportFailure(what, e); },
                             std::move(failure), std::forward<F>(body));
}

} // namespace pendrel
