#pragma once

#include "platform/core/trapped.h"

#include <QLoggingCategory>
#include <QString>
#include <exception>
#include <utility>

Q_DECLARE_LOGGING_CATEGORY(lcContacts)

namespace contavos {

// Logs what failed and why and shows the description as it stands (never
// composed as a message mode); returns the description.
QString reportFailure(const QString &what, const std::exception &e);

// The library raises nothing to its callers: a failure is reported and the
// member returns its failure value.
template <typename R, typename F> R guarded(const QString &what, R failure, F &&body)
{
    return platform::trapped([&](const std::exception &e) { reportFailure(what, e); },
                             std::move(failure), std::forward<F>(body));
}

template <typename F> void guardedVoid(const QString &what, F &&body)
{
    guarded(what, false, [&] { return body(), true; });
}

} // namespace contavos
